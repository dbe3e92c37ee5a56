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

template<typename C>
Codec *create()
{
    return new C;
}

struct Registration
{
    const char *name; // lower case; equal to the codec's name()
    Codec *(*create)();
};

// Every transfer codec reachable by name, in registration order. A new
// codec is one row here; the tool, the tests and the fuzz targets list the
// names through CodecRegistry::names().
constexpr Registration registrations[] = {
    {"base64", create<Base64Codec>},
    {"quoted-printable", create<QuotedPrintableCodec>},
    {"b", create<Rfc2047BEncodingCodec>},
    {"q", create<Rfc2047QEncodingCodec>},
    {"x-pell-rfc2231", create<Rfc2231EncodingCodec>},
    {"x-uuencode", create<UUCodec>},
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
    for (const Registration &registration : registrations) {
        registry->insert(QByteArray(registration.name), registration.create());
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

QByteArrayList CodecRegistry::names()
{
    QByteArrayList result;
    result.reserve(int(sizeof registrations / sizeof registrations[0]));
    for (const Registration &registration : registrations) {
        result.append(QByteArray(registration.name));
    }
    return result;
}

Codec *CodecRegistry::find(const QByteArray &name)
{
    return lookUp(name);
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
