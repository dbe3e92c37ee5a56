// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"
#include "velcharsets_p.h"
#include "velusasciitextcodec.h"

#include <QTest>
#include <QTextCodec>

#include <utility>

// Checks which codec a charset name leads to, both through the public VelCharsets and through
// VelCharsetsPrivate, whose caches the tests read and sometimes fill by hand. The rules under test
// build on each other: a name is reduced to a normalised key, a successful lookup is stored under
// that key, and some names are deliberately kept out of the cache. Tests that inspect a cache
// create their own object, so that an earlier lookup cannot answer for a later one. The locale
// codec and Qt's list of codecs belong to the whole process, so a test that changes the locale
// codec has to reset it.
class CharsetLookupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolvesName_data();
    void resolvesName();
    void unknownNameFallsBack_data();
    void unknownNameFallsBack();
    void emptyNameGivesLocaleCodec();
    void gbNamesGiveGb18030WithoutCaching();
    void usAsciiRequestsGiveOwnCodec_data();
    void usAsciiRequestsGiveOwnCodec();
    void cacheIsKeyedByNormalisedName();
    void normalisedName_data();
    void normalisedName();
    void respelledNamesResolveAlike_data();
    void respelledNamesResolveAlike();
    void exactQtSpellingsAreNotShared_data();
    void exactQtSpellingsAreNotShared();
    void inventedSpellingsLeaveCacheBounded();
    void cachedEntryAnswersLookup_data();
    void cachedEntryAnswersLookup();
    void orNullSkipsGbCaseAndFallback();
    void everyTableNameIgnoresCase();
    void sharedInstance();
    void instancesAreIndependent();
    void objectsDoNotRegisterCodecs();
};

