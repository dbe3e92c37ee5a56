// SPDX-License-Identifier: LGPL-2.0-or-later
// The declared charset's byte scans against their byte-at-a-time
// reference: under the label the first input byte picks, fed the same
// chunks beside the same detector (the second byte seeds their sizes), both
// must answer the same after every chunk.
#include "declaredcharset.h"
#include "declaredlabels.h"
#include "feedchunks.h"
#include "fuzzcheck.h"
#include "universaldetector.h"

#include <cstddef>
#include <cstdint>

using namespace velencodingprober;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const char *label = declaredLabel(data[0]);
    DeclaredCharset fast;
    DeclaredCharset reference;
    reference.setReferencePath(true);
    check(fast.setLabel(label) == reference.setLabel(label));
    fast.setReadsEveryEngineName(true);
    reference.setReadsEveryEngineName(true);
    csUniversalDetector engine;
    FeedChunks chunks(data[1], reinterpret_cast<const char *>(data + 2), size - 2, 64);
    while (chunks.next()) {
        engine.feed(chunks.data(), chunks.size());
        fast.feed(engine, chunks.data(), int(chunks.size()));
        reference.feed(engine, chunks.data(), int(chunks.size()));
        for (bool settled : {false, true}) {
            bool fastUsed = false;
            bool referenceUsed = false;
            check(fast.answer(engine, settled, &fastUsed) == reference.answer(engine, settled, &referenceUsed));
            check(fastUsed == referenceUsed);
        }
        check(fast.confirmedBy(engine) == reference.confirmedBy(engine));
    }
    return 0;
}
