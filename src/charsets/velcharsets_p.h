// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELCHARSETS_P_H
#define VELCHARSETS_P_H

#include "zanth_export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <mutex>

class QTextCodec;
class VelUsAsciiTextCodec;

class VelCharsetsPrivate
{
public:
    VelCharsetsPrivate();
    ~VelCharsetsPrivate();

    VelCharsetsPrivate(const VelCharsetsPrivate &) = delete;
    VelCharsetsPrivate &operator=(const VelCharsetsPrivate &) = delete;

    ZANTH_EXPORT QTextCodec *codecForName(const QString &name);
    ZANTH_EXPORT QTextCodec *codecForName(const QString &name, bool &ok);
    QTextCodec *codecForNameOrNull(const QByteArray &name);

    QList<QStringList> encodingsByScript();

    // Keyed by the caller's spelling of the name (Latin-1), or by
    // localeKey() for the empty name. Values are never null.
    QHash<QByteArray, QTextCodec *> codecCache;
    // The same answers keyed by the QString the caller passed, so that a
    // repeated codecForName() is one hash hit without converting the name.
    // Holds only names that codecCache holds in their Latin-1 form.
    QHash<QString, QTextCodec *> nameCache;
    // Owned by Qt's codec registry, not by us.
    VelUsAsciiTextCodec *usAsciiCodec;
    QList<QStringList> encodingsByScriptCache;
    // Guards both caches; lookups on the shared instance come from any thread.
    std::mutex cacheMutex;

    static QByteArray localeKey();

private:
    QTextCodec *cachedCodec(const QByteArray &key);
    QTextCodec *cachedCodec(const QString &name);
    QTextCodec *remember(const QByteArray &key, QTextCodec *codec);
    QTextCodec *resolveUncached(const QByteArray &name);
    bool isUsAsciiRequest(const QByteArray &name) const;
};

#endif
