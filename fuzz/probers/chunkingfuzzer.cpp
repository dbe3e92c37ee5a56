// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds arbitrary bytes to VelEncodingProber once whole and once in chunks
// whose sizes come from the input, and traps when the two disagree on the
// encoding, the confidence, the state or the use of the declared charset.
#include "declaredlabels.h"
#include "velencodingprober.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3) {
        return 0;
    }
    // Byte 0: prober type and declared charset; byte 1: the chunk sizes (1 to 256) cycle
    // through the bytes from there on.
    const auto type = static_cast<VelEncodingProber::ProberType>(data[0] % 19);
    const size_t sizesFrom = 1 + data[1] % (size - 2);
    const char *text = reinterpret_cast<const char *>(data + 2);
    const int length = static_cast<int>(size - 2);

    const char *label = declaredLabel(data[0] / 19);
    VelEncodingProber whole(type);
    whole.setDeclaredCharset(label);
    whole.feed(text, length);

    VelEncodingProber split(type);
    split.setDeclaredCharset(label);
    size_t sizeAt = sizesFrom;
    for (int pos = 0; pos < length;) {
        int chunk = 1 + data[sizeAt];
        sizeAt = sizeAt + 1 < size ? sizeAt + 1 : 1;
        if (chunk > length - pos) {
            chunk = length - pos;
        }
        split.feed(text + pos, chunk);
        pos += chunk;
    }
    if (split.encoding() != whole.encoding() || split.confidence() != whole.confidence()
        || split.state() != whole.state() || split.declaredCharsetUsed() != whole.declaredCharsetUsed()) {
        __builtin_trap();
    }
    return 0;
}
