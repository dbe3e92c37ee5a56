// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "fuzzinput.h"
#include "warningbudget.h"

using namespace VelEmailAddress;

// Scans the whole input as one address with the last flag off and on, then splits its text form
// into a list and each entry into parts. Results go unchecked; crashes and excess warnings are
// what it finds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QByteArray displayName, addrSpec, comment;
    scanAddress(bytes, displayName, addrSpec, comment, false);
    scanAddress(bytes, displayName, addrSpec, comment, true);

    const QString text = fuzzText(data, size);
    const QStringList entries = splitAddressList(text);
    for (const QString &entry : entries) {
        QString name, address, note;
        splitAddress(entry, name, address, note);
    }
    return 0;
}
