// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_CODECREGISTRY_P_H
#define ZANTH_CODECREGISTRY_P_H

// Not installed: the registry's view for the tool, the tests and the fuzz
// targets, with no compatibility promise.

#include "zanthcodecs.h"

#include <QByteArrayList>

namespace Zanth
{
namespace CodecRegistry
{

/** The registered codec names, lower case, in registration order. */
ZANTH_EXPORT QByteArrayList names();

/**
 * The shared codec registered under @p name (any case), or null. Unlike
 * Codec::codecForName() it says nothing about a name it does not know, for
 * callers that only ask.
 */
ZANTH_EXPORT Codec *find(const QByteArray &name);

} // namespace CodecRegistry
} // namespace Zanth

#endif
