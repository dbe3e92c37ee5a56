// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_CODECREGISTRY_P_H
#define ZANTH_CODECREGISTRY_P_H

// Not installed: the registry's view for the tool, the tests and the fuzz
// targets, with no compatibility promise. Inline over the public API, so
// that the library exports nothing for it.

#include "zanthcodecs.h"

#include <QByteArrayList>

namespace Zanth
{
namespace CodecRegistry
{

/** Codec::names(), beside find(). */
inline QByteArrayList names()
{
    return Codec::names();
}

/**
 * The shared codec registered under @p name (any case), or null. Unlike
 * Codec::codecForName() it says nothing about a name it does not know, for
 * callers that only ask.
 */
inline Codec *find(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return Codec::names().contains(lower) ? Codec::codecForName(lower) : nullptr;
}

} // namespace CodecRegistry
} // namespace Zanth

#endif
