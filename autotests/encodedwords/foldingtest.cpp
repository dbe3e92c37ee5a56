// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthencodedwords.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace Zanth;

namespace
{

// Works on its own copy of the header. CRLF has to go before the bare LF, or a CR would be left at
// each break; the blank after the break is kept, since it belongs to the text or separates two
// encoded words.
QByteArray unfolded(QByteArray header)
{
    return header.replace("\r\n", "").replace('\n', "");
}

QString decoded(const QByteArray &header)
{
    return decodeRFC2047String(unfolded(header), nullptr, QByteArrayLiteral("UTF-8"));
}

} // namespace

// Checks encodeRFC2047Header in three ways: exact bytes for short texts, limits and a round trip
// for long ones, and a stored fixture for folded output. The "_data" slots supply the rows, and
// the offset given to the encoder is the number of columns already used on the first line. The
// helpers above undo the folding before decoding, so a comparison with the text covers both steps.
class FoldingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("plain") << QStringLiteral("Hello  world") << QByteArray("UTF-8") << QByteArray("Hello  world");
        // Q needs 7 characters for "W=F6rld", while B needs 8 for the same five bytes.
        QTest::newRow("one word, Q shorter") << QStringLiteral("Hello W\u00f6rld again") << QByteArray("ISO-8859-1")
                                             << QByteArray("Hello =?ISO-8859-1?Q?W=F6rld?= again");
        // Nine letters of two bytes and a blank make 19 bytes: 28 characters in B, but 9 * 6 + 1 =
        // 55 in Q.
        QTest::newRow("B shorter") << QString::fromUtf8("Привет мир") << QByteArray("UTF-8")
                                   << QByteArray("=?UTF-8?B?0J/RgNC40LLQtdGCINC80LjRgA==?=");
        // The choice is made for each word: the five bytes of the first take 8 characters in B and
        // 9 in Q, the four of the last 8 in B and 6 in Q. "aus" stays plain here, whereas
        // encodeRFC2047String takes it into the word.
        QTest::newRow("plain word between, B or Q for each")
            << QString::fromUtf8("Gr\u00fc\u00dfe aus K\u00f6ln") << QByteArray("ISO-8859-1")
            << QByteArray("=?ISO-8859-1?B?R3L832U=?= aus =?ISO-8859-1?Q?K=F6ln?=");
        // Two neighbouring words that both need encoding share one encoded word, because a reader
        // would drop a blank between two of them.
        QTest::newRow("blank between encoded words inside")
            << QString::fromUtf8("a \u00e9 \u00e8 b") << QByteArray("ISO-8859-1")
            << QByteArray("a =?ISO-8859-1?B?6SDo?= b");
        QTest::newRow("blanks at the end inside")
            << QString::fromUtf8("a \u00e9  ") << QByteArray("ISO-8859-1") << QByteArray("a =?ISO-8859-1?B?6SAg?=");
        QTest::newRow("look-alike word encoded")
            << QStringLiteral("x =?a?q?b?=") << QByteArray("UTF-8") << QByteArray("x =?UTF-8?B?PT9hP3E/Yj89?=");
        QTest::newRow("empty") << QString() << QByteArray("UTF-8") << QByteArray();
        QTest::newRow("leading tab inside")
            << QStringLiteral("\tfoo") << QByteArray("UTF-8") << QByteArray("=?UTF-8?Q?=09foo?=");
        QTest::newRow("one space") << QStringLiteral(" ") << QByteArray("UTF-8") << QByteArray("=?UTF-8?Q?_?=");
        QTest::newRow("trailing blank after a plain word")
            << QStringLiteral("a b ") << QByteArray("UTF-8") << QByteArray("a =?UTF-8?Q?b_?=");
    }

    void exact()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QTEST(encodeRFC2047Header(text, charset, 9), "expected");
    }

    // Every word and line within its limit, each word whole characters, and
    // the decoder gives the text back.
    void limits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<int>("offset");

        const QString russian = QString::fromUtf8(
            "Очень длинная тема письма на русском языке, которая точно не поместится в одно закодированное слово");
        QTest::newRow("Cyrillic UTF-8") << russian << QByteArray("UTF-8") << 9;
        QTest::newRow("Cyrillic windows-1251") << russian << QByteArray("windows-1251") << 9;
        QTest::newRow("CJK") << QString::fromUtf8(
            "日本語の件名はとても長くなることがあります。日本語の件名はとても長くなることがあります。")
                             << QByteArray("UTF-8") << 9;
        // The charset has shift states, so each encoded word must return to ASCII before it ends;
        // the escape sequences for that count towards the word's length too.
        QTest::newRow("ISO-2022-JP") << QString::fromUtf8(
            "日本語の件名はとても長くなることがあります。漢字とかなの混じった文")
                                     << QByteArray("ISO-2022-JP") << 9;
        // Each emoji is a surrogate pair in the QString and four bytes in UTF-8, and a cut may
        // fall inside neither.
        QTest::newRow("emoji") << QString::fromUtf8("🎉🎂🎈🎁🎊🎉🎂🎈🎁🎊🎉🎂🎈🎁🎊🎉🎂🎈🎁🎊🎉🎂🎈🎁🎊") << QByteArray("UTF-8") << 9;
        QTest::newRow("mixed plain and encoded")
            << QString::fromUtf8("Re: [list] Über die Änderung der Tagesordnung für die nächste Sitzung am Montag, "
                                 "bitte lesen und zurückmelden")
            << QByteArray("ISO-8859-1") << 9;
        // There is no blank to fold at, and 200 bytes would take 268 characters in B, so the word
        // has to be split without a blank appearing in the decoded text.
        QTest::newRow("one very long word") << QString(200, QChar(0x00e9)) << QByteArray("ISO-8859-1") << 0;
        // Leaves 78 - 60 = 18 columns on the first line, of which "=?UTF-8?B?" and "?=" would take
        // 12.
        QTest::newRow("large offset") << russian << QByteArray("UTF-8") << 60;
        QTest::newRow("tabs and runs of blanks")
            << QString::fromUtf8("a\t\u00e9\t \u00e8  b   c  ") << QByteArray("UTF-8") << 9;
    }

    void limits()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QFETCH(int, offset);
        for (const FoldNewline newline : {FoldNewline::CRLF, FoldNewline::LF}) {
            const QByteArray header = encodeRFC2047Header(text, charset, offset, newline);
            const QByteArray breakBytes = newline == FoldNewline::CRLF ? "\r\n" : "\n";
            // Breaks become a single LF so that one split serves both styles; a CR still present
            // after that is a stray one.
            const QList<QByteArray> lines = QByteArray(header).replace(breakBytes, "\n").split('\n');
            for (int i = 0; i < lines.size(); ++i) {
                // The offset counts for the first line only, and a continuation line counts its
                // leading blank.
                QVERIFY2(lines.at(i).size() + (i == 0 ? offset : 0) <= 78, lines.at(i).constData());
                QVERIFY(!lines.at(i).contains('\r'));
            }
            static const QRegularExpression word(QStringLiteral("=\\?[^?]+\\?[BQ]\\?[^?]*\\?="));
            auto it = word.globalMatch(QString::fromLatin1(header));
            while (it.hasNext()) {
                const QString w = it.next().captured();
                QVERIFY2(w.size() <= 75, qPrintable(w));
                // Each word is decoded by itself, since a decoder that joins the bytes of
                // neighbouring words would hide a character cut between them.
                QVERIFY2(!decodeRFC2047String(w).contains(QChar::ReplacementCharacter), qPrintable(w));
            }
            QCOMPARE(decoded(header), text);
        }
    }

    // The output that two other decoders were seen to read back exactly (see
    // the fixture's "about").
    void readByOthers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("encoded");

        QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/folded-headers.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases =
            QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
        // Broken JSON or a missing "cases" gives an empty array and no error, so the size check
        // keeps the test from passing without its rows.
        QVERIFY(cases.size() > 5);
        for (const QJsonValue &entry : cases) {
            const QJsonObject c = entry.toObject();
            QTest::newRow(c.value(QLatin1String("name")).toString().toUtf8().constData())
                << c.value(QLatin1String("text")).toString() << c.value(QLatin1String("charset")).toString().toLatin1()
                << c.value(QLatin1String("offset")).toInt() << c.value(QLatin1String("encoded")).toString().toLatin1();
        }
    }

    void readByOthers()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QFETCH(int, offset);
        // The comparison is byte for byte, with LF as in the fixture. A change in where lines fold
        // or in the choice of B or Q fails here even if the text still decodes.
        QTEST(encodeRFC2047Header(text, charset, offset, FoldNewline::LF), "encoded");
    }

    void charsetFallback()
    {
        // Greek in ISO-8859-1, a charset that is no token, UTF-16 and UTF-7
        // all give UTF-8.
        QVERIFY(encodeRFC2047Header(QString::fromUtf8("\u03b1"), "ISO-8859-1", 0).startsWith("=?UTF-8?"));
        // A "?" in the label would end the charset field of the encoded word early.
        QVERIFY(encodeRFC2047Header(QString::fromUtf8("\u00e9"), "a?b", 0).startsWith("=?UTF-8?"));
        QCOMPARE(decoded(encodeRFC2047Header(QString::fromUtf8("\u00e9 x"), "UTF-16", 0)),
                 QString::fromUtf8("\u00e9 x"));
        // UTF-7 keeps neither all of ASCII nor its characters apart in bytes.
        QVERIFY(encodeRFC2047Header(QString::fromUtf8("\u00e6+\u00e6"), "UTF-7", 0).startsWith("=?UTF-8?"));
    }
};

QTEST_GUILESS_MAIN(FoldingTest)
#include "foldingtest.moc"
