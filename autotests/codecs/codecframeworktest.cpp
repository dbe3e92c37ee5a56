// SPDX-License-Identifier: LGPL-2.0-or-later
#include "base64codec.h"
#include "codecregistry_p.h"
#include "identitycodec.h"
#include "messagecapture.h"
#include "zanthcodecs.h"

#include <QTest>

#include <limits>

using namespace Zanth;

namespace
{

// Exposes the output helpers of Encoder.
class ProbeEncoder : public Encoder
{
public:
    // Makes the line break selectable, since it is the one setting that the inherited writeCRLF()
    // depends on.
    explicit ProbeEncoder(Codec::NewlineType newline)
        : Encoder(newline)
    { }
    // Stubs that only make the class concrete. The tests call the exposed helpers directly, so
    // encode() and finish() report completion without touching a cursor.
    bool encode(const char *&, const char *, char *&, const char *) override { return true; }
    bool finish(char *&, const char *) override { return true; }

    using Encoder::flushOutputBuffer;
    using Encoder::outputBufferFill;
    using Encoder::write;
    using Encoder::writeCRLF;
};

// Claims bounds far too small for its output.
class LyingCodec : public DefinedCodec
{
public:
    LyingCodec()
        : DefinedCodec(base64Definition)
    { }
    // "abcdef" needs at least eight characters in base64, and its encoded form gives six bytes
    // back, so a bound of two runs out in both directions.
    int maxEncodedSizeFor(int, NewlineType) const override { return 2; }
    int maxDecodedSizeFor(int, NewlineType) const override { return 2; }
    const char *name() const override { return "x-lying"; }
};

} // namespace

