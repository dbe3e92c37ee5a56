// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"
#include "velcharsets_p.h"

#include <QGlobalStatic>

// Thread-safe creation on first use; after destruction at exit the accessor
// yields null instead of building a new instance.
Q_GLOBAL_STATIC(VelCharsets, sharedCharsets)

VelCharsets *VelCharsets::charsets()
{
    return sharedCharsets();
}

VelCharsets::VelCharsets()
    : d(new VelCharsetsPrivate)
{ }

VelCharsets::~VelCharsets() = default;

QTextCodec *VelCharsets::codecForName(const QString &name) const
{
    return d->codecForName(name);
}

QTextCodec *VelCharsets::codecForName(const QString &name, bool &ok) const
{
    return d->codecForName(name, ok);
}

QTextCodec *VelCharsets::codecForNameOrNull(const QByteArray &name) const
{
    return d->codecForNameOrNull(name);
}

QList<QStringList> VelCharsets::encodingsByScript() const
{
    return d->encodingsByScript();
}
