// SPDX-License-Identifier: LGPL-2.0-or-later
// The universal detector that leaves the other probers out of a piece at
// whose end a group finds answers as the one in which every prober reads
// every byte: the same charset, confidence and state after every chunk.
// The first input byte seeds the chunk sizes.
#include "feedchunks.h"
#include "universaldetector.h"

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
    csUniversalDetector skipping;
    csUniversalDetector reference;
    reference.setReferencePath(true);
    FeedChunks chunks(data[0], reinterpret_cast<const char *>(data + 1), size - 1, 700);
    while (chunks.next()) {
        const ProbingState a = skipping.feed(chunks.data(), static_cast<unsigned int>(chunks.size()));
        const ProbingState b = reference.feed(chunks.data(), static_cast<unsigned int>(chunks.size()));
        const float confidence = skipping.confidence();
        const float referenceConfidence = reference.confidence();
        if (a != b || skipping.state() != reference.state()
            || std::strcmp(skipping.charsetName(), reference.charsetName()) != 0
            || std::memcmp(&confidence, &referenceConfidence, sizeof confidence) != 0) {
            std::abort();
        }
    }
    return 0;
}