// Codec names as Debian's Qt 5.15 (ICU backend) reports them.
void CharsetLookupTest::resolvesName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("codec");

    // The name doubles as the row's tag, so a failure shows the spelling that was looked up. The
    // second argument is what QTextCodec::name() reports, which often differs from the requested
    // name.
    const auto row = [](const char *name, const char *codec) {
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray(codec);
    };

    // Every searched name of the alias table, and respellings that an
    // exact comparison of the names would need rows of their own for.
    row("iso-ir-111", "KOI8-R");
    row("koi unified", "KOI8-R");
    row("us-ascii", "US-ASCII");
    row("usascii", "US-ASCII"); // Qt knows it, so the table's ISO 8859-1 target is never asked
    row("ascii", "US-ASCII");
    row("unicode-1-1-utf-7", "UTF-7");
    row("ucs2", "UTF-16");
    row("iso10646-1", "UTF-16");
    row("gb18030.2000-1", "GB18030");
    row("gb18030.2000-0", "GB18030");
    row("gbk-0", "GBK");
    // The bare name is promoted to GB18030, while the longer "gb2312.1980-0" below and "gbk-0"
    // above still give GBK.
    row("gb2312", "GB18030");
    row("gb2312.1980-0", "GBK");
    row("big5-0", "Big5");
    row("euc-kr", "windows-949");
    row("cp 949", "windows-949");
    row("euc-jp", "EUC-JP");
    row("jisx0201.1976-0", "EUC-JP");
    row("jisx0208.1983-0", "EUC-JP");
    row("jisx0208.1990-0", "EUC-JP");
    row("jisx0208.1997-0", "EUC-JP");
    row("jisx0212.1990-0", "EUC-JP");
    row("jisx0213.2000-1", "EUC-JP");
    row("jisx0213.2000-2", "EUC-JP");
    row("shift_jis", "Shift_JIS");
    row("shift-jis", "Shift_JIS");
    row("sjis", "Shift_JIS");
    // The table's "jis7" target is missing from this Qt; Qt resolves the name itself.
    row("iso-2022-jp", "ISO-2022-JP");
    row("windows850", "IBM850");
    row("windows866", "IBM866");
    row("windows-850", "IBM850");
    row("windows-866", "IBM866");
    row("cp-10000", "macintosh");
    row("thai-tis620", "TIS-620");
    row("windows-874", "TIS-620");
    row("windows874", "TIS-620");
    row("cp-874", "TIS-620");
    row("ksc5601.1987-0", "windows-949");
    row("ks_c_5601-1987", "windows-949");
    row("mac-roman", "macintosh");
    row("macintosh", "macintosh");
    row("mac", "macintosh");
    row("csiso2022jp", "ISO-2022-JP");
    row("apple roman", "macintosh");
    row("iso-8859-11", "TIS-620");
    row("cp949", "windows-949");
    row("tscii", "TSCII");

    // Every searched name of the conversion hints. Qt knows the first three
    // itself, so their substitutes are not needed here.
    row("cp1250", "windows-1250");
    row("koi8-r", "KOI8-R");
    row("koi8-u", "KOI8-U");
    row("pt 154", "windows-1251");
    row("paratype-154", "windows-1251");
    row("pt-154", "windows-1251");

    // Every catalogue name.
    row("ISO 8859-1", "ISO-8859-1");
    row("ISO 8859-15", "ISO-8859-15");
    row("ISO 8859-14", "ISO-8859-14");
    row("cp 1252", "windows-1252");
    row("IBM850", "IBM850");
    row("ISO 8859-2", "ISO-8859-2");
    row("ISO 8859-3", "ISO-8859-3");
    row("ISO 8859-4", "ISO-8859-4");
    row("ISO 8859-13", "ISO-8859-13");
    row("ISO 8859-16", "ISO-8859-16");
    row("cp 1250", "windows-1250");
    row("cp 1254", "windows-1254");
    row("cp 1257", "windows-1257");
    row("KOI8-R", "KOI8-R");
    row("ISO 8859-5", "ISO-8859-5");
    row("cp 1251", "windows-1251");
    row("KOI8-U", "KOI8-U");
    row("IBM866", "IBM866");
    row("Big5", "Big5");
    row("Big5-HKSCS", "Big5-HKSCS");
    row("GB18030", "GB18030");
    row("GBK", "GB18030"); // in any case
    row("GB2312", "GB18030");
    row("EUC-KR", "windows-949");
    row("windows-949", "windows-949");
    row("ISO-2022-JP", "ISO-2022-JP");
    row("EUC-JP", "EUC-JP");
    row("ISO 8859-7", "ISO-8859-7");
    row("cp 1253", "windows-1253");
    row("ISO 8859-6", "ISO-8859-6");
    row("cp 1256", "windows-1256");
    row("ISO 8859-8", "ISO-8859-8");
    // The suffix does not lead to a codec of its own: the expected name is the same as for plain
    // ISO 8859-8.
    row("ISO 8859-8-I", "ISO-8859-8");
    row("cp 1255", "windows-1255");
    row("ISO 8859-9", "ISO-8859-9");
    row("TIS620", "TIS-620");
    row("ISO 8859-11", "TIS-620");
    row("UTF-8", "UTF-8");
    row("UTF-16", "UTF-16");
    row("utf7", "UTF-7");
    row("ISO 10646-UCS-2", "UTF-16");
    row("windows-1258", "windows-1258");
    row("IBM874", "TIS-620");
    row("TSCII", "TSCII");

    // Spellings seen in real mail.
    row("UTF8", "UTF-8");
    row("utf-8", "UTF-8");
    row("Windows-1252", "windows-1252");
    row("x-mac-roman", "macintosh");
    row("ISO_8859-1", "ISO-8859-1");
    row("cp1252", "windows-1252");
    // The "X-" prefix and the "_charset" suffix are ignored and case does not matter, which leaves
    // "koi unified" from the first block.
    row("X-KOI Unified_charset", "KOI8-R");
    row("x-euc-jp", "EUC-JP");
    row("X-SJIS", "Shift_JIS");
    row("utf-8_charset", "UTF-8");
    // The promotion to GB18030 also applies once the prefix is removed, so this gives the same
    // codec as plain "gbk".
    row("X-GBK", "GB18030");
    row("Gb2312", "GB18030");
    row("x-cp-874", "TIS-620");
}

