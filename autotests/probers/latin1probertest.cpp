// SPDX-License-Identifier: LGPL-2.0-or-later
#include "latin1prober.h"

#include <QTest>

using namespace velencodingprober;

// Makes the enum known to QMetaType, which addColumn and QFETCH need in order to carry a
// ProbingState from a data row to the test.
Q_DECLARE_METATYPE(velencodingprober::ProbingState)

class Latin1ProberTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void feed_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<ProbingState>("state");
        // QTest checks the type of each streamed value against its column, so rows need the f
        // suffix: a plain 0.5 is a double and would be refused.
        QTest::addColumn<float>("confidence");

        QTest::newRow("nothing") << QByteArrayList {} << Detecting << 0.0f;
        QTest::newRow("only delimiters") << QByteArrayList {"  12, 34!"} << Detecting << 0.0f;
        QTest::newRow("ascii prose") << QByteArrayList {"Hello, world. Fine day!"} << Detecting << 0.5f;
        QTest::newRow("accented prose") << QByteArrayList {"Caf\xE9 cr\xE8me, na\xEFve \xC9l\xE8ve"} << Detecting
                                        << 0.5f;
        // 39 likely pairs and one unlikely (small letter, accented capital).
        QTest::newRow("one unlikely pair") << QByteArrayList {QByteArray(39, 'a') + "\xC0"} << Detecting << 0.2375f;
        // The same 40 pairs, now cut between the small letter and the capital. The result can
        // match the row above only if the class of the last byte outlives feed().
        QTest::newRow("unlikely pair across chunks")
            << QByteArrayList {QByteArray(39, 'a'), "\xC0"} << Detecting << 0.2375f;
        // One pair in two is unlikely here and the confidence drops to 0.0, while one in 40 above
        // still leaves 0.2375.
        QTest::newRow("many unlikely pairs") << QByteArrayList {"a\xC0"} << Detecting << 0.0f;
        for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
            // Without the cast a signed char would be widened with its sign and 81 would print as
            // FFFFFF81.
            QTest::addRow("undefined byte %02X", static_cast<unsigned char>(undefined))
                << QByteArrayList {QByteArray("Gr") + undefined + "n"} << Rejected << 0.01f;
        }
        // A further word follows the byte before the tag closes, and the byte has no effect. In
        // the next row it stands in the word that ends at '>' and rejects.
        QTest::newRow("undefined byte inside tag") << QByteArrayList {"<p \x81 class>ok"} << Detecting << 0.5f;
        QTest::newRow("undefined byte in last word of tag") << QByteArrayList {"<p \x81>ok"} << Rejected << 0.01f;
        QTest::newRow("rejected stays rejected") << QByteArrayList {"\x81", "fine words"} << Rejected << 0.01f;
        // Polish in ISO-8859-2 ("B\xB3\xB9" "d" is "Bl-stroke a-ogonek d"): a symbol
        // between letters; Turkish in ISO-8859-9 ("de\xF0i\xFEik"): eth and
        // thorn. Western words hold neither.
        QTest::newRow("symbol inside words") << QByteArrayList {"B\xB3\xB9"
                                                                "d w pliku, b\xB3\xB9"
                                                                "d"}
                                             << Detecting << 0.4f;
        QTest::newRow("Icelandic letters") << QByteArrayList {"de\xF0i\xFEik"} << Detecting << 0.4f;
        // The pound sign follows a digit and the guillemets stand next to spaces, so the value
        // stays at 0.5, not the 0.4 of a symbol between letters.
        QTest::newRow("symbol after a word")
            << QByteArrayList {"prix 5\xA3, caf\xE9 \xAB bon \xBB"} << Detecting << 0.5f;
    }

    void feed()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(ProbingState, state);
        QFETCH(float, confidence);
        csLatin1Prober prober;
        for (const QByteArray &chunk : chunks) {
            prober.feed(chunk.constData(), static_cast<unsigned int>(chunk.size()));
        }
        QCOMPARE(prober.state(), state);
        // QCOMPARE allows floats a small relative error, so 0.2375f need not match to the last
        // bit.
        QCOMPARE(prober.confidence(), confidence);
        QCOMPARE(prober.charsetName(), "windows-1252");
    }

    void resetClearsVerdictAndCounts()
    {
        csLatin1Prober prober;
        QCOMPARE(prober.feed("x\x81", 2), Rejected);
        prober.reset();
        QCOMPARE(prober.state(), Detecting);
        QCOMPARE(prober.confidence(), 0.0f);
        // The pair chain restarts from "other" after a reset.
        QCOMPARE(prober.feed("\xC0", 1), Detecting);
        // Right after a small letter the same byte gives 0.0, as in the row "many unlikely pairs".
        QCOMPARE(prober.confidence(), 0.5f);
    }
};

QTEST_GUILESS_MAIN(Latin1ProberTest)
#include "latin1probertest.moc"
