// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include "fuzzinput.h"
#include "warningbudget.h"

#include <QUrl>

using namespace VelEmailAddress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QString text = fuzzText(data, size);
    // Header values for writing never hold a line break.
    const auto check = [](const QString &headerValue) {
        if (headerValue.contains(QLatin1Char('\r')) || headerValue.contains(QLatin1Char('\n'))) {
            __builtin_trap();
        }
    };
    check(normalizeAddressesAndDecodeIdn(text));
    check(normalizeAddressesAndEncodeIdn(text));
    check(quoteNameIfNecessary(text));
    const int third = text.size() / 3;
    check(normalizedAddress(text.left(third), text.mid(third, third), text.mid(2 * third)));
    fromIdn(text);
    toIdn(text);
    compareEmail(text, text, true);
    decodeMailtoUrl(encodeMailtoUrl(text));
    return 0;
}
