// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MEMBERBLOCK_H
#define VELENCODINGPROBER_MEMBERBLOCK_H

#include <cstddef>

namespace velencodingprober
{

// Groups are made per document, so they construct their members side by
// side in one block from ::operator new: each member takes its size
// rounded up to the alignment that the block has.
inline std::size_t memberSlotSize(std::size_t size)
{
    constexpr std::size_t alignment = alignof(std::max_align_t);
    return (size + alignment - 1) / alignment * alignment;
}

} // namespace velencodingprober

#endif
