// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodedwordcharsets.h"

#include "velcharsets.h"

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
};

Q_GLOBAL_STATIC(CharsetNameList, charsetNameList)

// The shared charset service caches lookups without a lock of its own.
std::mutex &lookupMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

QTextCodec *textCodecForName(const QByteArray &name, bool &ok)
{
    std::lock_guard<std::mutex> lock(lookupMutex());
    const VelCharsets *charsets = VelCharsets::charsets();
    if (!charsets) {
        // Only after the service was torn down at process exit.
        ok = false;
        return nullptr;
    }
    return charsets->codecForName(QString::fromLatin1(name.constData(), name.size()), ok);
}

QByteArray internCharsetName(const QByteArray &name)
{
    CharsetNameList *list = charsetNameList();
    if (!list) {
        return name.toUpper();
    }
    std::lock_guard<std::mutex> lock(list->mutex);
    for (const QByteArray &entry : qAsConst(list->names)) {
        if (qstrnicmp(entry.constData(), entry.size(), name.constData(), name.size()) == 0) {
            return entry;
        }
    }
    list->names.append(name.toUpper());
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
