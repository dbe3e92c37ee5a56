// SPDX-License-Identifier: LGPL-2.0-or-later
#include "charsetprober.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

using namespace velencodingprober;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *input = reinterpret_cast<const char *>(data);
    const unsigned int length = static_cast<unsigned int>(size);
    for (auto filter : {&csCharSetProber::keepHighByteSegments, &csCharSetProber::keepSegmentsOutsideTags}) {
        char *out = nullptr;
        unsigned int outLength = 0;
        if (filter(input, length, &out, &outLength) && outLength > length) {
            std::abort();
        }
        std::free(out);
    }
    return 0;
}
