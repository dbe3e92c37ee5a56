// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace
{

// Answers only for the exact context and disambiguation the catalogue must
// use, so a wrong comment shows up as an untranslated text.
class GermanCatalogue : public QTranslator
{
public:
    // Looks a text up by context first, then by comment and source together. A null QString means
    // that this translator has no answer; Qt then tries any other installed translator and finally
    // shows the source text, so a single changed letter in a comment brings the English text back.
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, "VelCharsets") != 0) {
            return QString();
        }
        const QByteArray source(sourceText);
        // Qt passes a null disambiguation for a text that has no comment. QByteArray turns that
        // into an empty array, so the comparisons below need no null check.
        const QByteArray comment(disambiguation);
        if (comment == "@item Text character set") {
            if (source == "Cyrillic") {
                return QStringLiteral("Kyrillisch");
            }
            if (source == "Greek") {
                // The "%2" inside the script name exposes repeated substitution. Filling "%1: %2"
                // one placeholder at a time would give "Griechisch cp 1253: cp 1253", while
                // translations() expects "Griechisch %2: cp 1253".
                return QStringLiteral("Griechisch %2");
            }
            if (source == "Western European") {
                return QStringLiteral("Westeurop%1isch").arg(QChar(0xe4));
            }
        } else if (source == "%1 ( %2 )" && comment == "@item %1 character set, %2 encoding") {
            // This pattern and the next have the same source text and differ only in their
            // comment. The swapped order here turns KOI8-R into "KOI8-R [Kyrillisch]", while the
            // list pattern below gives "Kyrillisch: KOI8-U", so a mix-up of the two comments is
            // visible.
            return QStringLiteral("%2 [%1]");
        } else if (source == "%1 ( %2 )" && comment == "@item Text encoding: %1 character set, %2 encoding") {
            return QStringLiteral("%1: %2");
        } else if (source == "Other encoding (%1)" && comment == "@item") {
            return QStringLiteral("Andere Kodierung (%1)");
        }
        // A script without an entry, such as Arabic, also ends here. Its name stays English inside
        // a translated pattern, which is how "Arabic: cp 1256" comes about.
        return QString();
    }
    // No translation file is loaded, so the inherited method would report an empty translator, and
    // installTranslator() returns false for one of those.
    bool isEmpty() const override { return false; }
};

} // namespace

// Checks the lists, descriptions and groupings of encodings, in English and with a translator
// installed. Qt Test runs the private slots, and a slot ending in _data supplies the rows for its
// namesake. The tests that call encodingsByScript() build their own VelCharsets, because an object
// keeps the script names it grouped under first; a grouping made on the shared object would carry
// its language into later tests.
class CharsetCatalogueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void availableEncodingNames();
    void descriptiveEncodingNames();
    void descriptionForEncoding_data();
    void descriptionForEncoding();
    void encodingForName_data();
    void encodingForName();
    void descriptionsRoundTrip();
    void encodingsByScript();
    void translations();
};

void CharsetCatalogueTest::availableEncodingNames()
{
    const QStringList names = VelCharsets::charsets()->availableEncodingNames();
    // 46 is also the number of encodings in the groups of encodingsByScript(), whose 16 lists hold
    // 62 strings including the 16 script names. A new encoding changes both tests and the count in
    // descriptiveEncodingNames().
    QCOMPARE(names.size(), 46);
    QCOMPARE(names.mid(0, 3),
             (QStringList {QStringLiteral("Big5"), QStringLiteral("Big5-HKSCS"), QStringLiteral("EUC-JP")}));
    QCOMPARE(names.last(), QStringLiteral("windows-949"));
    // Sorted by code unit: every lower-case name after every upper-case one.
    QCOMPARE(names.indexOf(QStringLiteral("TSCII")) + 1, names.indexOf(QStringLiteral("UTF-16")));
    // Takes the tail from the first lower-case name, 13 entries. Digits compare as characters, not
    // as numbers, so "windows-1258" comes before "windows-949".
    QCOMPARE(names.mid(names.indexOf(QStringLiteral("cp 1250"))),
             (QStringList {QStringLiteral("cp 1250"), QStringLiteral("cp 1251"), QStringLiteral("cp 1252"),
                           QStringLiteral("cp 1253"), QStringLiteral("cp 1254"), QStringLiteral("cp 1255"),
                           QStringLiteral("cp 1256"), QStringLiteral("cp 1257"), QStringLiteral("sjis"),
                           QStringLiteral("ucs2"), QStringLiteral("utf7"), QStringLiteral("windows-1258"),
                           QStringLiteral("windows-949")}));
}

