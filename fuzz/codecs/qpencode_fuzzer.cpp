// SPDX-License-Identifier: LGPL-2.0-or-later
// The quoted-printable encoder's fast paths against its byte loop: the first
// byte picks the line-break convention, the second seeds the chunk and
// destination sizes (empty destinations included); the rest is the input.
// Any difference in results, cursors, output or state aborts.
#include "fuzzsupport.h"
#include "lockstepdriver.h"
#include "quotedprintablecodec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialized = (silenceMessages(), true);
    Q_UNUSED(initialized);
    if (size < 2) {
        return 0;
    }
    const Zanth::Codec::NewlineType newline = data[0] & 1 ? Zanth::Codec::NewlineCRLF : Zanth::Codec::NewlineLF;
    ChunkSizes sizes(uint32_t(data[1]) * 2654435761u);
    const auto nextSize = [&sizes] { return sizes.next(true); };
    const QByteArray input(reinterpret_cast<const char *>(data) + 2, int(size - 2));

    Zanth::QuotedPrintableEncoder fast(newline);
    Zanth::QuotedPrintableEncoder stepwise(newline);
    stepwise.setFastPathEnabled(false);
    LockstepDriver<Zanth::QuotedPrintableEncoder> driver(nextSize, nextSize);
    const QByteArray difference = driver.difference(fast, stepwise, input);
    fuzzCheck(difference.isEmpty(), difference.constData());
    return 0;
}
