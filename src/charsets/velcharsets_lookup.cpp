// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets_p.h"
#include "velusasciitextcodec.h"

#include <QTextCodec>
#include <QVarLengthArray>
#include <QVector>
#include <QtGlobal>

#include <cstring>

namespace
{

struct NameMapping
{
    const char *searched;
    const char *target;
};

// Spellings seen in the wild that Qt does not know by themselves, each row
// with why it is here. A row matches every spelling with the same
// normalisedName() (letters and digits, lower case, no leading zeros), so
// one row covers "shift_jis", "Shift-JIS" and "SHIFTJIS", and no two rows
// may share that form. Rows that one Qt build resolves by itself stay for
// the builds and codec backends that do not. Some targets keep their
// capitals: Qt knows "Apple Roman", "ISO 8859-11", "CP949" and "TSCII" only
// in exactly that case, so the rows for these names give every other case
// the same codec.
const NameMapping charsetAliasTable[] = {
    {"iso-ir-111", "koi8-r"}, // ECMA Cyrillic: KOI8 letter layout, no Qt codec of its own
    {"koi unified", "koi8-r"}, // "X-KOI Unified" labels KOI8 mail; read as KOI8-R
    {"unicode-1-1-utf-7", "utf-7"}, // RFC 1642's name for UTF-7
    {"ucs2", "iso-10646-ucs-2"}, // UCS-2 spelled without the hyphen
    {"iso10646-1", "iso-10646-ucs-2"}, // X11 font charset name of UCS-2
    {"gb18030.2000-1", "gb18030"}, // X11 font charset name of GB 18030 (second plane)
    {"gb18030.2000-0", "gb18030"}, // X11 font charset name of GB 18030
    {"gbk-0", "gbk"}, // X11 font charset name of GBK
    {"gb2312.1980-0", "gbk"}, // X11 font charset name of GB 2312, read as GBK
    {"big5-0", "big5"}, // X11 font charset name of Big5
    {"euc-kr", "euckr"}, // older Qt spelling of EUC-KR
    {"cp 949", "windows-949"}, // code page 949 written with a space
    {"euc-jp", "eucjp"}, // older Qt spelling of EUC-JP
    {"jisx0201.1976-0", "eucjp"}, // X11 font charset name of JIS X 0201; EUC-JP carries it
    {"jisx0208.1983-0", "eucjp"}, // X11 font charset name of JIS X 0208; EUC-JP carries it
    {"jisx0208.1990-0", "eucjp"}, // the same set, 1990 edition
    {"jisx0208.1997-0", "eucjp"}, // the same set, 1997 edition
    {"jisx0212.1990-0", "eucjp"}, // X11 font charset name of JIS X 0212; EUC-JP carries it
    {"jisx0213.2000-1", "eucjp"}, // X11 font charset name of JIS X 0213 plane 1, nearest EUC-JP
    {"jisx0213.2000-2", "eucjp"}, // X11 font charset name of JIS X 0213 plane 2, nearest EUC-JP
    {"shift_jis", "sjis"}, // for Qt codecs that know Shift_JIS only by its older name
    {"sjis", "sjis"}, // the older name itself, after "x-" or "_charset" was cut off
    {"iso-2022-jp", "jis7"}, // for Qt codecs that know ISO-2022-JP only as jis7
    {"windows-850", "ibm850"}, // DOS code page 850 mislabelled as a Windows one
    {"windows-866", "ibm866"}, // DOS code page 866 mislabelled as a Windows one
    {"cp-10000", "Apple Roman"}, // Windows code page number of Mac OS Roman
    {"thai-tis620", "ISO 8859-11"}, // TIS-620 as some Thai mailers label it
    {"windows-874", "ibm874"}, // Windows Thai, which Qt reads as IBM 874
    {"cp-874", "ibm874"}, // Windows Thai as a code page number
    {"ksc5601.1987-0", "euckr"}, // X11 font charset name of KS C 5601, read as EUC-KR
    {"ks_c_5601-1987", "euckr"}, // the label Windows mailers put on Korean mail
    {"mac-roman", "Apple Roman"}, // Mac OS Roman, hyphenated
    {"macintosh", "Apple Roman"}, // Mac OS Roman, IANA name
    {"mac", "Apple Roman"}, // Mac OS Roman, short name
    {"csiso2022jp", "iso-2022-jp"}, // IANA alias of ISO-2022-JP
    {"apple roman", "Apple Roman"}, // Qt's own name of Mac OS Roman, in any case
    {"iso-8859-11", "ISO 8859-11"}, // Qt's own name of ISO 8859-11, in any case
    {"tscii", "TSCII"}, // Qt's own name of TSCII, in any case
};

// Related charsets that serve as substitutes when nothing else matched, each
// row with the charset it stands in for. Matched like the rows above.
const NameMapping conversionHintTable[] = {
    {"cp1250", "iso-8859-2"}, // Windows Central European, nearest ISO set
    {"koi8-r", "iso-8859-5"}, // Cyrillic, where Qt lacks KOI8-R
    {"koi8-u", "koi8-r"}, // Ukrainian KOI8, whose Russian letters KOI8-R shares
    {"pt-154", "windows-1251"}, // Kazakh ParaType 154, nearest Cyrillic code page
    {"paratype-154", "windows-1251"}, // ParaType 154, long name
};

inline bool isAsciiAlnum(uint c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The form in which Qt and ICU compare charset names: letters and digits
// only, lower case, and without the leading zeros of a number (ICU finds
// "utf-08" as "utf8"). Spellings that differ in anything else are one name
// to them, so caches keyed by this form stay as small as the set of names
// that resolve, whatever spellings senders make up.
void appendNormalised(QVarLengthArray<char, 64> &key, const char *name, int size)
{
    bool afterDigit = false;
    for (int i = 0; i < size; ++i) {
        const uint c = uchar(name[i]);
        if (c >= 'A' && c <= 'Z') {
            key.append(char(c - 'A' + 'a'));
            afterDigit = false;
        } else if (c >= 'a' && c <= 'z') {
            key.append(char(c));
            afterDigit = false;
        } else if (c >= '1' && c <= '9') {
            key.append(char(c));
            afterDigit = true;
        } else if (c == '0') {
            int next = i + 1;
            while (next < size && !isAsciiAlnum(uchar(name[next]))) {
                ++next;
            }
            const bool digitFollows = next < size && name[next] >= '0' && name[next] <= '9';
            if (afterDigit || !digitFollows) {
                key.append('0');
            }
        }
    }
}

// The normalised name without the "x" of an extension name and the
// "charset" of a suffix, as the tables list names.
QByteArray withoutAffixes(QByteArray key)
{
    if (key.endsWith("charset")) {
        key.chop(7);
    }
    if (key.startsWith('x')) {
        key.remove(0, 1);
    }
    return key;
}

// Every spelling of GB2312 and GBK is read with GB18030, which reads their
// byte sequences the same way: mail labelled GB2312 mostly comes from
// software of the GBK era, which writes the whole GBK range (and later
// GB18030's four-byte sequences) under the old label, and decoding it as
// GB2312 or GBK would lose those characters. Web browsers read these labels
// the same way.
const char *const readAsGb18030[] = {"gbk", "gb2312"};

bool readsAsGb18030(const char *name, int size)
{
    if (size > 32) {
        return false;
    }
    // As withoutAffixes(), in place: this runs for every encoded word.
    QVarLengthArray<char, 64> key;
    appendNormalised(key, name, size);
    const char *bare = key.constData();
    int length = key.size();
    if (length >= 7 && std::memcmp(bare + length - 7, "charset", 7) == 0) {
        length -= 7;
    }
    if (length > 0 && *bare == 'x') {
        ++bare;
        --length;
    }
    for (const char *gb : readAsGb18030) {
        if (std::strlen(gb) == size_t(length) && std::memcmp(bare, gb, size_t(length)) == 0) {
            return true;
        }
    }
    return false;
}

struct NormalisedRow
{
    QByteArray key;
    const char *target;
};

template<size_t N>
QVector<NormalisedRow> normalisedTable(const NameMapping (&table)[N])
{
    QVector<NormalisedRow> rows;
    rows.reserve(int(N));
    for (const NameMapping &row : table) {
        rows.append({VelCharsetsPrivate::normalisedName(QByteArray(row.searched)), row.target});
    }
    return rows;
}

QTextCodec *codecFromTable(const QVector<NormalisedRow> &table, const QByteArray &key)
{
    for (const NormalisedRow &row : table) {
        if (row.key == key) {
            return QTextCodec::codecForName(row.target);
        }
    }
    return nullptr;
}

// Names that Qt resolves by their exact bytes, to other codecs than their
// letters and digits would give (or to none). Every spelling of these is
// looked up as it is and never cached, so that one spelling cannot answer
// for another.
bool hasExactQtSpelling(const QByteArray &key)
{
    static const char *const keys[] = {"cp949", "appleroman",  "windows8742000", "windows874",
                                       "ms874", "xwindows874", "iso885911",      "tscii"};
    for (const char *exact : keys) {
        if (key == exact) {
            return true;
        }
    }
    return key.startsWith("iscii");
}

// ICU drops the zero of "8859-01" but not of "885901": a zero next to
// punctuation may resolve differently from the normalised name.
bool hasZeroNextToPunctuation(const QByteArray &name)
{
    const int size = name.size();
    for (int i = 0; i < size; ++i) {
        if (name.at(i) == '0'
            && ((i > 0 && !isAsciiAlnum(uchar(name.at(i - 1))))
                || (i + 1 < size && !isAsciiAlnum(uchar(name.at(i + 1)))))) {
            return true;
        }
    }
    return false;
}

bool sameNameIgnoringCase(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && qstrnicmp(a.constData(), a.size(), b.constData(), b.size()) == 0;
}

// Made once, while the library loads: Qt lists a codec before its
// constructor has finished, and a lookup on another thread in that window
// would call into a half-built object.
VelUsAsciiTextCodec *sharedUsAsciiCodec()
{
    static VelUsAsciiTextCodec *const codec = new VelUsAsciiTextCodec;
    return codec;
}

void createUsAsciiCodecEarly()
{
    sharedUsAsciiCodec();
}
Q_CONSTRUCTOR_FUNCTION(createUsAsciiCodecEarly)

struct NormalisedTables
{
    QVector<NormalisedRow> aliases = normalisedTable(charsetAliasTable);
    QVector<NormalisedRow> hints = normalisedTable(conversionHintTable);
    QVector<QByteArray> usAsciiNames;

    NormalisedTables()
    {
        VelUsAsciiTextCodec *const codec = sharedUsAsciiCodec();
        usAsciiNames.append(VelCharsetsPrivate::normalisedName(codec->name()));
        const QList<QByteArray> names = codec->aliases();
        for (const QByteArray &alias : names) {
            usAsciiNames.append(VelCharsetsPrivate::normalisedName(alias));
        }
    }
};

const NormalisedTables &normalisedTables()
{
    static const NormalisedTables tables;
    return tables;
}

} // namespace

VelCharsetsPrivate::VelCharsetsPrivate()
    : usAsciiCodec(sharedUsAsciiCodec())
{
    codecCache.reserve(43);
}

VelCharsetsPrivate::~VelCharsetsPrivate() = default;

QByteArray VelCharsetsPrivate::localeKey()
{
    // Not a normalised name: those hold letters and digits only.
    return QByteArrayLiteral("->locale<-");
}

QByteArray VelCharsetsPrivate::normalisedName(const QByteArray &name)
{
    QVarLengthArray<char, 64> key;
    appendNormalised(key, name.constData(), name.size());
    return QByteArray(key.constData(), key.size());
}

int VelCharsetsPrivate::cacheSize()
{
    std::lock_guard<std::mutex> locker(cacheMutex);
    return codecCache.size();
}

QTextCodec *VelCharsetsPrivate::codecForName(const QString &name)
{
    bool ok = true;
    return codecForName(name, ok);
}

QTextCodec *VelCharsetsPrivate::codecForName(const QString &name, bool &ok)
{
    ok = true;
    QTextCodec *codec = nullptr;
    if (name.isEmpty()) {
        codec = codecForNameOrNull(QByteArray());
    } else {
        {
            std::lock_guard<std::mutex> locker(cacheMutex);
            const auto it = spellingCache.constFind(name);
            if (it != spellingCache.constEnd()) {
                return it.value();
            }
        }
        const QByteArray latin1 = name.toLatin1();
        codec =
            readsAsGb18030(latin1.constData(), latin1.size()) ? QTextCodec::codecForName("gb18030") : lookUp(latin1);
        if (codec) {
            std::lock_guard<std::mutex> locker(cacheMutex);
            if (spellingCache.size() < maxSpellings) {
                spellingCache.insert(name, codec);
            }
        }
    }
    if (codec) {
        return codec;
    }
    ok = false;
    return QTextCodec::codecForName("iso-8859-1");
}

QTextCodec *VelCharsetsPrivate::codecForLatin1Name(const QByteArray &name, bool &ok)
{
    ok = true;
    if (readsAsGb18030(name.constData(), name.size())) {
        return QTextCodec::codecForName("gb18030");
    }
    if (QTextCodec *codec = codecForNameOrNull(name)) {
        return codec;
    }
    ok = false;
    return QTextCodec::codecForName("iso-8859-1");
}

QList<QByteArray> VelCharsetsPrivate::tableNames()
{
    QList<QByteArray> names;
    for (const char *name : readAsGb18030) {
        names.append(name);
    }
    for (const NameMapping &row : charsetAliasTable) {
        names.append(row.searched);
    }
    for (const NameMapping &row : conversionHintTable) {
        names.append(row.searched);
    }
    VelUsAsciiTextCodec *const usAscii = sharedUsAsciiCodec();
    names.append(usAscii->name());
    names.append(usAscii->aliases());
    return names;
}

QTextCodec *VelCharsetsPrivate::codecForNameOrNull(const QByteArray &name)
{
    if (name.isEmpty()) {
        // The first empty-name lookup fixes the locale codec for this object.
        const QByteArray key = localeKey();
        std::lock_guard<std::mutex> locker(cacheMutex);
        QTextCodec *&codec = codecCache[key];
        if (!codec) {
            codec = QTextCodec::codecForLocale();
            if (!codec) {
                codecCache.remove(key);
            }
        }
        return codec;
    }
    {
        std::lock_guard<std::mutex> locker(cacheMutex);
        const auto it = latin1SpellingCache.constFind(name);
        if (it != latin1SpellingCache.constEnd()) {
            return it.value();
        }
    }
    QTextCodec *codec = lookUp(name);
    if (codec) {
        std::lock_guard<std::mutex> locker(cacheMutex);
        if (latin1SpellingCache.size() < maxSpellings) {
            // A deep copy: the caller's bytes may be raw data of a header value.
            latin1SpellingCache.insert(QByteArray(name.constData(), name.size()), codec);
        }
    }
    return codec;
}

// The lookup rule, for every name: the name is compared in its normalised
// form, so case and punctuation never matter. That form is asked of the US-ASCII
// codec's names, then of Qt, then, without a leading "x" and a trailing
// "charset", of Qt again, the alias table and the conversion hints. The few
// spellings whose punctuation Qt reads differently are also asked of Qt as
// they are, and their table rows are matched in the same normalised form.
// Resolved without the lock: Qt's lookups take their own, and two threads
// racing on a new name both find the same codec.
QTextCodec *VelCharsetsPrivate::lookUp(const QByteArray &name)
{
    const QByteArray key = normalisedName(name);
    if (!key.isEmpty() && !hasExactQtSpelling(key)) {
        {
            std::lock_guard<std::mutex> locker(cacheMutex);
            const auto it = codecCache.constFind(key);
            if (it != codecCache.constEnd()) {
                return it.value();
            }
        }
        if (QTextCodec *codec = resolveNormalised(key)) {
            std::lock_guard<std::mutex> locker(cacheMutex);
            codecCache.insert(key, codec);
            return codec;
        }
    }
    // Spellings whose punctuation matters to Qt are also looked up as they
    // are, and not kept.
    if (key.isEmpty() || hasExactQtSpelling(key) || hasZeroNextToPunctuation(name)) {
        return resolveSpelling(name);
    }
    return nullptr;
}

QTextCodec *VelCharsetsPrivate::resolveNormalised(const QByteArray &key) const
{
    const NormalisedTables &tables = normalisedTables();
    if (tables.usAsciiNames.contains(key)) {
        return usAsciiCodec;
    }
    if (QTextCodec *codec = QTextCodec::codecForName(key)) {
        return codec;
    }
    const QByteArray stripped = withoutAffixes(key);
    if (stripped.isEmpty()) {
        return nullptr;
    }
    if (stripped != key) {
        if (QTextCodec *codec = QTextCodec::codecForName(stripped)) {
            return codec;
        }
    }
    if (QTextCodec *codec = codecFromTable(tables.aliases, stripped)) {
        return codec;
    }
    return codecFromTable(tables.hints, stripped);
}

QTextCodec *VelCharsetsPrivate::resolveSpelling(const QByteArray &name) const
{
    if (isUsAsciiRequest(name)) {
        return usAsciiCodec;
    }
    if (QTextCodec *codec = QTextCodec::codecForName(name)) {
        return codec;
    }

    static const char charsetSuffix[] = "_charset";
    static const char extensionPrefix[] = "x-";
    QByteArray normalised = name.toLower();
    bool stripped = false;
    if (normalised.endsWith(charsetSuffix)) {
        normalised.chop(int(sizeof(charsetSuffix) - 1));
        stripped = true;
    }
    if (normalised.startsWith(extensionPrefix)) {
        normalised.remove(0, int(sizeof(extensionPrefix) - 1));
        stripped = true;
    }
    if (normalised.isEmpty()) {
        return nullptr;
    }
    if (stripped) {
        if (QTextCodec *codec = QTextCodec::codecForName(normalised)) {
            return codec;
        }
    }
    const NormalisedTables &tables = normalisedTables();
    const QByteArray key = normalisedName(normalised);
    if (QTextCodec *codec = codecFromTable(tables.aliases, key)) {
        return codec;
    }
    return codecFromTable(tables.hints, key);
}

bool VelCharsetsPrivate::isUsAsciiRequest(const QByteArray &name) const
{
    if (sameNameIgnoringCase(name, usAsciiCodec->name())) {
        return true;
    }
    const QList<QByteArray> aliases = usAsciiCodec->aliases();
    for (const QByteArray &alias : aliases) {
        if (sameNameIgnoringCase(name, alias)) {
            return true;
        }
    }
    return false;
}
