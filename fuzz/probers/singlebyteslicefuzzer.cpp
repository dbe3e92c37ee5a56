// SPDX-License-Identifier: LGPL-2.0-or-later
// The single-byte rows and name-givers fed slice by slice from a
// SingleByteSlice (byte counts and positions, or the vector kernels; high-byte
// positions) end in the same state as when fed the slice's bytes directly,
// after every slice, with the kernels and without, and the slice knows which
// high bytes it holds. The first input byte seeds the chunk lengths.
#include "feedchunks.h"
#include "fuzzcheck.h"
#include "sbcharsetprober.h"
#include "sbcsgroupprober.h"
#include "singlebytekernels.h"
#include "singlebyterows.h"
#include "singlebyteslice.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace velencodingprober;

namespace
{
void checkSame(const csSingleByteCharSetProber &direct, const csSingleByteCharSetProber &sliced)
{
    check(direct.pairCount() == sliced.pairCount());
    check(direct.characterCount() == sliced.characterCount());
    check(direct.state() == sliced.state());
    const float a = direct.confidence();
    const float b = sliced.confidence();
    check(std::memcmp(&a, &b, sizeof a) == 0);
}
} // namespace

namespace
{
void compare(const uint8_t *data, size_t size);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // With the vector kernels (where the CPU has them) and without.
    SingleByteKernels::setEnabled(true);
    compare(data, size);
    SingleByteKernels::setEnabled(false);
    compare(data, size);
    SingleByteKernels::setEnabled(true);
    return 0;
}

namespace
{
void compare(const uint8_t *data, size_t size)
{
    std::vector<std::unique_ptr<csSingleByteCharSetProber>> direct;
    std::vector<std::unique_ptr<csSingleByteCharSetProber>> sliced;
    std::vector<RowNibbles> nibbles(static_cast<size_t>(SingleByteRowCount));
    for (int i = 0; i < SingleByteRowCount; ++i) {
        nibbles[size_t(i)] = csSingleByteCharSetProber::nibblesOf(SingleByteRows[i].model);
        for (const bool reversed : {false, true}) {
            direct.push_back(std::make_unique<csSingleByteCharSetProber>(SingleByteRows[i].model, reversed));
            sliced.push_back(std::make_unique<csSingleByteCharSetProber>(SingleByteRows[i].model, reversed));
            sliced.back()->setNibbles(&nibbles[size_t(i)]);
        }
    }
    // Only their name-givers are used.
    csSBCSGroupProber directNames;
    csSBCSGroupProber slicedNames;
    auto slice = std::make_unique<SingleByteSlice>();

    // Chunks as the calls bring them, cut into slices where the group cuts
    // them: at every SingleByteSlice::MaxLength bytes of the stream.
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    FeedChunks chunks(data[0], bytes, size - 1, 3 * SingleByteSlice::MaxLength);
    size_t offset = 0;
    while (chunks.next()) {
        for (unsigned int done = 0; done < chunks.size();) {
            const auto room =
                static_cast<unsigned int>(SingleByteSlice::MaxLength - offset % SingleByteSlice::MaxLength);
            const unsigned int piece = room < chunks.size() - done ? room : chunks.size() - done;
            const char *sliceData = chunks.data() + done;
            slice->read(sliceData, piece);
            // The high bytes that rule rows out, one by one.
            uint64_t present[2] = {0, 0};
            for (unsigned int i = 0; i < piece; ++i) {
                const auto byte = static_cast<unsigned char>(sliceData[i]);
                if (byte >= 0x80) {
                    present[(byte - 0x80) / 64] |= uint64_t(1) << (byte % 64);
                }
            }
            check(slice->highBytesPresent()[0] == present[0] && slice->highBytesPresent()[1] == present[1]);
            for (size_t i = 0; i < direct.size(); ++i) {
                const ProbingState state = direct[i]->feed(sliceData, piece);
                check(state == sliced[i]->feedSlice(*slice));
                checkSame(*direct[i], *sliced[i]);
            }
            for (int i = 0; i < directNames.nameGiverCount(); ++i) {
                NameGiver &a = *directNames.nameGiver(i);
                NameGiver &b = *slicedNames.nameGiver(i);
                a.feed(sliceData, piece);
                b.feedSlice(*slice);
                check(std::strcmp(a.charsetName(), b.charsetName()) == 0);
                check(a.settled() == b.settled());
            }
            done += piece;
            offset += piece;
        }
    }
}
} // namespace
