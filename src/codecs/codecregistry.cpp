// SPDX-License-Identifier: LGPL-2.0-or-later
#include "base64codec.h"
#include "quotedprintablecodec.h"
#include "uucodec.h"
#include "zanthcodecs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>

#include <mutex>
#include <utility>

namespace Zanth
{

namespace
{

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

    registry->insert(QByteArrayLiteral("base64"), new Base64Codec);
    registry->insert(QByteArrayLiteral("quoted-printable"), new QuotedPrintableCodec);
    registry->insert(QByteArrayLiteral("b"), new Rfc2047BEncodingCodec);
    registry->insert(QByteArrayLiteral("q"), new Rfc2047QEncodingCodec);
    registry->insert(QByteArrayLiteral("x-pell-rfc2231"), new Rfc2231EncodingCodec);
    registry->insert(QByteArrayLiteral("x-uuencode"), new UUCodec);
}

} // namespace

Codec *Codec::codecForName(const QByteArray &name)
{
    std::unique_lock<std::mutex> locker;
    if (std::mutex *mutex = registryMutex()) {
        locker = std::unique_lock<std::mutex>(*mutex);
    }

    if (!registry) {
        populateRegistry();
    }

    Codec *codec = registry->value(name.toLower(), nullptr);
    if (!codec) {
        // Warn outside the lock: a message handler may well look up a codec.
        if (locker.owns_lock()) {
            locker.unlock();
        }
        qWarning() << "Unknown codec \"" << name << "\" requested!";
    }
    return codec;
}

Codec *Codec::codecForName(const char *name)
{
    return codecForName(QByteArray(name));
}

} // namespace Zanth
