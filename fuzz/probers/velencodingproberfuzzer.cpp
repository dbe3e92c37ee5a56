// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds arbitrary bytes to VelEncodingProber of every type in chunks of
// random sizes, with reset() and setProberType() in between.
#include "velencodingprober.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    // Byte 0: prober type (values past 18 create no detector).
    VelEncodingProber prober(static_cast<VelEncodingProber::ProberType>(data[0] % 21));
    size_t pos = 1;
    while (pos < size) {
        // A control byte: low bits give the chunk size, high bits an action.
        const uint8_t control = data[pos++];
        switch (control >> 6) {
        case 1:
            prober.reset();
            break;
        case 2:
            if (control & 0x20) {
                prober.setProberType(static_cast<VelEncodingProber::ProberType>(control % 21));
            }
            break;
        default:
            break;
        }
        size_t chunk = control & 0x1F;
        if (chunk == 0x1F) {
            chunk = 1024;
        }
        if (chunk > size - pos) {
            chunk = size - pos;
        }
        prober.feed(reinterpret_cast<const char *>(data + pos), static_cast<int>(chunk));
        pos += chunk;
        const float confidence = prober.confidence();
        if (!(confidence >= 0.0f && confidence <= 1.0f) || prober.encoding().isEmpty()) {
            __builtin_trap();
        }
    }
    return 0;
}
