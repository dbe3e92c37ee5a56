// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_SIZEBOUND_H
#define ZANTH_SIZEBOUND_H

#include <QtGlobal>

#include <limits>

namespace Zanth
{

// Size bounds are worked out in 64 bits, so that inputs near the largest
// array do not overflow, and capped at the largest int, which no array can
// hold: the whole-buffer drivers refuse such a bound.
constexpr int cappedSizeBound(qint64 bound)
{
    return bound > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(bound);
}

} // namespace Zanth

#endif