void CharsetLookupTest::resolvesName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, codec);

    // A new object for each row makes the first lookup go through the full search instead of
    // finding an entry left by an earlier row.
    VelCharsets charsets;
    bool ok = false;
    QTextCodec *found = charsets.codecForName(name, ok);
    QVERIFY(ok);
    QVERIFY(found);
    QCOMPARE(found->name(), codec);
    // Answered from the cache the second time, with the same result.
    QCOMPARE(charsets.codecForName(name, ok), found);
    QVERIFY(ok);
    // The overload without the flag has to agree with the one that reports success.
    QCOMPARE(charsets.codecForName(name), found);
}

void CharsetLookupTest::unknownNameFallsBack_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("unknown") << QStringLiteral("X-UNKNOWN");
    QTest::newRow("unknown-8bit") << QStringLiteral("unknown-8bit");
    // Removing the prefix leaves nothing, yet this must not be mistaken for the empty name, which
    // succeeds with the locale codec. The next two rows check the same for the suffix and for both
    // together.
    QTest::newRow("bare prefix") << QStringLiteral("x-");
    QTest::newRow("bare suffix") << QStringLiteral("_charset");
    QTest::newRow("prefix and suffix") << QStringLiteral("X-_CHARSET");
    QTest::newRow("non-Latin-1") << QStringLiteral(u"utf-\u20ac");
    QTest::newRow("only non-Latin-1") << QStringLiteral(u"\u4e2d\u6587");
    // The length is given explicitly because the text starts with a NUL, at which fromLatin1()
    // would otherwise stop and return an empty string.
    QTest::newRow("embedded NUL") << QString::fromLatin1("\0x", 2);
    QTest::newRow("long") << QString(300, QLatin1Char('q'));
    QTest::newRow("control bytes") << QStringLiteral("\x01\x7f");
}

void CharsetLookupTest::unknownNameFallsBack()
{
    QFETCH(QString, name);

    VelCharsetsPrivate d;
    // The flag starts as true so that the check below proves that the lookup cleared it.
    bool ok = true;
    QTextCodec *codec = d.codecForName(name, ok);
    QVERIFY(!ok);
    QCOMPARE(codec, QTextCodec::codecForName("ISO-8859-1"));
    QCOMPARE(d.codecForName(name), codec);
    // Callers that need to tell an unknown charset from real ISO 8859-1 get null here instead of
    // the fallback.
    QVERIFY(!d.codecForNameOrNull(name.toLatin1()));
    // Failures are not remembered.
    QVERIFY(d.codecCache.isEmpty());
}

void CharsetLookupTest::emptyNameGivesLocaleCodec()
{
    VelCharsetsPrivate d;
    QTextCodec *const locale = QTextCodec::codecForLocale();
    bool ok = false;
    QCOMPARE(d.codecForName(QString(), ok), locale);
    QVERIFY(ok);
    // The empty name is stored under a key of its own, and that is the single entry after the
    // first lookup.
    QCOMPARE(d.codecCache.keys(), QList<QByteArray> {VelCharsetsPrivate::localeKey()});

    // The first lookup fixes the locale codec for the object.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-2"));
    // This string is empty but not null, unlike the QString() above. Both have to count as the
    // empty name.
    QCOMPARE(d.codecForName(QLatin1String(""), ok), locale);
    QCOMPARE(d.codecForNameOrNull(QByteArray()), locale);
    // Passing null makes Qt determine the codec from the system locale again. The setting is
    // global, and orNullSkipsGbCaseAndFallback() compares with the locale codec later in the same
    // process.
    QTextCodec::setCodecForLocale(nullptr);
    QCOMPARE(d.codecCache.size(), 1);
}

void CharsetLookupTest::gbNamesGiveGb18030WithoutCaching()
{
    VelCharsetsPrivate d;
    QTextCodec *const gb18030 = QTextCodec::codecForName("gb18030");
    QVERIFY(gb18030);
    bool ok = false;
    QCOMPARE(d.codecForName(QStringLiteral("gbk"), ok), gb18030);
    QVERIFY(ok);
    QCOMPARE(d.codecForName(QStringLiteral("gb2312"), ok), gb18030);
    QVERIFY(ok);
    QVERIFY(d.codecCache.isEmpty());

    // A cached entry for the same spelling does not override the GB case.
    d.codecCache.insert("gbk", QTextCodec::codecForName("UTF-8"));
    // The entry planted under "gbk" is wrong on purpose. Getting GB18030 shows that the GB names
    // are handled before the cache is consulted.
    QCOMPARE(d.codecForName(QStringLiteral("gbk")), gb18030);
}

