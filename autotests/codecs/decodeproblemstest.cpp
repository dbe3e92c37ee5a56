// SPDX-License-Identifier: LGPL-2.0-or-later
#include "streamingdriver.h"
#include "zanthcodecs.h"

#include <QRegularExpression>
#include <QTest>

using namespace Zanth;

// Checks which problems the decoders report for damaged input, and that reporting does not alter
// the decoded bytes. The codec table is run through the whole-buffer decode() and again through a
// decoder fed piecewise, and both must agree on flags and output. The one-call helpers and base45,
// which is called through its own function, are tested separately. The flag type is declared as a
// meta-type up front because QTest stores column values by meta-type.
Q_DECLARE_METATYPE(Zanth::DecodeProblems)

namespace
{

// Supplies the begin line, so a row's body starts directly with data lines.
QByteArray uuLines(const char *body)
{
    return QByteArray("begin 644 f\n") + body;
}

} // namespace

class DecodeProblemsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codecs_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<Zanth::DecodeProblems>("expected");

        const DecodeProblems none;
        // Line ends and blanks between groups are not problems.
        QTest::newRow("base64 clean") << QByteArray("base64") << QByteArray("Zm9v\r\nYmFy\n Zg==\n") << none;
        QTest::newRow("base64 empty") << QByteArray("base64") << QByteArray() << none;
        // A row value must have exactly the column's type, so a single flag is converted
        // explicitly; rows that join two flags with | already have it.
        QTest::newRow("base64 outside the alphabet")
            << QByteArray("base64") << QByteArray("Zm9v!YmFy") << DecodeProblems(InvalidCharacters);
        QTest::newRow("base64 url-safe alphabet")
            << QByteArray("base64") << QByteArray("-_-_") << DecodeProblems(InvalidCharacters);
        QTest::newRow("base64 8-bit byte")
            << QByteArray("base64") << QByteArray("Zm9v\xe4") << DecodeProblems(InvalidCharacters);
        QTest::newRow("base64 after padding")
            << QByteArray("base64") << QByteArray("Zm9vYg==YmFy") << DecodeProblems(DataAfterEnd);
        QTest::newRow("base64 blanks after padding") << QByteArray("base64") << QByteArray("Zg==\r\n \n") << none;
        // Three characters carry 18 bits, enough for two bytes, but the group lacks its "=" and
        // therefore counts as cut off.
        QTest::newRow("base64 group without padding")
            << QByteArray("base64") << QByteArray("Zm9") << DecodeProblems(TruncatedInput);
        // After the whole group "Zm9v" one character is left. Its 6 bits cannot fill a byte, and
        // the padding in the next row does not change that.
        QTest::newRow("base64 single character")
            << QByteArray("base64") << QByteArray("Zm9vY") << DecodeProblems(TruncatedInput);
        QTest::newRow("base64 single character padded")
            << QByteArray("base64") << QByteArray("Zm9vY=") << DecodeProblems(TruncatedInput);
        // What follows the padding is reported only as extra data; its own incomplete group does
        // not add TruncatedInput.
        QTest::newRow("b after padding and cut")
            << QByteArray("b") << QByteArray("Zg==Zm9") << DecodeProblems(DataAfterEnd);
        QTest::newRow("b outside the alphabet and cut")
            << QByteArray("b") << QByteArray("Zm9v*Zg") << (InvalidCharacters | TruncatedInput);

        // Soft breaks with either line end, a raw 8-bit byte, a blank and an underscore all pass
        // without a report.
        QTest::newRow("qp clean") << QByteArray("quoted-printable") << QByteArray("a=3D=\r\nb=\nc\r\n\xe4 _") << none;
        QTest::newRow("qp no hex digits")
            << QByteArray("quoted-printable") << QByteArray("a=gb") << DecodeProblems(MalformedEscape);
        QTest::newRow("qp one hex digit")
            << QByteArray("quoted-printable") << QByteArray("a=4 b") << DecodeProblems(MalformedEscape);
        // A line end makes a soft break only directly after the "=", not after a digit.
        QTest::newRow("qp digit and CR") << QByteArray("quoted-printable") << QByteArray("a=4\r\nb")
                                         << DecodeProblems(MalformedEscape);
        QTest::newRow("qp escape and lone CR")
            << QByteArray("quoted-printable") << QByteArray("a=\rb") << DecodeProblems(MalformedEscape);
        // With nothing after the "=", it could still have become an escape or a soft break, so
        // this is truncated and not malformed.
        QTest::newRow("qp cut after escape")
            << QByteArray("quoted-printable") << QByteArray("abc=") << DecodeProblems(TruncatedInput);
        QTest::newRow("qp cut after digit")
            << QByteArray("quoted-printable") << QByteArray("abc=4") << DecodeProblems(TruncatedInput);
        // The digit 4 is followed by "=" instead of a second digit, which is malformed, and the
        // input then ends in an open escape, which is truncated.
        QTest::newRow("qp broken, then cut")
            << QByteArray("quoted-printable") << QByteArray("=4==") << (MalformedEscape | TruncatedInput);
        QTest::newRow("q clean") << QByteArray("q") << QByteArray("a_b=C3=A9") << none;
        QTest::newRow("q no hex digits") << QByteArray("q") << QByteArray("a=ZZ") << DecodeProblems(MalformedEscape);
        // The escape character here is "%", so the "=" at the end is ordinary text.
        QTest::newRow("rfc2231 clean") << QByteArray("x-pell-rfc2231") << QByteArray("a%20b=") << none;
        QTest::newRow("rfc2231 bad escape")
            << QByteArray("x-pell-rfc2231") << QByteArray("a%2xb") << DecodeProblems(MalformedEscape);
        QTest::newRow("rfc2231 cut") << QByteArray("x-pell-rfc2231") << QByteArray("a%2")
                                     << DecodeProblems(TruncatedInput);

        // Text before the begin line is skipped without a report.
        QTest::newRow("uu clean") << QByteArray("x-uuencode") << QByteArray("text before\nbegin 644 f\n#86)C\n`\nend\n")
                                  << none;
        QTest::newRow("uu clean, CR LF") << QByteArray("x-uuencode")
                                         << QByteArray("begin 644 f\r\n#86)C\r\n`\r\nend\r\n") << none;
        // Without a begin line the data is not taken as data, and the input counts as incomplete.
        QTest::newRow("uu no begin") << QByteArray("x-uuencode") << QByteArray("#86)C\n")
                                     << DecodeProblems(TruncatedInput);
        QTest::newRow("uu no end") << QByteArray("x-uuencode") << uuLines("#86)C\n`\n")
                                   << DecodeProblems(TruncatedInput);
        // "#" promises 3 bytes, which take four characters, but only three follow.
        QTest::newRow("uu short line") << QByteArray("x-uuencode") << uuLines("#86)\n`\nend\n")
                                       << DecodeProblems(MalformedLine);
        // The literal is split because the digits 8 and 6 would otherwise be read as part of the
        // hex escape.
        QTest::newRow("uu no length character") << QByteArray("x-uuencode")
                                                << uuLines("\x7f"
                                                           "86)C\nend\n")
                                                << DecodeProblems(MalformedLine);
        QTest::newRow("uu neither data nor end")
            << QByteArray("x-uuencode") << uuLines("ex\nend\n") << DecodeProblems(MalformedLine);
        // Four good characters remain beside the bad one, enough for the 3 bytes promised, so the
        // line is not reported as malformed as well.
        QTest::newRow("uu character outside the range")
            << QByteArray("x-uuencode") << uuLines("#86\x7f)C\nend\n") << DecodeProblems(InvalidCharacters);
        QTest::newRow("uu after end") << QByteArray("x-uuencode") << uuLines("#86)C\nend\n\ntrailer\n")
                                      << DecodeProblems(DataAfterEnd);
    }
    // The whole-buffer overload and the decoder fed in every chunking report
    // the same problems.
    void codecs()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, input);
        QFETCH(Zanth::DecodeProblems, expected);
        const Codec *c = Codec::codecForName(codec);
        QVERIFY(c);

        // Starts with bits set so that a decode() which only added flags, or left the variable
        // alone, would fail the rows that expect none.
        DecodeProblems whole = DecodeProblems(QFlag(0xFF));
        const QByteArray output = c->decode(input, &whole);
        QCOMPARE(whole, expected);
        QCOMPARE(output, c->decode(input));

        // Tries each chunk size up to the whole input; qMax() gives empty input one round too.
        for (int chunk = 1; chunk <= qMax(1, int(input.size())); ++chunk) {
            for (int room : {1, 3, 1000}) {
                StreamingDriver driver([chunk] { return chunk; }, [room] { return room; });
                // Each combination needs a new decoder, because the problems and any half-read
                // group are kept inside it.
                std::unique_ptr<Decoder> decoder(c->makeDecoder());
                QByteArray streamed;
                QVERIFY(driver.run(
                    input,
                    [&](const char *&s, const char *send, char *&d, const char *dend) {
                        return decoder->decode(s, send, d, dend);
                    },
                    [&](char *&d, const char *dend) { return decoder->finish(d, dend); }, streamed));
                // Read only after finish() has run, since truncation cannot be known before the
                // input is declared over.
                QCOMPARE(decoder->problems(), expected);
                QCOMPARE(streamed, output);
            }
        }
    }

    void oneCallHelpers()
    {
        DecodeProblems problems;
        QCOMPARE(base64Decode("Zm9v!", &problems), QByteArray("foo"));
        QCOMPARE(problems, DecodeProblems(InvalidCharacters));
        // The unfinished escape is reported, yet it stays in the output.
        QCOMPARE(quotedPrintableDecode("a=", &problems), QByteArray("a="));
        QCOMPARE(problems, DecodeProblems(TruncatedInput));
        QCOMPARE(uudecode(uuLines("#86)C\nend\n"), &problems), QByteArray("abc"));
        // The variable still held TruncatedInput from the call before, so this also shows that a
        // clean decode resets it.
        QCOMPARE(problems, DecodeProblems());
        // A null pointer asks for nothing.
        QCOMPARE(base64Decode("Zm9v", nullptr), QByteArray("foo"));
    }

    void base45_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<Zanth::DecodeProblems>("expected");
        QTest::newRow("clean") << QByteArray("BB8") << DecodeProblems();
        // Eight characters are two triples of two bytes each and a final pair for one byte.
        QTest::newRow("clean pair") << QByteArray("QED8WEX0") << DecodeProblems();
        QTest::newRow("outside the alphabet") << QByteArray("bb8") << DecodeProblems(InvalidCharacters);
        // Z has the value 35, and 35 + 35 * 45 + 35 * 2025 is 72485, too large for two bytes.
        QTest::newRow("triple above 65535") << QByteArray("ZZZ") << DecodeProblems(InvalidGroup);
        // G has the value 16, and 16 + 16 * 45 is 736, too large for the single byte a pair stands
        // for.
        QTest::newRow("pair above 255") << QByteArray("GG") << DecodeProblems(InvalidGroup);
        QTest::newRow("lone character") << QByteArray("BB8B") << DecodeProblems(TruncatedInput);
    }
    void base45()
    {
        QFETCH(QByteArray, input);
        QFETCH(Zanth::DecodeProblems, expected);
        DecodeProblems problems = DecodeProblems(QFlag(0xFF));
        if (expected & InvalidCharacters) {
            // Once per call, logged as before.
            for (int call = 0; call < 2; ++call) {
                // QTest fails if an announced message does not come. The comparison below decodes
                // twice, hence two announcements, even though "bb8" has two bad characters.
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^invalid base45 character")));
            }
        }
        QCOMPARE(base45Decode(input, &problems), base45Decode(input));
        QCOMPARE(problems, expected);
    }
};

QTEST_GUILESS_MAIN(DecodeProblemsTest)
#include "decodeproblemstest.moc"
