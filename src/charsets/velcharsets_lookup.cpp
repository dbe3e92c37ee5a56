// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets_p.h"
#include "velusasciitextcodec.h"

#include <QTextCodec>
#include <QVarLengthArray>

#include <cstring>

namespace
{

struct NameMapping
{
    const char *searched;
    const char *target;
};

// Spellings seen in the wild that Qt does not know by themselves, each row
// with why it is here. Searched in order; the first exact match wins. Rows
// that one Qt build resolves by itself stay for the builds and codec
// backends that do not. "Apple Roman" and "ISO 8859-11" keep their capitals:
// Qt's ICU backend recognises these legacy names only in exactly that case.
const NameMapping charsetAliasTable[] = {
    {"iso-ir-111", "koi8-r"}, // ECMA Cyrillic: KOI8 letter layout, no Qt codec of its own
    {"koi unified", "koi8-r"}, // "X-KOI Unified" labels KOI8 mail; read as KOI8-R
    {"us-ascii", "iso 8859-1"}, // ASCII when the US-ASCII codec did not answer; Latin-1 reads it unchanged
    {"usascii", "iso 8859-1"}, // ASCII without the hyphen, read as Latin-1 likewise
    {"ascii", "iso 8859-1"}, // bare ASCII, read as Latin-1 likewise
    {"unicode-1-1-utf-7", "utf-7"}, // RFC 1642's name for UTF-7
    {"ucs2", "iso-10646-ucs-2"}, // UCS-2 spelled without the hyphen
    {"iso10646-1", "iso-10646-ucs-2"}, // X11 font charset name of UCS-2
    {"gb18030.2000-1", "gb18030"}, // X11 font charset name of GB 18030 (second plane)
    {"gb18030.2000-0", "gb18030"}, // X11 font charset name of GB 18030
    {"gbk-0", "gbk"}, // X11 font charset name of GBK
    {"gb2312", "gbk"}, // GB 2312 text is read by the GBK superset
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
    {"shift-jis", "sjis"}, // Shift_JIS with a hyphen, the same older name
    {"sjis", "sjis"}, // the older name itself, after "x-" or "_charset" was cut off
    {"iso-2022-jp", "jis7"}, // for Qt codecs that know ISO-2022-JP only as jis7
    {"windows850", "ibm850"}, // DOS code page 850 mislabelled as a Windows one
    {"windows866", "ibm866"}, // DOS code page 866 mislabelled as a Windows one
    {"windows-850", "ibm850"}, // DOS code page 850 mislabelled, with a hyphen
    {"windows-866", "ibm866"}, // DOS code page 866 mislabelled, with a hyphen
    {"cp-10000", "Apple Roman"}, // Windows code page number of Mac OS Roman
    {"thai-tis620", "ISO 8859-11"}, // TIS-620 as some Thai mailers label it
    {"windows-874", "ibm874"}, // Windows Thai, which Qt reads as IBM 874
    {"windows874", "ibm874"}, // Windows Thai without the hyphen
    {"cp-874", "ibm874"}, // Windows Thai as a code page number
    {"ksc5601.1987-0", "euckr"}, // X11 font charset name of KS C 5601, read as EUC-KR
    {"ks_c_5601-1987", "euckr"}, // the label Windows mailers put on Korean mail
    {"mac-roman", "Apple Roman"}, // Mac OS Roman, hyphenated
    {"macintosh", "Apple Roman"}, // Mac OS Roman, IANA name
    {"mac", "Apple Roman"}, // Mac OS Roman, short name
    {"csiso2022jp", "iso-2022-jp"}, // IANA alias of ISO-2022-JP
};

// Related charsets that serve as substitutes when nothing else matched, each
// row with the charset it stands in for.
const NameMapping conversionHintTable[] = {
    {"cp1250", "iso-8859-2"}, // Windows Central European, nearest ISO set
    {"koi8-r", "iso-8859-5"}, // Cyrillic, where Qt lacks KOI8-R
    {"koi8-u", "koi8-r"}, // Ukrainian KOI8, whose Russian letters KOI8-R shares
    {"pt 154", "windows-1251"}, // Kazakh ParaType 154, nearest Cyrillic code page
    {"paratype-154", "windows-1251"}, // ParaType 154, long name
    {"pt-154", "windows-1251"}, // ParaType 154, hyphenated
};

template<size_t N>
QTextCodec *codecFromTable(const NameMapping (&table)[N], const QByteArray &normalised)
{
    for (const NameMapping &row : table) {
        const size_t length = std::strlen(row.searched);
        if (size_t(normalised.size()) == length && std::memcmp(normalised.constData(), row.searched, length) == 0) {
            return QTextCodec::codecForName(row.target);
        }
    }
    return nullptr;
}

bool sameNameIgnoringCase(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && qstrnicmp(a.constData(), a.size(), b.constData(), b.size()) == 0;
}

} // namespace

VelCharsetsPrivate::VelCharsetsPrivate()
    : usAsciiCodec(new VelUsAsciiTextCodec)
{
    codecCache.reserve(43);
    nameCache.reserve(43);
}

VelCharsetsPrivate::~VelCharsetsPrivate() = default;

QByteArray VelCharsetsPrivate::localeKey()
{
    return QByteArrayLiteral("->locale<-");
}

QTextCodec *VelCharsetsPrivate::codecForName(const QString &name)
{
    bool ok = true;
    return codecForName(name, ok);
}

QTextCodec *VelCharsetsPrivate::codecForName(const QString &name, bool &ok)
{
    ok = true;
    const int size = name.size();
    if ((size == 3 && name == QLatin1String("gbk")) || (size == 6 && name == QLatin1String("gb2312"))) {
        return QTextCodec::codecForName("gb18030");
    }

    if (QTextCodec *codec = cachedCodec(name)) {
        return codec;
    }
    if (QTextCodec *codec = codecForNameOrNull(name.toLatin1())) {
        std::lock_guard<std::mutex> locker(cacheMutex);
        nameCache.insert(name, codec);
        return codec;
    }
    ok = false;
    return QTextCodec::codecForName("iso-8859-1");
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

    if (QTextCodec *codec = cachedCodec(name)) {
        return codec;
    }
    // Resolved without the lock: Qt's lookups take their own, and two threads
    // racing on a new name both find the same codec.
    return remember(name, resolveUncached(name));
}

QTextCodec *VelCharsetsPrivate::cachedCodec(const QByteArray &key)
{
    std::lock_guard<std::mutex> locker(cacheMutex);
    const auto it = codecCache.constFind(key);
    return it == codecCache.constEnd() ? nullptr : it.value();
}

QTextCodec *VelCharsetsPrivate::cachedCodec(const QString &name)
{
    std::lock_guard<std::mutex> locker(cacheMutex);
    const auto it = nameCache.constFind(name);
    return it == nameCache.constEnd() ? nullptr : it.value();
}

QTextCodec *VelCharsetsPrivate::remember(const QByteArray &key, QTextCodec *codec)
{
    if (codec) {
        std::lock_guard<std::mutex> locker(cacheMutex);
        codecCache.insert(key, codec);
    }
    return codec;
}

QTextCodec *VelCharsetsPrivate::resolveUncached(const QByteArray &name)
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
    if (QTextCodec *codec = codecFromTable(charsetAliasTable, normalised)) {
        return codec;
    }
    return codecFromTable(conversionHintTable, normalised);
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
