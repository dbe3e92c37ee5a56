// SPDX-License-Identifier: LGPL-2.0-or-later
#include "escprober.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

using namespace velencodingprober;

// Lets ProbingState travel through QVariant, which addColumn and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(velencodingprober::ProbingState)

namespace
{
// Starts from the current state, so an empty list returns it unchanged. Feeding goes on after
// Found or Rejected, which the rows about later input depend on.
ProbingState feedAll(csCharSetProber &prober, const QByteArrayList &chunks)
{
    ProbingState last = prober.state();
    for (const QByteArray &chunk : chunks) {
        last = prober.feed(chunk.constData(), static_cast<unsigned int>(chunk.size()));
    }
    return last;
}

// Chinese text in HZ, as mail carries it.
QByteArray hzText()
{
    QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/zh_CN.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        // Cutting an empty text gives no chunks, so without the data file the HZ rows fail at
        // Detecting instead of being skipped.
        return QByteArray();
    }
    return QTextCodec::codecForName("HZ-GB-2312")->fromUnicode(QString::fromUtf8(file.readAll()));
}

// The last chunk may be shorter: 7 bytes in pairs give 2, 2, 2 and 1. The size must be above 0, or
// the loop would not advance.
QByteArrayList cut(const QByteArray &bytes, int size)
{
    QByteArrayList chunks;
    for (int i = 0; i < bytes.size(); i += size) {
        chunks.append(bytes.mid(i, size));
    }
    return chunks;
}
} // namespace

class EscProberTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void feed_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<ProbingState>("state");
        QTest::addColumn<QByteArray>("charset");

        QTest::newRow("nothing") << QByteArrayList {} << Detecting << QByteArray();
        QTest::newRow("plain text") << QByteArrayList {"Hello, world\r\n"} << Detecting << QByteArray();
        QTest::newRow("iso-2022-kr") << QByteArrayList {"\x1B$)C\x0E!!\x0F"} << Found << QByteArray("ISO-2022-KR");
        QTest::newRow("iso-2022-jp") << QByteArrayList {"abc \x1B$B$3$s\x1B(B"} << Found << QByteArray("ISO-2022-JP");
        QTest::newRow("iso-2022-jp split") << QByteArrayList {"\x1B", "$", "B"} << Found << QByteArray("ISO-2022-JP");
        QTest::newRow("hz") << QByteArrayList {hzText()} << Found << QByteArray("HZ-GB-2312");
        QTest::newRow("hz in single bytes") << cut(hzText(), 1) << Found << QByteArray("HZ-GB-2312");
        QTest::newRow("hz in pairs") << cut(hzText(), 2) << Found << QByteArray("HZ-GB-2312");
        // "~{" and "~}" in plain ASCII: too few characters, or characters
        // no Chinese text is made of, or bytes HZ never shifts.
        QTest::newRow("template") << QByteArrayList {"x ~{name~} y"} << Detecting << QByteArray();
        // Two of the most frequent characters are enough.
        QTest::newRow("short hz") << QByteArrayList {"x ~{<:Ky~} y"} << Found << QByteArray("HZ-GB-2312");
        // Repeated so that many short stretches between shifts are seen, which together must still
        // not add up to a find.
        QTest::newRow("template prose")
            << QByteArrayList {QByteArray("Use ~{name~} or ~{value_of_the_field~} in ~{templates~}; ").repeated(8)}
            << Detecting << QByteArray();
        // One round is 66 bytes, which 7 does not divide, so the shifts fall at changing places in
        // the chunks. The third "~{" starts at byte 132, the last of its chunk, and is split.
        QTest::newRow("letters between the shifts")
            << cut(QByteArray("~{abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~}").repeated(3), 7)
            << Detecting << QByteArray();
        // HZ fails first and is swapped behind the others, which go on.
        QTest::newRow("hz fails, jp found") << QByteArrayList {"~x\x1B(J"} << Found << QByteArray("ISO-2022-JP");
        // These encodings use seven-bit bytes only, so one high byte is enough to reject.
        QTest::newRow("high byte") << QByteArrayList {"abc\xE9"} << Rejected << QByteArray();
        // The explicit length keeps the NUL and the letter after it; without it the array would
        // end at "ab" and the row would test plain text.
        QTest::newRow("nul byte") << QByteArrayList {QByteArray("ab\0c", 4)} << Rejected << QByteArray();
        // The ISO-2022-CN model never accepts its own designations.
        QTest::newRow("iso-2022-cn designation") << QByteArrayList {"\x1B$)A"} << Rejected << QByteArray();
        QTest::newRow("found ignores later input")
            << QByteArrayList {"\x1B$B", "\xFF\x00"} << Found << QByteArray("ISO-2022-JP");
        // The second chunk would give Found in a fresh prober, as the row above shows.
        QTest::newRow("rejected ignores later input") << QByteArrayList {"\x80", "\x1B$B"} << Rejected << QByteArray();
    }

    void feed()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(ProbingState, state);
        QFETCH(QByteArray, charset);
        csEscCharSetProber prober;
        QCOMPARE(feedAll(prober, chunks), state);
        QCOMPARE(prober.state(), state);
        // A null name becomes an empty QByteArray, so rows that find nothing expect an empty
        // charset.
        QCOMPARE(QByteArray(prober.charsetName()), charset);
        // The confidence is the same in every state, even Rejected, so it says nothing unless the
        // state is read as well.
        QCOMPARE(prober.confidence(), 0.99f);
    }

    void resetRestoresAllMachines()
    {
        csEscCharSetProber prober;
        // "~x" rules out HZ before the escape sequence makes ISO-2022-JP the find, so the reset
        // has to undo both.
        QCOMPARE(feedAll(prober, {"~{~x\x1B$B"}), Found);
        prober.reset();
        QCOMPARE(prober.state(), Detecting);
        QCOMPARE(prober.charsetName(), nullptr);
        // HZ was ruled out before the reset and must be active again.
        QCOMPARE(feedAll(prober, {hzText()}), Found);
        QCOMPARE(prober.charsetName(), "HZ-GB-2312");
        // This reset leaves Found and the next one leaves Rejected; the prober must be usable
        // again after either.
        prober.reset();
        QCOMPARE(feedAll(prober, {"\xE9"}), Rejected);
        prober.reset();
        QCOMPARE(feedAll(prober, {"\x1B$)C"}), Found);
        QCOMPARE(prober.charsetName(), "ISO-2022-KR");
    }
};

// Starts a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(EscProberTest)
#include "escprobertest.moc"
