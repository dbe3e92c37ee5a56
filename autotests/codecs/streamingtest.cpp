// SPDX-License-Identifier: LGPL-2.0-or-later
#include "codecregistry_p.h"
#include "identitycodec.h"
#include "kernellimit.h"
#include "lockstepdriver.h"
#include "messagecapture.h"
#include "quotedprintablecodec.h"
#include "streamingdriver.h"
#include "zanthcodecs.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace Zanth;

namespace
{

// Draws from the caller's generator, so the bytes depend on its seed and on everything drawn
// before. All 256 values can occur; size 0 gives an empty array.
QByteArray randomBytes(QRandomGenerator &rng, int size)
{
    QByteArray result(size, Qt::Uninitialized);
    for (char &c : result) {
        c = char(rng.bounded(256));
    }
    return result;
}

// Text rich in what the codecs treat specially: line ends in both
// conventions, lone CRs, trailing blanks, escapes, "F", ".", "-", "_".
QByteArray mailText(QRandomGenerator &rng, int size)
{
    // Each piece has to fit into 8 chars including its final NUL, which is where append() stops.
    // The number of pieces is computed below, so the table can grow freely.
    static const char pieces[][8] = {"a",  "b",    "F",       ".",     "-",     "_",   " ",     "\t",  "=",
                                     "%",  "\n",   "\r\n",    "\r",    "=4",    "=\n", "=\r\n", "=3D", "%41",
                                     "=g", "\xe4", "begin\n", "end\n", "From ", "==",  "Zm9v",  "QQ=="};
    QByteArray result;
    // The last piece is appended whole, so the result can be longer than size; size 0 gives an
    // empty text.
    while (result.size() < size) {
        if (rng.bounded(4) == 0) {
            // Up to 89 characters without a break, so that some lines exceed the 76 characters of
            // quoted-printable.
            result.append(QByteArray(int(rng.bounded(90)), 'x'));
        } else {
            result.append(pieces[rng.bounded(int(sizeof pieces / sizeof pieces[0]))]);
        }
    }
    return result;
}

// Standard uuencoding, with either the grave accent or the blank for 0.
QByteArray uuencodeForTest(const QByteArray &data, bool blankForZero)
{
    // Masks to six bits itself, so callers can pass shifted values with surplus high bits. 0 is
    // the special case; the others move up by 0x20, such as 3 to "#" and 45 to "M".
    auto enc = [blankForZero](int v) {
        v &= 0x3F;
        return char(v == 0 ? (blankForZero ? ' ' : '`') : v + 0x20);
    };
    QByteArray out("begin 644 data.bin\n");
    for (int pos = 0; pos < data.size(); pos += 45) {
        const QByteArray line = data.mid(pos, 45);
        out.append(enc(line.size()));
        for (int i = 0; i < line.size(); i += 3) {
            // Going through uchar keeps bytes from 0x80 on from turning negative, which would
            // disturb the shifts below. Bytes missing at the end of the data count as 0; the
            // length character tells the decoder to drop them.
            const uchar a = uchar(line[i]);
            const uchar b = i + 1 < line.size() ? uchar(line[i + 1]) : 0;
            const uchar c = i + 2 < line.size() ? uchar(line[i + 2]) : 0;
            // Three bytes become four characters: "abc" is 0x61 0x62 0x63, which gives the values
            // 24, 22, 9 and 35 and so "86)C".
            out.append(enc(a >> 2)).append(enc(a << 4 | b >> 4)).append(enc(b << 2 | c >> 6)).append(enc(c));
        }
        out.append('\n');
    }
    // A line of length 0 closes the data before "end".
    out.append(enc(0)).append("\nend\n");
    return out;
}

// Small sizes most of the time, now and then a large one.
int randomSize(QRandomGenerator &rng)
{
    // Never returns 0; callers that want empty ranges mix them in themselves. Size 1 is frequent
    // because it interrupts a coder at every possible point.
    switch (rng.bounded(4)) {
    case 0:
        return 1;
    case 1:
        return 1 + int(rng.bounded(8));
    case 2:
        return 1 + int(rng.bounded(80));
    default:
        return 1 + int(rng.bounded(5000));
    }
}

// Names the codecs whose rows are repeated for each kernel level. A codec left out here is only
// tested at the highest level.
bool hasVectorPath(const char *codecName)
{
    return qstrcmp(codecName, "base64") == 0 || qstrcmp(codecName, "b") == 0;
}

// Works on its own copy. A lone CR stays, and "\r\r\n" becomes "\r\n", because a replaced part is
// not searched again.
QByteArray normalizedLineEnds(QByteArray data)
{
    return data.replace("\r\n", "\n");
}

// makeEncoder() returns null for a codec that can only decode, such as "x-uuencode". The encoder
// made for the question is deleted at once.
bool canEncode(const QByteArray &codecName)
{
    return std::unique_ptr<Encoder>(Codec::codecForName(codecName)->makeEncoder()) != nullptr;
}

} // namespace

