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
bool extractEmailAddressAndName(const QString &aStr, QString &mail, QString &name);

/** Empty when the library's mailbox scanner agrees with the reference on
 *  @p input, otherwise what differs. */
QByteArray differenceFromReference(const QByteArray &input, bool stopAtComma);
/** The same for the list splitter, the validator and the mailbox scanner. */
QByteArray differenceFromReference(const QString &input);

/**
 * How the library's extractEmailAddressAndName() differs from the reference
 * on a text. Each class of difference is a mend: the reference read a syntax
 * character that stands as text inside a quoted string, inside a comment or
 * after a backslash as syntax. A difference is in a class when the reference
 * gives the library's result once those characters (and only those) are
 * replaced by characters of no meaning and put back afterwards.
 */
enum class ExtractionDifference {
    None,
    SyntaxInQuotes,
    SyntaxInComments,
    EscapedSyntax,
    SeveralOfThese, ///< explained only by two or three of the classes together
    Unexplained,
};

/** Classifies the difference on @p input; @p description says what differs. */
ExtractionDifference extractionDifference(const QString &input, QByteArray &description);

} // namespace ReferenceAddressScanners

#endif
