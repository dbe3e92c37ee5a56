// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds every single-byte model of the member table, read in both
// directions, the whole single-byte group, and the group's name-givers
// directly the same raw bytes in chunks of varying size (the first input
// byte seeds the chunk sizes and the occasional reset) and checks the
// invariants of the prober interface after each chunk.
#include "sbcharsetprober.h"
#include "sbcsgroupprober.h"
#include "singlebyterows.h"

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

void checkName(const char *name)
{
    check(name != nullptr && std::strlen(name) < 32);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<std::unique_ptr<csCharSetProber>> probers;
    for (int i = 0; i < SingleByteRowCount; ++i) {
        const LanguageModel *model = SingleByteRows[i].model;
        probers.push_back(std::make_unique<csSingleByteCharSetProber>(model));
        probers.push_back(std::make_unique<csSingleByteCharSetProber>(model, true));
    }
    probers.push_back(std::make_unique<csSBCSGroupProber>());
    // Its name-givers are fed the raw bytes instead of the group's words.
    csSBCSGroupProber named;

    uint32_t seed = data[0] * 2654435761u + 1;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;
    std::vector<ProbingState> settled(probers.size(), Detecting);
    size_t offset = 0;
    while (offset <= length) {
        seed = seed * 1103515245u + 12345u;
        size_t chunk = (seed >> 16) % 67;
        if ((seed >> 8) % 8 == 0) {
            chunk = length - offset;
        }
        chunk = chunk > length - offset ? length - offset : chunk;
        // A private copy, so that reads past the chunk are caught.
        std::unique_ptr<char[]> copy(new char[chunk ? chunk : 1]);
        std::memcpy(copy.get(), bytes + offset, chunk);
        const bool reset = (seed >> 4) % 64 == 0;
        for (int i = 0; i < named.nameGiverCount(); ++i) {
            NameGiver &nameGiver = *named.nameGiver(i);
            if (reset) {
                nameGiver.reset();
            }
            nameGiver.feed(copy.get(), static_cast<unsigned int>(chunk));
            checkName(nameGiver.charsetName());
        }
        for (size_t i = 0; i < probers.size(); ++i) {
            csCharSetProber &prober = *probers[i];
            if (reset) {
                prober.reset();
                settled[i] = Detecting;
            }
            const ProbingState state = prober.feed(copy.get(), static_cast<unsigned int>(chunk));
            check(state == prober.state());
            check(state == Detecting || state == Found || state == Rejected);
            // A settled verdict lasts until the next reset.
            check(settled[i] == Detecting || state == settled[i]);
            settled[i] = state;
            const float confidence = prober.confidence();
            check(confidence >= 0.0f && confidence <= 1.0f);
            checkName(prober.charsetName());
        }
        offset += chunk;
        if (offset == length) {
            break;
        }
    }
    return 0;
}
