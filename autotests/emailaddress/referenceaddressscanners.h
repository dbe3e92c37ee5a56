// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef REFERENCEADDRESSSCANNERS_H
#define REFERENCEADDRESSSCANNERS_H

#include "velemailaddress.h"
#include "velemailaddress_p.h"

namespace ReferenceAddressScanners
{

VelEmailAddress::EmailParseResult scanAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                                              QByteArray &comment, bool stopAtComma);
QStringList splitAddressList(const QString &aStr, VelEmailAddress::AddressListRest &rest);
VelEmailAddress::EmailParseResult isValidAddress(const QString &aStr);

/** Empty when the library's mailbox scanner agrees with the reference on
 *  @p input, otherwise what differs. */
QByteArray differenceFromReference(const QByteArray &input, bool stopAtComma);
/** The same for the list splitter, the validator and the mailbox scanner. */
QByteArray differenceFromReference(const QString &input);

} // namespace ReferenceAddressScanners

#endif
