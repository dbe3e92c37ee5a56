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

} // namespace VelEmailAddress

#endif