void CharsetLookupTest::usAsciiRequestsGiveOwnCodec_data()
{
    QTest::addColumn<QString>("name");

    for (const char *name : {"us-ascii", "US-ASCII", "ascii", "csASCII", "CSASCII", "windows-20127", "ansi_x3.4-1968",
                             "iso646-us", "646", "ascii7", "us"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void CharsetLookupTest::usAsciiRequestsGiveOwnCodec()
{
    QFETCH(QString, name);

    VelCharsetsPrivate d;
    bool ok = false;
    // The pointers are compared because a codec's name alone would not show that it was the
    // object's own codec that answered.
    QCOMPARE(d.codecForName(name, ok), d.usAsciiCodec);
    QVERIFY(ok);
    // The entry is stored under the normalised request, not under the codec's name:
    // "ansi_x3.4-1968" is found at "ansix341968".
    QCOMPARE(d.codecCache.value(VelCharsetsPrivate::normalisedName(name.toLatin1())), d.usAsciiCodec);
}

void CharsetLookupTest::cacheIsKeyedByNormalisedName()
{
    VelCharsetsPrivate d;
    QTextCodec *const utf8 = d.codecForName(QStringLiteral("UTF-8"));
    QCOMPARE(d.codecForName(QStringLiteral("utf-8")), utf8);
    // Dropping the punctuation turns "u-t_f.8" into "utf8", the key that the first lookup stored,
    // so the cache still holds one entry.
    QCOMPARE(d.codecForName(QStringLiteral("u-t_f.8")), utf8);
    QCOMPARE(d.codecCache.keys(), QList<QByteArray> {"utf8"});

    QTextCodec *const koi8r = d.codecForName(QStringLiteral("X-KOI Unified_charset"));
    QCOMPARE(koi8r->name(), QByteArray("KOI8-R"));
    // The key is built from the full name as requested. Prefix and suffix lose their punctuation
    // but stay in the key, although the search for the codec ignores them.
    QCOMPARE(d.codecCache.value("xkoiunifiedcharset"), koi8r);
    QCOMPARE(d.cacheSize(), 2);
}

void CharsetLookupTest::normalisedName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("case and punctuation") << QByteArray("ISO_8859-15") << QByteArray("iso885915");
    QTest::newRow("blanks and controls") << QByteArray(" utf\r\n-8\t") << QByteArray("utf8");
    // Zeros that open a number are dropped, so "0008" becomes "8".
    QTest::newRow("leading zeros") << QByteArray("utf-0008") << QByteArray("utf8");
    QTest::newRow("zeros inside a number") << QByteArray("cp-10000") << QByteArray("cp10000");
    // The punctuation is gone before the zero is judged, so this zero follows the 9 of "8859" and
    // counts as part of that number.
    QTest::newRow("zero across punctuation") << QByteArray("iso-8859-01") << QByteArray("iso885901");
    // No digit follows this zero, so it is the number itself and stays.
    QTest::newRow("lone zero") << QByteArray("x-0") << QByteArray("x0");
    QTest::newRow("8-bit bytes") << QByteArray("utf\xe9-8") << QByteArray("utf8");
    // A name made of punctuation alone has an empty key.
    QTest::newRow("nothing left") << QByteArray("-._") << QByteArray();
}

void CharsetLookupTest::normalisedName()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, key);
    QCOMPARE(VelCharsetsPrivate::normalisedName(name), key);
}

