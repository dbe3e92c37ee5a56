// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "fuzzinput.h"
#include "warningbudget.h"

using namespace VelEmailAddress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QByteArray displayName, addrSpec, comment;
    // The raw bytes, selector byte included, go in without conversion, so malformed UTF-8 reaches
    // the scanner. The second call gets the output arrays as the first left them.
    scanAddress(bytes, displayName, addrSpec, comment, false);
    scanAddress(bytes, displayName, addrSpec, comment, true);

    // The QString form reads into buffers of its own; it must give what
    // the byte-array form gives on the same text.
    const auto checkSplit = [](const QString &mailbox) {
        QString name, address, note;
        QByteArray n, a, c;
        const EmailParseResult result = splitAddress(mailbox, name, address, note);
        // The left operand runs first and fills n, a and c, which the right one reads. The parts
        // are compared only for AddressValid; for other results the code alone must match.
        if (result != scanAddress(mailbox.toUtf8(), n, a, c, false)
            || (result == AddressValid
                && (name != QString::fromUtf8(n) || address != QString::fromUtf8(a) || note != QString::fromUtf8(c)))) {
            __builtin_trap();
        }
    };
    const QString text = fuzzText(data, size);
    checkSplit(text);
    const QStringList entries = splitAddressList(text);
    // Splitting first gives the check single mailboxes even when the whole text is a list.
    for (const QString &entry : entries) {
        checkSplit(entry);
    }
    return 0;
}