void CharsetCatalogueTest::descriptiveEncodingNames()
{
    const QStringList descriptions = VelCharsets::charsets()->descriptiveEncodingNames();
    QCOMPARE(descriptions.size(), 46);
    // Sorting covers the whole description, by code unit: "I" (0x49) precedes "c" (0x63), so the
    // ISO entry of a script comes before its cp entry.
    QCOMPARE(descriptions.mid(0, 3),
             (QStringList {QStringLiteral("Arabic ( ISO 8859-6 )"), QStringLiteral("Arabic ( cp 1256 )"),
                           QStringLiteral("Baltic ( ISO 8859-13 )")}));
    // The last five of 46 entries start at index 41. "ISO 8859-1 )" precedes "ISO 8859-14 )"
    // because the blank after the 1 sorts before the digit 4.
    QCOMPARE(descriptions.mid(41), (QStringList {QStringLiteral("Western European ( IBM850 )"),
                                                 QStringLiteral("Western European ( ISO 8859-1 )"),
                                                 QStringLiteral("Western European ( ISO 8859-14 )"),
                                                 QStringLiteral("Western European ( ISO 8859-15 )"),
                                                 QStringLiteral("Western European ( cp 1252 )")}));
}

void CharsetCatalogueTest::descriptionForEncoding_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("description");

    QTest::newRow("first row") << QStringLiteral("ISO 8859-1") << QStringLiteral("Western European ( ISO 8859-1 )");
    QTest::newRow("last row") << QStringLiteral("TSCII") << QStringLiteral("Other ( TSCII )");
    QTest::newRow("late Turkish row") << QStringLiteral("ISO 8859-9") << QStringLiteral("Turkish ( ISO 8859-9 )");
    // Descriptions need the exact spelling of the catalogue, unlike codec lookup, which ignores
    // case for most names.
    QTest::newRow("other case") << QStringLiteral("iso 8859-1") << QStringLiteral("Other encoding (iso 8859-1)");
    QTest::newRow("empty") << QString() << QStringLiteral("Other encoding ()");
    // The name is inserted as it stands. Another arg() call on the finished text would replace the
    // "%1" that came with the name.
    QTest::newRow("placeholder in name") << QStringLiteral("x-%1") << QStringLiteral("Other encoding (x-%1)");
    QTest::newRow("non-ASCII") << QStringLiteral(u"\u00e9t\u00e9") << QStringLiteral(u"Other encoding (\u00e9t\u00e9)");
}

void CharsetCatalogueTest::descriptionForEncoding()
{
    QFETCH(QString, encoding);
    QFETCH(QString, description);

    QCOMPARE(VelCharsets::charsets()->descriptionForEncoding(encoding), description);
}

void CharsetCatalogueTest::encodingForName_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("encoding");

    QTest::newRow("description") << QStringLiteral("Western European ( ISO 8859-1 )") << QStringLiteral("ISO 8859-1");
    QTest::newRow("other encoding") << QStringLiteral("Other encoding (x-foo)") << QStringLiteral("x-foo");
    QTest::newRow("bare name") << QStringLiteral("  UTF-8  ") << QStringLiteral("UTF-8");
    // Without a closing parenthesis the rest is returned untrimmed, so the leading blank belongs
    // to the expected value.
    QTest::newRow("no closing parenthesis") << QStringLiteral("Cyrillic ( KOI8-R") << QStringLiteral(" KOI8-R");
    QTest::newRow("last parenthesis counts") << QStringLiteral("a (b) ( c )") << QStringLiteral("c");
    QTest::newRow("empty") << QString() << QString();
    // Nothing follows the parenthesis. QString compares null and empty as equal, so this row
    // accepts either.
    QTest::newRow("only parenthesis") << QStringLiteral("(") << QString();
}

void CharsetCatalogueTest::encodingForName()
{
    QFETCH(QString, description);
    QFETCH(QString, encoding);

    QCOMPARE(VelCharsets::charsets()->encodingForName(description), encoding);
}

// Feeds both kinds of description back through encodingForName(). The two lists are sorted by
// different keys, so the names recovered from the descriptive list are checked by membership
// rather than by position.
void CharsetCatalogueTest::descriptionsRoundTrip()
{
    const VelCharsets *charsets = VelCharsets::charsets();
    QStringList fromDescriptions;
    for (const QString &description : charsets->descriptiveEncodingNames()) {
        fromDescriptions.append(charsets->encodingForName(description));
    }
    for (const QString &name : charsets->availableEncodingNames()) {
        QCOMPARE(charsets->encodingForName(charsets->descriptionForEncoding(name)), name);
        QVERIFY2(fromDescriptions.contains(name), qPrintable(name));
    }
}

