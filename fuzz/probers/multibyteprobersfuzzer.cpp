// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds every prober of this half of the engine the same bytes in chunks of
// varying size (the first input byte seeds the chunk sizes) and checks the
// invariants of the prober interface after each chunk.
#include "escprober.h"
#include "latin1prober.h"
#include "multibyterows.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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
    std::vector<std::unique_ptr<csCharSetProber>> probers;
    for (int i = 0; i < MultiByteRowCount; ++i) {
        probers.push_back(MultiByteRows[i].make(MultiByteRows[i].charsetName));
    }
    probers.push_back(std::make_unique<csLatin1Prober>());
    probers.push_back(std::make_unique<csEscCharSetProber>());

    uint32_t seed = data[0] * 2654435761u + 1;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;
    for (auto &prober : probers) {
        size_t offset = 0;
        while (offset <= length) {
            seed = seed * 1103515245u + 12345u;
            // Mostly small chunks, sometimes empty ones, sometimes the rest.
            size_t chunk = (seed >> 16) % 17;
            if ((seed >> 8) % 8 == 0) {
                chunk = length - offset;
            }
            chunk = chunk > length - offset ? length - offset : chunk;
            // A private copy, so that reads past the chunk are caught.
            std::unique_ptr<char[]> copy(new char[chunk ? chunk : 1]);
            std::memcpy(copy.get(), bytes + offset, chunk);
            const ProbingState state = prober->feed(copy.get(), static_cast<unsigned int>(chunk));
            check(state == prober->state());
            check(state == Detecting || state == Found || state == Rejected);
            const float confidence = prober->confidence();
            check(confidence >= 0.0f && confidence <= 1.0f);
            const char *name = prober->charsetName();
            check(name == nullptr || std::strlen(name) < 32);
            offset += chunk;
            if (offset == length) {
                break;
            }
        }
    }
    return 0;
}
