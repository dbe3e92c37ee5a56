// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include "fuzzinput.h"
#include "warningbudget.h"

#include <QUrl>

using namespace VelEmailAddress;

// Calls the normalizing, quoting, IDN, comparing and mailto functions on one text and drops their
// results, so only a crash or too many warnings fails an input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QString text = fuzzText(data, size);
    normalizeAddressesAndDecodeIdn(text);
    normalizeAddressesAndEncodeIdn(text);
    quoteNameIfNecessary(text);
    fromIdn(text);
    toIdn(text);
    compareEmail(text, text, true);
    decodeMailtoUrl(encodeMailtoUrl(text));
    return 0;
}
