// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds every single-byte model, read in both directions, and the Hebrew
// arbiter the same raw bytes in chunks of varying size (the first input byte
// seeds the chunk sizes and the occasional reset) and checks the invariants
// of the prober interface after each chunk.
#include "hebrewprober.h"
#include "sbcharsetprober.h"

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
    static const LanguageModel *const models[] = {
        &Win1251CyrillicBModel, &Koi8rCyrillicBModel,   &Latin5CyrillicBModel, &MacCyrillicBModel,
        &Ibm866CyrillicBModel,  &Ibm855CyrillicBModel,  &Latin7GreekModel,     &Win1253GreekModel,
        &Latin5CyrillicAModel,  &Win1251CyrillicAModel, &Win1255HebrewModel,
    };
    csHebrewProber hebrew;
    std::vector<std::unique_ptr<csCharSetProber>> probers;
    for (const LanguageModel *model : models) {
        probers.push_back(std::make_unique<csSingleByteCharSetProber>(model));
        probers.push_back(std::make_unique<csSingleByteCharSetProber>(model, true));
    }
    auto *logical = new csSingleByteCharSetProber(&Win1255HebrewModel, false, &hebrew);
    auto *visual = new csSingleByteCharSetProber(&Win1255HebrewModel, true, &hebrew);
    hebrew.setModelProbers(logical, visual);
    probers.emplace_back(logical);
    probers.emplace_back(visual);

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
        if (reset) {
            hebrew.reset();
        }
        const ProbingState hebrewState = hebrew.feed(copy.get(), static_cast<unsigned int>(chunk));
        check(hebrewState == Detecting || hebrewState == Rejected);
        check(hebrew.confidence() == 0.0f);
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
            const char *name = prober.charsetName();
            check(name != nullptr && std::strlen(name) < 32);
        }
        offset += chunk;
        if (offset == length) {
            break;
        }
    }
    return 0;
}
