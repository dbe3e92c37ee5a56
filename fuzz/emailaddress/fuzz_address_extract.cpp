// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include "fuzzinput.h"
#include "warningbudget.h"

using namespace VelEmailAddress;

// Puts one input through the address extractors as text and as raw bytes. The text form spends the
// first byte on choosing its decoding; the byte form keeps it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Declared first, so that its destructor counts the warnings of every call below.
    const WarningBudget budget;
    const QString text = fuzzText(data, size);
    QString mail, name;
    extractEmailAddressAndName(text, mail, name);

    QString message;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QByteArray single = extractEmailAddress(bytes, message);
    if (!single.isNull() && single.isEmpty()) {
        __builtin_trap(); // success always carries an address
    }
    firstEmailAddress(bytes, message);
    extractEmailAddress(text, message);
    firstEmailAddress(text, message);
    return 0;
}
