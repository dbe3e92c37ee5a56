// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodedwordcharsets.h"

#include "velcharsets.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

namespace Zanth
{
namespace EncodedWords
{

namespace
{
// std::mutex rather than QMutex: its contended path is visible to thread
// sanitizers, which keeps the stress tests free of false reports.
struct CharsetNameList
{
    std::mutex mutex;
    QList<QByteArray> names;
    // Position of each entry in names. Entries are upper case and differ
    // ignoring case, so the upper-case form finds the one match at once: a
    // sender can make up any number of spellings that the charset service
    // accepts, and a linear search would make such a value quadratic.
    QHash<QByteArray, int> positions;
};

Q_GLOBAL_STATIC(CharsetNameList, charsetNameList)

// Names the charset service has recognised, with their codecs. The service
// answers a name the same way for the life of the process once it knows it,
// so asking it again is only slower. Unrecognised names are not kept: they
// are asked again, as the service does not remember them either.
struct RecognisedCharsets
{
    std::mutex mutex;
    QHash<QByteArray, QTextCodec *> codecs;
};

Q_GLOBAL_STATIC(RecognisedCharsets, recognisedCharsets)
} // namespace

QTextCodec *textCodecForName(const QByteArray &name, bool &ok)
{
    RecognisedCharsets *recognised = recognisedCharsets();
    const VelCharsets *charsets = VelCharsets::charsets();
    if (!recognised || !charsets) {
        // Only while the process exits.
        ok = false;
        return nullptr;
    }
    // Held over the service's lookup too, so that no two threads of ours wait
    // on each other inside Qt's codec registry, whose lock thread sanitizers
    // cannot follow. The service's own cache lock is a std::mutex, taken
    // inside this one and never the other way round.
    std::lock_guard<std::mutex> lock(recognised->mutex);
    const auto it = recognised->codecs.constFind(name);
    if (it != recognised->codecs.constEnd()) {
        ok = true;
        return it.value();
    }
    QTextCodec *codec = charsets->codecForName(QString::fromLatin1(name.constData(), name.size()), ok);
    if (ok && codec) {
        // A deep copy: the caller's bytes may be raw data of a header value.
        recognised->codecs.insert(QByteArray(name.constData(), name.size()), codec);
    }
    return codec;
}

QByteArray internCharsetName(const QByteArray &name)
{
    CharsetNameList *list = charsetNameList();
    if (!list) {
        return name.toUpper();
    }
    // A deep copy: callers may pass raw data, which toUpper() would share
    // when there is nothing to change.
    const QByteArray upper = QByteArray(name.constData(), name.size()).toUpper();
    std::lock_guard<std::mutex> lock(list->mutex);
    const auto it = list->positions.constFind(upper);
    if (it != list->positions.constEnd()) {
        return list->names.at(it.value());
    }
    list->names.append(upper);
    list->positions.insert(upper, list->names.size() - 1);
    return list->names.constLast();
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
