// SPDX-License-Identifier: LGPL-2.0-or-later
#include "fuzzsupport.h"
#include "warningbudget.h"
#include "zanthcodecs.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    Zanth::DecodeProblems problems;
    const QByteArray decoded = Zanth::base45Decode(input, &problems);
    // Two bytes per full group of three, at most two for a final pair.
    fuzzCheck(decoded.size() <= (input.size() / 3) * 2 + 2, "base45 output too long");
    // Whatever is logged is also told to the caller.
    fuzzCheck(budget.warnings() == 0 || problems != Zanth::NoDecodeProblem, "a warning without a problem flag");
    return 0;
}
