// SPDX-License-Identifier: LGPL-2.0-or-later
// The Unicode prober's fast path against its byte-by-byte reference, with
// and without UTF-16: fed the same bytes in the same chunks (the first input
// byte seeds their sizes; now and then the rest at once, across decision
// points), both must answer the same after every chunk.
#include "feedchunks.h"
#include "fuzzcheck.h"
#include "unicodegroupprober.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace velencodingprober;

namespace
{
void compare(bool withUtf16, const uint8_t *data, size_t size)
{
    UnicodeGroupProber fast(withUtf16);
    UnicodeGroupProber reference(withUtf16);
    reference.setReferencePath(true);
    FeedChunks chunks(data[0], reinterpret_cast<const char *>(data + 1), size - 1, 8);
    while (chunks.next()) {
        check(fast.feed(chunks.data(), chunks.size()) == reference.feed(chunks.data(), chunks.size()));
        check(fast.state() == reference.state());
        check(fast.confidence() == reference.confidence());
        check(std::strcmp(fast.charsetName(), reference.charsetName()) == 0);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    compare(true, data, size);
    compare(false, data, size);
    return 0;
}