void CharsetCatalogueTest::encodingsByScript()
{
    VelCharsets charsets;
    // Each inner list begins with the script name, followed by its encodings. The order of groups
    // and of encodings is part of the comparison and is not alphabetical; translations() relies on
    // Cyrillic being at index 5.
    const QList<QStringList> expected = {
        {QStringLiteral("Western European"), QStringLiteral("ISO 8859-1"), QStringLiteral("ISO 8859-15"),
         QStringLiteral("ISO 8859-14"), QStringLiteral("cp 1252"), QStringLiteral("IBM850")},
        {QStringLiteral("Central European"), QStringLiteral("ISO 8859-2"), QStringLiteral("ISO 8859-3"),
         QStringLiteral("cp 1250")},
        {QStringLiteral("Baltic"), QStringLiteral("ISO 8859-4"), QStringLiteral("ISO 8859-13"),
         QStringLiteral("cp 1257")},
        {QStringLiteral("South-Eastern Europe"), QStringLiteral("ISO 8859-16")},
        {QStringLiteral("Turkish"), QStringLiteral("cp 1254"), QStringLiteral("ISO 8859-9")},
        {QStringLiteral("Cyrillic"), QStringLiteral("KOI8-R"), QStringLiteral("ISO 8859-5"), QStringLiteral("cp 1251"),
         QStringLiteral("KOI8-U"), QStringLiteral("IBM866")},
        {QStringLiteral("Chinese Traditional"), QStringLiteral("Big5"), QStringLiteral("Big5-HKSCS")},
        {QStringLiteral("Chinese Simplified"), QStringLiteral("GB18030"), QStringLiteral("GBK"),
         QStringLiteral("GB2312")},
        {QStringLiteral("Korean"), QStringLiteral("EUC-KR"), QStringLiteral("windows-949")},
        {QStringLiteral("Japanese"), QStringLiteral("sjis"), QStringLiteral("ISO-2022-JP"), QStringLiteral("EUC-JP")},
        {QStringLiteral("Greek"), QStringLiteral("ISO 8859-7"), QStringLiteral("cp 1253")},
        {QStringLiteral("Arabic"), QStringLiteral("ISO 8859-6"), QStringLiteral("cp 1256")},
        {QStringLiteral("Hebrew"), QStringLiteral("ISO 8859-8"), QStringLiteral("ISO 8859-8-I"),
         QStringLiteral("cp 1255")},
        {QStringLiteral("Thai"), QStringLiteral("TIS620"), QStringLiteral("ISO 8859-11")},
        {QStringLiteral("Unicode"), QStringLiteral("UTF-8"), QStringLiteral("UTF-16"), QStringLiteral("utf7"),
         QStringLiteral("ucs2"), QStringLiteral("ISO 10646-UCS-2")},
        {QStringLiteral("Other"), QStringLiteral("windows-1258"), QStringLiteral("IBM874"), QStringLiteral("TSCII")},
    };
    QCOMPARE(charsets.encodingsByScript(), expected);
    // Asking again must neither append the groups a second time nor reorder them.
    QCOMPARE(charsets.encodingsByScript(), expected);
}

void CharsetCatalogueTest::translations()
{
    VelCharsets charsets;
    // This call has to come before the translator is installed, since it fixes the English script
    // names for this object.
    const QList<QStringList> untranslated = charsets.encodingsByScript();

    GermanCatalogue german;
    QCoreApplication::installTranslator(&german);
    const QString westernEuropean = QStringLiteral(u"Westeurop\u00e4isch");
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("KOI8-R")), QStringLiteral("KOI8-R [Kyrillisch]"));
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("x-foo")), QStringLiteral("Andere Kodierung (x-foo)"));
    // "Greek" names a script, not an encoding, so it takes the fallback text and is inserted
    // untranslated.
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("Greek")), QStringLiteral("Andere Kodierung (Greek)"));
    const QStringList descriptions = charsets.descriptiveEncodingNames();
    QVERIFY(descriptions.contains(QStringLiteral("Kyrillisch: KOI8-U")));
    QVERIFY(descriptions.contains(westernEuropean + QStringLiteral(": cp 1252")));
    QVERIFY(descriptions.contains(QStringLiteral("Arabic: cp 1256")));
    // Substituted texts are not scanned again for placeholders.
    QVERIFY(descriptions.contains(QStringLiteral("Griechisch %2: cp 1253")));
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("cp 1253")), QStringLiteral("cp 1253 [Griechisch %2]"));

    // Grouping was translated on the first call and stays so for this object;
    // a new object groups under the translated names.
    QCOMPARE(charsets.encodingsByScript(), untranslated);
    VelCharsets fresh;
    const QList<QStringList> translated = fresh.encodingsByScript();
    QCOMPARE(translated.first().first(), westernEuropean);
    // Translated groups keep the catalogue order: Cyrillic stays at index 5 and is not sorted
    // again under its German name.
    QCOMPARE(translated.at(5).first(), QStringLiteral("Kyrillisch"));
    QCOMPARE(translated.size(), 16);

    QCoreApplication::removeTranslator(&german);
    // With the translator gone, the grouping of this object stays German, while descriptions are
    // translated on every call and return to English at once.
    QCOMPARE(fresh.encodingsByScript(), translated);
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("KOI8-R")), QStringLiteral("Cyrillic ( KOI8-R )"));
}

// Creates a QCoreApplication without a GUI, which installTranslator() needs.
QTEST_GUILESS_MAIN(CharsetCatalogueTest)

#include "charsetcataloguetest.moc"
