// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthcodecs.h"

#include <QTest>
#include <QTextCodec>

using namespace Zanth;

class DecodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
        QTest::addColumn<QByteArray>("usedCharset");

        const QByteArray utf8("UTF-8");
        const int prefer = PreferWordCharset;
        const QString cafe = QStringLiteral("caf\u00e9");

        QTest::newRow("empty") << QByteArray() << utf8 << prefer << QString() << QByteArray();
        QTest::newRow("plain ascii") << QByteArray("Hello world") << utf8 << prefer << QStringLiteral("Hello world")
                                     << QByteArray();
        QTest::newRow("q lower letter") << QByteArray("=?utf-8?Q?caf=C3=A9?=") << utf8 << prefer << cafe << utf8;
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
        QTest::newRow("whitespace after a broken word stays")
            << QByteArray("=?utf-8?q?a?= =?utf-8?x?b?= =?utf-8?q?c?=") << utf8 << prefer
            << QStringLiteral("a =?utf-8?x?b?= c") << utf8;

        // Charset choice and the used charset.
        QTest::newRow("language suffix") << QByteArray("=?utf-8*en?q?caf=C3=A9?=") << utf8 << prefer << cafe << utf8;
        QTest::newRow("two charsets give UTF-8")
            << QByteArray("=?iso-8859-1?q?caf=E9?= =?utf-8?q?caf=C3=A9?=") << utf8 << prefer << cafe + cafe << utf8;
        QTest::newRow("one charset in two spellings") << QByteArray("=?iso-8859-1?q?a?= =?ISO-8859-1?q?b?=") << utf8
                                                      << prefer << QStringLiteral("ab") << QByteArray("ISO-8859-1");
        QTest::newRow("unknown charset takes the default")
            << QByteArray("=?x-no-such-charset?q?caf=C3=A9?=") << QByteArray("utf-8") << prefer << cafe << utf8;
        QTest::newRow("empty charset takes the default")
            << QByteArray("=??q?caf=E9?=") << QByteArray("iso-8859-15") << prefer << cafe << QByteArray("ISO-8859-15");
        QTest::newRow("only default charset")
            << QByteArray("=?iso-8859-1?q?caf=C3=A9?=") << utf8 << int(OnlyDefaultCharset) << cafe << utf8;
        QTest::newRow("empty default is the locale, not reported")
            << QByteArray("=??q?caf=E9?=") << QByteArray() << prefer << cafe << QByteArray();
        QTest::newRow("word and default both unknown: word kept, default counted")
            << QByteArray("=?x-nope?q?abc?=") << QByteArray("x-nope-either") << prefer
            << QStringLiteral("=?x-nope?q?abc?=") << QByteArray("X-NOPE-EITHER");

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
        QTest::newRow("third ? cannot close")
            << QByteArray("=?utf-8?q?=") << utf8 << prefer << QStringLiteral("=?utf-8?q?=") << QByteArray();
        QTest::newRow("empty encoded text") << QByteArray("x=?utf-8?q?"
                                                          "?=y")
                                            << utf8 << prefer << QStringLiteral("xy") << utf8;
        QTest::newRow("? inside the text")
            << QByteArray("=?utf-8?q?a?b?=") << utf8 << prefer << QStringLiteral("a?b") << utf8;
        QTest::newRow("word found inside a broken one")
            << QByteArray("=?=?utf-8?q?x?=") << utf8 << prefer << QStringLiteral("=?x") << utf8;

        // Nothing is lost.
        QTest::newRow("escape cut off at the end of Q text")
            << QByteArray("=?utf-8?q?50=25=?= =?utf-8?q?a=4?=") << utf8 << prefer << QStringLiteral("50%=a=4") << utf8;
        QTest::newRow("NUL inside a word")
            << QByteArray("=?utf-8?q?a=00b?= c") << utf8 << prefer << QString::fromLatin1("a\0b c", 5) << utf8;
        QTest::newRow("NUL in plain text")
            << QByteArray("a\0b", 3) << utf8 << prefer << QString::fromLatin1("a\0b", 3) << QByteArray();

        // Raw 8-bit text.
        QTest::newRow("raw utf-8") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                 "e")
                                   << utf8 << prefer << QStringLiteral("Gr\u00fc\u00dfe") << QByteArray();
        QTest::newRow("raw latin-1 read in the locale charset")
            << QByteArray("Gr\xfc\xdf"
                          "e")
            << utf8 << prefer << QStringLiteral("Gr\u00fc\u00dfe") << QByteArray("ISO-8859-1");
        QTest::newRow("raw latin-1 next to a word keeps the word")
            << QByteArray("\xe9t\xe9 =?koi8-r?b?3sHK?=") << utf8 << prefer
            << QStringLiteral("\u00e9t\u00e9 \u0447\u0430\u0439") << utf8;
        QTest::newRow("all raw stretches in the locale charset once one is not utf-8")
            << QByteArray("\xc3\xa9 =?utf-8?q?x?= \xe9") << utf8 << prefer << QStringLiteral("\u00c3\u00a9 x \u00e9")
            << utf8;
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

        QByteArray used("stale");
        QCOMPARE(decodeRFC2047String(src, &used, defaultCharset, CharsetOption(option)), expected);
        QCOMPARE(used, usedCharset);
        // Without an out-parameter the text is the same.
        QCOMPARE(decodeRFC2047String(src, nullptr, defaultCharset, CharsetOption(option)), expected);
    }

    // Values made to send the scanner back and forth: broken words whose
    // closing "?=" never comes, and raw 8-bit text between many words. The
    // work must stay linear in the length, or these do not finish.
    void hostileValues_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QString>("decodedUnit");
        QTest::addColumn<bool>("dropLastSpace");
        QTest::newRow("unclosed words") << QByteArray("=?a?q?x?y") << QStringLiteral("=?a?q?x?y") << false;
        QTest::newRow("raw latin-1 between words")
            << QByteArray("\xe9 =?utf-8?q?a?= ") << QStringLiteral("\u00e9 a ") << true;
    }

    void hostileValues()
    {
        QFETCH(QByteArray, unit);
        QFETCH(QString, decodedUnit);
        QFETCH(bool, dropLastSpace);
        const int count = 2 * 1024 * 1024 / unit.size();
        const QByteArray value = unit.repeated(count);
        QString expected = decodedUnit.repeated(count);
        if (dropLastSpace) {
            expected.chop(1);
        }
        QCOMPARE(decodeRFC2047String(value, nullptr, "UTF-8"), expected);
    }

    // Every word in a charset spelling of its own: the charset service
    // ignores separators in names, so a sender can make up any number of
    // them. Keeping track of the names must not cost more per word as they
    // pile up, or this does not finish.
    void manyCharsetSpellings()
    {
        const char separators[] = "-_.:;+/()";
        const int words = 100000;
        QByteArray value;
        value.reserve(words * 24);
        for (int i = 0; i < words; ++i) {
            QByteArray name("u");
            int k = i;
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
        QCOMPARE(decodeRFC2047String(value, &used, "UTF-8"), QString(words, QLatin1Char('a')));
        QCOMPARE(used, QByteArray("UTF-8"));
    }

    // The charsets are decoded by Qt's codecs, and Qt 6's (from Core5Compat)
    // turn a code unit cut off at the end into U+FFFD where Qt 5's drop it.
    void truncatedCodeUnitDependsOnQtMajor_data()
    {
        QTest::addColumn<QByteArray>("src");
        QTest::addColumn<QString>("qt5");
        QTest::addColumn<QString>("qt6");
        QTest::newRow("UTF-16LE, odd byte count")
            << QByteArray("=?utf-16le?b?QQBCAEM=?=") << QStringLiteral("AB") << QStringLiteral("AB\ufffd");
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

    void unknownEncodingWarns()
    {
        QTest::ignoreMessage(QtWarningMsg, "Unknown codec \" \"x\" \" requested!");
        QCOMPARE(decodeRFC2047String(QByteArray("=?utf-8?x?abc?="), nullptr), QStringLiteral("=?utf-8?x?abc?="));
    }

    void usedCharsetSharesInternedNames()
    {
        QByteArray first;
        QByteArray second;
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
            QString convertToUnicode(const char *in, int length, ConverterState *) const override
            {
                return QString::fromLatin1(in, length).toUpper();
            }
            QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *) const override
            {
                return QString(in, length).toLatin1();
            }
        };

        const QByteArray value("=?x-zanth-late?q?abc?=");
        QByteArray used;
        QCOMPARE(decodeRFC2047String(value, &used, "UTF-8"), QStringLiteral("abc"));
        QCOMPARE(used, QByteArray("UTF-8"));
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

QTEST_GUILESS_MAIN(DecodeTest)
#include "decodetest.moc"
