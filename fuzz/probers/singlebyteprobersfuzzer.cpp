// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds every single-byte model of the member table, read in both
// directions, the whole single-byte group, and the group's name-givers
// directly the same raw bytes in chunks of varying size (the first input
// byte seeds the chunk sizes and the occasional reset) and checks the
// invariants of the prober interface after each chunk.
#include "feedchunks.h"
#include "fuzzcheck.h"
#include "sbcharsetprober.h"
#include "sbcsgroupprober.h"
#include "singlebyterows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace velencodingprober;

namespace
{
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

    FeedChunks chunks(data[0], reinterpret_cast<const char *>(data + 1), size - 1, 67);
    std::vector<ProbingState> settled(probers.size(), Detecting);
    while (chunks.next()) {
        const bool reset = (chunks.seed() >> 4) % 64 == 0;
        for (int i = 0; i < named.nameGiverCount(); ++i) {
            NameGiver &nameGiver = *named.nameGiver(i);
            if (reset) {
                nameGiver.reset();
            }
            nameGiver.feed(chunks.data(), chunks.size());
            checkName(nameGiver.charsetName());
        }
        for (size_t i = 0; i < probers.size(); ++i) {
            csCharSetProber &prober = *probers[i];
            if (reset) {
                prober.reset();
                settled[i] = Detecting;
            }
            const ProbingState state = prober.feed(chunks.data(), chunks.size());
            check(state == prober.state());
            check(state == Detecting || state == Found || state == Rejected);
            // A settled verdict lasts until the next reset.
            check(settled[i] == Detecting || state == settled[i]);
            settled[i] = state;
            const float confidence = prober.confidence();
            check(confidence >= 0.0f && confidence <= 1.0f);
            checkName(prober.charsetName());
        }
    }
    return 0;
}
