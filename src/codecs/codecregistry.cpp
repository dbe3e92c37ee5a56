// SPDX-License-Identifier: LGPL-2.0-or-later
#include "base64codec.h"
#include "quotedprintablecodec.h"
#include "uucodec.h"
#include "zanthcodecs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QMutex>

namespace Zanth
{

namespace
{

using CodecDictionary = QHash<QByteArray, Codec *>;

CodecDictionary *registry = nullptr;

// Gone at process exit; lookups after that run unlocked.
Q_GLOBAL_STATIC(QMutex, registryMutex)

void deleteRegistry()
{
    if (!registry) {
        return;
    }
    for (Codec *codec : qAsConst(*registry)) {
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
    QMutexLocker locker(registryMutex());

    if (!registry) {
        populateRegistry();
    }

    Codec *codec = registry->value(name.toLower(), nullptr);
    if (!codec) {
        qWarning() << "Unknown codec \"" << name << "\" requested!";
    }
    return codec;
}

Codec *Codec::codecForName(const char *name)
{
    return codecForName(QByteArray(name));
}

} // namespace Zanth
