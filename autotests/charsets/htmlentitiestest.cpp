// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"

#include <QFile>
#include <QTest>

// Checks the static entity functions of VelCharsets against a data file and hand-written tables.
// Slots ending in _data fill the table that Qt Test feeds, row by row, to the slot of the same
// name without the suffix. fromEntity() is tested in two forms: one must match the whole string,
// the other takes the longest matching prefix and reports its length. resolveEntities() is then
// run on whole texts, and toEntity() is checked both by itself and by resolving its output again.
// A result of U+0000 stands for "no entity" throughout, so the tests treat code 0 as failure.
class HtmlEntitiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyName();
    void nonNames_data();
    void nonNames();
    void numericReferences_data();
    void numericReferences();
    void longestPrefix_data();
    void longestPrefix();
    void resolveEntities_data();
    void resolveEntities();
    void toEntity_data();
    void toEntity();
    void toEntityRoundTripsEveryBmpCharacter();
    void ampersandsAndSemicolonsOnly();
};

void HtmlEntitiesTest::everyName()
{
    QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/entities.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int count = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        QCOMPARE(fields.size(), 2);
        const QString name = QString::fromLatin1(fields.at(0));
        bool ok = false;
        // Base 0 lets the prefix choose the number base, so the code may be written as 0x41 or as
        // 65. A value above 0xffff clears ok instead of being cut down.
        const ushort code = fields.at(1).toUShort(&ok, 0);
        QVERIFY(ok);
        ++count;

        QCOMPARE(VelCharsets::fromEntity(name).unicode(), code);
        QCOMPARE(VelCharsets::resolveEntities(QLatin1Char('&') + name + QLatin1Char(';')), QString(QChar(code)));
        int len = -1;
        // The exact form would refuse this string because of the tail. The prefix form has to stop
        // at the semicolon and report the length of the name alone.
        QCOMPARE(VelCharsets::fromEntity(name + QStringLiteral(";tail"), len).unicode(), code);
        QCOMPARE(len, name.size());
    }
    // Without the fixed total, a truncated or empty data file would pass, since the loop would
    // have nothing to compare. Adding a name to the file means changing this number too.
    QCOMPARE(count, 281);
}

