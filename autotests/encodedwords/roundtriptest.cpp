// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthcodecs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QTextCodec>

#include <algorithm>

#ifdef ZANTH_HAVE_GMIME
#include <gmime/gmime.h>
#endif

using namespace Zanth;

namespace
{

// The texts mix scripts that charsets such as ISO-8859-1 and KOI8-R cannot hold, so a round trip
// succeeds only if the encoder turns to another charset instead of replacing characters.
const char *const charsets[] = {"ISO-8859-1", "ISO-8859-15", "UTF-8", "KOI8-R",           "ISO-2022-JP",
                                "Shift_JIS",  "GB18030",     "",      "x-unknown-charset"};

// Header text as people write it: words of mixed scripts separated by single
// spaces, no surrounding whitespace. Backslash and tilde are left out: one
// of the reference decoders reads them as yen and overline in Shift_JIS.
QStringList randomTexts(int count)
{
    // Every character here is a single UTF-16 unit, so picking one by index never cuts a surrogate
    // pair. Characters that need two units belong in the list below.
    static const QString pools[] = {
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
        QStringLiteral(".,:;!?()-'\"/+&%#@_=*[]"),
        QStringLiteral("\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00e9\u00e8\u00e0\u00e7\u00f1\u00f8\u00e5\u00a9"),
        QStringLiteral("\u20ac\u0160\u0161\u017d\u017e\u0152\u0153\u0178"),
        QStringLiteral("\u043f\u0440\u0438\u0432\u0435\u0442\u041c\u0438\u0440\u0436\u0451\u0449"),
        QStringLiteral("\u3042\u3044\u3046\u3048\u304a\u30ab\u30ad\u65e5\u672c\u8a9e\u6f22\u5b57\u6771\u4eac"),
        QStringLiteral("\u4f60\u597d\u4e16\u754c\u4e2d\u6587\u7b80\u4f53"),
        QStringLiteral("\u03b1\u03b2\u03b3\u05d0\u05d1\u0e01\u2603"),
    };
    // These lie outside the BMP and take two UTF-16 units each, so they are stored as whole
    // strings and appended as such.
    static const QString emoji[] = {QStringLiteral("\U0001F389"), QStringLiteral("\U0001F600"),
                                    QStringLiteral("\U00020BB7")};
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    QRandomGenerator rng(20470);
    QStringList texts;
    // Texts rejected below are not counted, so the loop runs until the full number is reached.
    while (texts.size() < count) {
        QString text;
        const int words = 1 + rng.bounded(7);
        for (int w = 0; w < words; ++w) {
            if (w) {
                text += QLatin1Char(' ');
            }
            const int length = 1 + rng.bounded(9);
            // Most words stay in one or two pools, like real text.
            const QString &main = pools[rng.bounded(int(std::size(pools)))];
            for (int i = 0; i < length; ++i) {
                // Of 20 equally likely picks, 0 adds a character outside the BMP, 1 to 3 take one
                // from a random pool and 4 to 19 stay in the main pool: 5, 15 and 80 percent.
                const int pick = rng.bounded(20);
                if (pick == 0) {
                    text += emoji[rng.bounded(int(std::size(emoji)))];
                } else if (pick < 4) {
                    const QString &other = pools[rng.bounded(int(std::size(pools)))];
                    text += other.at(rng.bounded(other.size()));
                } else {
                    text += main.at(rng.bounded(main.size()));
                }
            }
        }
        // "=?" in plain text would itself read as the start of a word.
        if (!text.contains(QLatin1String("=?"))) {
            texts.append(text);
        }
    }
    return texts;
}

} // namespace

class RoundTripTest : public QObject
{
    Q_OBJECT
private:
    // Built once with the test object, so both tests and all charsets work on the same texts.
    const QStringList texts = randomTexts(300);

private Q_SLOTS:
    void initTestCase()
    {
        // The label for the empty and the unknown charset.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-15"));
#ifdef ZANTH_HAVE_GMIME
        // GMime has to be initialised before any other call to it, and this slot runs before all
        // tests.
        g_mime_init();
#endif
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("charset");
        for (const char *cs : charsets) {
            // The empty charset would give a row without a name, so it gets a visible one.
            QTest::newRow(*cs ? cs : "(empty)") << QByteArray(cs);
        }
    }

    void roundTrip()
    {
        QFETCH(QByteArray, charset);
        for (const QString &text : texts) {
            const QByteArray encoded = encodeRFC2047String(text, charset);
            // Header bytes are 7-bit.
            QVERIFY2(std::none_of(encoded.cbegin(), encoded.cend(), [](char c) { return c & 0x80; }),
                     encoded.constData());
            // The decoder is not told which charset was asked for and has to find it in the
            // encoded words themselves.
            QCOMPARE(decodeRFC2047String(encoded, nullptr, QByteArrayLiteral("UTF-8"), PreferWordCharset), text);
#ifdef ZANTH_HAVE_GMIME
            // The caller owns the returned string. fromUtf8() copies it, so it can be freed before
            // the comparison.
            char *decoded = g_mime_utils_header_decode_text(nullptr, encoded.constData());
            const QString gmime = QString::fromUtf8(decoded);
            g_free(decoded);
            QCOMPARE(gmime, text);
#endif
        }
    }

    void pythonDecodesTheSame()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            QSKIP("python3 is not installed");
        }
        // All charsets and texts go through one interpreter run, 9 times 300 strings, instead of
        // starting a process for each. The two lists stay parallel, so index i means the same text
        // in both.
        QJsonArray encoded;
        QStringList expected;
        for (const char *cs : charsets) {
            for (const QString &text : texts) {
                encoded.append(QString::fromLatin1(encodeRFC2047String(text, QByteArray(cs))));
                expected.append(text);
            }
        }
        // A value that Python cannot decode puts an error text in its own slot, so the output
        // keeps the length and order of the input and only that entry fails. json.dump() writes
        // non-ASCII as escapes, so the encoding of stdout does not matter.
        static const char script[] = "import json, sys\n"
                                     "from email.header import decode_header, make_header\n"
                                     "out = []\n"
                                     "for v in json.load(sys.stdin):\n"
                                     "    try:\n"
                                     "        out.append(str(make_header(decode_header(v))))\n"
                                     "    except Exception as e:\n"
                                     "        out.append('error: %s' % e)\n"
                                     "json.dump(out, sys.stdout)\n";
        QProcess process;
        process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script)});
        QVERIFY(process.waitForStarted());
        process.write(QJsonDocument(encoded).toJson(QJsonDocument::Compact));
        // json.load() reads up to the end of its input, so without closing the channel the script
        // would wait until the time limit.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QJsonArray decoded = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
        // Output that is no valid JSON gives an empty array and is caught here, before the loop
        // indexes into it.
        QCOMPARE(decoded.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(decoded.at(i).toString() == expected.at(i),
                     qPrintable(QStringLiteral("%1 -> %2").arg(encoded.at(i).toString(), decoded.at(i).toString())));
        }
    }
};

QTEST_GUILESS_MAIN(RoundTripTest)
#include "roundtriptest.moc"