// Tests what all codecs share: the small buffer inside Encoder, the cursor drivers that convert
// between raw pointers, the drivers that return a whole QByteArray, and the size bounds those rely
// on. Log messages count as results here, so several tests capture them and compare their text and
// order. Slots ending in _data supply the rows for the slot of the same name.
class CodecFrameworkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writeBuffersWhenFullAndFlushesInOrder()
    {
        ProbeEncoder enc(Codec::NewlineLF);
        char buf[4];
        char *d = buf;
        // Only two of the four bytes are offered, so the third write already finds the destination
        // full.
        const char *dend = buf + 2;
        QVERIFY(enc.write('a', d, dend));
        QVERIFY(enc.write('b', d, dend));
        // False does not mean that the character was lost: it went into the internal buffer
        // instead. A caller that wrote it again would output it twice.
        QVERIFY(!enc.write('c', d, dend));
        QVERIFY(!enc.write('d', d, dend));
        QCOMPARE(enc.outputBufferFill(), 2);

        // One byte of room: "c" comes out, "d" moves to the front.
        d = buf;
        // The result stays false while anything is still buffered, here "d", even though the call
        // made progress.
        QVERIFY(!enc.flushOutputBuffer(d, buf + 1));
        QCOMPARE(buf[0], 'c');
        QCOMPARE(enc.outputBufferFill(), 1);
        d = buf;
        // True says that the buffer is empty. Of the four free bytes only one is used, so d moves
        // by one.
        QVERIFY(enc.flushOutputBuffer(d, buf + 4));
        QCOMPARE(d - buf, 1);
        QCOMPARE(buf[0], 'd');
        QCOMPARE(enc.outputBufferFill(), 0);
    }

    void writeOverflowDropsAndComplains()
    {
        ProbeEncoder enc(Codec::NewlineLF);
        // A null cursor with a null end is a destination of no size, which sends each write below
        // to the internal buffer.
        char *d = nullptr;
        // Eight characters just fit. Their results are ignored because write() returns false for a
        // buffered character as well, so the result can't tell buffering from loss.
        for (int i = 0; i < 8; ++i) {
            enc.write(char('0' + i), d, nullptr);
        }
        MessageCapture capture;
        // The ninth character finds no place. The result is the same false as for a buffered one,
        // so the logged message is the only sign of the loss.
        QVERIFY(!enc.write('x', d, nullptr));
        QCOMPARE(capture.lines(),
                 QStringList {QStringLiteral("critical default: Zanth::Encoder: internal buffer overflow!")});

        char buf[16];
        d = buf;
        // The eight earlier characters come out whole and in order: the overflow drops the new
        // character and overwrites none of the old.
        QVERIFY(enc.flushOutputBuffer(d, buf + sizeof buf));
        QCOMPARE(QByteArray(buf, int(d - buf)), QByteArray("01234567"));
    }

    void writeCRLF_data()
    {
        QTest::addColumn<int>("newline");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("lf") << int(Codec::NewlineLF) << QByteArray("\n");
        QTest::newRow("crlf") << int(Codec::NewlineCRLF) << QByteArray("\r\n");
    }
    void writeCRLF()
    {
        QFETCH(int, newline);
        QFETCH(QByteArray, expected);
        ProbeEncoder enc {Codec::NewlineType(newline)};
        char buf[4];
        char *d = buf;
        QVERIFY(enc.writeCRLF(d, buf + sizeof buf));
        QCOMPARE(QByteArray(buf, int(d - buf)), expected);
    }

    void cursorDriversWithEmptyDestination_data()
    {
        QTest::addColumn<QByteArray>("codecName");
        QTest::addColumn<bool>("encoding");
        QTest::newRow("base64 encode") << QByteArray("base64") << true;
        QTest::newRow("base64 decode") << QByteArray("base64") << false;
        QTest::newRow("quoted-printable encode") << QByteArray("quoted-printable") << true;
        QTest::newRow("quoted-printable decode") << QByteArray("quoted-printable") << false;
    }
    void cursorDriversWithEmptyDestination()
    {
        QFETCH(QByteArray, codecName);
        QFETCH(bool, encoding);
        const Codec *codec = Codec::codecForName(codecName);
        // These four characters are valid input for all the rows: base64 decodes them to "ABC",
        // and quoted-printable has nothing to escape in them.
        const QByteArray input("QUJD");
        const char *s = input.constData();
        char buf[1];
        char *d = buf;
        // Passing buf as the end too leaves no room at all, while both pointers stay valid.
        const bool done =
            encoding ? codec->encode(s, input.constEnd(), d, buf) : codec->decode(s, input.constEnd(), d, buf);
        QVERIFY(!done);
        // Input read now would have nowhere to go, so neither cursor may move. The caller can then
        // repeat the call with a larger destination.
        QVERIFY(s == input.constData());
        QVERIFY(d == buf);
    }

    void cursorDriverStopsWhereTheDestinationEnds()
    {
        const Codec *codec = Codec::codecForName("b");
        const QByteArray input("abcdef");
        const char *s = input.constData();
        char buf[6];
        char *d = buf;
        // The full result would start with "YWJjZGVm", of which six characters fit. "abc" gives
        // "YWJj", "d" gives "Z", and "G" needs the low bits of "d" and the high bits of "e". Five
        // bytes are therefore read, and "f" stays unread.
        QVERIFY(!codec->encode(s, input.constEnd(), d, buf + sizeof buf));
        QCOMPARE(QByteArray(buf, int(d - buf)), QByteArray("YWJjZG"));
        QCOMPARE(s - input.constData(), 5);
    }

    void encoderResumesWithBufferedCharacters()
    {
        // The third byte completes a group of two characters; with one slot
        // left the second waits and must come out before the line break.
        std::unique_ptr<Encoder> enc(Codec::codecForName("base64")->makeEncoder());
        const QByteArray input("abc");
        const char *s = input.constData();
        char buf[8];
        char *d = buf;
        // True means that the input is used up, not that its output is complete: "j" still sits in
        // the encoder. A caller that skipped finish() would lose it.
        QVERIFY(enc->encode(s, input.constEnd(), d, buf + 3));
        QCOMPARE(QByteArray(buf, 3), QByteArray("YWJ"));
        // d carries on from where encode() left it, so the waiting "j" lands right behind "YWJ".
        QVERIFY(enc->finish(d, buf + sizeof buf));
        QCOMPARE(QByteArray(buf, int(d - buf)), QByteArray("YWJj\n"));
        // A second finish writes nothing.
        char *again = d;
        QVERIFY(enc->finish(d, buf + sizeof buf));
        QVERIFY(d == again);
    }

    // Once the waiting characters are out, the step goes on and reads the
    // next byte, even when they filled the destination exactly; its output
    // then waits in turn.
    void encoderReadsOnAfterFlushingIntoFullDestination_data()
    {
        QTest::addColumn<QByteArray>("codecName");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("firstRoom");
        QTest::addColumn<int>("consumedFirst");
        QTest::addColumn<int>("consumedSecond");
        // With three free slots "a", "b" and "c" give "YWJ" while "j" waits, so three bytes are
        // read. The single slot of the second call takes "j", then "d" is read and its "Z" waits,
        // which makes four.
        QTest::newRow("b") << QByteArray("b") << QByteArray("abcdef") << 3 << 3 << 4;
        QTest::newRow("base64") << QByteArray("base64") << QByteArray("abcdef") << 3 << 3 << 4;
        // This encoder reads 15 bytes before it first stops, although only two slots are free, so
        // it holds much more inside than the base64 ones. The second call still reads just one
        // byte further.
        QTest::newRow("quoted-printable") << QByteArray("quoted-printable") << QByteArray(20, '\xe4') << 2 << 15 << 16;
    }
    void encoderReadsOnAfterFlushingIntoFullDestination()
    {
        QFETCH(QByteArray, codecName);
        QFETCH(QByteArray, input);
        QFETCH(int, firstRoom);
        QFETCH(int, consumedFirst);
        QFETCH(int, consumedSecond);
        const Codec *codec = Codec::codecForName(codecName);
        std::unique_ptr<Encoder> enc(codec->makeEncoder());
        const char *s = input.constData();
        // Sized by the codec's own bound, so the loops at the end have room for all remaining
        // output and can finish.
        QByteArray out(codec->maxEncodedSizeFor(input.size()), '\0');
        char *d = out.data();
        // The end pointer is computed from d before the call moves d, so exactly firstRoom bytes
        // are offered.
        QVERIFY(!enc->encode(s, input.constEnd(), d, d + firstRoom));
        QCOMPARE(int(s - input.constData()), consumedFirst);
        QVERIFY(!enc->encode(s, input.constEnd(), d, d + 1));
        QCOMPARE(int(s - input.constData()), consumedSecond);

        // Nothing lost or reordered on the way.
        const char *const dend = out.constData() + out.size();
        while (!enc->encode(s, input.constEnd(), d, dend)) { }
        while (!enc->finish(d, dend)) { }
        out.truncate(int(d - out.constData()));
        // The output pieced together from several calls must equal that of one whole-buffer call.
        QCOMPARE(out, codec->encode(input));
    }

    void encodeWithoutEncoderLogsAndYieldsEmpty()
    {
        const Codec *codec = Codec::codecForName("x-uuencode");
        MessageCapture capture;
        // This codec has no encoder to offer. One call then logs twice: first the missing encoder,
        // then the general complaint about an encoding that did not complete.
        QCOMPARE(codec->encode(QByteArray("abc")), QByteArray());
        QCOMPARE(
            capture.lines(),
            (QStringList {QStringLiteral("warning default: makeEncoder failed for x-uuencode"),
                          QStringLiteral("critical default: x-uuencode codec lies about it's mEncodedSizeFor()")}));
    }

    void wholeBufferDriversReportLyingBounds()
    {
        LyingCodec codec;
        MessageCapture capture;
        // The result is cut at the claimed two bytes and nothing is written beyond them. The
        // caller gets the part that fits, plus the message.
        QCOMPARE(codec.encode(QByteArray("abcdef")), QByteArray("YW"));
        QCOMPARE(codec.decode(QByteArray("YWJjZGVm")), QByteArray("ab"));
        QCOMPARE(capture.lines(),
                 (QStringList {QStringLiteral("critical default: x-lying codec lies about it's mEncodedSizeFor()"),
                               QStringLiteral("critical default: x-lying codec lies about it's maxDecodedSizeFor()")}));
    }

    // Bounds of inputs near the largest array are computed without
    // overflow: a negative or wrapped bound would size the result wrongly.
    void sizeBoundsOfHugeInputs_data()
    {
        QTest::addColumn<QByteArray>("codecName");
        QTest::addColumn<bool>("crlf");
        // Rows come from the registry itself, so a newly registered codec is covered without a
        // change here.
        for (const QByteArray &name : CodecRegistry::names()) {
            QTest::addRow("%s", name.constData()) << name << false;
            QTest::addRow("%s crlf", name.constData()) << name << true;
        }
        // The identity codec is not registered and can't be looked up, so an empty name stands for
        // it.
        QTest::newRow("identity crlf") << QByteArray() << true;
    }
    void sizeBoundsOfHugeInputs()
    {
        QFETCH(QByteArray, codecName);
        QFETCH(bool, crlf);
        IdentityCodec identity;
        const Codec *codec = codecName.isEmpty() ? &identity : Codec::codecForName(codecName);
        const Codec::NewlineType newline = crlf ? Codec::NewlineCRLF : Codec::NewlineLF;
        for (int insize : {800 * 1000 * 1000, 1500 * 1000 * 1000, std::numeric_limits<int>::max()}) {
            // A larger input must not get a smaller bound. Doubling 1500 million in an int would
            // wrap to -1294967296, far below the 1500 million for half that input, and fail here.
            // Only numbers are computed, so no huge buffer is needed.
            QVERIFY2(codec->maxEncodedSizeFor(insize, newline) >= codec->maxEncodedSizeFor(insize / 2, newline),
                     QByteArray::number(insize).constData());
            QVERIFY2(codec->maxDecodedSizeFor(insize, newline) >= codec->maxDecodedSizeFor(insize / 2, newline),
                     QByteArray::number(insize).constData());
        }
    }

    // A bound that no array can hold gives an empty result and the usual
    // complaint, rather than a wrongly sized allocation.
    void wholeBufferDriversRefuseUnallocatableBounds_data()
    {
        QTest::addColumn<int>("bound");
        QTest::newRow("negative") << -1;
        QTest::newRow("very negative") << -1000;
        // A positive value, which a check for negative sizes alone would let through.
        QTest::newRow("largest int") << std::numeric_limits<int>::max();
    }
    void wholeBufferDriversRefuseUnallocatableBounds()
    {
        QFETCH(int, bound);
        // Encodes and decodes as base64 does, so the bound taken from the row is the only thing
        // that can make the drivers fail.
        class FixedBoundCodec : public DefinedCodec
        {
        public:
            explicit FixedBoundCodec(int bound)
                : DefinedCodec(base64Definition)
                , m_bound(bound)
            { }
            int maxEncodedSizeFor(int, NewlineType) const override { return m_bound; }
            int maxDecodedSizeFor(int, NewlineType) const override { return m_bound; }
            const char *name() const override { return "x-fixed"; }

        private:
            const int m_bound;
        } codec(bound);
        MessageCapture capture;
        // Unlike the bound of two in wholeBufferDriversReportLyingBounds(), which gives a cut
        // result, these bounds give no bytes at all.
        QCOMPARE(codec.encode(QByteArray("abcdef")), QByteArray());
        QCOMPARE(codec.decode(QByteArray("YWJjZGVm")), QByteArray());
        QCOMPARE(capture.lines(),
                 (QStringList {QStringLiteral("critical default: x-fixed codec lies about it's mEncodedSizeFor()"),
                               QStringLiteral("critical default: x-fixed codec lies about it's maxDecodedSizeFor()")}));
    }

    void identityCodec_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("any =?bytes?= \r\n at all");
        // The explicit length is needed because the data starts with a zero byte, at which a plain
        // C string would end.
        QTest::newRow("binary") << QByteArray("\0\x01\xff\x80", 4);
    }
    void identityCodec()
    {
        QFETCH(QByteArray, input);
        IdentityCodec codec;
        QCOMPARE(codec.encode(input), input);
        QCOMPARE(codec.decode(input), input);

        // The destination has exactly the size of the input, so success also shows that the driver
        // needs no spare byte.
        QByteArray out(input.size(), '\0');
        const char *s = input.constData();
        char *d = out.data();
        // The qualified name selects the cursor driver of the base class. The calls above use the
        // overrides that return their argument and so never run an IdentityEnDecoder.
        QVERIFY(codec.Codec::encode(s, input.constEnd(), d, out.constData() + out.size()));
        QCOMPARE(out, input);
        // The encode call moved both cursors to their ends, so they are set back before decoding.
        s = input.constData();
        d = out.data();
        QVERIFY(codec.Codec::decode(s, input.constEnd(), d, out.constData() + out.size()));
        QCOMPARE(out, input);
    }

    void identityCodecShortDestination()
    {
        IdentityCodec codec;
        const QByteArray input("abcdef");
        const char *s = input.constData();
        char buf[4];
        char *d = buf;
        // Four of the six bytes fit. False reports the rest, and s points at "e", where the next
        // call would go on.
        QVERIFY(!codec.Codec::decode(s, input.constEnd(), d, buf + sizeof buf));
        QCOMPARE(QByteArray(buf, int(d - buf)), QByteArray("abcd"));
        QCOMPARE(s - input.constData(), 4);
    }

    void identityCodecCrlfWarnings()
    {
        IdentityCodec codec;
        MessageCapture capture;
        QCOMPARE(codec.encode("x", Codec::NewlineCRLF), QByteArray("x"));
        QCOMPARE(codec.decode("x", Codec::NewlineCRLF), QByteArray("x"));
        // Creating the decoder is enough to cause the third warning. The caller owns it and has to
        // delete it.
        delete codec.makeDecoder(Codec::NewlineCRLF);
        QCOMPARE(capture.lines(),
                 (QStringList {QStringLiteral("warning default: IdentityCodec::encode(): CRLF not yet supported!"),
                               QStringLiteral("warning default: IdentityCodec::decode(): CRLF not yet supported!"),
                               QStringLiteral("warning default: IdentityEnDecoder: CRLF isn't yet supported!")}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(CodecFrameworkTest)
#include "codecframeworktest.moc"
