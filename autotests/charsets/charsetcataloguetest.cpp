// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"
#include "velcharsets_p.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextCodec>
#include <QTranslator>

#include <algorithm>

namespace
{

// The expectations come from the catalogue's own table, so an entry added
// there is checked without touching this file.
QStringList tableEncodings()
{
    QStringList names;
    for (const VelCharsetsPrivate::CatalogueEntry &entry : VelCharsetsPrivate::catalogueEntries()) {
        names.append(QString::fromUtf8(entry.encoding));
    }
    return names;
}

QString untranslatedDescription(const VelCharsetsPrivate::CatalogueEntry &entry)
{
    // Both texts go into one arg() call, which fills the two placeholders in a single pass, so a
    // "%2" inside a script name would stay as it is. KOI8-R under Cyrillic gives "Cyrillic (
    // KOI8-R )".
    return QStringLiteral("%1 ( %2 )").arg(QLatin1String(entry.script), QString::fromUtf8(entry.encoding));
}

// The untranslated grouping: scripts in the order of their first entry.
QList<QStringList> tableGroups()
{
    QList<QStringList> groups;
    for (const VelCharsetsPrivate::CatalogueEntry &entry : VelCharsetsPrivate::catalogueEntries()) {
        const QString script = QLatin1String(entry.script);
        // The first element of an inner list is its script name and acts as the key of the group.
        // A list is created with that element, so first() has something to return.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&script](const QStringList &list) { return list.first() == script; });
        if (group == groups.end()) {
            groups.append(QStringList {script});
            // Appending can move the list's storage and invalidates the old iterator, so it is
            // taken again, now pointing at the new group.
            group = groups.end() - 1;
        }
        group->append(QString::fromUtf8(entry.encoding));
    }
    return groups;
}

// What tells two lists apart, naming the entry, or nothing when they are equal.
QString firstDifference(const QStringList &actual, const QStringList &expected)
{
    for (const QString &name : expected) {
        // Comparing counts rather than mere presence reports a repeated name as well as a missing
        // one.
        if (actual.count(name) != expected.count(name)) {
            return QStringLiteral("\"%1\" appears %2 times, expected %3")
                .arg(name)
                .arg(actual.count(name))
                .arg(expected.count(name));
        }
    }
    for (const QString &name : actual) {
        if (!expected.contains(name)) {
            return QStringLiteral("unexpected \"%1\"").arg(name);
        }
    }
    // By now both lists hold the same names equally often, so they have the same length and
    // expected.at(i) stays in range. What can still differ is the order.
    for (int i = 0; i < actual.size(); ++i) {
        if (actual.at(i) != expected.at(i)) {
            return QStringLiteral("\"%1\" where \"%2\" belongs").arg(actual.at(i), expected.at(i));
        }
    }
    return QString();
}

// Answers only for the exact context and disambiguation the catalogue must
// use, so a wrong comment shows up as an untranslated text.
class GermanCatalogue : public QTranslator
{
public:
    // A null result tells Qt that this translator has no answer, and Qt then falls back to the
    // source text. Scripts other than the three listed here therefore stay in English.
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, "VelCharsets") != 0) {
            return QString();
        }
        const QByteArray source(sourceText);
        // A null disambiguation becomes an empty comment, which matches none of the branches
        // below.
        const QByteArray comment(disambiguation);
        if (comment == "@item Text character set") {
            if (source == "Cyrillic") {
                return QStringLiteral("Kyrillisch");
            }
            if (source == "Greek") {
                // The "%2" is planted to catch placeholders being filled one after the other.
                // Filling "%1: %2" in two steps would turn this into "Griechisch cp 1253: cp
                // 1253".
                return QStringLiteral("Griechisch %2");
            }
            if (source == "Western European") {
                return QStringLiteral("Westeurop%1isch").arg(QChar(0xe4));
            }
        } else if (source == "%1 ( %2 )" && comment == "@item %1 character set, %2 encoding") {
            // One source text serves two uses, told apart by the comment alone. This one, for a
            // single description, also swaps the order of the arguments; the next one is for the
            // list of descriptions.
            return QStringLiteral("%2 [%1]");
        } else if (source == "%1 ( %2 )" && comment == "@item Text encoding: %1 character set, %2 encoding") {
            return QStringLiteral("%1: %2");
        } else if (source == "Other encoding (%1)" && comment == "@item") {
            return QStringLiteral("Andere Kodierung (%1)");
        }
        return QString();
    }
    // The base class counts as empty while no file is loaded, and installTranslator() would then
    // return false and send no language change event.
    bool isEmpty() const override { return false; }
};

} // namespace

