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

} // namespace ReferenceAddressScanners

#endif