// Qt ignores punctuation and case, so senders can respell any name; each
// respelling finds the codec of the plain name, whichever came first.
void CharsetLookupTest::respelledNamesResolveAlike_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("respelled");

    QTest::newRow("utf-8") << QStringLiteral("utf-8") << QStringLiteral("U.T_F--8");
    QTest::newRow("leading zeros") << QStringLiteral("utf-8") << QStringLiteral("utf-008");
    QTest::newRow("us-ascii") << QStringLiteral("us-ascii") << QStringLiteral("U-S_A.S.C.I.I");
    QTest::newRow("table name") << QStringLiteral("koi unified") << QStringLiteral("KOI-UNIFIED");
    // The prefix is recognised although a dot stands in place of the hyphen: both spellings reduce
    // to "xsjis".
    QTest::newRow("prefix and suffix") << QStringLiteral("x-sjis") << QStringLiteral("X.S-J_I_S");
    QTest::newRow("ks_c_5601-1987") << QStringLiteral("ks_c_5601-1987") << QStringLiteral("KS-C-5601.1987");
}

void CharsetLookupTest::respelledNamesResolveAlike()
{
    QFETCH(QString, plain);
    QFETCH(QString, respelled);

    // The reference comes from an object of its own, so the objects in the loop below start with
    // empty caches. Comparing pointers between objects also works for US-ASCII, because the
    // objects share that codec, as instancesAreIndependent() checks.
    QTextCodec *expected = nullptr;
    {
        VelCharsetsPrivate d;
        bool ok = false;
        expected = d.codecForName(plain, ok);
        QVERIFY(ok);
    }
    for (const bool plainFirst : {true, false}) {
        VelCharsetsPrivate d;
        bool ok = false;
        d.codecForName(plainFirst ? plain : respelled);
        QCOMPARE(d.codecForName(respelled, ok), expected);
        QVERIFY(ok);
        QCOMPARE(d.codecForName(plain, ok), expected);
        // One entry after lookups of both spellings shows that they share a key instead of filling
        // the cache separately.
        QCOMPARE(d.cacheSize(), 1);
    }
}

// Qt gives these exact spellings other codecs than their letters and
// digits would; neither may answer for the other from the cache.
void CharsetLookupTest::exactQtSpellingsAreNotShared_data()
{
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("other");

    QTest::newRow("ISO 8859-11") << QStringLiteral("ISO 8859-11") << QStringLiteral("iso-8859-11");
    QTest::newRow("windows-874") << QStringLiteral("windows-874") << QStringLiteral("WINDOWS-874");
    // Both spellings reduce to "cp949", so a shared cache entry would give one of them the codec
    // of the other.
    QTest::newRow("CP949") << QStringLiteral("CP949") << QStringLiteral("cp949");
}

void CharsetLookupTest::exactQtSpellingsAreNotShared()
{
    QFETCH(QString, exact);
    QFETCH(QString, other);

    QTextCodec *exactCodec = nullptr;
    QTextCodec *otherCodec = nullptr;
    {
        VelCharsetsPrivate d;
        exactCodec = d.codecForName(exact);
        otherCodec = d.codecForName(other);
    }
    VelCharsetsPrivate d;
    // The order is the reverse of the one used for the reference values, so an answer left behind
    // by either spelling would show up in one of the two runs.
    QCOMPARE(d.codecForName(other), otherCodec);
    QCOMPARE(d.codecForName(exact), exactCodec);
    // Neither spelling is stored, which is how the two are kept apart.
    QCOMPARE(d.cacheSize(), 0);
}

void CharsetLookupTest::inventedSpellingsLeaveCacheBounded()
{
    static const char punctuation[] = "-_+!#$%&'^`{|}~";
    VelCharsetsPrivate d;
    QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec *const latin2 = QTextCodec::codecForName("ISO-8859-2");
    // The loop writes i in base 15 with the punctuation characters as digits, lowest digit first,
    // so no spelling repeats. For 17 the digits are 2 and 1, which gives "+_" and the name
    // "UtF+_8"; for 0 nothing is inserted.
    for (int i = 0; i < 100000; ++i) {
        QByteArray spelled;
        for (int n = i; n; n /= 15) {
            spelled.append(punctuation[n % 15]);
        }
        bool ok = false;
        if (d.codecForName(QString::fromLatin1("UtF" + spelled + "8"), ok) != utf8 || !ok) {
            QFAIL(spelled.constData());
        }
        // The QByteArray overload gets the same treatment with another charset, because the object
        // keeps a separate spelling cache for Latin-1 names.
        if (d.codecForNameOrNull("latin" + spelled + "2") != latin2) {
            QFAIL(spelled.constData());
        }
    }
    // The 200000 lookups reduce to the two keys "utf8" and "latin2". The spelling caches do see
    // the individual spellings, so they must have filled up to their limit and gone no further.
    QCOMPARE(d.cacheSize(), 2);
    QCOMPARE(d.spellingCache.size(), VelCharsetsPrivate::maxSpellings);
    QCOMPARE(d.latin1SpellingCache.size(), VelCharsetsPrivate::maxSpellings);
}

