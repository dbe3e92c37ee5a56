// SPDX-License-Identifier: LGPL-2.0-or-later
// The Latin-1 prober that takes ASCII runs at a time answers as the one
// that steps through every byte, after every chunk (the first input byte
// seeds the chunk sizes).
#include "feedchunks.h"
#include "latin1prober.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace velencodingprober;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    csLatin1Prober skipping(true);
    csLatin1Prober stepping(false);
    FeedChunks chunks(data[0], reinterpret_cast<const char *>(data + 1), size - 1, 700);
    while (chunks.next()) {
        const ProbingState skipped = skipping.feed(chunks.data(), chunks.size());
        const ProbingState stepped = stepping.feed(chunks.data(), chunks.size());
        const float a = skipping.confidence();
        const float b = stepping.confidence();
        if (skipped != stepped || skipping.state() != stepping.state() || std::memcmp(&a, &b, sizeof a) != 0) {
            std::abort();
        }
    }
    return 0;
}
