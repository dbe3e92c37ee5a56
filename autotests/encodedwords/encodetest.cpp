// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthcodecs.h"

#include <QTest>
#include <QTextCodec>

using namespace Zanth;

// Table-driven checks of encodeRFC2047String, plus a round trip of it and of encodeRFC2047Header
// through decodeRFC2047String. Qt Test runs a slot once for each row of the slot with the same
// name and "_data", and QFETCH finds a column by its name and type, so both must agree between the
// two. The fallback rows depend on the locale codec, which is state of the whole process.
class EncodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other slots. ISO-8859-15 holds the euro sign at A4 and
    // ISO-8859-1 has none, so the euro rows show that the locale's charset was really taken.
    void initTestCase()
    {
        // Unknown and empty charsets fall back to the locale's.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-15"));
    }

    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("expected");

        const QString hello = QStringLiteral("Hello W\u00f6rld again");

        QTest::newRow("ascii stays") << QStringLiteral("Hello = world?_") << QByteArray("UTF-8")
                                     << QByteArray("Hello = world?_");
        QTest::newRow("ascii stays, escape charset")
            << QStringLiteral("plain") << QByteArray("ISO-2022-JP") << QByteArray("plain");
        QTest::newRow("empty") << QString() << QByteArray("UTF-8") << QByteArray();
        QTest::newRow("latin-1 Q") << hello << QByteArray("ISO-8859-1")
                                   << QByteArray("Hello =?ISO-8859-1?Q?W=F6rld?= again");
        QTest::newRow("utf-8 B") << hello << QByteArray("UTF-8") << QByteArray("Hello =?UTF-8?B?V8O2cmxk?= again");
        QTest::newRow("caller's spelling of the label")
            << QStringLiteral("Gr\u00fc\u00dfe aus K\u00f6ln") << QByteArray("iso-8859-1")
            << QByteArray("=?iso-8859-1?Q?Gr=FC=DFe_aus_K=F6ln?=");
        // Only "a" and "d" lie outside the stretch from the first to the last word that needs
        // encoding. Readers drop a blank between two adjacent encoded words, while within one word
        // it survives as "_".
        QTest::newRow("plain words between encoded ones are taken in")
            << QStringLiteral("a \u00e9 b c \u00e9 d") << QByteArray("ISO-8859-1")
            << QByteArray("a =?ISO-8859-1?Q?=E9_b_c_=E9?= d");
        // A raw "_" means a blank under Q, so the underscore itself has to become =5F.
        QTest::newRow("special characters escaped under Q") << QStringLiteral("\u00e9_=?.") << QByteArray("ISO-8859-1")
                                                            << QByteArray("=?ISO-8859-1?Q?=E9=5F=3D=3F=2E?=");
        // Only the space ends a word here: "hi", the line break and "Bcc:" form one word and are
        // encoded together, while "evil@x" stays plain.
        QTest::newRow("a word with controls is encoded")
            << QStringLiteral("hi\r\nBcc: evil@x") << QByteArray("ISO-8859-1")
            << QByteArray("=?ISO-8859-1?Q?hi=0D=0ABcc=3A?= evil@x");
        QTest::newRow("a word with =? is encoded") << QStringLiteral("a =?b?q?c?= d") << QByteArray("ISO-8859-1")
                                                   << QByteArray("a =?ISO-8859-1?Q?=3D=3Fb=3Fq=3Fc=3F=3D?= d");
        QTest::newRow("leading and trailing blanks go into the word")
            << QStringLiteral("\tfoo bar ") << QByteArray("ISO-8859-1") << QByteArray("=?ISO-8859-1?Q?=09foo_bar_?=");
        QTest::newRow("tab does not separate words")
            << QStringLiteral("x a\t\u00e9") << QByteArray("ISO-8859-1") << QByteArray("x =?ISO-8859-1?Q?a=09=E9?=");
        // One charset serves the whole text: the alpha is missing from ISO-8859-1, so the word
        // with the e-acute moves to UTF-8 as well.
        QTest::newRow("character outside the charset gives UTF-8")
            << QStringLiteral("caf\u00e9 \u03b1") << QByteArray("ISO-8859-1") << QByteArray("=?UTF-8?B?Y2Fmw6kgzrE=?=");
        QTest::newRow("unknown charset takes the locale's")
            << QStringLiteral("\u20ac") << QByteArray("x-no-such-charset") << QByteArray("=?ISO-8859-15?Q?=A4?=");
        QTest::newRow("empty charset takes the locale's")
            << QStringLiteral("\u20ac") << QByteArray() << QByteArray("=?ISO-8859-15?Q?=A4?=");
        QTest::newRow("non-8859 charset gives B")
            << QStringLiteral("\u0447\u0430\u0439") << QByteArray("KOI8-R") << QByteArray("=?KOI8-R?B?3sHK?=");
        // ESC $ B switches to two-byte characters and ESC ( B back to ASCII. These bytes are all
        // ASCII, so a check for bytes above 7F would miss that they need encoding.
        QTest::newRow("escape sequences are encoded")
            << QStringLiteral("\u65e5\u672c") << QByteArray("ISO-2022-JP")
            << QByteArray("=?ISO-2022-JP?B?") + QByteArray("\x1b$BF|K\\\x1b(B").toBase64() + "?=";

        // Charset text that is not a token could end the word or the header
        // line; it is never written, and UTF-8 is used instead.
        const QString cafe = QStringLiteral("caf\u00e9");
        const QByteArray cafeUtf8("=?UTF-8?B?Y2Fmw6k=?=");
        QTest::newRow("CRLF in the charset") << cafe << QByteArray("utf-8\r\n\r\n") << cafeUtf8;
        QTest::newRow("header line in the charset") << cafe << QByteArray("\r\nBcc: x@y") << cafeUtf8;
        QTest::newRow("end of word in the charset") << cafe << QByteArray("utf-8?=") << cafeUtf8;
        QTest::newRow("blank in the charset") << cafe << QByteArray("ISO 8859-1") << cafeUtf8;
        QTest::newRow("special in the charset") << cafe << QByteArray("iso-8859-1(x)") << cafeUtf8;
        // The length of 11 counts the NUL after the ten characters of the name; without it the
        // array would end there and hold a valid charset.
        QTest::newRow("NUL in the charset") << cafe << QByteArray("iso-8859-1\0", 11) << cafeUtf8;
        // "*" is allowed in a token, so this label passes the token check, but it names no codec.
        // The result is therefore the locale's charset and not UTF-8 as in the rows above.
        QTest::newRow("token with a language")
            << cafe << QByteArray("ISO-8859-1*fr") << QByteArray("=?ISO-8859-15?Q?caf=E9?=");

        // Charsets that do not keep ASCII as it is cannot carry the plain
        // words; the text is written in UTF-8 instead.
        QTest::newRow("UTF-16 ascii") << QStringLiteral("abc") << QByteArray("UTF-16") << QByteArray("abc");
        QTest::newRow("UTF-16 text") << QStringLiteral("a \u00e9") << QByteArray("UTF-16")
                                     << QByteArray("a =?UTF-8?B?w6k=?=");
        QTest::newRow("UTF-7 text") << QStringLiteral("a \u00e9") << QByteArray("UTF-7")
                                    << QByteArray("a =?UTF-8?B?w6k=?=");
    }

    // Blanks at either end, controls and look-alike words come back from
    // both encoders as they were, to a reader that unfolds the line and
    // drops the blanks at its ends; no control but TAB is written raw.
    void edgesSurvive_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("leading tab") << QStringLiteral("\tfoo");
        QTest::newRow("one space") << QStringLiteral(" ");
        QTest::newRow("blanks only") << QStringLiteral(" \t ");
        QTest::newRow("trailing space") << QStringLiteral("foo ");
        QTest::newRow("blanks at both ends") << QStringLiteral("  a b\t");
        QTest::newRow("blank after an encoded word") << QStringLiteral("\u00e9 ");
        QTest::newRow("header line") << QStringLiteral("hi\r\nBcc: evil@x");
        // The explicit length keeps the NUL and the "b" after it; otherwise the string would end
        // at "a".
        QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3);
        QTest::newRow("other C0") << QStringLiteral("x\x01 y\x1f");
        QTest::newRow("DEL") << QStringLiteral("a\x7f");
        QTest::newRow("look-alike word") << QStringLiteral("x =?utf-8?q?spoof?= y");
        QTest::newRow("=? alone") << QStringLiteral("=?");
    }

    void edgesSurvive()
    {
        QFETCH(QString, text);
        // Nine columns count as used on the first line. Below, only the CRLF is removed, so the
        // blank that starts a continuation line stays for the decoder.
        const QByteArray folded = encodeRFC2047Header(text, "UTF-8", 9);
        for (const QByteArray &value :
             {encodeRFC2047String(text, "UTF-8"), QByteArray(folded).replace("\r\n", QByteArray())}) {
            for (const char c : value) {
                // Bytes from 80 up fail whether char is signed or not: they are either negative or
                // above 7F.
                QVERIFY2((c >= 0x20 && c < 0x7F) || c == '\t', value.constData());
            }
            // trimmed() plays the reader that drops blanks at the ends, so "foo " passes only if
            // its blank was put inside an encoded word.
            QCOMPARE(decodeRFC2047String(value.trimmed(), nullptr, "UTF-8"), text);
        }
    }

    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, expected);
        QCOMPARE(encodeRFC2047String(text, charset), expected);
    }
};

QTEST_GUILESS_MAIN(EncodeTest)
#include "encodetest.moc"
