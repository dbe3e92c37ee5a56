// SPDX-License-Identifier: LGPL-2.0-or-later
// The quoted-printable decoder's fast path against its step-by-step path:
// the first byte picks the codec, the second seeds the chunk and destination
// sizes (empty destinations included); the rest is the input. Any difference
// in results, cursors, output or state aborts.
#include "fuzzsupport.h"
#include "lockstepdriver.h"
#include "quotedprintablecodec.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialized = (silenceMessages(), true);
    Q_UNUSED(initialized);
    if (size < 2) {
        return 0;
    }
    static const char *const names[] = {"quoted-printable", "q", "x-pell-rfc2231"};
    const Zanth::Codec *codec = Zanth::Codec::codecForName(names[data[0] % 3]);
    ChunkSizes sizes(uint32_t(data[1]) * 2654435761u);
    const auto nextSize = [&sizes] { return sizes.next(true); };
    const QByteArray input(reinterpret_cast<const char *>(data) + 2, int(size - 2));

    using Decoder = Zanth::QuotedPrintableDecoder;
    std::unique_ptr<Decoder> fast(static_cast<Decoder *>(codec->makeDecoder()));
    std::unique_ptr<Decoder> stepwise(static_cast<Decoder *>(codec->makeDecoder()));
    stepwise->setFastPathEnabled(false);
    LockstepDriver<Decoder> driver(nextSize, nextSize);
    const QByteArray difference = driver.difference(*fast, *stepwise, input);
    fuzzCheck(difference.isEmpty(), difference.constData());
    return 0;
}
