// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_P_H
#define VELENCODINGPROBER_P_H

// Not installed: what the tool needs beyond the public prober, with no
// compatibility promise.

#include "velencodingprober.h"

namespace Zanth
{
namespace ProberTypeNames
{

/**
 * The display name of @p type before translation, the one that works in
 * every language; a null string for types without a name.
 */
ZANTH_EXPORT QString untranslatedName(VelEncodingProber::ProberType type);

} // namespace ProberTypeNames
} // namespace Zanth

#endif
