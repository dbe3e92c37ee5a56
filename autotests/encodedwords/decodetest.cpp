// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodedwordcharsets.h"
#include "velcharsets.h"
#include "velcharsets_p.h"
#include "zanthcodecs.h"

#include <QTest>
#include <QTextCodec>

#include <atomic>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Zanth;

// Feeds header values to decodeRFC2047String() and checks the decoded text, the charset name
// handed back and the report of problems. Qt Test runs the slots in the order they are declared,
// and a slot with a partner ending in _data runs once for each row that the partner sets up. The
// first half compares results row by row; the slots after that watch running time, cache sizes,
// heap use and log output on large or odd values. All slots share process-wide state: the locale
// codec set at the start, Qt's list of codecs and the charset service with its cache.
class DecodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots. The locale codec is process-wide, so the
    // rows that expect ISO-8859-1 for raw bytes give the same result whatever locale the machine
    // runs in.
    void initTestCase()
    {
        // Raw 8-bit text and the empty default charset depend on it.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("src");
        QTest::addColumn<QByteArray>("defaultCharset");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("expected");
        // Expected names are in upper case. The name is empty when the value holds no word and its
        // raw text needs no fallback to the locale charset, and also when a word was read in the
        // locale charset because the default was empty.
        QTest::addColumn<QByteArray>("usedCharset");

        const QByteArray utf8("UTF-8");
        const int prefer = PreferWordCharset;
        const QString cafe = QStringLiteral("caf\u00e9");

        QTest::newRow("empty") << QByteArray() << utf8 << prefer << QString() << QByteArray();
        QTest::newRow("plain ascii") << QByteArray("Hello world") << utf8 << prefer << QStringLiteral("Hello world")
                                     << QByteArray();
        QTest::newRow("q lower letter") << QByteArray("=?utf-8?Q?caf=C3=A9?=") << utf8 << prefer << cafe << utf8;
        // The Base64 text is the bytes EF BB BF 61 62 63, that is U+FEFF and "abc". A decoder that
        // takes EF BB BF for a byte order mark would swallow the character, once at the start of
        // the value and once at the start of the second word.
        QTest::newRow("zero-width no-break space opening a word is kept")
            << QByteArray("=?UTF-8?B?77u/YWJj?= =?utf-8?q?=EF=BB=BFd?=") << utf8 << prefer
            << (QChar(0xFEFF) + QStringLiteral("abc") + QChar(0xFEFF) + QStringLiteral("d")) << utf8;
        QTest::newRow("b mixed case") << QByteArray("=?UTF-8?b?Y2Fmw6k=?=") << utf8 << prefer << cafe << utf8;

        // Whitespace between words.
        QTest::newRow("words joined over spaces")
            << QByteArray("=?utf-8?q?a?=   =?utf-8?q?b?=") << utf8 << prefer << QStringLiteral("ab") << utf8;
        QTest::newRow("words joined over tab and CRLF")
            << QByteArray("=?utf-8?q?a?=\t\r\n =?utf-8?q?b?=") << utf8 << prefer << QStringLiteral("ab") << utf8;
        QTest::newRow("text between words keeps its spaces")
            << QByteArray("=?utf-8?q?a?= x =?utf-8?q?b?=") << utf8 << prefer << QStringLiteral("a x b") << utf8;
        QTest::newRow("trailing whitespace dropped, leading kept")
            << QByteArray("  =?utf-8?q?a?= \t ") << utf8 << prefer << QStringLiteral("  a") << utf8;
        // Blanks vanish only between two words that both decode. The middle one has the encoding
        // letter x and stays as text, so the blank on either side of it is ordinary text too.
        QTest::newRow("whitespace after a broken word stays")
            << QByteArray("=?utf-8?q?a?= =?utf-8?x?b?= =?utf-8?q?c?=") << utf8 << prefer
            << QStringLiteral("a =?utf-8?x?b?= c") << utf8;

        // Charset choice and the used charset.
        QTest::newRow("language suffix") << QByteArray("=?utf-8*en?q?caf=C3=A9?=") << utf8 << prefer << cafe << utf8;
        // E9 in ISO-8859-1 and C3 A9 in UTF-8 are the same letter, so each word must be read in
        // its own charset. A single name has to cover the mixed result, and that is UTF-8.
        QTest::newRow("two charsets give UTF-8")
            << QByteArray("=?iso-8859-1?q?caf=E9?= =?utf-8?q?caf=C3=A9?=") << utf8 << prefer << cafe + cafe << utf8;
        // Names are compared without regard to case; if they were not, this value would count as
        // two charsets and report UTF-8.
        QTest::newRow("one charset in two spellings") << QByteArray("=?iso-8859-1?q?a?= =?ISO-8859-1?q?b?=") << utf8
                                                      << prefer << QStringLiteral("ab") << QByteArray("ISO-8859-1");
        // C3 A9 gives one letter only when read as UTF-8, which shows that the default was used.
        // The default is passed in lower case and still reported in upper case.
        QTest::newRow("unknown charset takes the default")
            << QByteArray("=?x-no-such-charset?q?caf=C3=A9?=") << QByteArray("utf-8") << prefer << cafe << utf8;
        QTest::newRow("empty charset takes the default")
            << QByteArray("=??q?caf=E9?=") << QByteArray("iso-8859-15") << prefer << cafe << QByteArray("ISO-8859-15");
        // The bytes contradict the word's label: read as ISO-8859-1 they would give two
        // characters, read in the default charset they give the expected letter.
        QTest::newRow("only default charset")
            << QByteArray("=?iso-8859-1?q?caf=C3=A9?=") << utf8 << int(OnlyDefaultCharset) << cafe << utf8;
        // E9 is read through the locale codec from initTestCase(). The same input in report_data()
        // does list ISO-8859-1, so the two outputs differ here on purpose.
        QTest::newRow("empty default is the locale, not reported")
            << QByteArray("=??q?caf=E9?=") << QByteArray() << prefer << cafe << QByteArray();
        QTest::newRow("word and default both unknown: word kept, default counted")
            << QByteArray("=?x-nope?q?abc?=") << QByteArray("x-nope-either") << prefer
            << QStringLiteral("=?x-nope?q?abc?=") << QByteArray("X-NOPE-EITHER");

        // Invented spellings of a charset report its codec's name; known
        // ones are reported as written.
        QTest::newRow("respelled charset") << QByteArray("=?u-t_f+8?q?caf=C3=A9?=") << utf8 << prefer << cafe << utf8;
        // The name is found although separators split it up, and the answer is the codec's own
        // name. The next row has the alias in its known form, which comes back as LATIN2 instead.
        QTest::newRow("respelled alias") << QByteArray("=?L-A-T-I-N-2?q?a?=") << utf8 << prefer << QStringLiteral("a")
                                         << QByteArray("ISO-8859-2");
        QTest::newRow("alias as written")
            << QByteArray("=?latin2?q?a?=") << utf8 << prefer << QStringLiteral("a") << QByteArray("LATIN2");
        QTest::newRow("spelling seen in mail")
            << QByteArray("=?utf8?q?caf=C3=A9?=") << utf8 << prefer << cafe << QByteArray("UTF8");

        // A charset field that is not a token makes no word.
        QTest::newRow("CRLF before the charset") << QByteArray("=?\r\n\r\nutf-8?q?a?=") << utf8 << prefer
                                                 << QStringLiteral("=?\r\n\r\nutf-8?q?a?=") << QByteArray();
        // The line break keeps the first stretch from being a word, so it is copied unchanged. The
        // blank before the second word then has a word on one side only and stays in the result.
        QTest::newRow("header line in the charset") << QByteArray("=?utf-8\r\nBcc: x@y?q?a?= =?utf-8?q?b?=") << utf8
                                                    << prefer << QStringLiteral("=?utf-8\r\nBcc: x@y?q?a?= b") << utf8;
        QTest::newRow("blank in the charset")
            << QByteArray("=?utf 8?q?a?=") << utf8 << prefer << QStringLiteral("=?utf 8?q?a?=") << QByteArray();
        QTest::newRow("special in the charset")
            << QByteArray("=?utf.8?q?a?=") << utf8 << prefer << QStringLiteral("=?utf.8?q?a?=") << QByteArray();
        // The parenthesis stands after the asterisk, in the language part, which shows that this
        // part is held to the token rule as well as the charset name.
        QTest::newRow("special in the language")
            << QByteArray("=?utf-8*e(n?q?a?=") << utf8 << prefer << QStringLiteral("=?utf-8*e(n?q?a?=") << QByteArray();
        // The broken word becomes plain text and so counts as raw 8-bit text. E9 followed by a
        // question mark is not valid UTF-8, so the text is read in the locale charset and that
        // charset is reported.
        QTest::newRow("8-bit byte in the charset") << QByteArray("=?utf-8\xe9?q?a?=") << utf8 << prefer
                                                   << QStringLiteral("=?utf-8\u00e9?q?a?=") << QByteArray("ISO-8859-1");
        // The line break in the caller's default must not reach the reported name, which a caller
        // might write into a header.
        QTest::newRow("non-token default charset reported by its codec")
            << QByteArray("=??q?a?=") << QByteArray("utf-8\r\n") << prefer << QStringLiteral("a") << utf8;

        // What is not a word stays as it is.
        QTest::newRow("unregistered encoding")
            << QByteArray("=?utf-8?x?abc?=") << utf8 << prefer << QStringLiteral("=?utf-8?x?abc?=") << QByteArray();
        QTest::newRow("unterminated") << QByteArray("=?utf-8?q?abc") << utf8 << prefer
                                      << QStringLiteral("=?utf-8?q?abc") << QByteArray();
        QTest::newRow("lone equals") << QByteArray("a=b") << utf8 << prefer << QStringLiteral("a=b") << QByteArray();
        QTest::newRow("equals at the end")
            << QByteArray("a=") << utf8 << prefer << QStringLiteral("a=") << QByteArray();
        QTest::newRow("=? at the end") << QByteArray("a=?") << utf8 << prefer << QStringLiteral("a=?") << QByteArray();
        QTest::newRow("no encoding field")
            << QByteArray("=?utf-8?abc") << utf8 << prefer << QStringLiteral("=?utf-8?abc") << QByteArray();
        QTest::newRow("question mark last")
            << QByteArray("=?utf-8?q?abc?") << utf8 << prefer << QStringLiteral("=?utf-8?q?abc?") << QByteArray();
        // The last two bytes look like a closing mark, but this question mark already ends the
        // encoding field. A search for the end has to start after it, or one byte would serve
        // twice.
        QTest::newRow("third ? cannot close")
            << QByteArray("=?utf-8?q?=") << utf8 << prefer << QStringLiteral("=?utf-8?q?=") << QByteArray();
        QTest::newRow("empty encoded text") << QByteArray("x=?utf-8?q?"
                                                          "?=y")
                                            << utf8 << prefer << QStringLiteral("xy") << utf8;
        QTest::newRow("? inside the text")
            << QByteArray("=?utf-8?q?a?b?=") << utf8 << prefer << QStringLiteral("a?b") << utf8;
        // The charset field of the first opening mark would start with an equals sign, which is no
        // token. The scan must go on right behind that mark, not behind the whole stretch, to find
        // the real word at offset 2.
        QTest::newRow("word found inside a broken one")
            << QByteArray("=?=?utf-8?q?x?=") << utf8 << prefer << QStringLiteral("=?x") << utf8;

        // The first closing mark in this value is at its very end, so the word's text is
        // everything up to there. The Base64 data ends at the padding with C3 A9, and the rest up
        // to the mark yields nothing.
        QTest::newRow("data after B padding is dropped")
            << QByteArray("=?utf-8?b?Y2Fmw6k=?8?x?c?=") << utf8 << prefer << cafe << utf8;

        // Nothing is lost.
        QTest::newRow("escape cut off at the end of Q text")
            << QByteArray("=?utf-8?q?50=25=?= =?utf-8?q?a=4?=") << utf8 << prefer << QStringLiteral("50%=a=4") << utf8;
        // The length is passed because a C string would end at the NUL: without it the expected
        // text would be just "a".
        QTest::newRow("NUL inside a word")
            << QByteArray("=?utf-8?q?a=00b?= c") << utf8 << prefer << QString::fromLatin1("a\0b c", 5) << utf8;
        QTest::newRow("NUL in plain text")
            << QByteArray("a\0b", 3) << utf8 << prefer << QString::fromLatin1("a\0b", 3) << QByteArray();

        // Raw 8-bit text.
        QTest::newRow("raw utf-8") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                 "e")
                                   << utf8 << prefer << QStringLiteral("Gr\u00fc\u00dfe") << QByteArray();
        // FC cannot occur in UTF-8, so the text is read again in the locale charset, and that is
        // reported even without any word. The literal is split before the e because e is a hex
        // digit and would become part of the escape \xdf.
        QTest::newRow("raw latin-1 read in the locale charset")
            << QByteArray("Gr\xfc\xdf"
                          "e")
            << utf8 << prefer << QStringLiteral("Gr\u00fc\u00dfe") << QByteArray("ISO-8859-1");
        // The Base64 text is DE C1 CA, three Cyrillic letters in KOI8-R. The fallback for the raw
        // bytes must leave them alone; with ISO-8859-1 for the raw text and KOI8-R for the word,
        // the common name is UTF-8.
        QTest::newRow("raw latin-1 next to a word keeps the word")
            << QByteArray("\xe9t\xe9 =?koi8-r?b?3sHK?=") << utf8 << prefer
            << QStringLiteral("\u00e9t\u00e9 \u0447\u0430\u0439") << utf8;
        // C3 A9 alone is valid UTF-8, but the later E9 is not. The choice is made once for all raw
        // text in the value, so the first stretch turns into two Latin-1 characters.
        QTest::newRow("all raw stretches in the locale charset once one is not utf-8")
            << QByteArray("\xc3\xa9 =?utf-8?q?x?= \xe9") << utf8 << prefer << QStringLiteral("\u00c3\u00a9 x \u00e9")
            << utf8;
        // The word holds EF BF BD, a properly encoded U+FFFD. If the decoder looked for that
        // character in the finished text to detect bad raw bytes, it would wrongly read C3 A9 in
        // the locale charset.
        QTest::newRow("U+FFFD from a word is no reason to reread")
            << QByteArray("=?utf-8?b?77+9?= \xc3\xa9") << utf8 << prefer << QStringLiteral("\ufffd \u00e9") << utf8;
    }

    void decode()
    {
        QFETCH(QByteArray, src);
        QFETCH(QByteArray, defaultCharset);
        QFETCH(int, option);
        QFETCH(QString, expected);
        QFETCH(QByteArray, usedCharset);

        // A value that no row expects: if the call left the argument untouched when it has nothing
        // to report, the rows with an empty usedCharset would fail.
        QByteArray used("stale");
        QCOMPARE(decodeRFC2047String(src, &used, defaultCharset, CharsetOption(option)), expected);
        QCOMPARE(used, usedCharset);
        // Without an out-parameter the text is the same.
        QCOMPARE(decodeRFC2047String(src, nullptr, defaultCharset, CharsetOption(option)), expected);
    }

    void report_data()
    {
        QTest::addColumn<QByteArray>("src");
        QTest::addColumn<QByteArray>("defaultCharset");
        QTest::addColumn<int>("option");
        // A set of flags joined with the or operator, held as an int so that it can be a table
        // column.
        QTest::addColumn<int>("problems");
        // One name for each decoded word in order, joined by commas. Repeated names stay, and
        // stretches kept as text add none.
        QTest::addColumn<QByteArray>("wordCharsets");

        const QByteArray utf8("UTF-8");
        const int prefer = PreferWordCharset;
        const int none = NoHeaderProblem;
        const int unknown = UnknownWordCharset;
        const int invalid = InvalidWordText;
        const int malformed = MalformedWord;
        const int raw = RawEightBitText;

        QTest::newRow("clean word") << QByteArray("=?utf-8?q?caf=C3=A9?=") << utf8 << prefer << none << utf8;
        QTest::newRow("plain text") << QByteArray("a=b c") << utf8 << prefer << none << QByteArray();
        QTest::newRow("each word's charset") << QByteArray("=?iso-8859-1?q?a?= =?UTF-8?q?b?=") << utf8 << prefer << none
                                             << QByteArray("ISO-8859-1,UTF-8");
        // C3 and A9 are the two halves of one letter. Neither is valid alone, so no problem is
        // reported only if the bytes of adjacent words are joined before decoding; both words are
        // still listed.
        QTest::newRow("character cut between words is whole")
            << QByteArray("=?utf-8?q?=C3?= =?utf-8?q?=A9?=") << utf8 << prefer << none << QByteArray("UTF-8,UTF-8");

        // The list names the charset a word was actually read in, here the default, and not the
        // one written in the word.
        QTest::newRow("unknown charset") << QByteArray("=?x-nope?q?a?=") << utf8 << prefer << unknown << utf8;
        QTest::newRow("no charset") << QByteArray("=??q?a?=") << utf8 << prefer << unknown << utf8;
        QTest::newRow("no charset, the locale's")
            << QByteArray("=??q?caf=E9?=") << QByteArray() << prefer << unknown << QByteArray("ISO-8859-1");
        // The written charset plays no part under this option, so an unknown name is not counted
        // as a problem.
        QTest::newRow("only the default is asked for")
            << QByteArray("=?x-nope?q?a?=") << utf8 << int(OnlyDefaultCharset) << none << utf8;
        // Without a usable charset the word is not decoded, so the list stays empty while the
        // problem is still reported.
        QTest::newRow("default unknown too: kept as text")
            << QByteArray("=?x-nope?q?a?=") << QByteArray("x-nope-either") << prefer << unknown << QByteArray();

        QTest::newRow("invalid UTF-8") << QByteArray("=?utf-8?q?a=FF?=") << utf8 << prefer << invalid << utf8;
        // C3 announces a second byte that never comes, in this word or in one after it. Input that
        // ends in the middle of a character has to count as invalid too.
        QTest::newRow("character cut at the end") << QByteArray("=?utf-8?q?=C3?=") << utf8 << prefer << invalid << utf8;
        // The character is correctly encoded here, so finding U+FFFD in the output is not enough
        // to call a word invalid.
        QTest::newRow("U+FFFD written in a word") << QByteArray("=?utf-8?b?77+9?=") << utf8 << prefer << none << utf8;
        // 81 is the first byte of a pair in Shift_JIS, and 20 cannot be the second.
        QTest::newRow("invalid Shift_JIS")
            << QByteArray("=?shift_jis?q?=81=20?=") << utf8 << prefer << invalid << QByteArray("SHIFT_JIS");

        QTest::newRow("other encoding") << QByteArray("=?utf-8?x?abc?=") << utf8 << prefer << malformed << QByteArray();
        QTest::newRow("unterminated") << QByteArray("=?utf-8?q?abc") << utf8 << prefer << malformed << QByteArray();
        QTest::newRow("=? at the end") << QByteArray("a=?") << utf8 << prefer << malformed << QByteArray();
        QTest::newRow("charset no token") << QByteArray("=?utf 8?q?a?=") << utf8 << prefer << malformed << QByteArray();

        QTest::newRow("raw latin-1") << QByteArray("caf\xe9") << utf8 << prefer << raw << QByteArray();
        QTest::newRow("raw utf-8") << QByteArray("caf\xc3\xa9") << utf8 << prefer << none << QByteArray();

        // E9 is the raw byte, x-nope the unknown charset, FF the invalid text, and the open
        // stretch at the end the malformed word. The two words that decode were both read as
        // UTF-8, so it is listed twice.
        QTest::newRow("all at once") << QByteArray("\xe9 =?x-nope?q?a?= x =?utf-8?q?=FF?= =?bad") << utf8 << prefer
                                     << (raw | unknown | invalid | malformed) << QByteArray("UTF-8,UTF-8");
    }

    void report()
    {
        QFETCH(QByteArray, src);
        QFETCH(QByteArray, defaultCharset);
        QFETCH(int, option);

        HeaderDecodeReport report;
        // Both fields start out filled, so the comparisons below fail unless the call clears a
        // report that was used before.
        report.problems = MalformedWord;
        report.wordCharsets.append("STALE");
        QByteArray used;
        QByteArray usedWithout;
        // Asking for a report must change neither the text nor the used charset, so the same value
        // is decoded with and without one.
        QCOMPARE(decodeRFC2047String(src, &used, defaultCharset, CharsetOption(option), &report),
                 decodeRFC2047String(src, &usedWithout, defaultCharset, CharsetOption(option)));
        QCOMPARE(used, usedWithout);
        QTEST(int(report.problems), "problems");
        QByteArray charsets;
        for (const QByteArray &name : std::as_const(report.wordCharsets)) {
            charsets += (charsets.isEmpty() ? "" : ",") + name;
        }
        QTEST(charsets, "wordCharsets");
    }

    // Values made to send the scanner back and forth: broken words whose
    // closing "?=" never comes, and raw 8-bit text between many words. The
    // work must stay linear in the length, or these do not finish.
    void hostileValues_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QString>("decodedUnit");
        QTest::addColumn<bool>("dropLastSpace");
        // Repeated, this never contains a closing mark. A scanner that looked for one up to the
        // end of the value at each of the roughly 233,000 openings would take over 10^11 steps.
        QTest::newRow("unclosed words") << QByteArray("=?a?q?x?y") << QStringLiteral("=?a?q?x?y") << false;
        QTest::newRow("raw latin-1 between words")
            << QByteArray("\xe9 =?utf-8?q?a?= ") << QStringLiteral("\u00e9 a ") << true;
        // Adjacent words in one charset are joined into one buffer.
        QTest::newRow("adjacent B words") << QByteArray("=?utf-8?b?w6k=?= ") << QStringLiteral("\u00e9") << false;
        QTest::newRow("adjacent Q words") << QByteArray("=?iso-8859-1?q?=E9?= ") << QStringLiteral("\u00e9") << false;
    }

    void hostileValues()
    {
        QFETCH(QByteArray, unit);
        QFETCH(QString, decodedUnit);
        QFETCH(bool, dropLastSpace);
        // Scales the repeats so that each row's value is about 2 MiB, whatever the length of its
        // unit.
        const int count = 2 * 1024 * 1024 / unit.size();
        const QByteArray value = unit.repeated(count);
        QString expected = decodedUnit.repeated(count);
        // The blank after each unit is kept while raw text follows it. After the last word it is
        // trailing whitespace and is dropped, so the expected text is one character shorter.
        if (dropLastSpace) {
            expected.chop(1);
        }
        QCOMPARE(decodeRFC2047String(value, nullptr, "UTF-8"), expected);
    }

    // Every word in a charset spelling of its own: the charset service
    // ignores separators in names, so a sender can make up any number of
    // them. Keeping track of the names must not cost more per word or more
    // memory as they pile up, or this does not finish, or fills the heap.
    void manyCharsetSpellings()
    {
        const char separators[] = "-_+!#$%&~";
        const int words = 200000;
        QByteArray value;
        value.reserve(words * 24);
        for (int i = 0; i < words; ++i) {
            QByteArray name("u");
            int k = i;
            // Writes i in base 9, lowest digit first, with a separator for each digit: one before
            // each of the three letters and any further ones at the end. So 10 gives u_t_f-8 and
            // 729 gives u-t-f-8_, and no two values of i give the same name.
            for (const char letter : {'t', 'f', '8'}) {
                name += separators[k % 9];
                k /= 9;
                name += letter;
            }
            for (; k; k /= 9) {
                name += separators[k % 9];
            }
            value += "=?" + name + "?q?a?= ";
        }
        QByteArray used;
        VelCharsetsPrivate *const service = VelCharsetsPrivate::get(VelCharsets::charsets());
        // Decodes one respelled name first, so that whatever the service and the name table keep
        // for UTF-8 is already there when the counts are taken. The comparisons after the large
        // value can then ask for no growth at all.
        decodeRFC2047String(QByteArray("=?u-t-f-8?q?a?="), &used, "UTF-8");
        const int cached = service->cacheSize();
        const int names = EncodedWords::usedCharsetNameCount();
#ifdef __GLIBC__
        const size_t heapBefore = mallinfo2().uordblks;
#endif
        QCOMPARE(decodeRFC2047String(value, &used, "UTF-8"), QString(words, QLatin1Char('a')));
        QCOMPARE(used, QByteArray("UTF-8"));
        QCOMPARE(service->cacheSize(), cached);
        QCOMPARE(EncodedWords::usedCharsetNameCount(), names);
#ifdef __GLIBC__
        // The call's own result and input are freed by now; a byte per word
        // would be a leak of the names.
        QVERIFY2(mallinfo2().uordblks < heapBefore + size_t(words), "heap grew with the spellings");
#endif
    }

    // Each word in a charset no codec has: Qt takes tens of microseconds to
    // find a name unknown, so past the first few they must be found unknown
    // without it, or this takes minutes. A known charset after them is
    // still found.
    void manyUnknownCharsets()
    {
        const int words = 100000;
        QByteArray value;
        value.reserve(words * 24);
        for (int i = 0; i < words; ++i) {
            value += "=?x-zanth-" + QByteArray::number(i) + "?q?a?= ";
        }
        // Sits behind 100,000 unknown names and must still be looked up. The other words were read
        // in the default UTF-8, so with KOI8-R added the reported name is UTF-8.
        value += "=?koi8-r?b?3sHK?=";
        QByteArray used;
        QCOMPARE(decodeRFC2047String(value, &used, "UTF-8"),
                 QString(words, QLatin1Char('a')) + QStringLiteral("\u0447\u0430\u0439"));
        QCOMPARE(used, QByteArray("UTF-8"));
    }

    // Past a few dozen unknown names that look like known ones, a value's
    // other new names are taken as unknown too: its words come out in the
    // default charset.
    void lookupsPerValueBounded()
    {
        QByteArray value;
        for (int i = 1; i <= 40; ++i) {
            // Puts i zeros after the u, as in u0tf-8 and u00tf-8, which makes 40 different names
            // close to a real one. None is recognised, and each word's a is read in the default
            // charset.
            value += "=?u" + QByteArray(i, '0') + "tf-8?q?a?= ";
        }
        QByteArray used;
        // B1 is U+0105 in ISO-8859-2 but invalid alone in UTF-8. The U+FFFD shows that even a real
        // charset name is no longer looked up at this point.
        QCOMPARE(decodeRFC2047String(value + "=?iso-8859-2?q?=B1?=", &used, "UTF-8"),
                 QString(40, QLatin1Char('a')) + QChar(0xFFFD));
        // The same word in a call of its own decodes properly, so the limit counts per value and
        // leaves nothing behind for later calls.
        QCOMPARE(decodeRFC2047String(QByteArray("=?iso-8859-2?q?=B1?="), &used, "UTF-8"), QStringLiteral("\u0105"));
    }

    // The quick answer never calls a name unknown that a lookup finds: Qt's
    // names in other spellings, with and without what the lookup cuts off.
    void mayNameCodec()
    {
        QList<QByteArray> names = QTextCodec::availableCodecs() + VelCharsetsPrivate::tableNames();
        for (const char *name : {"CP949", "Apple Roman", "x-windows-874", "ISO 8859-11", "iscii-dev", "gbk"}) {
            names.append(name);
        }
        for (const QByteArray &name : std::as_const(names)) {
            // Covers changes of case, the x- prefix, the _charset suffix and a zero after each
            // hyphen, so ISO-8859-1 also becomes ISO-08859-01. The last form is made from a copy
            // because replace() changes the array it is called on.
            for (const QByteArray &spelling : {name, name.toUpper(), name.toLower(), "x-" + name, name + "_charset",
                                               "X-" + name + "_CHARSET", QByteArray(name).replace('-', "-0")}) {
                bool ok = false;
                EncodedWords::textCodecForName(spelling, ok);
                // Checks one direction only. The quick answer may say yes to a name the lookup
                // then rejects, which costs just time, but a no for a name with a codec would lose
                // that charset.
                QVERIFY2(!ok || EncodedWords::mayNameCodec(spelling.constBegin(), spelling.constEnd()), spelling);
            }
        }
        // Without these names the slot would also pass if the quick answer were yes for
        // everything.
        for (const QByteArray &unknown : {QByteArray("x1"), QByteArray("x-no-such-charset"), QByteArray("utf-9")}) {
            QVERIFY2(!EncodedWords::mayNameCodec(unknown.constBegin(), unknown.constEnd()), unknown);
        }
    }

    // The charsets are decoded by Qt's codecs, and Qt 6's (from Core5Compat)
    // turn a code unit cut off at the end into U+FFFD where Qt 5's drop it.
    void truncatedCodeUnitDependsOnQtMajor_data()
    {
        QTest::addColumn<QByteArray>("src");
        QTest::addColumn<QString>("qt5");
        QTest::addColumn<QString>("qt6");
        // The bytes are 41 00 42 00 43: the letters A and B, then half a code unit.
        QTest::newRow("UTF-16LE, odd byte count")
            << QByteArray("=?utf-16le?b?QQBCAEM=?=") << QStringLiteral("AB") << QStringLiteral("AB\ufffd");
        // The bytes are 00 00 00 41 00 00: one whole code unit for A, then two bytes of the next.
        QTest::newRow("UTF-32BE, two bytes over")
            << QByteArray("=?utf-32be?b?AAAAQQAA?=") << QStringLiteral("A") << QStringLiteral("A\ufffd");
    }

    void truncatedCodeUnitDependsOnQtMajor()
    {
        QFETCH(QByteArray, src);
        QFETCH(QString, qt5);
        QFETCH(QString, qt6);
        QCOMPARE(decodeRFC2047String(src, nullptr, "UTF-8"), QT_VERSION_MAJOR >= 6 ? qt6 : qt5);
    }

    // Broken words are kept as text without a word of log: a value full of
    // them would otherwise make many times its size in warnings.
    void brokenWordsStayQuiet_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::newRow("no encoding letter") << QByteArray("=?a?=?b?");
        QTest::newRow("long encoding field") << QByteArray("=?utf-8?qq?a?= ");
        QTest::newRow("other letter") << QByteArray("=?utf-8?x?abc?= ");
        QTest::newRow("two other letters") << QByteArray("=?utf-8?x?a?= =?utf-8?y?b?= ");
        QTest::newRow("unknown charsets") << QByteArray("=?x-a?q?a?= =?x-b?q?b?= ");
        QTest::newRow("charset no token") << QByteArray("=?a b?q?a?= ");
        QTest::newRow("data after B padding") << QByteArray("=?utf-8?b?Y2Fmw6k=?8?x?c?= ");
    }

    void brokenWordsStayQuiet()
    {
        QFETCH(QByteArray, unit);
        // Static because a lambda that converts to a plain function pointer cannot capture a local
        // variable, and atomic because messages may come from any thread. It keeps its value
        // between rows, hence the reset below.
        static std::atomic<int> count;
        count = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { ++count; });
        decodeRFC2047String(unit.repeated(20000), nullptr, "UTF-8");
        // Put back before the comparison: a failing QCOMPARE leaves the function at once, and the
        // counting handler would stay installed for the slots that follow.
        qInstallMessageHandler(previous);
        QCOMPARE(count.load(), 0);
    }

    // Names from the lookup tables, the real-header data and the fixtures
    // are reported exactly as written, in upper case.
    void knownSpellingsReportedAsWritten()
    {
        for (const char *name : {"iso-ir-111",     "us-ascii",    "iso-8859-11", "ascii",        "unicode-1-1-utf-7",
                                 "ucs2",           "gbk-0",       "big5-0",      "euc-kr",       "euc-jp",
                                 "shift_jis",      "tscii",       "sjis",        "iso-2022-jp",  "windows-850",
                                 "windows-866",    "cp-10000",    "thai-tis620", "windows-874",  "cp-874",
                                 "ks_c_5601-1987", "mac-roman",   "macintosh",   "mac",          "csiso2022jp",
                                 "cp1250",         "koi8-r",      "koi8-u",      "pt-154",       "paratype-154",
                                 "csASCII",        "ISO646-US",   "utf-8",       "UTF-8",        "iSo-8859-1",
                                 "Iso-8859-2",     "ISO-8859-15", "ISO-8859-7",  "windows-1252", "windows-1251",
                                 "Shift_JIS",      "GBK",         "GB2312",      "GB18030",      "EUC-KR",
                                 "EUC-JP",         "Big5",        "UTF8",        "ISO_8859-1",   "cp1252",
                                 "x-euc-jp",       "X-SJIS",      "X-GBK",       "x-cp-874",     "utf-8_charset",
                                 "x-mac-roman",    "latin1",      "UTF-16"}) {
            QByteArray used;
            // YQ== is the single byte 61. The decoded text is not looked at, since for charsets
            // such as UTF-16 one byte is not even a whole code unit; only the reported name
            // matters here.
            decodeRFC2047String(QByteArray("=?") + name + "?b?YQ==?=", &used, "UTF-8");
            QVERIFY2(used == QByteArray(name).toUpper(), name);
        }
    }

    void usedCharsetSharesInternedNames()
    {
        QByteArray first;
        QByteArray second;
        // Two separate calls whose spellings differ only in case; both report ISO-8859-2.
        decodeRFC2047String(QByteArray("=?Iso-8859-2?q?a?="), &first, "UTF-8");
        decodeRFC2047String(QByteArray("=?iso-8859-2?q?b?="), &second, "UTF-8");
        QCOMPARE(first, QByteArray("ISO-8859-2"));
        QCOMPARE(second.constData(), first.constData());
    }

    // A charset the process learns later is used from then on: names that
    // were not recognised are not remembered as such.
    void charsetLearnedLater()
    {
        class LateCodec : public QTextCodec
        {
        public:
            QByteArray name() const override { return QByteArrayLiteral("x-zanth-late"); }
            int mibEnum() const override { return -4711; }

        protected:
            // Returns upper case so that the result shows which codec ran: abc through the default
            // charset, ABC through this one.
            QString convertToUnicode(const char *in, int length, ConverterState *) const override
            {
                return QString::fromLatin1(in, length).toUpper();
            }
            // Not needed for decoding, but pure virtual in QTextCodec, so the class could not be
            // created without it.
            QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *) const override
            {
                return QString(in, length).toLatin1();
            }
        };

        const QByteArray value("=?x-zanth-late?q?abc?=");
        QByteArray used;
        // Has to run before the codec exists. It gives the decoder a chance to remember the name
        // as unknown, and if it did, the second decode would return abc again.
        QCOMPARE(decodeRFC2047String(value, &used, "UTF-8"), QStringLiteral("abc"));
        QCOMPARE(used, QByteArray("UTF-8"));
        // The QTextCodec constructor adds the object to Qt's list, so creating it is all the
        // registration needed. It stays there for the slots that run later.
        new LateCodec; // owned by Qt from now on
        QCOMPARE(decodeRFC2047String(value, &used, "UTF-8"), QStringLiteral("ABC"));
        QCOMPARE(used, QByteArray("X-ZANTH-LATE"));
    }

    void stringForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("words") << QStringLiteral("=?iso-8859-1?q?caf=E9?= =?utf-8?b?w6k=?=")
                               << QStringLiteral("caf\u00e9\u00e9");
        // The last letter has no place in Latin-1, so the text around a word must not pass through
        // that charset. The word's charset is unknown and no default is given, yet C3 A9 comes out
        // as one letter, which means it is read as UTF-8 and not in the locale charset.
        QTest::newRow("non-ascii text around a word")
            << QStringLiteral("\u00c4 =?x-unknown?q?=C3=A9?= \u0436") << QStringLiteral("\u00c4 \u00e9 \u0436");
    }

    void stringForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(decodeRFC2047String(text), expected);
    }
};

// Creates a QCoreApplication without any GUI and runs the slots. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(DecodeTest)
#include "decodetest.moc"
