// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodedwordcharsets.h"

#include "headerchars_p.h"
#include "velcharsets.h"
#include "velcharsets_p.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTextCodec>
#include <QVarLengthArray>

#include <mutex>

namespace Zanth
{
namespace EncodedWords
{

namespace
{
// Spellings common in real mail that are neither a codec's name or alias
// nor a name of the lookup tables; reported as written, like those.
const char *const spellingsSeenInMail[] = {
    "UTF8",     "ISO_8859-1", "ISO8859-1", "ISO_8859-15", "ISO8859-15",    "X-MAC-ROMAN",
    "X-EUC-JP", "X-SJIS",     "X-GBK",     "X-CP-874",    "UTF-8_CHARSET",
};

// The upper-case names reported as the used charset: those of the tables,
// and the name and aliases of every codec met so far. Keyed by codec, so
// the size is bounded by the codecs, whatever spellings senders make up.
// A spelling counts as known only for its own codec, so what is reported
// never depends on which codecs were met before.
// std::mutex rather than QMutex: its contended path is visible to thread
// sanitizers, which keeps the stress tests free of false reports.
struct CharsetNames
{
    struct CodecNames
    {
        QByteArray name;
        QSet<QByteArray> aliases;
    };

    std::mutex mutex;
    QSet<QByteArray> tableNames;
    QHash<const QTextCodec *, CodecNames> codecs;

    CharsetNames()
    {
        for (const QByteArray &name : VelCharsetsPrivate::tableNames()) {
            tableNames.insert(name.toUpper());
        }
        for (const char *name : spellingsSeenInMail) {
            tableNames.insert(QByteArray(name));
        }
    }

    // Under the lock.
    const CodecNames &namesOf(const QTextCodec *codec)
    {
        auto it = codecs.find(codec);
        if (it == codecs.end()) {
            CodecNames names;
            names.name = codec->name().toUpper();
            names.aliases.insert(names.name);
            const QList<QByteArray> aliases = codec->aliases();
            for (const QByteArray &alias : aliases) {
                names.aliases.insert(alias.toUpper());
            }
            it = codecs.insert(codec, names);
        }
        return it.value();
    }

    int size()
    {
        int count = tableNames.size();
        for (const CodecNames &names : qAsConst(codecs)) {
            count += names.aliases.size();
        }
        return count;
    }
};

Q_GLOBAL_STATIC(CharsetNames, charsetNames)

} // namespace

namespace
{
// Letters in lower case and digits but zero: a key that every spelling Qt,
// ICU and the lookup tables take for a name shares with that name. (They
// ignore case and punctuation, and ICU some zeros.)
void appendCoarseKey(QVarLengthArray<char, 64> &key, const char *begin, const char *end)
{
    for (; begin != end; ++begin) {
        const char c = *begin;
        if (c >= 'A' && c <= 'Z') {
            key.append(char(c - 'A' + 'a'));
        } else if ((c >= 'a' && c <= 'z') || (c >= '1' && c <= '9')) {
            key.append(c);
        }
    }
}

QByteArray coarseKey(const QByteArray &name)
{
    QVarLengthArray<char, 64> key;
    appendCoarseKey(key, name.constBegin(), name.constEnd());
    return QByteArray(key.constData(), key.size());
}

// The keys of every name a lookup can resolve.
struct CodecNameIndex
{
    QSet<QByteArray> keys;