void HtmlEntitiesTest::nonNames_data()
{
    QTest::addColumn<QString>("str");

    // Near misses: wrong case, one letter too few or too many, stray blanks, and bytes outside the
    // letters. "&amp" belongs here because the ampersand is accepted before a number but not
    // before a name.
    for (const char *name : {"Amp",  "aMP",    "amp;",  "&amp",  "am",    "ampx",     "ap",        "a",
                             "",     "EURO",   "Euro",  "nbsp ", " nbsp", "thetasy",  "thetasymx", "alefsymm",
                             "sup4", "frac13", "Scaro", "zz",    "{{",    "\x7f\x7f", "ouml\xff",  "lt\n"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
    QTest::newRow("null") << QString();
    // Truncating these characters to their low byte would spell "amp".
    QTest::newRow("U+0170 as last letter") << QStringLiteral(u"am\u0170");
    // 0x0161 cut to eight bits is 0x61, the letter "a", just as 0x0170 in the row before is cut to
    // 0x70, the letter "p".
    QTest::newRow("U+0161 as first letter") << QStringLiteral(u"\u0161mp");
    QTest::newRow("Latin-1 letter") << QStringLiteral(u"\u00e4uml");
    QTest::newRow("nine letters") << QStringLiteral("thetasymm");
    QTest::newRow("long") << QString(1000, QLatin1Char('a'));
}

void HtmlEntitiesTest::nonNames()
{
    QFETCH(QString, str);

    QCOMPARE(VelCharsets::fromEntity(str), QChar(0));
    // Strings with their own delimiters are left out because wrapping them can create a valid
    // reference: "amp;" would become "&amp;;", which does resolve in part.
    if (!str.contains(QLatin1Char('&')) && !str.contains(QLatin1Char(';'))) {
        const QString reference = QLatin1Char('&') + str + QLatin1Char(';');
        QCOMPARE(VelCharsets::resolveEntities(reference), reference);
    }
}

void HtmlEntitiesTest::numericReferences_data()
{
    QTest::addColumn<QString>("str");
    QTest::addColumn<int>("code");

    QTest::newRow("decimal") << QStringLiteral("#65") << 0x41;
    QTest::newRow("decimal with ampersand") << QStringLiteral("&#65") << 0x41;
    QTest::newRow("hex") << QStringLiteral("#x41") << 0x41;
    QTest::newRow("upper-case hex marker") << QStringLiteral("#X41") << 0x41;
    QTest::newRow("hex with ampersand") << QStringLiteral("&#x41") << 0x41;
    QTest::newRow("hex digits either case") << QStringLiteral("#x20aC") << 0x20ac;
    QTest::newRow("leading zeros") << QStringLiteral("#x00000041") << 0x41;
    QTest::newRow("largest") << QStringLiteral("#65535") << 0xffff;
    // A lone surrogate is accepted: the result is a single UTF-16 unit, and no check is made that
    // it forms a character.
    QTest::newRow("surrogate") << QStringLiteral("#xD800") << 0xd800;
    // Indistinguishable from a failed lookup, because 0 is also the failure value.
    QTest::newRow("zero") << QStringLiteral("#0") << 0;
    QTest::newRow("hash alone") << QStringLiteral("#") << 0;
    QTest::newRow("marker alone") << QStringLiteral("#x") << 0;
    QTest::newRow("ampersand and hash") << QStringLiteral("&#") << 0;
    // The exact form rejects the semicolon. The same string in longestPrefix_data() gives 0x41
    // with length 3.
    QTest::newRow("semicolon") << QStringLiteral("#65;") << 0;
    QTest::newRow("letters") << QStringLiteral("#abc") << 0;
    QTest::newRow("hex digits without marker") << QStringLiteral("#41x") << 0;
    QTest::newRow("old toEntity form") << QStringLiteral("#0xe9") << 0;
    // A QChar cannot hold these; they stay unresolved instead of wrapping.
    QTest::newRow("above BMP") << QStringLiteral("#65601") << 0;
    // Cut to 16 bits this would be U+F600, and 65601 in the row before would be 65, the letter
    // "A".
    QTest::newRow("above BMP hex") << QStringLiteral("#x1F600") << 0;
    QTest::newRow("negative") << QStringLiteral("#-65") << 0;
    QTest::newRow("overflow") << QStringLiteral("#99999999999999999999") << 0;
}

void HtmlEntitiesTest::numericReferences()
{
    QFETCH(QString, str);
    QFETCH(int, code);

    QCOMPARE(VelCharsets::fromEntity(str).unicode(), ushort(code));
}

void HtmlEntitiesTest::longestPrefix_data()
{
    QTest::addColumn<QString>("str");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("length");

    // "not" is a name as well, so a search that stopped at the first match would return U+00AC
    // with length 3.
    QTest::newRow("name then text") << QStringLiteral("notin;abc") << 0x2209 << 5;
    QTest::newRow("shorter name") << QStringLiteral("nota") << 0xac << 3;
    QTest::newRow("nothing") << QStringLiteral("xyz") << 0 << 0;
    QTest::newRow("empty") << QString() << 0 << 0;
    // The length never runs past the end of a short string.
    QTest::newRow("whole short name") << QStringLiteral("lt") << 0x3c << 2;
    // The leading ampersand counts towards the length: one for it, one for the hash and two
    // digits.
    QTest::newRow("whole short number") << QStringLiteral("&#65") << 0x41 << 4;
    QTest::newRow("eight letters") << QStringLiteral("thetasym and more") << 0x3d1 << 8;
    QTest::newRow("number") << QStringLiteral("#65;") << 0x41 << 3;
    // A prefix has at most eight characters. Here that is "#x000000", whose value is 0, so nothing
    // is found although the exact form reads the same string as 0x41.
    QTest::newRow("number longer than eight") << QStringLiteral("#x00000041") << 0 << 0;
    // The eight-character prefix "#1234567" and the next shorter "#123456" are both above 65535.
    // "#12345" fits and is 0x3039, so six characters are used.
    QTest::newRow("number cut to fit") << QStringLiteral("#1234567890") << 0x3039 << 6;
}

void HtmlEntitiesTest::longestPrefix()
{
    QFETCH(QString, str);
    QFETCH(int, code);
    QFETCH(int, length);

    // Starting from -1 shows that the function writes the length even when it finds nothing, where
    // 0 is expected.
    int len = -1;
    QCOMPARE(VelCharsets::fromEntity(str, len).unicode(), ushort(code));
    QCOMPARE(len, length);
}

void HtmlEntitiesTest::resolveEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("mixed") << QStringLiteral("x &lt; y &amp;&amp; z &nope; w") << QStringLiteral("x < y && z &nope; w");
    QTest::newRow("later ampersand wins") << QStringLiteral("&&amp;") << QStringLiteral("&&");
    QTest::newRow("empty entity") << QStringLiteral("&;") << QStringLiteral("&;");
    QTest::newRow("hex euro") << QStringLiteral("&#x20AC;") << QStringLiteral(u"\u20ac");
    // Resolved text is not scanned again, otherwise the new "&" would join with "lt;" and turn
    // into "<".
    QTest::newRow("not resolved twice") << QStringLiteral("&amp;lt;") << QStringLiteral("&lt;");
    QTest::newRow("no semicolon") << QStringLiteral("AT&T &amp") << QStringLiteral("AT&T &amp");
    QTest::newRow("semicolon without ampersand") << QStringLiteral("a; b;") << QStringLiteral("a; b;");
    QTest::newRow("adjacent") << QStringLiteral("&lt;&gt;&quot;") << QStringLiteral("<>\"");
    QTest::newRow("unresolved then resolved") << QStringLiteral("&x;&y;&eacute;") << QStringLiteral(u"&x;&y;\u00e9");
    // Code 0 means "not found", so the reference is left in the text as written.
    QTest::newRow("zero stays") << QStringLiteral("&#0;") << QStringLiteral("&#0;");
    QTest::newRow("above BMP stays") << QStringLiteral("&#128512;") << QStringLiteral("&#128512;");
    QTest::newRow("space inside") << QStringLiteral("& amp;") << QStringLiteral("& amp;");
    QTest::newRow("non-ASCII around") << QStringLiteral(u"\u00fcber &mdash; \u4e2d")
                                      << QStringLiteral(u"\u00fcber \u2014 \u4e2d");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no ampersand") << QStringLiteral("plain; text") << QStringLiteral("plain; text");
}

void HtmlEntitiesTest::resolveEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, resolved);

    QCOMPARE(VelCharsets::resolveEntities(text), resolved);
}

