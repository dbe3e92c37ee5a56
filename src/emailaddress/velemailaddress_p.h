// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELEMAILADDRESS_P_H
#define VELEMAILADDRESS_P_H

#include "velemailaddress.h"

#include <QVector>

namespace VelEmailAddress
{

/**
 * One pass over the UTF-8 bytes of a mailbox, up to the first zero byte.
 * Fills display name, address and comment (trimmed on success). With
 * @p stopAtComma the first comma outside quotes, comments and angle
 * brackets ends the scan; otherwise such a comma is StrayComma.
 */
EmailParseResult scanAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                             QByteArray &comment, bool stopAtComma);

/** Text of an address list that splitAddressList() reads past or drops. */
struct AddressListFault
{
    int from = 0; ///< QChar offsets of the text at fault
    int to = 0;
    EmailParseResult reason = AddressValid;
    int entriesBefore = 0; ///< how many entries of the list come before it
};

/** What splitAddressList() passes over in silence, for the validator. */
struct AddressListNotes
{
    bool sawGroup = false;
    /// Where the text dropped at the end starts (a comment never closed),
    /// or -1.
    int droppedFrom = -1;
    QVector<AddressListFault> faults; ///< in text order
};

/** splitAddressList(), also telling what it passed over. */
QStringList splitAddressList(const QString &aStr, AddressListNotes &notes);

} // namespace VelEmailAddress

#endif
