// SPDX-License-Identifier: LGPL-2.0-or-later
// The Unicode prober's fast path against its byte-by-byte reference, with
// and without UTF-16: fed the same bytes in the same chunks (the first input
// byte seeds their sizes), both must answer the same after every chunk.
#include "unicodegroupprober.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace velencodingprober;

namespace
{
void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

void compare(bool withUtf16, const uint8_t *data, size_t size)
{
    UnicodeGroupProber fast(withUtf16);
    UnicodeGroupProber reference(withUtf16);
    reference.setReferencePath(true);
    uint32_t seed = data[0] * 2654435761u + 1;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;
    for (size_t offset = 0; offset < length;) {
        seed = seed * 1103515245u + 12345u;
        // Mostly short chunks, some across a decision point.
        size_t chunk = (seed >> 16) % 8 == 0 ? 1 + (seed >> 8) % 600 : 1 + (seed >> 16) % 7;
        chunk = chunk < length - offset ? chunk : length - offset;
        const unsigned int piece = static_cast<unsigned int>(chunk);
        check(fast.feed(bytes + offset, piece) == reference.feed(bytes + offset, piece));
        check(fast.state() == reference.state());
        check(fast.confidence() == reference.confidence());
        check(std::strcmp(fast.charsetName(), reference.charsetName()) == 0);
        offset += chunk;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    compare(true, data, size);
    compare(false, data, size);
    return 0;
}
