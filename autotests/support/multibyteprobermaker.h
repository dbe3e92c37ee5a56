// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MULTIBYTEPROBERMAKER_H
#define VELENCODINGPROBER_MULTIBYTEPROBERMAKER_H

#include "charsetprober.h"

#include <memory>

namespace velencodingprober
{

// The prober of the multi-byte row named charsetName, alone, as the
// groups make it; null for a name no row has.
std::unique_ptr<csCharSetProber> makeMultiByteProber(const char *charsetName);

} // namespace velencodingprober

#endif
