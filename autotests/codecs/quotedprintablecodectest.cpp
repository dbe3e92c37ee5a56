// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodetable.h"
#include "messagecapture.h"
#include "zanthcodecs.h"

#include <QTest>

using namespace Zanth;

// Pins the exact bytes that the codecs "quoted-printable", "q" and "x-pell-rfc2231" produce and
// accept, mostly as table rows. Qt Test runs encode() and decode() once for each row that the
// matching _data() slot adds; the encode rows go through the shared helpers addEncodeColumns() and
// checkEncodeRow(), the decode rows are checked here. Two further slots cover a decoder that is
// fed byte by byte with CRLF output requested, and the arithmetic of the size bounds.
class QuotedPrintableCodecTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encode_data()
    {
        addEncodeColumns();

        const QByteArray qp("quoted-printable");
        QTest::newRow("empty") << qp << false << QByteArray() << QByteArray();
        QTest::newRow("high byte") << qp << false << QByteArray("\xe4") << QByteArray("=E4");
        // A blank or tab is escaped where a line ends, and the end of the input counts as a line
        // end too: "a " gives "a=20", while the blank inside "a b" stays.
        QTest::newRow("trailing blank before break") << qp << false << QByteArray("a b \n") << QByteArray("a b=20\n");
        QTest::newRow("trailing tab") << qp << false << QByteArray("a\t\nb") << QByteArray("a=09\nb");
        QTest::newRow("trailing blank at end") << qp << false << QByteArray("a ") << QByteArray("a=20");
        // Position decides in this and the next rows: "F", "." and "-" are escaped as the first
        // character of a line and stay plain further in, so "-- " keeps its second dash.
        QTest::newRow("From at start") << qp << false << QByteArray("From x") << QByteArray("=46rom x");
        QTest::newRow("From on a later line") << qp << false << QByteArray("a\nFrom x") << QByteArray("a\n=46rom x");
        QTest::newRow("F inside a line") << qp << false << QByteArray("aF") << QByteArray("aF");
        QTest::newRow("lone dot line") << qp << false << QByteArray(".\n") << QByteArray("=2E\n");
        QTest::newRow("dash at start") << qp << false << QByteArray("-- \n") << QByteArray("=2D-=20\n");
        QTest::newRow("inner dot") << qp << false << QByteArray("a.b") << QByteArray("a.b");
        QTest::newRow("equals sign") << qp << false << QByteArray("a=b") << QByteArray("a=3Db");
        // The length is passed because the literal holds a NUL; without it the array would stop
        // there and "=00" would go untested.
        QTest::newRow("controls and high bytes")
            << qp << false << QByteArray("\x01\x7f\x80\xff\0", 5) << QByteArray("=01=7F=80=FF=00");
        // An output line holds at most 76 characters, and the "=" of a soft break is one of them,
        // so 75 characters of data fit before it and 25 are left over.
        QTest::newRow("100 a") << qp << false << QByteArray(100, 'a')
                               << QByteArray(75, 'a') + "=\n" + QByteArray(25, 'a');
        // A line of exactly 76 characters needs no soft break when a real line break follows. With
        // 77 the break falls after 75, which moves two characters to the next line.
        QTest::newRow("76 a and LF") << qp << false << QByteArray(76, 'a') + '\n' << QByteArray(76, 'a') + '\n';
        QTest::newRow("77 a and LF") << qp << false << QByteArray(77, 'a') + '\n' << QByteArray(75, 'a') + "=\naa\n";
        // An escape is not split across lines: 25 escapes take 75 characters, the "=" makes 76,
        // and the last escape moves on as a whole.
        QTest::newRow("escapes fill a line")
            << qp << false << QByteArray(26, '\xe4') << QByteArray("=E4").repeated(25) + "=\n=E4";
        // The soft break makes "F" the first character of an output line although it is in the
        // middle of an input line, so it must be escaped as well.
        QTest::newRow("F after a soft break")
            << qp << false << QByteArray(75, 'a') + "Fb" << QByteArray(75, 'a') + "=\n=46b";
        QTest::newRow("CRLF and LF") << qp << false << QByteArray("a\r\nb\nc") << QByteArray("a\nb\nc");
        QTest::newRow("crlf output") << qp << true << QByteArray("a\nb\r\n") << QByteArray("a\r\nb\r\n");
        // The same 76 characters as in the row with LF, but no line break follows here, so the
        // last one goes to a new line.
        QTest::newRow("crlf soft break") << qp << true << QByteArray(76, 'a') << QByteArray(75, 'a') + "=\r\na";
        QTest::newRow("lone CR") << qp << false << QByteArray("a\rb") << QByteArray("a=0Db");
        // Only the CR directly before the LF belongs to the line break. The one before it is data
        // and is escaped.
        QTest::newRow("CR before CRLF") << qp << false << QByteArray("a\r\r\nb") << QByteArray("a=0D\nb");
        QTest::newRow("empty lines") << qp << false << QByteArray("\n\n") << QByteArray("\n\n");

        QTest::newRow("q blank") << QByteArray("q") << false << QByteArray("a b") << QByteArray("a_b");
        QTest::newRow("q underscore") << QByteArray("q") << false << QByteArray("a_b") << QByteArray("a=5Fb");
        QTest::newRow("q equals") << QByteArray("q") << false << QByteArray("=") << QByteArray("=3D");
        QTest::newRow("q kept punctuation") << QByteArray("q") << false << QByteArray("!*+-/") << QByteArray("!*+-/");
        // For "q" a line feed is data like any other byte: it becomes "=0A" and no line break is
        // written.
        QTest::newRow("q other punctuation")
            << QByteArray("q") << false << QByteArray("?.,\"{~\n") << QByteArray("=3F=2E=2C=22=7B=7E=0A");
        QTest::newRow("q high byte") << QByteArray("q") << true << QByteArray("\xe4\xff") << QByteArray("=E4=FF");
        QTest::newRow("rfc2231") << QByteArray("x-pell-rfc2231") << false << QByteArray("a b*")
                                 << QByteArray("a%20b%2A");
        QTest::newRow("rfc2231 punctuation")
            << QByteArray("x-pell-rfc2231") << false << QByteArray("!+-/_%=") << QByteArray("!+-%2F%5F%25%3D");

        // Every printable byte at once, so that no class of the shared
        // character table can change unnoticed.
        QByteArray printable;
        // Runs from 0x20 to 0x7E, 95 characters. Stopping before 0x7F also keeps c from
        // overflowing where char is signed.
        for (char c = ' '; c < 0x7F; ++c) {
            printable.append(c);
        }
        QTest::newRow("q printable") << QByteArray("q") << false << printable
                                     << QByteArray(
                                            "_!=22=23=24=25=26=27=28=29*+=2C-=2E/0123456789=3A=3B=3C=3D=3E=3F"
                                            "=40ABCDEFGHIJKLMNOPQRSTUVWXYZ=5B=5C=5D=5E=5F=60abcdefghijklmnopqrstuv"
                                            "wxyz=7B=7C=7D=7E");
        QTest::newRow("rfc2231 printable")
            << QByteArray("x-pell-rfc2231") << false << printable
            << QByteArray("%20!%22%23%24%25%26%27%28%29%2A+%2C-%2E%2F0123456789%3A%3B%3C%3D%3E%3F%40ABCDEFGHIJKLMNOPQ"
                          "RSTUVWXYZ%5B%5C%5D%5E%5F%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D%7E");
        // The blank up to "h" are 73 characters, and "=" grows by two to "=3D", which makes 75.
        // The soft break therefore comes right after "h".
        QTest::newRow("printable") << qp << false << printable
                                   << QByteArray(" !\"#$%&'()*+,-./0123456789:;<=3D>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                                 "abcdefgh=\nijklmnopqrstuvwxyz{|}~");
    }
    void encode() { checkEncodeRow(); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray qp("quoted-printable");
        QTest::newRow("escapes, both cases") << qp << QByteArray("=3D=3d=e4") << QByteArray("==\xe4");
        QTest::newRow("soft break CRLF") << qp << QByteArray("a=\r\nb") << QByteArray("ab");
        QTest::newRow("soft break LF") << qp << QByteArray("a=\nb") << QByteArray("ab");
        QTest::newRow("not hex") << qp << QByteArray("=G1") << QByteArray("=G1");
        QTest::newRow("one digit then LF") << qp << QByteArray("=4\n") << QByteArray("=4\n");
        // A broken escape is put out as it came, but the CRLF that broke it is still turned into
        // LF.
        QTest::newRow("one digit then CRLF") << qp << QByteArray("=4\r\nx") << QByteArray("=4\nx");
        QTest::newRow("final escape") << qp << QByteArray("a=") << QByteArray("a=");
        QTest::newRow("final escape and digit") << qp << QByteArray("a=4") << QByteArray("a=4");
        // The second "=" breaks the first escape and starts one itself: the first is kept as a
        // plain "=", then "=41" gives "A".
        QTest::newRow("escape opens a new sequence") << qp << QByteArray("==41") << QByteArray("=A");
        QTest::newRow("broken by NUL") << qp << QByteArray("=\0x", 3) << QByteArray("=\0x", 3);
        QTest::newRow("broken by NUL after digit") << qp << QByteArray("=4\0", 3) << QByteArray("=4\0", 3);
        QTest::newRow("CRLF to LF") << qp << QByteArray("a\r\nb") << QByteArray("a\nb");
        QTest::newRow("lone CR dropped") << qp << QByteArray("a\rb") << QByteArray("ab");
        QTest::newRow("final CR dropped") << qp << QByteArray("a\r") << QByteArray("a");
        // A CR directly after the escape character disappears together with it, as in a soft
        // break. Once a digit has been read, as in the next row, "=4" is kept and only the CR is
        // dropped.
        QTest::newRow("escape, CR, no LF") << qp << QByteArray("a=\rb") << QByteArray("ab");
        QTest::newRow("digit, CR, no LF keeps both") << qp << QByteArray("=4\rb") << QByteArray("=4b");
        QTest::newRow("digit, CR, escape") << qp << QByteArray("=4\r=41") << QByteArray("=4A");
        QTest::newRow("digit, CR, CRLF") << qp << QByteArray("=4\r\r\nb") << QByteArray("=4\nb");
        QTest::newRow("underscore kept") << qp << QByteArray("a_b") << QByteArray("a_b");
        QTest::newRow("binary passes") << qp << QByteArray("\x01\x80\xff\t", 4) << QByteArray("\x01\x80\xff\t", 4);

        QTest::newRow("q underscore") << QByteArray("q") << QByteArray("a_b=5F") << QByteArray("a b_");
        // An underscore that breaks an escape stays an underscore; it does not become a blank as
        // it does in "a_b".
        QTest::newRow("q broken by underscore") << QByteArray("q") << QByteArray("=_") << QByteArray("=_");
        QTest::newRow("rfc2231 keeps underscore")
            << QByteArray("x-pell-rfc2231") << QByteArray("my_file%20x.txt") << QByteArray("my_file x.txt");
        QTest::newRow("rfc2231 new sequence") << QByteArray("x-pell-rfc2231") << QByteArray("%%41") << QByteArray("%A");
        // The escape character here is "%", so "=3D" passes unchanged while "%3d" is decoded.
        QTest::newRow("rfc2231 equals is plain")
            << QByteArray("x-pell-rfc2231") << QByteArray("a=3D%3d") << QByteArray("a=3D=");
    }
    void decode()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        MessageCapture capture;
        QCOMPARE(Codec::codecForName(codec)->decode(input), expected);
        // Malformed input is decoded as described by the rows without logging anything.
        QVERIFY(capture.messages().isEmpty());
    }

    // Once per decoder, however many calls a stream takes.
    void crlfDecoderWarnsOnce()
    {
        // Created before the capture starts, so the one warning expected below has to come from
        // decode() or finish().
        std::unique_ptr<Decoder> dec(Codec::codecForName("q")->makeDecoder(Codec::NewlineCRLF));
        const QByteArray input("a=41");
        char buf[8];
        char *d = buf;
        MessageCapture capture;
        // One byte per call splits "=41" over three calls, so the decoder has to remember the open
        // escape. The cursor d is carried along and collects the output of all calls.
        for (int i = 0; i < input.size(); ++i) {
            const char *s = input.constData() + i;
            QVERIFY(dec->decode(s, s + 1, d, buf + sizeof buf));
        }
        QVERIFY(dec->finish(d, buf + sizeof buf));
        QCOMPARE(QByteArray(buf, int(d - buf)), QByteArray("aA"));
        const QString warning = QStringLiteral("warning default: CRLF output for decoders isn't yet supported!");
        QCOMPARE(capture.lines(), QStringList {warning});
    }

    void sizeBounds()
    {
        const Codec *qp = Codec::codecForName("quoted-printable");
        // 50 bytes can become 50 escapes, 150 characters. The remaining 4, or 6 with CRLF, are
        // room for two soft breaks of "=" and a line end.
        QCOMPARE(qp->maxEncodedSizeFor(50), 154);
        QCOMPARE(qp->maxEncodedSizeFor(50, Codec::NewlineCRLF), 156);
        // With CRLF the bound is 2 * 10 + 2, since each byte could be an LF that doubles; with LF
        // it is 10 + 2, as in the last line. The "q" bound is just 3 * 50, without line breaks.
        QCOMPARE(qp->maxDecodedSizeFor(10, Codec::NewlineCRLF), 22);
        QCOMPARE(Codec::codecForName("q")->maxEncodedSizeFor(50, Codec::NewlineCRLF), 150);
        QCOMPARE(Codec::codecForName("x-pell-rfc2231")->maxDecodedSizeFor(10), 12);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output has to be
// included after it because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(QuotedPrintableCodecTest)
#include "quotedprintablecodectest.moc"
