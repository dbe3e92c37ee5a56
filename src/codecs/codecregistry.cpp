// SPDX-License-Identifier: LGPL-2.0-or-later
#include "codecregistry_p.h"

#include "base64codec.h"
#include "quotedprintablecodec.h"
#include "uucodec.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>

#include <mutex>
#include <utility>

namespace Zanth
{

namespace
{

// Every transfer codec reachable by name, in registration order. A new
// codec is one row here; the tool, the tests and the fuzz targets list the
// names through Codec::names().
constexpr const CodecDefinition *registrations[] = {
    &base64Definition,           &quotedPrintableDefinition, &rfc2047BEncodingDefinition,
    &rfc2047QEncodingDefinition, &rfc2231EncodingDefinition, &uuDefinition,
};

using CodecDictionary = QHash<QByteArray, Codec *>;

CodecDictionary *registry = nullptr;

// Gone at process exit; lookups after that run unlocked. A standard mutex,
// whose whole locking protocol thread checkers can follow.
Q_GLOBAL_STATIC(std::mutex, registryMutex)

void deleteRegistry()
{
    if (!registry) {
        return;
    }
    for (Codec *codec : std::as_const(*registry)) {
        delete codec;
    }
    delete registry;
    registry = nullptr;
}

void populateRegistry()
{
    registry = new CodecDictionary;
    qAddPostRoutine(deleteRegistry);
    for (const CodecDefinition *definition : registrations) {
        registry->insert(QByteArray(definition->name), new DefinedCodec(*definition));
    }
}

Codec *lookUp(const QByteArray &name)
{
    std::unique_lock<std::mutex> locker;
    if (std::mutex *mutex = registryMutex()) {
        locker = std::unique_lock<std::mutex>(*mutex);
    }
    if (!registry) {
        populateRegistry();
    }
    return registry->value(name.toLower(), nullptr);
}

} // namespace

QList<QByteArray> Codec::names()
{
    QList<QByteArray> result;
    result.reserve(int(sizeof registrations / sizeof registrations[0]));
    for (const CodecDefinition *definition : registrations) {
        result.append(QByteArray(definition->name));
    }
    return result;
}

Codec *Codec::codecForName(const QByteArray &name)
{
    Codec *codec = lookUp(name);
    if (!codec) {
        // Warned outside the lock: a message handler may well look up a codec.
        qWarning() << "Unknown codec \"" << name << "\" requested!";
    }
    return codec;
}

Codec *Codec::codecForName(const char *name)
{
    return codecForName(QByteArray(name));
}

} // namespace Zanth