// Checks properties on generated input instead of fixed bytes: streaming gives the same as one
// whole-buffer call, decoding undoes encoding, lines keep their limit, and fast paths agree with
// the slow ones. Seeds are fixed or derived from the row, and the order of draws matters, since
// sizes and contents often share one generator: an additional draw changes all data after it.
class StreamingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void streamingEqualsWholeBuffer_data()
    {
        QTest::addColumn<QByteArray>("codecName");
        QTest::addColumn<bool>("encoding");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<int>("path");
        const struct
        {
            KernelLimit::Level level;
            const char *name;
        } paths[] = {{KernelLimit::Level::Avx2, ""},
                     {KernelLimit::Level::Ssse3, " ssse3"},
                     {KernelLimit::Level::Scalar, " scalar"}};
        for (const QByteArray &name : CodecRegistry::names()) {
            for (const auto &path : paths) {
                if (path.level != KernelLimit::Level::Avx2 && !hasVectorPath(name.constData())) {
                    continue;
                }
                // The level goes through the table as an int and is turned back into the enum in
                // the test.
                const int level = int(path.level);
                for (bool crlf : {false, true}) {
                    if (canEncode(name)) {
                        QTest::addRow("%s encode%s%s", name.constData(), crlf ? " crlf" : "", path.name)
                            << name << true << crlf << level;
                    }
                }
                // Decoders get no CRLF rows: asking one for CRLF output can log a warning, and the
                // test requires that nothing is logged.
                QTest::addRow("%s decode%s", name.constData(), path.name) << name << false << false << level;
            }
        }
        // An empty name stands for the IdentityCodec, which the test creates itself instead of
        // looking it up.
        QTest::newRow("identity encode") << QByteArray() << true << false << int(KernelLimit::Level::Avx2);
        QTest::newRow("identity decode") << QByteArray() << false << false << int(KernelLimit::Level::Avx2);
    }
    // Streamed through the row's path, in chunks and destinations of random
    // sizes, equals the whole-buffer call on the scalar path.
    void streamingEqualsWholeBuffer()
    {
        QFETCH(QByteArray, codecName);
        QFETCH(bool, encoding);
        QFETCH(bool, crlf);
        QFETCH(int, path);
        IdentityCodec identity;
        const Codec *codec = codecName.isEmpty() ? &identity : Codec::codecForName(codecName);
        const Codec::NewlineType newline = crlf ? Codec::NewlineCRLF : Codec::NewlineLF;

        // The row's tag goes into the seed, so different rows work on different data.
        QRandomGenerator rng(0x5eed + quint32(qHash(QByteArray(QTest::currentDataTag()))));
        // About one chunk in nine is empty, which must not disturb a coder. Destinations have at
        // least one byte.
        StreamingDriver driver([&] { return rng.bounded(9) == 0 ? 0 : randomSize(rng); },
                               [&] { return randomSize(rng); });
        MessageCapture capture;
        for (int round = 0; round < 300; ++round) {
            // The first 100 rounds stay below 40 bytes, where ends and short remainders dominate;
            // the later ones go up to 2999.
            const int size = int(rng.bounded(round < 100 ? 40 : 3000));
            QByteArray input;
            switch (round % 4) {
            case 0:
                input = randomBytes(rng, size);
                break;
            case 1:
                input = mailText(rng, size);
                break;
            case 2:
                // Well-formed encoded data for the decoders.
                if (codecName == "x-uuencode") {
                    // This codec has no encoder, so the helper provides its input. Rounds 2, 10,
                    // 18 write 0 as a blank, rounds 6, 14, 22 as a grave accent.
                    input = uuencodeForTest(randomBytes(rng, size), round % 8 == 2);
                } else if (codecName.isEmpty()) {
                    input = randomBytes(rng, size);
                } else {
                    input = codec->encode(randomBytes(rng, size), newline);
                }
                break;
            default:
                input = uuencodeForTest(mailText(rng, size), true);
                // Overwrites one random byte to get nearly well-formed data. The input is never
                // empty here, even for size 0, because the "begin" and "end" lines are always
                // there.
                input[int(rng.bounded(input.size()))] = char(rng.bounded(256));
                break;
            }

            QByteArray whole;
            {
                // The block ends this limit before the row's own one is set up, so only the
                // reference result comes from the scalar path.
                const KernelLimit scalar(KernelLimit::Level::Scalar);
                whole = encoding ? codec->encode(input, newline) : codec->decode(input, newline);
            }
            const KernelLimit limit {KernelLimit::Level(path)};
            QByteArray streamed;
            const bool ok = encoding ? driver.encode(codec, newline, input, streamed)
                                     : driver.decode(codec, newline, input, streamed);
            if (!ok || streamed != whole) {
                qWarning() << "round" << round << "input" << input.toPercentEncoding();
            }
            QVERIFY(ok);
            QCOMPARE(streamed, whole);
        }
        // The size bounds held for every whole-buffer call.
        QCOMPARE(capture.lines(), QStringList());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("codecName");
        QTest::addColumn<bool>("crlf");
        for (const QByteArray &name : CodecRegistry::names()) {
            if (canEncode(name)) {
                QTest::addRow("%s", name.constData()) << name << false;
                QTest::addRow("%s crlf", name.constData()) << name << true;
            }
        }
    }
    void roundTrip()
    {
        QFETCH(QByteArray, codecName);
        QFETCH(bool, crlf);
        const Codec *codec = Codec::codecForName(codecName);
        // Quoted-printable writes CRLF and LF as the same line break, so "a\r\n" comes back as
        // "a\n". The other codecs must return the input byte for byte.
        const bool lineBased = codecName == "quoted-printable";
        QRandomGenerator rng(0xc0dec + quint32(qHash(QByteArray(QTest::currentDataTag()))));
        for (int round = 0; round < 200; ++round) {
            const int size = int(rng.bounded(round < 100 ? 50 : 4000));
            const QByteArray input = round % 2 ? randomBytes(rng, size) : mailText(rng, size);
            const QByteArray encoded = codec->encode(input, crlf ? Codec::NewlineCRLF : Codec::NewlineLF);
            const QByteArray expected = lineBased ? normalizedLineEnds(input) : input;
            QCOMPARE(codec->decode(encoded), expected);
        }
    }

    void quotedPrintableLinesStayShort()
    {
        QRandomGenerator rng(76);
        for (int round = 0; round < 200; ++round) {
            const QByteArray encoded = quotedPrintableEncode(mailText(rng, 2000), round % 2);
            for (const QByteArray &line : encoded.split('\n')) {
                // The limit does not count the line break. Splitting at LF leaves the CR of a CRLF
                // on the line, and endsWith() subtracts it as 1.
                QVERIFY2(line.size() - line.endsWith('\r') <= 76, line.constData());
            }
        }
    }

    // The decoder's fast path leaves results, cursors, output and state
    // exactly as its step-by-step path does, for chunks and destinations of
    // any size, empty destinations included.
    void quotedPrintableFastPathMatchesStepByStep_data()
    {
        QTest::addColumn<QByteArray>("codecName");
        // makeDecoder() of each codec listed here must return a QuotedPrintableDecoder, since the
        // test casts the result without a check.
        for (const char *name : {"quoted-printable", "q", "x-pell-rfc2231"}) {
            QTest::newRow(name) << QByteArray(name);
        }
    }
    void quotedPrintableFastPathMatchesStepByStep()
    {
        QFETCH(QByteArray, codecName);
        const Codec *codec = Codec::codecForName(codecName);
        QRandomGenerator rng(0xfa57 + quint32(qHash(codecName)));
        // Used for chunks and destinations alike, so a decoder also meets calls that leave it no
        // room at all.
        const auto size = [&] { return rng.bounded(9) == 0 ? 0 : randomSize(rng); };
        LockstepDriver<QuotedPrintableDecoder> driver(size, size);
        for (int round = 0; round < 3000; ++round) {
            const int length = int(rng.bounded(round < 1000 ? 40 : 2000));
            QByteArray input;
            switch (round % 3) {
            case 0:
                input = mailText(rng, length);
                break;
            case 1:
                input = randomBytes(rng, length);
                break;
            default:
                // Odd rounds encode random bytes with LF. Even rounds encode text, and of these
                // every second one uses CRLF: round 2 does, round 8 does not.
                input = codec->encode(round % 2 ? mailText(rng, length) : randomBytes(rng, length),
                                      round % 4 == 2 ? Codec::NewlineCRLF : Codec::NewlineLF);
                break;
            }
            std::unique_ptr<QuotedPrintableDecoder> fast(static_cast<QuotedPrintableDecoder *>(codec->makeDecoder()));
            std::unique_ptr<QuotedPrintableDecoder> stepwise(
                static_cast<QuotedPrintableDecoder *>(codec->makeDecoder()));
            // The only difference between the two decoders. Both are new in each round, so no
            // state is carried over from earlier input.
            stepwise->setFastPathEnabled(false);
            const QByteArray difference = driver.difference(*fast, *stepwise, input);
            QVERIFY2(difference.isEmpty(), (difference + " of " + input.toPercentEncoding()).constData());
        }
    }

    // The same for the quoted-printable encoder's fast paths (whole lines,
    // runs in the middle of a line), with both line-break conventions.
    void quotedPrintableEncoderFastPathMatchesByteLoop_data()
    {
        QTest::addColumn<bool>("crlf");
        QTest::newRow("LF") << false;
        QTest::newRow("CRLF") << true;
    }
    void quotedPrintableEncoderFastPathMatchesByteLoop()
    {
        QFETCH(bool, crlf);
        const Codec::NewlineType newline = crlf ? Codec::NewlineCRLF : Codec::NewlineLF;
        QRandomGenerator rng(crlf ? 0xe1c0 : 0xe1c1);
        const auto size = [&] { return rng.bounded(9) == 0 ? 0 : randomSize(rng); };
        LockstepDriver<QuotedPrintableEncoder> driver(size, size);
        for (int round = 0; round < 3000; ++round) {
            const int length = int(rng.bounded(round < 1000 ? 40 : 2000));
            // Text with long lines and blanks at their ends as well as bytes.
            QByteArray input = round % 2 ? mailText(rng, length) : randomBytes(rng, length);
            if (round % 3 == 0) {
                // Puts a blank before many line ends, and runs longer than a line where a comma
                // was. Commas come only from the random bytes; mailText() has none.
                input.replace('.', " \r\n").replace(',', QByteArray(90, 'x'));
            }
            QuotedPrintableEncoder fast(newline);
            QuotedPrintableEncoder stepwise(newline);
            stepwise.setFastPathEnabled(false);
            const QByteArray difference = driver.difference(fast, stepwise, input);
            QVERIFY2(difference.isEmpty(), (difference + " of " + input.toPercentEncoding()).constData());
        }
    }

    void uudecodeOfStandardEncoding()
    {
        QRandomGenerator rng(0x1111);
        for (int round = 0; round < 100; ++round) {
            const QByteArray data = randomBytes(rng, int(rng.bounded(500)));
            // Sizes that are not a multiple of three or 45 give padded groups and short last
            // lines, so the length character has to cut the output correctly.
            QCOMPARE(uudecode(uuencodeForTest(data, false)), data);
            QCOMPARE(uudecode(uuencodeForTest(data, true)), data);
        }
    }
};

QTEST_GUILESS_MAIN(StreamingTest)
#include "streamingtest.moc"