// Compares the lists, descriptions and groups that VelCharsets hands out with expectations built
// from the catalogue table. Qt Test runs the private slots in the order of their declaration and
// calls a slot with the _data suffix first to supply the rows. Apart from translations(), the
// slots run without a translator and so expect the English source texts.
class CharsetCatalogueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void availableEncodingNames();
    void descriptiveEncodingNames();
    void everyEntryResolves();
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
    const QStringList table = tableEncodings();
    for (const QString &name : table) {
        // Repeats have to be ruled out first: a name that stood twice in the table would also
        // stand twice in the expected list, and the comparison below would accept it.
        QVERIFY2(table.count(name) == 1, qPrintable(QStringLiteral("\"%1\" is in the catalogue twice").arg(name)));
    }
    // Sorted by code unit: every lower-case name after every upper-case one.
    QStringList expected = table;
    // Digits are compared as characters, too, so "ISO 8859-14" comes before "ISO 8859-2".
    std::sort(expected.begin(), expected.end());
    const QString difference = firstDifference(VelCharsets::charsets()->availableEncodingNames(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void CharsetCatalogueTest::descriptiveEncodingNames()
{
    QStringList expected;
    for (const VelCharsetsPrivate::CatalogueEntry &entry : VelCharsetsPrivate::catalogueEntries()) {
        expected.append(untranslatedDescription(entry));
    }
    // The finished texts are sorted, not the encoding names, so the script decides first: "Arabic
    // ( cp 1256 )" comes before "Cyrillic ( KOI8-R )".
    std::sort(expected.begin(), expected.end());
    const QString difference = firstDifference(VelCharsets::charsets()->descriptiveEncodingNames(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Every entry names a charset that the lookup resolves by itself, without
// the ISO 8859-1 fallback.
void CharsetCatalogueTest::everyEntryResolves()
{
    for (const QString &name : tableEncodings()) {
        bool ok = false;
        // A temporary object for each name starts with empty caches. The codec pointer is merely
        // tested for null afterwards, not used.
        QTextCodec *const codec = VelCharsets().codecForName(name, ok);
        QVERIFY2(ok && codec, qPrintable(QStringLiteral("catalogue entry \"%1\" names no codec").arg(name)));
    }
}

void CharsetCatalogueTest::descriptionForEncoding_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("description");

    for (const VelCharsetsPrivate::CatalogueEntry &entry : VelCharsetsPrivate::catalogueEntries()) {
        QTest::newRow(entry.encoding) << QString::fromUtf8(entry.encoding) << untranslatedDescription(entry);
    }
    // Descriptions are found by the exact catalogue spelling, unlike codecs, whose lookup ignores
    // case. "iso 8859-1" is therefore an unlisted encoding here.
    QTest::newRow("other case") << QStringLiteral("iso 8859-1") << QStringLiteral("Other encoding (iso 8859-1)");
    QTest::newRow("empty") << QString() << QStringLiteral("Other encoding ()");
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
    // Without a closing parenthesis the text after the opening one is returned untrimmed, so the
    // leading blank is part of the expected value.
    QTest::newRow("no closing parenthesis") << QStringLiteral("Cyrillic ( KOI8-R") << QStringLiteral(" KOI8-R");
    QTest::newRow("last parenthesis counts") << QStringLiteral("a (b) ( c )") << QStringLiteral("c");
    QTest::newRow("empty") << QString() << QString();
    // QCOMPARE treats a null and an empty string as equal, so this row does not fix which of the
    // two comes back.
    QTest::newRow("only parenthesis") << QStringLiteral("(") << QString();
}

void CharsetCatalogueTest::encodingForName()
{
    QFETCH(QString, description);
    QFETCH(QString, encoding);

    QCOMPARE(VelCharsets::charsets()->encodingForName(description), encoding);
}

void CharsetCatalogueTest::descriptionsRoundTrip()
{
    const VelCharsets *charsets = VelCharsets::charsets();
    QStringList fromDescriptions;
    for (const QString &description : charsets->descriptiveEncodingNames()) {
        fromDescriptions.append(charsets->encodingForName(description));
    }
    for (const QString &name : charsets->availableEncodingNames()) {
        // Two sources of descriptions are parsed back: the single one made here and the list
        // collected above. The names have to survive both.
        QCOMPARE(charsets->encodingForName(charsets->descriptionForEncoding(name)), name);
        QVERIFY2(fromDescriptions.contains(name), qPrintable(name));
    }
}

void CharsetCatalogueTest::encodingsByScript()
{
    VelCharsets charsets;
    const QList<QStringList> expected = tableGroups();
    const QList<QStringList> groups = charsets.encodingsByScript();
    for (int i = 0; i < expected.size(); ++i) {
        // value() returns an empty list when there are fewer groups than expected, so a missing
        // group is reported by name. Surplus groups are caught by the size comparison after the
        // loop.
        const QString difference = firstDifference(groups.value(i), expected.at(i));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("group %1: %2").arg(expected.at(i).first(), difference)));
    }
    QCOMPARE(groups.size(), expected.size());
    QCOMPARE(charsets.encodingsByScript(), expected);
}

void CharsetCatalogueTest::translations()
{
    VelCharsets charsets;
    // This call has to come before the translator is installed, because it fixes the English
    // grouping that the later comparisons rely on.
    const QList<QStringList> untranslated = charsets.encodingsByScript();

    GermanCatalogue german;
    // If a comparison fails, the function returns early and the destructor of the local translator
    // takes it out of the application again.
    QCoreApplication::installTranslator(&german);
    const QString westernEuropean = QStringLiteral(u"Westeurop\u00e4isch");
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("KOI8-R")), QStringLiteral("KOI8-R [Kyrillisch]"));
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("x-foo")), QStringLiteral("Andere Kodierung (x-foo)"));
    // "Greek" is a script in the catalogue but not an encoding, so it gets the text for other
    // encodings.
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("Greek")), QStringLiteral("Andere Kodierung (Greek)"));
    const QStringList descriptions = charsets.descriptiveEncodingNames();
    QVERIFY(descriptions.contains(QStringLiteral("Kyrillisch: KOI8-U")));
    QVERIFY(descriptions.contains(westernEuropean + QStringLiteral(": cp 1252")));
    // Arabic has no German text and keeps its source name, while the pattern around it is still
    // the translated one.
    QVERIFY(descriptions.contains(QStringLiteral("Arabic: cp 1256")));
    // Substituted texts are not scanned again for placeholders.
    QVERIFY(descriptions.contains(QStringLiteral("Griechisch %2: cp 1253")));
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("cp 1253")), QStringLiteral("cp 1253 [Griechisch %2]"));

    // Grouping was translated on the first call and stays so for this object;
    // a new object groups under the translated names.
    QCOMPARE(charsets.encodingsByScript(), untranslated);
    VelCharsets fresh;
    const QList<QStringList> translated = fresh.encodingsByScript();
    QCOMPARE(translated.size(), untranslated.size());
    for (int i = 0; i < translated.size(); ++i) {
        const QString script = untranslated.at(i).first();
        // Inside the loop this string hides the translator of the same name, which is why a
        // temporary catalogue is asked. Its null answer for an unknown script selects the English
        // name in the next statement.
        const QString german =
            GermanCatalogue().translate("VelCharsets", script.toUtf8().constData(), "@item Text character set", -1);
        const QString expected = german.isEmpty() ? script : german;
        QCOMPARE(translated.at(i).first(), expected);
        // mid(1) drops the script name, so this checks that translation changes neither the
        // encodings nor their order within the group.
        QCOMPARE(translated.at(i).mid(1), untranslated.at(i).mid(1));
    }

    QCoreApplication::removeTranslator(&german);
    // The grouping keeps the language of its first call even after the translator is gone, whereas
    // descriptions are translated anew on each call, as the next line shows.
    QCOMPARE(fresh.encodingsByScript(), translated);
    QCOMPARE(charsets.descriptionForEncoding(QStringLiteral("KOI8-R")), QStringLiteral("Cyrillic ( KOI8-R )"));
}

// The macro creates a QCoreApplication without a GUI, which is enough for installTranslator(). The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CharsetCatalogueTest)

#include "charsetcataloguetest.moc"
