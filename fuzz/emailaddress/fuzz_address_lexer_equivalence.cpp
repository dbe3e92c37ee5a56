// SPDX-License-Identifier: LGPL-2.0-or-later
// The lexer-based mailbox scanner, list splitter and validator must agree
// byte for byte with the separate scanners kept under autotests; the name
// extraction may differ only in the named classes of mends.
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
    const QString text = fuzzText(data, size);
    check(ReferenceAddressScanners::differenceFromReference(text));
    QByteArray description;
    if (ReferenceAddressScanners::extractionDifference(text, description)
        == ReferenceAddressScanners::ExtractionDifference::Unexplained) {
        check(description);
    }
    return 0;
}
