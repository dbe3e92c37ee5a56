// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "fuzzinput.h"
#include "warningbudget.h"

using namespace VelEmailAddress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QString text = fuzzText(data, size);
    const EmailParseResult result = isValidAddress(text);
    if (emailParseResultToString(result).isEmpty()) {
        __builtin_trap();
    }
    QString badAddress;
    if (isValidAddressList(text, badAddress) == AddressValid) {
        // A valid list is split whole: nothing of it goes unchecked, and it
        // holds an address or a group.
        AddressListNotes notes;
        const QStringList entries = splitAddressList(text, notes);
        if ((entries.isEmpty() && !notes.sawGroup) || !notes.faults.isEmpty()) {
            __builtin_trap();
        }
    }
    // The strict check compiles a pattern per call; keep its input small.
    if (text.size() < 4096) {
        isValidSimpleAddress(text);
    }
    return 0;
}
