// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef REFERENCEADDRESSSCANNERS_H
#define REFERENCEADDRESSSCANNERS_H

#include "velemailaddress.h"
#include "velemailaddress_p.h"

namespace ReferenceAddressScanners
{

/** The part of an address list that the reference splitter drops, and why. */
struct AddressListRest
{
    int position = -1; ///< where the dropped text starts, -1 if nothing is dropped
    VelEmailAddress::EmailParseResult reason = VelEmailAddress::AddressValid;
};

/**
 * The reference mailbox scanner. Two hooks serve the classes of difference
 * below and change nothing when left at their defaults: @p openQuote
 * receives the index of a quote in the name that was never closed (-1 if
 * none), and a double quote at index @p literalQuote is an ordinary byte.
 */
VelEmailAddress::EmailParseResult scanAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                                              QByteArray &comment, bool stopAtComma, int *openQuote = nullptr,
                                              int literalQuote = -1);
/**
 * The reference list splitter. If @p inGroup is given, it receives for each
 * entry whether it stands inside a group or after a group's ";".
 */
QStringList splitAddressList(const QString &aStr, AddressListRest &rest, QList<bool> *inGroup = nullptr);
VelEmailAddress::EmailParseResult isValidAddress(const QString &aStr);
bool extractEmailAddressAndName(const QString &aStr, QString &mail, QString &name);

/**
 * Empty when the library's mailbox scanner agrees with the reference on
 * @p input, otherwise what differs. One difference is a mend: where a quote
 * in the name is never closed, the library may read that quote as text (it
 * does when an angle address then holds the address); the reference must
 * then give the library's result with that quote as an ordinary byte.
 */
QByteArray differenceFromReference(const QByteArray &input, bool stopAtComma);
/**
 * The same for the list splitter (up to the classes of ListDifference), the
 * validator and the mailbox scanner.
 */
QByteArray differenceFromReference(const QString &input);

/**
 * How the library's splitAddressList() differs from the reference on a
 * text. Each class is a mend: the library reads a ")" that closes no
 * comment as text where the reference ends the list; it reads a quote
 * never closed as text where the reference drops the rest of the list; and
 * it gives no entry for one of comments and blanks only, nor for a blank one
 * inside a group or after its ";". A difference is in a class when the
 * reference gives the library's list (and dropped rest) once those
 * characters are replaced by characters of no meaning and put back
 * afterwards, or once those entries are taken out of its list.
 */
enum class ListDifference {
    None,
    CommentsAndBlanksOnly,
    StrayCloseIsText,
    OpenQuoteIsText,
    SeveralOfThese,
    Unexplained,
};

/** Classifies the difference on @p input; @p description says what differs. */
ListDifference listDifference(const QString &input, QByteArray &description);

/**
 * How the library's extractEmailAddressAndName() differs from the reference
 * on a text. Each class of difference is a mend: the reference read a syntax
 * character that stands as text inside a quoted string, inside a comment or
 * after a backslash as syntax; it took an at-sign in the name before an
 * angle address as the address's own; and it lost the address after a quote
 * in the name that is never closed. A difference is in a class when the
 * reference gives the library's result once those characters (and only
 * those) are replaced by characters of no meaning and put back afterwards;
 * the quote never closed is taken out instead, as the library drops it from
 * the name.
 */
enum class ExtractionDifference {
    None,
    SyntaxInQuotes,
    SyntaxInComments,
    EscapedSyntax,
    AtSignInName,
    OpenQuoteDropped,
    SeveralOfThese, ///< explained only by several of the classes together
    Unexplained,
};

/** Classifies the difference on @p input; @p description says what differs. */
ExtractionDifference extractionDifference(const QString &input, QByteArray &description);

} // namespace ReferenceAddressScanners

#endif
