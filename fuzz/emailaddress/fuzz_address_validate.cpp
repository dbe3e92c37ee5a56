// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include "fuzzinput.h"

using namespace VelEmailAddress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const EmailParseResult result = isValidAddress(text);
    if (emailParseResultToString(result).isEmpty()) {
        __builtin_trap();
    }
    QString badAddress;
    isValidAddressList(text, badAddress);
    // The strict check compiles a pattern per call; keep its input small.
    if (text.size() < 4096) {
        isValidSimpleAddress(text);
    }
    return 0;
}
