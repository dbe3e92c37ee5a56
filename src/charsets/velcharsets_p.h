// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELCHARSETS_P_H
#define VELCHARSETS_P_H

#include "velcharsets.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <mutex>

class QTextCodec;
class VelCharsets;
class VelUsAsciiTextCodec;

class VelCharsetsPrivate
{
public:
    VelCharsetsPrivate();
    ~VelCharsetsPrivate();

    VelCharsetsPrivate(const VelCharsetsPrivate &) = delete;
    VelCharsetsPrivate &operator=(const VelCharsetsPrivate &) = delete;

    QTextCodec *codecForName(const QString &name);
    QTextCodec *codecForName(const QString &name, bool &ok);
    QTextCodec *codecForNameOrNull(const QByteArray &name);
    /** codecForName() for a name given as Latin-1 bytes. */
    QTextCodec *codecForLatin1Name(const QByteArray &name, bool &ok);

    static VelCharsetsPrivate *get(const VelCharsets *charsets) { return charsets->d.get(); }
    /** The names of the lookup tables and of the US-ASCII codec, as written there. */
    static QList<QByteArray> tableNames();

    struct CatalogueEntry
    {
        const char *encoding;
        const char *script; // untranslated
    };
    /** The catalogue's rows in table order, for the tests. */
    static QList<CatalogueEntry> catalogueEntries();

    QList<QStringList> encodingsByScript();

    // Keyed by normalisedName() of the names that resolve, or by
    // localeKey() for the empty name. Values are never null. Unknown names
    // are not kept, so the size is bounded by the names Qt knows.
    QHash<QByteArray, QTextCodec *> codecCache;
    // The first spellings that resolved, exactly as asked for: a repeated
    // lookup is then one hash hit. Filled up to maxSpellings only, so
    // invented spellings cannot grow them; later spellings take the
    // normalised path, with the same answer.
    static constexpr int maxSpellings = 64;
    QHash<QString, QTextCodec *> spellingCache;
    QHash<QByteArray, QTextCodec *> latin1SpellingCache;
    // One codec for the whole process, owned by Qt's codec registry.
    VelUsAsciiTextCodec *usAsciiCodec;
    QList<QStringList> encodingsByScriptCache;
    // Guards all caches; lookups on the shared instance come from any thread.
    std::mutex cacheMutex;

    static QByteArray localeKey();
    /** Lower-case letters and digits of @p name, without leading zeros of numbers. */
    static QByteArray normalisedName(const QByteArray &name);
    int cacheSize();

private:
    QTextCodec *lookUp(const QByteArray &name);
    QTextCodec *resolveNormalised(const QByteArray &key) const;
    QTextCodec *resolveSpelling(const QByteArray &name) const;
    bool isUsAsciiRequest(const QByteArray &name) const;
};

#endif
