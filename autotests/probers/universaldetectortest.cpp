// SPDX-License-Identifier: LGPL-2.0-or-later
#include "universaldetector.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCodec>

#include <algorithm>

using namespace velencodingprober;

class UniversalDetectorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beforeAnyData()
    {
        csUniversalDetector detector;
        QCOMPARE(QByteArray(detector.charsetName()), QByteArray("UTF-8"));
        QCOMPARE(detector.confidence(), 0.2f);
        detector.feed("", 0); // an empty chunk counts no data
        QCOMPARE(detector.confidence(), 0.2f);
    }

    void sevenBitInput_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<float>("confidence");
        QTest::addColumn<int>("state");
        QTest::newRow("ASCII") << QByteArrayList {"plain text\r\n", "more of it"} << QByteArray("UTF-8") << 0.99f
                               << int(Detecting);
        QTest::newRow("ISO-2022-JP") << QByteArrayList {"abc \x1B$B$3$s\x1B(B"} << QByteArray("ISO-2022-JP") << 0.99f
                                     << int(Found);
        QTest::newRow("escape split over chunks")
            << QByteArrayList {"x \x1B", "$B", "$3"} << QByteArray("ISO-2022-JP") << 0.99f << int(Found);
    }

    void sevenBitInput()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, expected);
        QFETCH(float, confidence);
        QFETCH(int, state);
        csUniversalDetector detector;
        for (const QByteArray &chunk : chunks) {
            detector.feed(chunk.constData(), chunk.size());
        }
        QCOMPARE(QByteArray(detector.charsetName()), expected);
        QCOMPARE(detector.confidence(), confidence);
        QCOMPARE(int(detector.state()), state);
    }

    // A few high bytes get a charset that reads them all, with a confidence
    // that says how little was seen, never UTF-8 as the answer of no prober.
    void fewHighBytes_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<float>("maxConfidence");
        QTest::newRow("no-break space") << QByteArray("line one\n\xA0\nline two\n") << QByteArray("windows-1252")
                                        << 0.5f;
        QTest::newRow("no-break space in a word") << QByteArray("a\xA0"
                                                                "b")
                                                  << QByteArray("windows-1252") << 0.5f;
        QTest::newRow("e-acute before capitals") << QByteArray("price 10\xE9"
                                                               "EUR")
                                                 << QByteArray("windows-1252") << 0.5f;
        QTest::newRow("one Latin-1 letter") << QByteArray("Pok\xE9mon") << QByteArray("windows-1252") << 0.75f;
        QTest::newRow("one UTF-8 letter") << QByteArray("caf\xC3\xA9") << QByteArray("UTF-8") << 0.5f;
        // Full-width punctuation and the ideographic space are in every East
        // Asian charset; read as GB2312 where the siblings read alike.
        QTest::newRow("full-width colon") << QByteArray("you wrote\xA3\xBA hello") << QByteArray("gb18030") << 0.5f;
        QTest::newRow("ideographic space")
            << QByteArray("hello\xA1\xA1world in English text here") << QByteArray("gb18030") << 0.5f;
        // GB2312 has rare symbols where JIS has this colon and comma, and
        // no full-width comma with an ASCII trail byte as Big5 has.
        QTest::newRow("JIS punctuation") << QByteArray("you wrote\xA1\xA7 ok, see\xA1\xA4 you") << QByteArray("EUC-JP")
                                         << 0.75f;
        QTest::newRow("Big5 punctuation") << QByteArray("A\xA1\x41 B\xA1\x43 done") << QByteArray("Big5") << 0.75f;
        // Two Hangul syllables that are also GB2312 characters, one of them
        // rare in Chinese.
        QTest::newRow("Korean date") << QByteArray("boot \xB8\xF1 6\xBF\xF9") << QByteArray("EUC-KR") << 0.75f;
    }

    void fewHighBytes()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(float, maxConfidence);
        csUniversalDetector detector;
        detector.feed(input.constData(), input.size());
        QCOMPARE(QByteArray(detector.charsetName()), expected);
        QVERIFY2(detector.confidence() <= maxConfidence, QByteArray::number(detector.confidence()).constData());
    }

    // One or two characters of 0x80 or more (a byte each for a single-byte
    // charset, up to four for a multi-byte one) in ASCII text are never
    // taken for certainty, whatever their bytes.
    void fewCharactersNeverSure()
    {
        const QByteArray frames[] = {
            "Thanks, I will send the numbers tonight.\n",
            "> On Tuesday you wrote:\n> see the attached file\nOK",
            "int main() { return 0; } // build with make",
        };
        QRandomGenerator random(22);
        for (int round = 0; round < 4000; ++round) {
            QByteArray text = frames[round % 3];
            const int characters = 1 + round % 2;
            for (int c = 0; c < characters; ++c) {
                QByteArray character;
                const int length = 1 + int(random.bounded(4));
                for (int b = 0; b < length; ++b) {
                    character.append(char(0x80 + random.bounded(0x80)));
                }
                text.insert(int(random.bounded(text.size() + 1)), character);
            }
            csUniversalDetector detector;
            detector.feed(text.constData(), text.size());
            QVERIFY2(detector.confidence() < 0.99f,
                     (text.toHex() + ' ' + detector.charsetName() + ' ' + QByteArray::number(detector.confidence()))
                         .constData());
        }
    }

    // Leaving the other probers out of a piece at whose end a group finds
    // changes no answer, whole or in chunks.
    void settlingSkipsNothingThatCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<int>("undefinedAt"); // a byte windows-1252 leaves undefined there, or -1
        QTest::newRow("Russian") << QStringLiteral("singlebyte/ru") << QByteArray("KOI8-R") << -1;
        QTest::newRow("Greek") << QStringLiteral("singlebyte/el") << QByteArray("ISO-8859-7") << -1;
        QTest::newRow("Hebrew") << QStringLiteral("singlebyte/he") << QByteArray("windows-1255") << -1;
        QTest::newRow("Czech") << QStringLiteral("singlebyte/cs") << QByteArray("ISO-8859-2") << -1;
        QTest::newRow("French") << QStringLiteral("fr") << QByteArray("windows-1252") << -1;
        QTest::newRow("Japanese") << QStringLiteral("ja") << QByteArray("EUC-JP") << -1;
        QTest::newRow("Korean") << QStringLiteral("ko") << QByteArray("EUC-KR") << -1;
        QTest::newRow("Chinese") << QStringLiteral("zh_CN") << QByteArray("GB18030") << -1;
        // The Latin-1 prober rejects early, and its verdict counts.
        QTest::newRow("French, undefined byte") << QStringLiteral("fr") << QByteArray("windows-1252") << 100;
    }

    void settlingSkipsNothingThatCounts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QFETCH(int, undefinedAt);
        QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/%1.txt").arg(text));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = QTextCodec::codecForName(charset)->fromUnicode(QString::fromUtf8(file.readAll()));
        QVERIFY(bytes.size() > 512);
        if (undefinedAt >= 0) {
            bytes[undefinedAt] = '\x81';
        }
        for (int length : {600, 1100, 3000}) {
            const QByteArray document = bytes.repeated(1 + length / bytes.size()).left(length);
            for (int chunk : {length, 1, 97}) {
                csUniversalDetector skipping;
                csUniversalDetector reference;
                reference.setReferencePath(true);
                for (int i = 0; i < document.size(); i += chunk) {
                    const auto size = unsigned(std::min(chunk, int(document.size()) - i));
                    QCOMPARE(skipping.feed(document.constData() + i, size),
                             reference.feed(document.constData() + i, size));
                }
                QCOMPARE(QByteArray(skipping.charsetName()), QByteArray(reference.charsetName()));
                QCOMPARE(skipping.confidence(), reference.confidence());
            }
        }
    }

    // UTF-8 that proved itself before the detector settles must still read
    // as UTF-8 up to then: a byte that does not is no UTF-8 answer.
    void utf8StaysCheckedUntilSettled()
    {
        QByteArray text = QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 ").toUtf8().repeated(30);
        QVERIFY(text.size() > 256 && text.size() < 500);
        csUniversalDetector utf8;
        utf8.feed(text.constData(), text.size());
        QCOMPARE(QByteArray(utf8.charsetName()), QByteArray("UTF-8"));
        text.append("\xD1 ");
        csUniversalDetector broken;
        broken.feed(text.constData(), text.size());
        QVERIFY(QByteArray(broken.charsetName()) != "UTF-8");
    }

    // A plain first chunk (a header line, say) must not decide the
    // answer for high bytes that follow.
    void plainStartDoesNotDecide_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray koi8r("\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2! \xFC\xD4\xCF \xD4\xC5\xD3\xD4 "
                               "\xD3\xCF\xCF\xC2\xDD\xC5\xCE\xC9\xD1.");
        QTest::newRow("ASCII then escape")
            << QByteArrayList {"Subject: hello\n", "\x1B$B$3$s"} << QByteArray("ISO-2022-JP");
        QTest::newRow("empty then escape") << QByteArrayList {"", "\x1B$B$3$s"} << QByteArray("ISO-2022-JP");
        // One copy of the text holds 20 pairs of neighbouring letters; eight copies give 160 to
        // judge by.
        QTest::newRow("ASCII then KOI8-R")
            << QByteArrayList {"Subject: hello\n", koi8r.repeated(8)} << QByteArray("KOI8-R");
    }

    void plainStartDoesNotDecide()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, expected);
        csUniversalDetector whole;
        // The same bytes in one piece: cutting the input may change neither the name nor the
        // confidence.
        const QByteArray joined = chunks.join();
        whole.feed(joined.constData(), joined.size());
        csUniversalDetector split;
        for (const QByteArray &chunk : chunks) {
            split.feed(chunk.constData(), chunk.size());
        }
        QCOMPARE(QByteArray(whole.charsetName()), expected);
        QCOMPARE(QByteArray(split.charsetName()), expected);
        QCOMPARE(split.confidence(), whole.confidence());
    }

    void doneIgnoresFurtherInput()
    {
        csUniversalDetector detector;
        detector.feed("\x1B$B$3$s", 7);
        QCOMPARE(detector.state(), Found);
        // High bytes would speak against a 7-bit charset, but once Found the detector no longer
        // lets its input change the answer.
        QCOMPARE(detector.feed("\xE9\xE9\xE9", 3), Found);
        QCOMPARE(QByteArray(detector.charsetName()), QByteArray("ISO-2022-JP"));
        detector.reset();
        QCOMPARE(detector.state(), Detecting);
        QCOMPARE(detector.confidence(), 0.2f);
    }

    void highByteDiscardsEscapeProgress()
    {
        csUniversalDetector detector;
        // ~{ opens two-byte text in HZ, a 7-bit charset, so a later high byte rules it out.
        detector.feed("~{", 2); // looks like HZ
        detector.feed("caf\xE9 cr\xE8me", 10); // but high bytes follow
        QCOMPARE(detector.state(), Detecting);
        // Only HZ is ruled out here; which other name comes out is left open.
        const QByteArray name(detector.charsetName());
        QVERIFY2(name != "HZ-GB-2312", name.constData());
    }
};

QTEST_GUILESS_MAIN(UniversalDetectorTest)
#include "universaldetectortest.moc"
