// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELEMAILADDRESS_P_H
#define VELEMAILADDRESS_P_H

#include "velemailaddress.h"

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

/** The part of an address list that splitAddressList() drops, and why. */
struct AddressListRest
{
    int position = -1; ///< where the dropped text starts, -1 if nothing is dropped
    EmailParseResult reason = AddressValid;
};

/** splitAddressList(), also telling what it dropped. */
QStringList splitAddressList(const QString &aStr, AddressListRest &rest);

} // namespace VelEmailAddress

#endif
