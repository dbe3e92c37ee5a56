// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthcodecs.h"

#include <QTest>

using namespace Zanth;

// Checks uudecoding against small hand-written inputs: where data starts and stops, how the length
// character limits a line, and which characters count as data. The rows use the one-call
// uudecode(), while the other slots take the codec by name to test a decoder over two calls and
// the size bounds.
class UUCodecTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // "#" announces 3 bytes. "86)C" stands for 24, 22, 9 and 35, whose 24 bits are "abc"; most
        // rows reuse this group.
        QTest::newRow("basic") << QByteArray("begin 644 f\n#86)C\nend\n") << QByteArray("abc");
        QTest::newRow("CRLF lines") << QByteArray("begin 644 f\r\n#86)C\r\nend\r\n") << QByteArray("abc");
        QTest::newRow("no begin") << QByteArray("#86)C\nend\n") << QByteArray();
        QTest::newRow("bbegin") << QByteArray("bbegin 644 f\n#86)C\n") << QByteArray();
        // "begin" is also found behind other text on its line, here after an "x".
        QTest::newRow("text before begin") << QByteArray("hello\nxbegin 600 g\n#86)C\n`\nend\n") << QByteArray("abc");
        QTest::newRow("no end") << QByteArray("begin 644 f\n#86)C\n") << QByteArray("abc");
        QTest::newRow("data after end") << QByteArray("begin 644 f\n#86)C\nend\n#86)C\n") << QByteArray("abc");
        // "M" is 0x20 + 45, and 15 groups of three bytes make up the 45.
        QTest::newRow("45-byte line") << QByteArray("begin 644 f\nM" + QByteArray("86)C").repeated(15) + "\nend\n")
                                      << QByteArray("abc").repeated(15);
        QTest::newRow("fewer bytes announced than carried")
            << QByteArray("begin 644 f\n\"86)C\nend\n") << QByteArray("ab");
        QTest::newRow("grave accent is zero") << QByteArray("begin 644 f\n#````\n`\nend\n") << QByteArray("\0\0\0", 3);
        // Classic encoders write a blank for 0, also as the empty last line.
        QTest::newRow("blank is zero") << QByteArray("begin 644 f\n#    \n \nend\n") << QByteArray("\0\0\0", 3);
        // The blank counts as 0 in place of 9, so 24, 22, 0 and 35 give 0x61, 0x60 and 0x23.
        QTest::newRow("blank inside data") << QByteArray("begin 644 f\n#86 C\nend\n") << QByteArray("a`#");
        // Each line is its own run of groups, whatever the previous one held.
        QTest::newRow("short line does not shift the next")
            << QByteArray("begin 644 f\n!80\n!80\nend\n") << QByteArray("aa");
        // "!" announces one byte, which "80" already completes. The rest of that line must neither
        // be put out nor shift the next line.
        QTest::newRow("characters beyond the count ignored")
            << QByteArray("begin 644 f\n!80``86)C\n#86)C\nend\n") << QByteArray("aabc");
        // "x" lies above the grave accent and is skipped without taking a place in its group.
        QTest::newRow("bytes above the grave accent ignored")
            << QByteArray("begin 644 f\n#8x6)C\nend\n") << QByteArray("abc");
    }
    void decode()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(uudecode(input), expected);
    }

    void endStopsLaterCallsToo()
    {
        std::unique_ptr<Decoder> dec(Codec::codecForName("x-uuencode")->makeDecoder());
        char buf[16];
        char *d = buf;
        // Cut directly after "end", so the decoder has to remember between the calls that the data
        // is over.
        const QByteArray first("begin 644 f\n#86)C\nend");
        const QByteArray second("\n#86)C\n");
        const char *s = first.constData();
        QVERIFY(dec->decode(s, first.constEnd(), d, buf + sizeof buf));
        s = second.constData();
        QVERIFY(dec->decode(s, second.constEnd(), d, buf + sizeof buf));
        // What follows the end is still consumed, though it adds nothing to the output.
        QVERIFY(s == second.constEnd());
        QVERIFY(dec->finish(d, buf + sizeof buf));
        QCOMPARE(QByteArray(buf, int(d - buf)), QByteArray("abc"));
    }

    void sizeBounds()
    {
        const Codec *uu = Codec::codecForName("x-uuencode");
        QCOMPARE(uu->maxEncodedSizeFor(10), 10);
        // 10 characters begin three groups of four, each worth up to 3 bytes. With CRLF the bound
        // doubles.
        QCOMPARE(uu->maxDecodedSizeFor(10), 9);
        QCOMPARE(uu->maxDecodedSizeFor(10, Codec::NewlineCRLF), 18);
        // This codec only decodes, and a null encoder is how it says so.
        QCOMPARE(uu->makeEncoder(), nullptr);
    }
};

QTEST_GUILESS_MAIN(UUCodecTest)
#include "uucodectest.moc"
