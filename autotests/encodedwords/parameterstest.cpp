// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthparameters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Zanth;

namespace
{

// "name|charset|language|value|problems" of each parameter.
QStringList describe(const QVector<MimeParameter> &parameters)
{
    QStringList out;
    for (const MimeParameter &p : parameters) {
        const QChar bar = QLatin1Char('|');
        // The problem flags are printed as one number, 0 meaning none. Bars inside a value are not
        // escaped, so the result is meant for comparing and not for parsing back.
        out.append(QString::fromLatin1(p.name) + bar + QString::fromLatin1(p.charset) + bar
                   + QString::fromLatin1(p.language) + bar + p.value + bar + QString::number(int(p.problems)));
    }
    return out;
}

} // namespace

// Tests both directions of RFC 2231 parameters. The decoding slots flatten each MimeParameter to a
// string, so that one list comparison covers names, values and order, and describe() adds charset,
// language and problems. The encoding slots compare exact bytes for short values, and for long
// ones check line lengths and read the result back through decodeRFC2231Parameters. Rows come from
// the matching "_data" slots, two of which hand over to a JSON fixture or build long values in
// code.
class ParametersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodeList_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QStringList>("expected");

        // The text before the first semicolon is the header's main value and gives no parameter; a
        // semicolon within quotes does not separate.
        QTest::newRow("plain and quoted") << QByteArray("attachment; filename=a.txt; size=\"12; 3\"")
                                          << QStringList {"filename|||a.txt|0", "size|||12; 3|0"};
        // Only the first piece carries charset and language. The escapes of both pieces yield the
        // bytes D0 9F D1 80 D0 B8, three Cyrillic letters, followed by ".txt".
        QTest::newRow("continuations with charset")
            << QByteArray("attachment; filename*0*=utf-8'ru'%D0%9F%D1%80; filename*1*=%D0%B8.txt")
            << QStringList {QString::fromUtf8("filename|utf-8|ru|\xD0\x9F\xD1\x80\xD0\xB8.txt|0")};
        // Pieces are joined by number, not by position: "a " + "b" + "c d". Only the piece whose
        // name ends in a star has its escapes decoded.
        QTest::newRow("pieces out of order, plain and quoted mixed")
            << QByteArray("x; title*2=\"c d\"; title*0*=us-ascii''a%20; title*1=b")
            << QStringList {"title|us-ascii||a bc d|0"};
        QTest::newRow("single extended value") << QByteArray("inline; name*=iso-8859-1'de'Gr%FC%DFe")
                                               << QStringList {QString::fromUtf8("name|iso-8859-1|de|Grüße|0")};
        // The spelling of the name seen first is kept, though the value comes from the later
        // parameter. Having both forms is not reported as a problem.
        QTest::newRow("RFC 2231 form wins over plain, names ignore case")
            << QByteArray("a; filename=\"fallback.txt\"; FileName*=UTF-8''caf%C3%A9.txt")
            << QStringList {QString::fromUtf8("filename|UTF-8||café.txt|0")};
        // What is there is still joined, so a damaged parameter gives a value along with its flag.
        QTest::newRow("missing first piece")
            << QByteArray("a; n*1=b; n*2=c") << QStringList {"n|||bc|" + QString::number(MissingFirstPiece)};
        QTest::newRow("gap") << QByteArray("a; n*0=a; n*2=c")
                             << QStringList {"n|||ac|" + QString::number(MissingPiece)};
        // The first piece with a given number wins and the later one is dropped, as with the
        // repeated plain value below.
        QTest::newRow("duplicate piece") << QByteArray("a; n*0=a; n*1=b; n*1=x")
                                         << QStringList {"n|||ab|" + QString::number(DuplicatePiece)};
        QTest::newRow("duplicate plain value")
            << QByteArray("a; n=a; n=b") << QStringList {"n|||a|" + QString::number(DuplicatePiece)};
        // A "%" without two hex digits after it stays in the text as it is, and the rest of the
        // value is still read.
        QTest::newRow("bad escapes kept literally") << QByteArray("a; n*=utf-8''50%; m*=utf-8''%G1%4")
                                                    << QStringList {"n|utf-8||50%|" + QString::number(BadEscape),
                                                                    "m|utf-8||%G1%4|" + QString::number(BadEscape)};
        // With no codec for the label, the bytes are tried as UTF-8 first: C3 A9 is valid and
        // gives one character. A lone E9 is not valid UTF-8, so it is read as one character per
        // byte, which gives the same letter.
        QTest::newRow("unknown charset") << QByteArray("a; n*=x-unknown''caf%C3%A9; m*=x-unknown''caf%E9")
                                         << QStringList {QString::fromUtf8("n|x-unknown||café|")
                                                             + QString::number(UnknownCharset),
                                                         QString::fromUtf8("m|x-unknown||café|")
                                                             + QString::number(UnknownCharset)};
        // Read byte for byte where the bytes are no UTF-8: a NUL ends nothing.
        QTest::newRow("NUL in a byte-for-byte value")
            << QByteArray("a; n*=x-unknown''a%00%E9b")
            << QStringList {QStringLiteral("n|x-unknown||a") + QChar(0) + QChar(0xE9) + QStringLiteral("b|")
                            + QString::number(UnknownCharset)};
        // The charset is known here, so a bad byte becomes U+FFFD and is not read byte for byte as
        // under an unknown label.
        QTest::newRow("invalid bytes in the charset")
            << QByteArray("a; n*=utf-8''a%FFb")
            << QStringList {QString::fromUtf8("n|utf-8||a\uFFFDb|") + QString::number(InvalidText)};
        // Without the two quotes the whole value counts as text, but its escapes are still
        // decoded: %41 is "A".
        QTest::newRow("no charset part") << QByteArray("a; n*=abc%41")
                                         << QStringList {"n|||abcA|" + QString::number(MalformedPiece)};
        // The open quote runs to the end of the header, so the "; d" belongs to the value and
        // starts no new parameter.
        QTest::newRow("unclosed quote") << QByteArray("a; n=\"abc; d")
                                        << QStringList {"n|||abc; d|" + QString::number(MalformedPiece)};
        QTest::newRow("segment without =")
            << QByteArray("a; n=1; junk; m=2")
            << QStringList {"n|||1|0", "junk||||" + QString::number(MalformedPiece), "m|||2|0"};
        // Raw bytes are read as UTF-8 where they are valid and otherwise one character per byte;
        // neither case sets a flag.
        QTest::newRow("raw 8-bit plain values")
            << QByteArray("a; u=\"caf\xC3\xA9\"; l=caf\xE9")
            << QStringList {QString::fromUtf8("u|||café|0"), QString::fromUtf8("l|||café|0")};
        // Past a few names they are found through a hash: pieces of early
        // and late names, in another case, still join theirs.
        QByteArray manyNames("a");
        QStringList manyExpected;
        // Writes n0*0=a0 to n19*0=a19. The pieces added after the loop must join the third and the
        // last name, giving "a2b" and "a19c", while the order of the list stays that of first
        // appearance.
        for (int i = 0; i < 20; ++i) {
            manyNames += "; n" + QByteArray::number(i) + "*0=a" + QByteArray::number(i);
            manyExpected.append(QStringLiteral("n%1|||a%1%2|0").arg(i).arg(i == 2 ? "b" : i == 19 ? "c" : ""));
        }
        QTest::newRow("many names") << QByteArray(manyNames + "; N2*1=b; N19*1=c") << manyExpected;
        // An extended value may not be quoted. It is decoded all the same, but flagged.
        QTest::newRow("quoted extended value")
            << QByteArray("a; x*=\"utf-8''a%20b\"") << QStringList {"x|utf-8||a b|" + QString::number(MalformedPiece)};
        // Piece numbers of any size are numbers; leading zeros or one too
        // large for an int make an attribute of its own, not a piece.
        QTest::newRow("six-digit piece number")
            << QByteArray("a; n*0=a; n*100000*=%41") << QStringList {"n|||aA|" + QString::number(MissingPiece)};
        QTest::newRow("largest piece number")
            << QByteArray("a; n*0=a; n*2147483647=b") << QStringList {"n|||ab|" + QString::number(MissingPiece)};
        // One more than the largest 32-bit int. The whole "n*2147483648" becomes the name, so "n"
        // itself has no gap to report.
        QTest::newRow("piece number too large")
            << QByteArray("a; n*0=a; n*2147483648=b")
            << QStringList {"n|||a|0", "n*2147483648|||b|" + QString::number(MalformedPiece)};
        QTest::newRow("leading zero") << QByteArray("a; n*0=a; n*1=b; n*01=x")
                                      << QStringList {"n|||ab|0", "n*01|||x|" + QString::number(MalformedPiece)};
        QTest::newRow("suffix that is no number")
            << QByteArray("a; n*x=1") << QStringList {"n*x|||1|" + QString::number(MalformedPiece)};
        QTest::newRow("comment after a value")
            << QByteArray("text/plain; charset=us-ascii (Plain text)") << QStringList {"charset|||us-ascii|0"};
        QTest::newRow("comment before a name")
            << QByteArray("text/plain; (interjection) Charset=\"utf-8\"") << QStringList {"Charset|||utf-8|0"};
        // Parentheses nest, semicolons within them separate nothing, and a backslash keeps the
        // next ")" from closing the comment, so "(\))" is one comment and "w" the value.
        QTest::newRow("comments holding ; = and nested ones")
            << QByteArray("a; (x=1; y) n (c) = (d (e)) \"v\" (f;g); m=(\\)) w") << QStringList {"n|||v|0", "m|||w|0"};
        // Here the closing parenthesis is followed directly by more text, so it is part of a file
        // name; in the row above, a blank follows the comment before "w".
        QTest::newRow("comment between words kept")
            << QByteArray("a; n=Report (1).pdf; m=(1).txt") << QStringList {"n|||Report (1).pdf|0", "m|||(1).txt|0"};
        // The parenthesis never closes, so it must not swallow the semicolon: "m" is still found.
        QTest::newRow("unclosed comment is text")
            << QByteArray("a; n=a (b; m=c") << QStringList {"n|||a (b|0", "m|||c|0"};
        QTest::newRow("encoded words in a quoted value")
            << QByteArray("a; name=\"=?UTF-8?Q?nyan_cat_=F0=9F=98=BA?=\"")
            << QStringList {QString::fromUtf8("name|||nyan cat 😺|") + QString::number(EncodedWordValue)};
        // Encoded words are decoded after the pieces are joined. The blank that ends the first
        // piece then stands between two encoded words and is dropped.
        QTest::newRow("encoded words in pieces")
            << QByteArray("a; n*0=\"=?UTF-8?B?0J/RgNC4?= \"; n*1=\"=?UTF-8?B?0LLQtdGC?=.txt\"")
            << QStringList {QString::fromUtf8("n|||Привет.txt|") + QString::number(EncodedWordValue)};
        QTest::newRow("no encoded word, only =?") << QByteArray("a; n=\"x=?y\"") << QStringList {"n|||x=?y|0"};
        // D1 begins a two-byte character, but a "." follows. Only that byte turns into U+FFFD and
        // the valid characters before it are kept, whereas the lone E9 in the raw 8-bit row gives
        // a letter.
        QTest::newRow("UTF-8 with a cut character")
            << QByteArray("a; filename=\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1.txt\"")
            << QStringList {QString::fromUtf8("filename|||Приве\uFFFD.txt|") + QString::number(InvalidText)};
        QTest::newRow("value cut inside a character")
            << QByteArray("a; n*=utf-8''a%D0")
            << QStringList {QString::fromUtf8("n|utf-8||a\uFFFD|") + QString::number(InvalidText)};
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("value only") << QByteArray("text/plain") << QStringList();
    }

    void decodeList()
    {
        QFETCH(QByteArray, header);
        QTEST(describe(decodeRFC2231Parameters(header)), "expected");
    }

    // Values from real mail, with expectations taken from two other readers
    // (see the file's "about" and each case's "why").
    void realValues_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QStringList>("expected");

        QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/parameters.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases =
            QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
        // A fixture that failed to parse would give an empty array, so a minimum number of cases
        // is required before rows are added.
        QVERIFY(cases.size() > 10);
        for (const QJsonValue &entry : cases) {
            const QJsonObject c = entry.toObject();
            QStringList expected;
            for (const QJsonValue &pair : c.value(QLatin1String("expected")).toArray()) {
                // Each expected entry is a pair of name and value. The name has to be in lower
                // case in the fixture, because realValues() lowers the decoded one before
                // comparing.
                expected.append(pair[0].toString() + QLatin1Char('=') + pair[1].toString());
            }
            // toLatin1 turns each character up to U+00FF into the byte of that number, so the JSON
            // text can carry raw 8-bit headers.
            QTest::newRow(c.value(QLatin1String("name")).toString().toUtf8().constData())
                << c.value(QLatin1String("value")).toString().toLatin1() << expected;
        }
    }

    void realValues()
    {
        QFETCH(QByteArray, header);
        QStringList actual;
        for (const MimeParameter &p : decodeRFC2231Parameters(header)) {
            actual.append(QString::fromLatin1(p.name.toLower()) + QLatin1Char('=') + p.value);
        }
        QTEST(actual, "expected");
    }

    void decodeOneParameter()
    {
        // The pieces arrive out of order, in mixed case and with a foreign attribute among them.
        // Piece 0 gives D0 9F and piece 1 D1 80, one letter each; the comment after the second
        // must not reach the value.
        const QVector<QPair<QByteArray, QByteArray>> pieces {
            {"filename*1*", "%D1%80 (comment)"}, {"other", "x"}, {"FILENAME*0*", "utf-8''%D0%9F"}};
        const MimeParameter p = decodeRFC2231Parameter("filename", pieces);
        QCOMPARE(p.value, QString::fromUtf8("Пр"));
        QCOMPARE(p.charset, QByteArray("utf-8"));
        QCOMPARE(int(p.problems), 0);
    }

    void encode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("token") << QStringLiteral("a.txt") << QByteArray("UTF-8") << 78 << QByteArray("filename=a.txt");
        QTest::newRow("quoted") << QStringLiteral("my \"file\".txt") << QByteArray("UTF-8") << 78
                                << QByteArray("filename=\"my \\\"file\\\".txt\"");
        // Plain ASCII, yet written in extended form: a reader that decodes encoded words in
        // parameters, as decodeRFC2231Parameters does, would otherwise show "spoof".
        QTest::newRow("literal encoded word") << QStringLiteral("=?utf-8?q?spoof?=") << QByteArray("UTF-8") << 78
                                              << QByteArray("filename*=UTF-8''%3D%3Futf-8%3Fq%3Fspoof%3F%3D");
        QTest::newRow("non-ASCII, one piece") << QString::fromUtf8("café.txt") << QByteArray("UTF-8") << 78
                                              << QByteArray("filename*=UTF-8''caf%C3%A9.txt");
        QTest::newRow("charset kept as given") << QString::fromUtf8("café") << QByteArray("iso-8859-1") << 78
                                               << QByteArray("filename*=iso-8859-1''caf%E9");
        QTest::newRow("charset that cannot hold it")
            << QString::fromUtf8("Пр") << QByteArray("ISO-8859-1") << 78 << QByteArray("filename*=UTF-8''%D0%9F%D1%80");
        // Each letter takes six characters. "filename*0*=UTF-8''" is 19 long, so one letter and
        // the semicolon make 26 and a second letter would pass 30. The later lines start with 13
        // characters and hold two letters each.
        QTest::newRow("continued, whole characters")
            << QString::fromUtf8("ППППП") << QByteArray("UTF-8") << 30
            << QByteArray("filename*0*=UTF-8''%D0%9F;\r\n filename*1*=%D0%9F%D0%9F;\r\n filename*2*=%D0%9F%D0%9F");
        // The second line is exactly full: 13 characters up to and including the opening quote, 15
        // letters, the closing quote and the semicolon make 30. The backslash and the quote it
        // escapes stay in one piece.
        QTest::newRow("long ASCII in quoted pieces")
            << QString(30, QLatin1Char('a')) + QStringLiteral("\"b") << QByteArray("UTF-8") << 30
            << QByteArray(
                   "filename*0=\"aaaaaaaaaaaaaaa\";\r\n filename*1=\"aaaaaaaaaaaaaaa\";\r\n filename*2=\"\\\"b\"");
    }

    void encode()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, charset);
        QFETCH(int, lineLength);
        QTEST(encodeRFC2231Parameter("filename", value, charset, QByteArray(), lineLength), "expected");
    }

    // What cannot be escaped is written in RFC 2231 form or not at all.
    void encodeNameAndLanguage_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("expected");

        // "a.txt" would do as a bare token, but only the extended form has a place for the
        // language.
        QTest::newRow("language kept with an ASCII value")
            << QByteArray("filename") << QByteArray("de") << QByteArray("filename*=UTF-8'de'a.txt");
        // An empty result means that the parameter was refused; the rows below expect the same for
        // other names and languages that cannot be written.
        QTest::newRow("line break in the name") << QByteArray("file\r\nname") << QByteArray() << QByteArray();
        QTest::newRow("empty name") << QByteArray() << QByteArray() << QByteArray();
        // A star would be read back as the mark of a piece number or of an extended value, and so
        // as a different name.
        QTest::newRow("star in the name") << QByteArray("filename*0") << QByteArray() << QByteArray();
        QTest::newRow("blank in the name") << QByteArray("file name") << QByteArray() << QByteArray();
        QTest::newRow("line break in the language")
            << QByteArray("filename") << QByteArray("en\r\nBcc: evil@x") << QByteArray();
        QTest::newRow("quote in the language") << QByteArray("filename") << QByteArray("e'n") << QByteArray();
        // The name and "=a.txt" come to 1001 octets, and splitting the value does not help, since
        // each piece repeats the name.
        QTest::newRow("name too long for a line") << QByteArray(995, 'n') << QByteArray() << QByteArray();
        // Each part would fit alone, but 500 + 490 and the nine characters of "*=UTF-8''" already
        // make 999 before any of the value.
        QTest::newRow("name and language too long for a line")
            << QByteArray(500, 'n') << QByteArray(490, 'l') << QByteArray();
    }

    void encodeNameAndLanguage()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, language);
        QTEST(encodeRFC2231Parameter(name, QStringLiteral("a.txt"), "UTF-8", language), "expected");
    }

    // Whatever the length, every line fits and the decoder gives the text back.
    void encodeRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<int>("lineLength");
        // Kept apart from lineLength, because the limit asked for cannot be met in some rows and
        // is capped in others.
        QTest::addColumn<int>("longestLine");

        QTest::newRow("Cyrillic") << QByteArray("name")
                                  << QString::fromUtf8("Привет, это очень длинное имя файла для проверки.pdf")
                                  << QByteArray("UTF-8") << QByteArray("de") << 78 << 78;
        QTest::newRow("emoji") << QByteArray("name") << QString::fromUtf8("🎉🎂🎈 party 🎉🎂🎈 time 🎉🎂🎈.txt")
                               << QByteArray("UTF-8") << QByteArray("de") << 40 << 40;
        QTest::newRow("windows-1251") << QByteArray("name") << QString::fromUtf8("Добрый день, дорогой друг.doc")
                                      << QByteArray("windows-1251") << QByteArray("de") << 40 << 40;
        QTest::newRow("ISO-2022-JP") << QByteArray("name") << QString::fromUtf8("日本語のファイル名です.txt")
                                     << QByteArray("ISO-2022-JP") << QByteArray("de") << 40 << 40;
        // Each backslash is doubled in quoted form, and a piece that ended between the two would
        // escape its own closing quote.
        QTest::newRow("backslashes") << QByteArray("name") << QString(100, QLatin1Char('\\')) << QByteArray("UTF-8")
                                     << QByteArray() << 30 << 30;
        // QStringLiteral takes its length from the array, so the NUL and the "d" after it are part
        // of the value.
        QTest::newRow("controls") << QByteArray("name") << QStringLiteral("a\tb\r\nc\0d") << QByteArray("UTF-8")
                                  << QByteArray("de") << 78 << 78;
        // Past 998 octets a line would break RFC 5322, whatever was asked.
        QTest::newRow("huge line length, ASCII") << QByteArray("name") << QString(5000, QLatin1Char('a'))
                                                 << QByteArray("UTF-8") << QByteArray() << 100000 << 998;
        QTest::newRow("huge line length, non-ASCII") << QByteArray("name") << QString(3000, QChar(0x439))
                                                     << QByteArray("UTF-8") << QByteArray("de") << 100000 << 998;
        // The name alone is longer than the 78 asked for, so the lines may grow, but still not
        // past 998.
        QTest::newRow("long name") << QByteArray(900, 'n') << QString(500, QChar(0x439)) << QByteArray("UTF-8")
                                   << QByteArray() << 78 << 998;
        QTest::newRow("long name, ASCII") << QByteArray(900, 'n') << QString(500, QLatin1Char('a'))
                                          << QByteArray("UTF-8") << QByteArray() << 78 << 998;
        QTest::newRow("long language") << QByteArray("name") << QString(500, QChar(0x439)) << QByteArray("UTF-8")
                                       << QByteArray(900, 'l') << 78 << 998;
    }

    void encodeRoundTrip()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, value);
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, language);
        QFETCH(int, lineLength);
        QFETCH(int, longestLine);
        const QByteArray encoded = encodeRFC2231Parameter(name, value, charset, language, lineLength, FoldNewline::LF);
        for (const QByteArray &line : encoded.split('\n')) {
            // Every line but the last ends in a semicolon. One column is added for the last, so
            // that it still fits when another parameter follows and needs one.
            QVERIFY2(line.size() + (line.endsWith(';') ? 0 : 1) <= longestLine, line.left(100).constData());
        }
        // "a; " supplies the main value that the decoder skips. The breaks are left in, so the
        // decoder has to cope with folded input as well.
        const QVector<MimeParameter> decoded = decodeRFC2231Parameters("a; " + encoded);
        // Has to come before the calls of first(), which needs a vector that is not empty; a
        // failed QCOMPARE leaves the function.
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(decoded.first().name, name);
        QCOMPARE(decoded.first().value, value);
        QCOMPARE(decoded.first().language, language);
        QCOMPARE(int(decoded.first().problems), 0);
    }
};

// Runs the class under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(ParametersTest)
#include "parameterstest.moc"
