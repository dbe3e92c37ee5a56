// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MULTIBYTEROWS_H
#define VELENCODINGPROBER_MULTIBYTEROWS_H

#include "charsetprober.h"
#include "velencodingprober.h"

#include <cstddef>
#include <memory>

namespace velencodingprober
{

// One multi-byte prober: its charset name, the public family that lists
// it, and the maker that joins the charset's state machine with its
// distribution analysis and, for Japanese, its hiragana context analysis.
struct MultiByteRow
{
    const char *charsetName;
    VelEncodingProber::ProberType family;
    std::unique_ptr<csCharSetProber> (*make)(const char *charsetName);
    // The same in memory of the caller: size bytes, aligned for any type
    // (a group makes its members in one block, per document).
    std::size_t size;
    csCharSetProber *(*construct)(void *where, const char *charsetName);
};

constexpr int MaxMultiByteRows = 8;

// In the order in which the multi-byte groups feed them.
extern const MultiByteRow MultiByteRows[];
extern const int MultiByteRowCount;

} // namespace velencodingprober

#endif
