// SPDX-License-Identifier: LGPL-2.0-or-later
// The single-byte rows and name-givers fed slice by slice from a
// SingleByteSlice (pairs, byte counts, high-byte positions) end in the same
// state as when fed the slice's bytes directly, after every slice. The
// first input byte seeds the slice lengths.
#include "sbcharsetprober.h"
#include "sbcsgroupprober.h"
#include "singlebyterows.h"
#include "singlebyteslice.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<std::unique_ptr<csSingleByteCharSetProber>> direct;
    std::vector<std::unique_ptr<csSingleByteCharSetProber>> sliced;
    for (int i = 0; i < SingleByteRowCount; ++i) {
        for (const bool reversed : {false, true}) {
            direct.push_back(std::make_unique<csSingleByteCharSetProber>(SingleByteRows[i].model, reversed));
            sliced.push_back(std::make_unique<csSingleByteCharSetProber>(SingleByteRows[i].model, reversed));
        }
    }
    // Only their name-givers are used.
    csSBCSGroupProber directNames;
    csSBCSGroupProber slicedNames;
    auto slice = std::make_unique<SingleByteSlice>();

    uint32_t seed = data[0] * 2654435761u + 1;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;
    for (size_t offset = 0; offset < length;) {
        seed = seed * 1103515245u + 12345u;
        size_t piece = (seed >> 16) % (SingleByteSlice::MaxLength + 1);
        if ((seed >> 8) % 2 == 0) {
            // Within the group's grid of slices, where the rows decide at
            // slice ends.
            const size_t room = SingleByteSlice::MaxLength - offset % SingleByteSlice::MaxLength;
            piece = piece < room ? piece : room;
        }
        piece = piece < length - offset ? piece : length - offset;
        // A private copy, so that reads past the slice are caught.
        std::unique_ptr<char[]> copy(new char[piece ? piece : 1]);
        std::memcpy(copy.get(), bytes + offset, piece);
        const auto chunk = static_cast<unsigned int>(piece);
        slice->read(copy.get(), chunk, offset > 0, offset > 0 ? static_cast<unsigned char>(bytes[offset - 1]) : 0);
        for (size_t i = 0; i < direct.size(); ++i) {
            const ProbingState state = direct[i]->feed(copy.get(), chunk);
            check(state == sliced[i]->feedSlice(*slice));
            checkSame(*direct[i], *sliced[i]);
        }
        for (int i = 0; i < directNames.nameGiverCount(); ++i) {
            NameGiver &a = *directNames.nameGiver(i);
            NameGiver &b = *slicedNames.nameGiver(i);
            a.feed(copy.get(), chunk);
            b.feedSlice(*slice);
            check(std::strcmp(a.charsetName(), b.charsetName()) == 0);
            check(a.settled() == b.settled());
        }
        offset += piece;
    }
    return 0;
}
