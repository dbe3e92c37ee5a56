// SPDX-License-Identifier: LGPL-2.0-or-later
// The lexer-based mailbox scanner, list splitter and validator must agree
// byte for byte with the separate scanners kept under autotests.
#include "referenceaddressscanners.h"

#include "fuzzinput.h"
#include "warningbudget.h"

#include <cstdio>
#include <cstdlib>

namespace
{

void check(const QByteArray &difference)
{
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "%s\n", difference.constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    check(ReferenceAddressScanners::differenceFromReference(bytes, false));
    check(ReferenceAddressScanners::differenceFromReference(bytes, true));
    check(ReferenceAddressScanners::differenceFromReference(fuzzText(data, size)));
    return 0;
}
