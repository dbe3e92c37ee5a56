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

// Spellings seen in the wild that Qt does not know by themselves. Searched in
// order; the first exact match wins. "Apple Roman" and "ISO 8859-11" keep
// their capitals: Qt's ICU backend recognises these legacy names only in
// exactly that case.
const NameMapping charsetAliasTable[] = {
    {"iso-ir-111", "koi8-r"},
    {"koi unified", "koi8-r"},
    {"us-ascii", "iso 8859-1"},
    {"usascii", "iso 8859-1"},
    {"ascii", "iso 8859-1"},
    {"unicode-1-1-utf-7", "utf-7"},
    {"ucs2", "iso-10646-ucs-2"},
    {"iso10646-1", "iso-10646-ucs-2"},
    {"gb18030.2000-1", "gb18030"},
    {"gb18030.2000-0", "gb18030"},
    {"gbk-0", "gbk"},
    {"gb2312", "gbk"},
    {"gb2312.1980-0", "gbk"},
    {"big5-0", "big5"},
    {"euc-kr", "euckr"},
    {"cp 949", "windows-949"},
    {"euc-jp", "eucjp"},
    {"jisx0201.1976-0", "eucjp"},
    {"jisx0208.1983-0", "eucjp"},
    {"jisx0208.1990-0", "eucjp"},
    {"jisx0208.1997-0", "eucjp"},
    {"jisx0212.1990-0", "eucjp"},
    {"jisx0213.2000-1", "eucjp"},
    {"jisx0213.2000-2", "eucjp"},
    {"shift_jis", "sjis"},
    {"shift-jis", "sjis"},
    {"sjis", "sjis"},
    {"iso-2022-jp", "jis7"},
    {"windows850", "ibm850"},
    {"windows866", "ibm866"},
    {"windows-850", "ibm850"},
    {"windows-866", "ibm866"},
    {"cp-10000", "Apple Roman"},
    {"thai-tis620", "ISO 8859-11"},
    {"windows-874", "ibm874"},
    {"windows874", "ibm874"},
    {"cp-874", "ibm874"},
    {"ksc5601.1987-0", "euckr"},
    {"ks_c_5601-1987", "euckr"},
    {"mac-roman", "Apple Roman"},
    {"macintosh", "Apple Roman"},
    {"mac", "Apple Roman"},
    {"csiso2022jp", "iso-2022-jp"},
};

// Related charsets that serve as substitutes when nothing else matched.
const NameMapping conversionHintTable[] = {
    {"cp1250", "iso-8859-2"},   {"koi8-r", "iso-8859-5"},         {"koi8-u", "koi8-r"},
    {"pt 154", "windows-1251"}, {"paratype-154", "windows-1251"}, {"pt-154", "windows-1251"},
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
