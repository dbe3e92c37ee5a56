// SPDX-License-Identifier: LGPL-2.0-or-later
// The Latin-1 prober that takes ASCII runs at a time answers as the one
// that steps through every byte, after every chunk (the first input byte
// seeds the chunk sizes).
#include "latin1prober.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace velencodingprober;

namespace
{
void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    csLatin1Prober skipping(true);
    csLatin1Prober stepping(false);
    uint32_t seed = data[0] * 2654435761u + 1;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;
    for (size_t offset = 0; offset < length;) {
        seed = seed * 1103515245u + 12345u;
        size_t chunk = 1 + (seed >> 16) % 700;
        chunk = chunk < length - offset ? chunk : length - offset;
        // A private copy, so that reads past the chunk are caught.
        std::unique_ptr<char[]> copy(new char[chunk]);
        std::memcpy(copy.get(), bytes + offset, chunk);
        const auto n = static_cast<unsigned int>(chunk);
        check(skipping.feed(copy.get(), n) == stepping.feed(copy.get(), n));
        check(skipping.state() == stepping.state());
        const float a = skipping.confidence();
        const float b = stepping.confidence();
        check(std::memcmp(&a, &b, sizeof a) == 0);
        offset += chunk;
    }
    return 0;
}
