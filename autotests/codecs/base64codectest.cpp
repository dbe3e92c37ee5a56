// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodetable.h"
#include "kernellimit.h"
#include "messagecapture.h"
#include "zanthcodecs.h"

#include <QTest>

using namespace Zanth;

// Checks the "base64" and "b" codecs, which share their decoding results but differ in line breaks
// when encoding. Small tables fix the expected text for padding, line ends and junk input. The
// exhaustive tests then cap the instruction set with KernelLimit and compare vector decoding with
// the scalar path, and vector encoding with QByteArray's own base64. The size bounds are checked
// last, as plain numbers.
class Base64CodecTest : public QObject
{
    Q_OBJECT
    // The vector paths; a CPU without one runs the next lower.
    static void kernelLevels()
    {
        // The level travels through the table as an int, and the tests convert it back to
        // KernelLimit::Level.
        QTest::addColumn<int>("level");
        QTest::newRow("avx2") << int(KernelLimit::Level::Avx2);
        QTest::newRow("ssse3") << int(KernelLimit::Level::Ssse3);
    }

private Q_SLOTS:
    void encode_data()
    {
        // Rows give codec name, CRLF flag, input and expected output in this order.
        // checkEncodeRow() reads them back.
        addEncodeColumns();

        // 57 bytes are 19 groups of three, which makes exactly 76 characters without padding.
        const QByteArray line76 = QByteArray(57, 'x').toBase64();
        QTest::newRow("base64 empty") << QByteArray("base64") << false << QByteArray() << QByteArray("\n");
        QTest::newRow("b empty") << QByteArray("b") << false << QByteArray() << QByteArray();
        QTest::newRow("base64 Man") << QByteArray("base64") << false << QByteArray("Man") << QByteArray("TWFu\n");
        QTest::newRow("b Man") << QByteArray("b") << false << QByteArray("Man") << QByteArray("TWFu");
        QTest::newRow("one pad") << QByteArray("b") << false << QByteArray("Ma") << QByteArray("TWE=");
        QTest::newRow("two pads") << QByteArray("base64") << false << QByteArray("M") << QByteArray("TQ==\n");
        QTest::newRow("57 bytes, one full line")
            << QByteArray("base64") << false << QByteArray(57, 'x') << line76 + '\n';
        QTest::newRow("58 bytes") << QByteArray("base64") << false << QByteArray(58, 'x') << line76 + "\neA==\n";
        QTest::newRow("58 bytes crlf") << QByteArray("base64") << true << QByteArray(58, 'x')
                                       << line76 + "\r\neA==\r\n";
        // 114 is twice 57. Each full line gets one line end, and no empty line follows the second.
        QTest::newRow("114 bytes, break only between lines")
            << QByteArray("base64") << false << QByteArray(114, 'x') << line76 + '\n' + line76 + '\n';
        // The CRLF flag is set, yet the output has no line end at all.
        QTest::newRow("b never breaks") << QByteArray("b") << true << QByteArray(58, 'x')
                                        << QByteArray(58, 'x').toBase64();
        QTest::newRow("all bytes") << QByteArray("b") << false << QByteArray("\x00\xff\xfe\x80\x7f", 5)
                                   << QByteArray("AP/+gH8=");
    }
    void encode() { checkEncodeRow(); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // Two characters carry 12 bits: one whole byte, and four bits that are dropped. A single
        // character has only six and yields nothing.
        QTest::newRow("incomplete group keeps whole bytes") << QByteArray("QQ") << QByteArray("A");
        QTest::newRow("single character") << QByteArray("Q") << QByteArray();
        QTest::newRow("line breaks skipped") << QByteArray("QUJD\r\nREVG") << QByteArray("ABCDEF");
        QTest::newRow("stops after padding") << QByteArray("QQ==QUJD") << QByteArray("A");
        // Padding at the start of a group also ends the data, so the second "QUJD" is not decoded.
        QTest::newRow("single padding mid-data") << QByteArray("QUJD=QUJD") << QByteArray("ABC");
        QTest::newRow("one pad") << QByteArray("QUI=") << QByteArray("AB");
        QTest::newRow("alphabet after a first pad ends the data") << QByteArray("QQ=QUJD") << QByteArray("A");
        QTest::newRow("URL-safe characters skipped") << QByteArray("QU-_JD") << QByteArray("ABC");
        // The literal is split because D is a hex digit and would otherwise be read as part of the
        // \xff escape.
        QTest::newRow("high bytes skipped") << QByteArray("QU\x80J\xff"
                                                          "D")
                                            << QByteArray("ABC");
        QTest::newRow("blanks and junk skipped") << QByteArray(" Q U\tJ-D ") << QByteArray("ABC");
        QTest::newRow("padding then junk") << QByteArray("QUI=\n\n  ") << QByteArray("AB");
        QTest::newRow("all bytes") << QByteArray("AP/+gH8=") << QByteArray("\x00\xff\xfe\x80\x7f", 5);
    }
    void decode()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        MessageCapture capture;
        QCOMPARE(Codec::codecForName("base64")->decode(input), expected);
        QCOMPARE(Codec::codecForName("b")->decode(input), expected);
        QVERIFY(capture.messages().isEmpty());
    }

    // The vector path classifies characters by their two nibbles: every byte
    // value at every place of a run that the kernels take decodes as on the
    // scalar path, and runs of every length end where the scalar path ends.
    void vectorDecodeOfEveryByteEverywhere_data() { kernelLevels(); }
    void vectorDecodeOfEveryByteEverywhere()
    {
        QFETCH(int, level);
        const Codec *b = Codec::codecForName("b");
        const QByteArray run =
            QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/").repeated(2);
        // The inner limit must end with the lambda so that the level set by the test applies
        // again. Otherwise later calls would compare the scalar path with itself.
        auto scalarDecode = [b](const QByteArray &input) {
            const KernelLimit scalar(KernelLimit::Level::Scalar);
            return b->decode(input);
        };
        const KernelLimit limit {KernelLimit::Level(level)};
        // Lengths 0 to 128 include those that leave an incomplete group at the end.
        for (int length = 0; length <= run.size(); ++length) {
            QCOMPARE(b->decode(run.left(length)), scalarDecode(run.left(length)));
        }
        // 25 groups: three whole blocks of eight and one that overlaps.
        for (int place = 0; place < 100; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                // A fresh copy for each byte keeps the rest of the input valid, so a mismatch
                // points to one place and one value. Padding and skipped characters are among the
                // 256 values.
                QByteArray input = run.left(100);
                input[place] = char(byte);
                if (b->decode(input) != scalarDecode(input)) {
                    QFAIL(qPrintable(QStringLiteral("byte %1 at %2").arg(byte).arg(place)));
                }
            }
        }
    }

    // Encoding in blocks with an overlapping last one: every length and
    // every offset into the input.
    void vectorEncodeOfEveryLength_data() { kernelLevels(); }
    void vectorEncodeOfEveryLength()
    {
        QFETCH(int, level);
        const KernelLimit limit {KernelLimit::Level(level)};
        QByteArray data(300, Qt::Uninitialized);
        for (int i = 0; i < data.size(); ++i) {
            // A fixed formula, so a failure can be repeated. The cast keeps the low eight bits: i
            // = 8 gives 777, stored as 9.
            data[i] = char(i * 97 + (i >> 3));
        }
        for (int length = 0; length <= 200; ++length) {
            // The furthest read is offset 23 plus length 200, well inside the 300 bytes, so mid()
            // does not shorten the input.
            for (int offset = 0; offset < 24; ++offset) {
                const QByteArray input = data.mid(offset, length);
                QCOMPARE(Codec::codecForName("b")->encode(input), input.toBase64());
                QByteArray lines;
                for (int pos = 0; pos < input.size(); pos += 57) {
                    lines += input.mid(pos, 57).toBase64() + '\n';
                }
                // For empty input the loop above adds no line, but the codec still writes one line
                // end, so that case has its own expected value.
                QCOMPARE(Codec::codecForName("base64")->encode(input), input.isEmpty() ? QByteArray("\n") : lines);
            }
        }
    }

    void sizeBounds()
    {
        const Codec *base64 = Codec::codecForName("base64");
        const Codec *b = Codec::codecForName("b");
        // These are upper bounds, not exact sizes. 57 bytes encode to 77 characters with a plain
        // newline, one below the bound. 58 bytes with CRLF need 76 + 2 + 4 + 2 = 84, which meets
        // it.
        QCOMPARE(base64->maxEncodedSizeFor(57), 78);
        QCOMPARE(base64->maxEncodedSizeFor(58, Codec::NewlineCRLF), 84);
        QCOMPARE(base64->maxDecodedSizeFor(5), 6);
        // Five characters count as two groups of three bytes, and CRLF doubles that to 12. For "b"
        // the newline choice changes nothing, so the same input stays at 6.
        QCOMPARE(base64->maxDecodedSizeFor(5, Codec::NewlineCRLF), 12);
        QCOMPARE(b->maxEncodedSizeFor(4, Codec::NewlineCRLF), 8);
        QCOMPARE(b->maxDecodedSizeFor(5, Codec::NewlineCRLF), 6);
    }
};

QTEST_GUILESS_MAIN(Base64CodecTest)
#include "base64codectest.moc"
