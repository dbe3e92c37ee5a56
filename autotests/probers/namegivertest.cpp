// SPDX-License-Identifier: LGPL-2.0-or-later
#include "charsetprober.h"
#include "lookalikenamegiver.h"
#include "oneshotfilters.h"
#include "tables/languagemodels.h"

#include <QTest>
#include <QTextCodec>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace velencodingprober;

namespace
{
// A small stand-in for a generated model: the given letters are the
// language's frequent letters in the given order (up to 63 of them), every
// pair of them is common, and every other byte is no frequent letter.
struct FixtureModel
{
    // Letters that the charset encodes in one byte get consecutive orders. A letter it lacks comes
    // back as "?" and is skipped without using up an order, so the numbers have no gaps: in the
    // Romanian list s and t with cedilla get 30 and 31 under ISO-8859-2, and those with comma
    // below get the same 30 and 31 under ISO-8859-16.
    FixtureModel(const char *charset, const QString &letters)
    {
        std::fill(std::begin(map), std::end(map), 253);
        std::fill(std::begin(matrix), std::end(matrix), 3);
        QTextCodec *codec = QTextCodec::codecForName(charset);
        unsigned char order = 1;
        for (QChar c : letters) {
            const QByteArray byte = codec->fromUnicode(QString(c));
            if (byte.size() == 1 && byte != "?" && order <= 63) {
                map[static_cast<unsigned char>(byte.at(0))] = order++;
            }
        }
        model = {map, matrix, 0.9f, charset};
    }

    unsigned char map[256];
    // 64 rows of 64 orders, which is why the constructor stops at order 63.
    unsigned char matrix[4096];
    // Points into the two arrays above and at the caller's charset string, so the object must not
    // be copied or moved, and that string has to outlive it.
    LanguageModel model;
};

struct Language
{
    const char *name;
    QString letters;
    QByteArray first; // the charset the family lists first
    QByteArray second;
};

// The name a look-alike name-giver of the rows gives the words, fed whole or
// a byte at a time (a differing byte at a chunk's end waits for its right
// neighbour).
QByteArray lookalikeName(const NamedRow *rows, int count, const QByteArray &words, bool bytewise)
{
    LookalikeNameGiver nameGiver(rows, count);
    if (bytewise) {
        for (char c : words) {
            nameGiver.feed(&c, 1);
        }
    } else {
        nameGiver.feed(words.constData(), words.size());
    }
    return QByteArray(nameGiver.charsetName());
}

// Must stay above Languages: these objects are initialised in the order of their definition, and
// Languages appends to this string.
const QString Latin = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

const Language Languages[] = {
    {"Czech", Latin + QStringLiteral("áčďéěíňóřšťúůýžČŘŠŽ"), "ISO-8859-2", "windows-1250"},
    {"Polish", Latin + QStringLiteral("ąćęłńóśźżŁŚŻ"), "ISO-8859-2", "windows-1250"},
    {"Turkish", Latin + QStringLiteral("çğıöşüİŞ"), "windows-1254", "ISO-8859-9"},
    {"Lithuanian", Latin + QStringLiteral("ąčęėįšųūž"), "windows-1257", "ISO-8859-13"},
    // s and t with cedilla in the one, with comma below in the other.
    {"Romanian", Latin + QStringLiteral("ăâîşţșț"), "ISO-8859-2", "ISO-8859-16"},
    {"Thai", QStringLiteral("กขคงจฉชซญดตถทนบปผพฟภมยรลวศษสหอฮะัาำิีึืุูเแโใไ่้๊๋์"), "TIS-620", "windows-874"},
};

// Greek and Russian use the real tables, where a charset other than the one compared gives the
// second model. For the rest, a call builds a new model and keeps it in the static vector, so the
// returned pointer stays valid: growth moves the unique_ptrs, not the models. An unknown language
// gives null. The bytes of charset must live as long as the model is used.
const LanguageModel *languageModel(const char *language, const QByteArray &charset)
{
    static std::vector<std::unique_ptr<FixtureModel>> models;
    if (qstrcmp(language, "Greek") == 0) {
        return charset == "ISO-8859-7" ? &Latin7GreekModel : &Win1253GreekModel;
    }
    if (qstrcmp(language, "Russian") == 0) {
        return charset == "windows-1251" ? &Win1251CyrillicBModel : &MacCyrillicBModel;
    }
    for (const Language &l : Languages) {
        if (qstrcmp(l.name, language) == 0) {
            models.push_back(std::make_unique<FixtureModel>(charset.constData(), l.letters));
            return &models.back()->model;
        }
    }
    return nullptr;
}

QPair<QByteArray, QByteArray> charsetsOf(const char *language)
{
    if (qstrcmp(language, "Greek") == 0) {
        return {"ISO-8859-7", "windows-1253"};
    }
    if (qstrcmp(language, "Russian") == 0) {
        return {"windows-1251", "x-mac-cyrillic"};
    }
    for (const Language &l : Languages) {
        if (qstrcmp(l.name, language) == 0) {
            return {l.first, l.second};
        }
    }
    return {};
}

// The words the single-byte group would hand on.
QByteArray filtered(const QByteArray &bytes)
{
    char *out = nullptr;
    unsigned int length = 0;
    keepHighByteSegments(bytes.constData(), bytes.size(), &out, &length);
    // The buffer is released with free, so the copy has to come first. Should out stay null and
    // length 0, the result is empty and free does nothing.
    const QByteArray words(out, int(length));
    std::free(out);
    return words;
}
} // namespace

class NameGiverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Text that the two charsets decode differently is named by the one
    // under which its bytes read as the language's letters and
    // punctuation, whichever is listed first; text that both decode the
    // same (expected empty) is named by the charset listed first.
    void lookalikeCharsets_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("expected");
        const auto row = [](const char *language, const char *tag, const QString &text, const QByteArray &charset,
                            const QByteArray &expected) {
            QTest::addRow("%s, %s", language, tag) << QString::fromLatin1(language) << text << charset << expected;
        };
        // š, ž and ť sit at different bytes: š is 0xB9 in ISO-8859-2 and 0x9A in windows-1250. The
        // row "the same text" keeps to letters that both share, such as č (0xE8) and ř (0xF8).
        const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. Šťastný Žďár.");
        row("Czech", "letters, ISO-8859-2", czech, "ISO-8859-2", "ISO-8859-2");
        row("Czech", "letters, windows-1250", czech, "windows-1250", "windows-1250");
        row("Czech", "the same text", QStringLiteral("Černé řeky, čtení."), "windows-1250", QByteArray());
        const QString polish = QStringLiteral("Zażółć gęślą jaźń. Śnieg, Łódź i Żółw.");
        row("Polish", "letters, ISO-8859-2", polish, "ISO-8859-2", "ISO-8859-2");
        row("Polish", "letters, windows-1250", polish, "windows-1250", "windows-1250");
        // The two Turkish charsets differ only from 0x80 to 0x9F, where windows-1254 has the
        // quotes and the ellipsis (0x93, 0x94, 0x85) and ISO-8859-9 has control characters.
        const QString turkish = QStringLiteral("Türkçe ağaç şimdi ılık");
        row("Turkish", "quotes and ellipsis, windows-1254", turkish + QStringLiteral(" \u201cşey\u201d\u2026"),
            "windows-1254", "windows-1254");
        // A symbol is unlikely, a control character more so.
        row("Turkish", "symbol, windows-1254", QStringLiteral("Marka™ ürün"), "windows-1254", "windows-1254");
        row("Turkish", "the same text", turkish, "ISO-8859-9", QByteArray());
        // The letters are the same bytes in both; the low opening quote is 0xA5 in ISO-8859-13 and
        // 0x84 in windows-1257.
        row("Lithuanian", "quotes, ISO-8859-13", QStringLiteral("\u201eLabas\u201c rytas, ąžuolas"), "ISO-8859-13",
            "ISO-8859-13");
        row("Lithuanian", "quotes, windows-1257", QStringLiteral("\u201eLabas\u201c rytas, ąžuolas"), "windows-1257",
            "windows-1257");
        row("Lithuanian", "the same text", QStringLiteral("ąžuolas ir šaltinis"), "ISO-8859-13", QByteArray());
        // ISO-8859-2 reads the quotes as Ľ ľ and the guillemets as Ť ť.
        row("Romanian", "quotes and euro sign, ISO-8859-16", QStringLiteral("Apăsați „Salvare” și plătiți 5 €."),
            "ISO-8859-16", "ISO-8859-16");
        row("Romanian", "guillemets, ISO-8859-16", QStringLiteral("Textul «știri»"), "ISO-8859-16", "ISO-8859-16");
        row("Romanian", "empty quotes, ISO-8859-16", QStringLiteral("pentru serverul „ ”"), "ISO-8859-16",
            "ISO-8859-16");
        // ISO-8859-2 reads the bytes of ț and ș (0xFE and 0xBA) as the forms with cedilla, which
        // are frequent letters in its model too, so nothing tells the two apart.
        row("Romanian", "the same text", QStringLiteral("Conținutul și căutarea"), "ISO-8859-16", QByteArray());
        const QString thai = QStringLiteral("ภาษาไทยเป็นภาษาราชการ");
        row("Thai", "ellipsis, windows-874", thai + QStringLiteral("\u2026 ") + thai, "windows-874", "windows-874");
        row("Thai", "the same text", thai, "windows-874", QByteArray());
        // Capital alpha with tonos and the quotes sit at different bytes.
        const QString alpha = QStringLiteral("Άνοιγμα αρχείου");
        // Ά is 0xA2 in windows-1253 and 0xB6 in ISO-8859-7.
        row("Greek", "capital alpha with tonos, windows-1253", alpha, "windows-1253", "windows-1253");
        row("Greek", "capital alpha with tonos, ISO-8859-7", alpha, "ISO-8859-7", "ISO-8859-7");
        // The apostrophe is 0xA2 here, which windows-1253 reads as Ά: a capital at the end of a
        // lower-case word.
        row("Greek", "elision, ISO-8859-7", QStringLiteral("απ\u2019 το σπίτι"), "ISO-8859-7", "ISO-8859-7");
        row("Greek", "apostrophe between Latin letters, ISO-8859-7", QStringLiteral("Οδηγός Developer\u2019s Guide"),
            "ISO-8859-7", "ISO-8859-7");
        row("Greek", "opening quote, ISO-8859-7", QStringLiteral("\u2018λέξη\u2019 εδώ"), "ISO-8859-7", "ISO-8859-7");
        row("Greek", "ellipsis and quotes, windows-1253",
            QStringLiteral("\u201cλέξη\u201d και άλλα\u2026 τέλος \u2013 αρχή"), "windows-1253", "windows-1253");
        row("Greek", "the same text", QStringLiteral("καλημέρα κόσμε"), "windows-1253", QByteArray());
        // Capitals and ya differ between the two.
        row("Russian", "capitals, x-mac-cyrillic", QStringLiteral("Привет, Мир"), "x-mac-cyrillic", "x-mac-cyrillic");
        row("Russian", "capitals, windows-1251", QStringLiteral("Привет, Мир"), "windows-1251", "windows-1251");
        // я is 0xDF in x-mac-cyrillic, a byte that windows-1251 reads as the capital Я; its own я
        // is 0xFF.
        row("Russian", "ya, x-mac-cyrillic", QStringLiteral("моя земля"), "x-mac-cyrillic", "x-mac-cyrillic");
        row("Russian", "ya, windows-1251", QStringLiteral("моя земля"), "windows-1251", "windows-1251");
        // The guillemets are 0xC7 and 0xC8, the capitals З and И in windows-1251.
        row("Russian", "guillemets, x-mac-cyrillic", QStringLiteral("\u00abтекст\u00bb и \u00abDialog\u00bb"),
            "x-mac-cyrillic", "x-mac-cyrillic");
        // x-mac-cyrillic reads the dash (0x97) and the ellipsis (0x85) as the capitals Ч and Е.
        row("Russian", "dash and ellipsis, windows-1251", QStringLiteral("дом \u2014 там\u2026"), "windows-1251",
            "windows-1251");
        row("Russian", "the same text", QStringLiteral("текст на русском"), "x-mac-cyrillic", QByteArray());
    }

    void lookalikeCharsets()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, expected);
        const QByteArray lang = language.toLatin1();
        // Must stay in scope until the last use of the rows, because the fixture models hold
        // pointers to these names.
        const auto charsets = charsetsOf(lang.constData());
        const NamedRow first = {languageModel(lang.constData(), charsets.first), false, nullptr};
        const NamedRow second = {languageModel(lang.constData(), charsets.second), false, nullptr};
        QVERIFY(first.model && second.model);
        QTextCodec *codec = QTextCodec::codecForName(charset);
        QVERIFY(codec);
        const QByteArray words = filtered(codec->fromUnicode(text));
        // Without words to read, rows that expect the name listed first could pass without having
        // tested anything.
        QVERIFY(!words.isEmpty());

        // Both orders are run: an expected name must win from either place, while for the same
        // text the answer follows rows[0]. The Czech row "the same text" thus expects ISO-8859-2
        // first and windows-1250 after the swap.
        for (const bool swapped : {false, true}) {
            const NamedRow rows[] = {swapped ? second : first, swapped ? first : second};
            const QByteArray answer = expected.isEmpty() ? QByteArray(rows[0].model->charsetName) : expected;
            QCOMPARE(lookalikeName(rows, 2, words, false), answer);
            QCOMPARE(lookalikeName(rows, 2, words, true), answer);
            LookalikeNameGiver fed(rows, 2);
            fed.feed(words.constData(), words.size());
            // reset() has to drop the evidence gathered so far, so even a text that named the
            // second row goes back to the first row's name.
            fed.reset();
            QCOMPARE(QByteArray(fed.charsetName()), QByteArray(rows[0].model->charsetName));
        }
    }

    // ISO-8859-4 reads the Lithuanian letters of windows-1257 and
    // ISO-8859-13 differently and soon falls out; the two left, which read
    // them alike, are then told apart by the quotes alone.
    void thirdCharsetFallsOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("expected");
        const QString letters = QStringLiteral("ąžuolas ir šaltinis, čia ėjo ūkis ").repeated(8);
        // The quotes come after eight repeats of the letters, so ISO-8859-4 has had its chance to
        // fall out before they are read.
        const QString quoted = letters + QStringLiteral("\u201eLabas\u201c rytas");
        QTest::newRow("quotes, ISO-8859-13") << quoted << QByteArray("ISO-8859-13") << QByteArray("ISO-8859-13");
        QTest::newRow("quotes, windows-1257") << quoted << QByteArray("windows-1257") << QByteArray("windows-1257");
        // ą is 0xB1 in ISO-8859-4 and 0xE0 in the other two, so here the row listed last has to
        // win.
        QTest::newRow("letters, ISO-8859-4") << letters << QByteArray("ISO-8859-4") << QByteArray("ISO-8859-4");
        // windows-1257 is expected although the text is encoded as ISO-8859-13: the bytes are the
        // same in both, and the tie goes to rows[0].
        QTest::newRow("the same text") << letters << QByteArray("ISO-8859-13") << QByteArray("windows-1257");
    }

    void thirdCharsetFallsOut()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, expected);
        // The models keep the names.
        static const QByteArray charsets[] = {"windows-1257", "ISO-8859-13", "ISO-8859-4"};
        const NamedRow rows[] = {
            {languageModel("Lithuanian", charsets[0]), false, nullptr},
            {languageModel("Lithuanian", charsets[1]), false, nullptr},
            {languageModel("Lithuanian", charsets[2]), false, nullptr},
        };
        const QByteArray words = filtered(QTextCodec::codecForName(charset)->fromUnicode(text));
        QCOMPARE(lookalikeName(rows, 3, words, false), expected);
        QCOMPARE(lookalikeName(rows, 3, words, true), expected);
    }
};

// Runs the slots without a GUI. The .moc include that follows is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_GUILESS_MAIN(NameGiverTest)
#include "namegivertest.moc"