void HtmlEntitiesTest::toEntity_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("entity");

    QTest::newRow("e acute") << 0xe9 << QStringLiteral("&#xe9;");
    QTest::newRow("A") << 0x41 << QStringLiteral("&#x41;");
    // Written out like the other codes, although resolveEntities() does not turn a zero reference
    // back into a character.
    QTest::newRow("NUL") << 0 << QStringLiteral("&#x0;");
    QTest::newRow("euro") << 0x20ac << QStringLiteral("&#x20ac;");
    QTest::newRow("last") << 0xffff << QStringLiteral("&#xffff;");
}

void HtmlEntitiesTest::toEntity()
{
    QFETCH(int, code);
    QFETCH(QString, entity);

    QCOMPARE(VelCharsets::toEntity(QChar(ushort(code))), entity);
}

void HtmlEntitiesTest::toEntityRoundTripsEveryBmpCharacter()
{
    // Starts at 1 because a reference to U+0000 stays unresolved. The counter is wider than 16
    // bits; a ushort would wrap from 0xffff to 0 and the loop would not end.
    for (uint code = 1; code <= 0xffff; ++code) {
        const QChar ch {ushort(code)};
        const QString resolved = VelCharsets::resolveEntities(VelCharsets::toEntity(ch));
        // The size is tested first, so at(0) is not reached for an empty result.
        if (resolved.size() != 1 || resolved.at(0) != ch) {
            QFAIL(qPrintable(QStringLiteral("U+%1 does not round-trip").arg(code, 4, 16, QLatin1Char('0'))));
        }
    }
}

// Every string of up to ten "&" and ";" characters stays as it is.
void HtmlEntitiesTest::ampersandsAndSemicolonsOnly()
{
    for (int length = 0; length <= 10; ++length) {
        // Each bit of the counter picks one character, 1 for "&" and 0 for ";". With length 2,
        // bits 1 gives "&;" and bits 2 gives ";&". Lengths 0 to 10 make 2047 strings together.
        for (int bits = 0; bits < (1 << length); ++bits) {
            QString text;
            for (int i = 0; i < length; ++i) {
                text += (bits >> i) & 1 ? QLatin1Char('&') : QLatin1Char(';');
            }
            QCOMPARE(VelCharsets::resolveEntities(text), text);
            int len = -1;
            QCOMPARE(VelCharsets::fromEntity(text, len), QChar(0));
            QCOMPARE(len, 0);
        }
    }
}

QTEST_GUILESS_MAIN(HtmlEntitiesTest)

#include "htmlentitiestest.moc"
