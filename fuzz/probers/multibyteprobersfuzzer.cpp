// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds every prober of this half of the engine the same bytes in chunks of
// varying size (the first input byte seeds the chunk sizes) and checks the
// invariants of the prober interface after each chunk.
#include "escprober.h"
#include "feedchunks.h"
#include "fuzzcheck.h"
#include "latin1prober.h"
#include "multibyterows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace velencodingprober;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<std::unique_ptr<csCharSetProber>> probers;
    for (int i = 0; i < MultiByteRowCount; ++i) {
        probers.push_back(MultiByteRows[i].make(MultiByteRows[i].charsetName));
    }
    probers.push_back(std::make_unique<csLatin1Prober>());
    probers.push_back(std::make_unique<csEscCharSetProber>());

    FeedChunks chunks(data[0], reinterpret_cast<const char *>(data + 1), size - 1, 17);
    for (auto &prober : probers) {
        chunks.rewind();
        while (chunks.next()) {
            const ProbingState state = prober->feed(chunks.data(), chunks.size());
            check(state == prober->state());
            check(state == Detecting || state == Found || state == Rejected);
            const float confidence = prober->confidence();
            check(confidence >= 0.0f && confidence <= 1.0f);
            const char *name = prober->charsetName();
            check(name == nullptr || std::strlen(name) < 32);
        }
    }
    return 0;
}