// A planted entry shows that the cached path is taken, and that it uses
// the same Latin-1 key as the full lookup for every kind of name.
void CharsetLookupTest::cachedEntryAnswersLookup_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QStringLiteral("utf-8");
    QTest::newRow("non-Latin-1") << QStringLiteral(u"utf-\u20ac");
    QTest::newRow("Latin-1") << QStringLiteral(u"caf\u00e9");
    QTest::newRow("64 characters") << QString(64, QLatin1Char('a'));
    QTest::newRow("65 characters") << QString(65, QLatin1Char('a'));
}

void CharsetLookupTest::cachedEntryAnswersLookup()
{
    QFETCH(QString, name);

    VelCharsetsPrivate d;
    // The names in the rows do not lead to this codec by themselves, so getting it back proves
    // that the planted entry answered.
    QTextCodec *const planted = QTextCodec::codecForName("ISO-8859-7");
    d.codecCache.insert(VelCharsetsPrivate::normalisedName(name.toLatin1()), planted);
    bool ok = false;
    QCOMPARE(d.codecForName(name, ok), planted);
    QVERIFY(ok);
    QCOMPARE(d.codecForNameOrNull(name.toLatin1()), planted);
}

void CharsetLookupTest::orNullSkipsGbCaseAndFallback()
{
    VelCharsets charsets;
    // codecForName() would give GB18030 for this name; this function leaves the choice of a wider
    // charset to the caller.
    QCOMPARE(charsets.codecForNameOrNull("gbk")->name(), QByteArray("GBK"));
    QVERIFY(!charsets.codecForNameOrNull("X-UNKNOWN"));
    QVERIFY(!charsets.codecForNameOrNull("x-"));
    QCOMPARE(charsets.codecForNameOrNull(QByteArray()), QTextCodec::codecForLocale());
}