    CodecNameIndex()
    {
        // Spellings Qt maps to other names before it asks ICU, and the
        // names the lookup tries before Qt.
        static const char *const remapped[] = {"CP949", "Apple Roman",   "windows-874-2000", "windows-874",
                                               "MS874", "x-windows-874", "ISO 8859-11",      "TSCII",
                                               "gbk",   "gb2312"};
        for (const char *name : remapped) {
            keys.insert(coarseKey(QByteArray(name)));
        }
        const QList<QByteArray> available = QTextCodec::availableCodecs();
        for (const QByteArray &name : available) {
            keys.insert(coarseKey(name));
        }
        for (const QByteArray &name : VelCharsetsPrivate::tableNames()) {
            keys.insert(coarseKey(name));
        }
    }
};

Q_GLOBAL_STATIC(CodecNameIndex, codecNameIndex)
} // namespace

bool mayNameCodec(const char *begin, const char *end)
{
    const CodecNameIndex *index = codecNameIndex();
    QVarLengthArray<char, 64> key;
    appendCoarseKey(key, begin, end);
    // Names of punctuation and zeros alone are looked up as they are.
    if (!index || key.isEmpty()) {
        return true;
    }
    // Qt makes the ISCII codecs from any name that starts so.
    const auto known = [index](const char *from, int length) {
        const QByteArray name = QByteArray::fromRawData(from, length);
        return name.startsWith("iscii") || index->keys.contains(name);
    };
    if (known(key.constData(), key.size())) {
        return true;
    }
    // The lookup also tries the name without "x-" and "_charset", both cut.
    const QByteArray name = QByteArray::fromRawData(key.constData(), key.size());
    const int suffix = name.endsWith("charset") ? 7 : 0;
    const int prefix = name.startsWith('x') ? 1 : 0;
    const int length = name.size() - prefix - suffix;
    return (suffix || prefix) && length > 0 && known(key.constData() + prefix, length);
}

bool isToken(const char *begin, const char *end)
{
    if (begin == end) {
        return false;
    }
    for (; begin != end; ++begin) {
        if (!HeaderChars::is(uchar(*begin), HeaderChars::Rfc2047Token)) {
            return false;
        }
    }
    return true;
}

namespace
{
QByteArray lookUpUsedCharsetName(const QByteArray &name, const QTextCodec *codec)
{
    CharsetNames *names = charsetNames();
    if (!names) {
        return codec ? codec->name().toUpper() : QByteArray();
    }
    const QByteArray upper = isToken(name.constBegin(), name.constEnd()) ? name.toUpper() : QByteArray();
    std::lock_guard<std::mutex> lock(names->mutex);
    if (!upper.isEmpty()) {
        const auto it = names->tableNames.constFind(upper);
        if (it != names->tableNames.constEnd()) {
            return *it;
        }
    }
    if (!codec) {
        // An unknown default charset: the caller's own name.
        return upper;
    }
    const CharsetNames::CodecNames &codecNames = names->namesOf(codec);
    const auto it = codecNames.aliases.constFind(upper);
    return it != codecNames.aliases.constEnd() ? *it : codecNames.name;
}
} // namespace

QTextCodec *textCodecForName(const QByteArray &name, bool &ok)
{
    const VelCharsets *charsets = VelCharsets::charsets();
    if (!charsets) {
        // Only while the process exits.
        ok = false;
        return nullptr;
    }
    return VelCharsetsPrivate::get(charsets)->codecForLatin1Name(name, ok);
}

QByteArray usedCharsetName(const QByteArray &name, const QTextCodec *codec)
{
    // Headers mostly repeat a few spellings; the answer depends on nothing else.
    struct Answer
    {
        const QTextCodec *codec;
        QByteArray name;
    };
    static thread_local RecentCharsetAnswers<Answer> recent;
    const char *const begin = name.constData();
    const char *const end = begin + name.size();
    if (const auto *entry = recent.find(begin, end, [codec](const Answer &a) { return a.codec == codec; })) {
        return entry->answer.name;
    }
    return recent.insert(begin, end, Answer {codec, lookUpUsedCharsetName(name, codec)}).answer.name;
}

int usedCharsetNameCount()
{
    CharsetNames *names = charsetNames();
    if (!names) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(names->mutex);
    return names->size();
}

QByteArray mergeUsedCharset(const QByteArray &used, const QByteArray &charset)
{
    if (charset.isEmpty()) {
        return used;
    }
    if (used.isEmpty()) {
        return charset;
    }
    if (used == charset) {
        return used;
    }
    return QByteArrayLiteral("UTF-8");
}

} // namespace EncodedWords
} // namespace Zanth