// One rule for every name: no table row repeats another's normalised form,
// and each spelling of the tables and the catalogue gives the same codec in
// lower, upper and mixed case, from a fresh object so that no cache answers
// for another case.
void CharsetLookupTest::everyTableNameIgnoresCase()
{
    // Characters at even positions become upper case and those at odd positions lower case, so
    // "koi8-r" turns into "KoI8-r". The parameter is a copy, which leaves the caller's name
    // unchanged.
    const auto mixedCase = [](QByteArray name) {
        for (int i = 0; i < name.size(); i += 2) {
            // The cast to uchar keeps a byte above 0x7f from being sign-extended into a huge code
            // point where char is signed.
            name[i] = char(QChar::toUpper(uint(uchar(name.at(i)))));
        }
        for (int i = 1; i < name.size(); i += 2) {
            name[i] = char(QChar::toLower(uint(uchar(name.at(i)))));
        }
        return name;
    };
    // The placeholder lets a missing codec take part in the comparisons and messages below without
    // dereferencing null.
    const auto codecName = [](QTextCodec *codec) { return codec ? codec->name() : QByteArray("(none)"); };

    QList<QByteArray> names = VelCharsetsPrivate::tableNames();
    // No row only respells another: the lookup compares normalised names.
    // (The US-ASCII codec's aliases are Qt's list, not rows.)
    const VelCharsetsPrivate d;
    const QList<QByteArray> usAscii = QList<QByteArray> {d.usAsciiCodec->name()} + d.usAsciiCodec->aliases();
    QHash<QByteArray, QByteArray> spellingOf;
    for (const QByteArray &name : std::as_const(names)) {
        if (usAscii.contains(name)) {
            continue;
        }
        // Two rows with the same key would compete for the same lookup, so the map remembers which
        // spelling took a key first and the message can name both.
        const QByteArray key = VelCharsetsPrivate::normalisedName(name);
        QVERIFY2(!spellingOf.contains(key),
                 qPrintable(QStringLiteral("\"%1\" and \"%2\" are one name to the lookup")
                                .arg(QLatin1String(spellingOf.value(key)), QLatin1String(name))));
        spellingOf.insert(key, name);
    }
    const QStringList catalogue = VelCharsets().availableEncodingNames();
    // The catalogue names are added after the check for repeats because they may respell a row:
    // "KOI8-R" and "koi8-r" have the same key.
    for (const QString &name : catalogue) {
        names.append(name.toLatin1());
    }
    for (const QByteArray &name : std::as_const(names)) {
        const QByteArray spellings[] = {name, name.toLower(), name.toUpper(), mixedCase(name)};
        QByteArray first;
        QByteArray firstOrNull;
        for (const QByteArray &spelling : spellings) {
            VelCharsetsPrivate d;
            bool ok = false;
            const QByteArray found = codecName(d.codecForName(QString::fromLatin1(spelling), ok));
            // A second object is used so that the caches filled by codecForName() cannot answer
            // here.
            const QByteArray orNull = codecName(VelCharsetsPrivate().codecForNameOrNull(spelling));
            // The first spelling is the name as written in the table. It has to resolve, and its
            // two results become the reference for the other three.
            if (first.isNull()) {
                QVERIFY2(ok, name.constData());
                first = found;
                firstOrNull = orNull;
            }
            // Codec names are compared, not pointers, so two codec objects that report the same
            // name count as the same answer.
            QVERIFY2(found == first && orNull == firstOrNull,
                     qPrintable(QStringLiteral("\"%1\" gives %2 (%3 without the GB promotion), \"%4\" gives %5 (%6)")
                                    .arg(QLatin1String(spelling), QLatin1String(found), QLatin1String(orNull),
                                         QLatin1String(name), QLatin1String(first), QLatin1String(firstOrNull))));
        }
    }
}

void CharsetLookupTest::sharedInstance()
{
    VelCharsets *const shared = VelCharsets::charsets();
    QVERIFY(shared);
    // A second call has to return the same object, so callers share its caches.
    QCOMPARE(VelCharsets::charsets(), shared);
    bool ok = false;
    QCOMPARE(shared->codecForName(QStringLiteral("utf-8"), ok)->name(), QByteArray("UTF-8"));
    QVERIFY(ok);
}

void CharsetLookupTest::instancesAreIndependent()
{
    VelCharsets first;
    VelCharsets second;
    QTextCodec *const a = first.codecForName(QStringLiteral("us-ascii"));
    QTextCodec *const b = second.codecForName(QStringLiteral("us-ascii"));
    QVERIFY(dynamic_cast<VelUsAsciiTextCodec *>(a));
    // The US-ASCII codec is shared between objects even though their caches are separate.
    QCOMPARE(b, a);
    first.codecForName(QStringLiteral("utf-8"));
    // The previous lookup filled the cache of the first object alone. The second has to search for
    // itself and still arrive at the same codec.
    QCOMPARE(second.codecForNameOrNull("utf-8"), first.codecForNameOrNull("utf-8"));
}

// Every codec Qt knows slows down each lookup of an unknown name; making
// objects must not add any.
void CharsetLookupTest::objectsDoNotRegisterCodecs()
{
    // A QTextCodec registers itself with Qt when it is constructed, so one codec per object would
    // make the count at the end higher than this one.
    const int known = QTextCodec::availableCodecs().size();
    for (int i = 0; i < 100; ++i) {
        VelCharsets charsets;
        // US-ASCII is requested because that codec is the library's own and not one that Qt
        // supplies.
        QVERIFY(charsets.codecForName(QStringLiteral("us-ascii")));
    }
    QCOMPARE(QTextCodec::availableCodecs().size(), known);
}

QTEST_GUILESS_MAIN(CharsetLookupTest)

#include "charsetlookuptest.moc"
