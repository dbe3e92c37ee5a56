// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELEMAILADDRESS_H
#define VELEMAILADDRESS_H

#include "zanth_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

/**
 * Handling of e-mail addresses as they appear in message headers and in
 * address fields: splitting lists, taking mailboxes apart, validation with
 * user-facing messages, extraction, normalisation, IDN and mailto URLs.
 *
 * All functions are reentrant and keep no state between calls.
 *
 * Results that are decoded (display names and comments decoded from encoded
 * words, the mailbox of a mailto URL with its percent-escapes) may hold CR,
 * LF, NUL and other control characters that the input wrote in encoded form:
 * that is legitimate content, not an error. A caller who puts such a result
 * into a header must encode it again. Only the functions that return a
 * header value for writing (quoteNameIfNecessary(), normalizedAddress() and
 * the two normalisers) promise a result without CR and LF.
 */
namespace VelEmailAddress
{

/**
 * The outcome of parsing or validating one address; the values are fixed.
 * The underlying type is fixed too, so any int converted to it is a value
 * that emailParseResultToString() can answer for.
 */
enum EmailParseResult : int {
    AddressValid = 0,
    EmptyInput = 1,
    TrailingEscape = 2,
    ParenthesisMismatch = 3,
    NoDomainPart = 4,
    UnclosedAngleBracket = 5,
    ExtraClosingAngleBracket = 6,
    MultipleAtSigns = 7,
    StrayComma = 8,
    NoAtSign = 9,
    NoLocalPart = 10,
    UnterminatedQuote = 11,
    NoAddressFound = 12,
    IllegalCharacter = 13,
    BadDisplayName = 14,
    NoDot = 15,
};

// Splitting

/**
 * Cuts an address list at the commas and semicolons that stand outside
 * quoted strings and comments; each entry is trimmed. A group
 * ("Team: a@x.test, b@x.test;") gives its members, without the group's
 * name; an empty group ("undisclosed-recipients:;", "Team: (none);") gives
 * nothing, and a group never closed with ";" gives its members too. Two
 * angle addresses without a separator are two entries, and the commas of a
 * source route ("<@a.test,@b.test:joe@x.test>") do not split.
 *
 * An entry of comments and blanks only is no entry; an entry of blanks only
 * comes back as an empty string, except inside a group or after its ";".
 *
 * Broken text is read leniently, so that an address that is plainly there
 * is not lost: a ")" that closes no comment is text, and so is a quote that
 * is never closed (the entries after it are still split). An unclosed
 * comment drops the last entry. isValidAddressList() reports all of these.
 */
ZANTH_EXPORT QStringList splitAddressList(const QString &aStr);

/**
 * Takes one mailbox apart into display name, address and comment. Quotes and
 * escapes are kept as written. A mailbox without angle brackets comes back
 * in @p addrSpec with an empty @p displayName. Comments, also those inside
 * angle brackets, go to @p comment, and the source route of an angle
 * address is dropped. A quote in the name that is never closed is taken as
 * text when an angle address follows it ('"Joe <joe@x.test>' gives the
 * display name '"Joe'); isValidAddress() reports it. On failure the outputs
 * hold what had been gathered so far.
 */
ZANTH_EXPORT EmailParseResult splitAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                                           QByteArray &comment);

/** As above for Unicode text; on failure the outputs are left untouched. */
ZANTH_EXPORT EmailParseResult splitAddress(const QString &address, QString &displayName, QString &addrSpec,
                                           QString &comment);

// Validation

/** A lenient check of one mailbox (display name, comments, angle address). */
ZANTH_EXPORT EmailParseResult isValidAddress(const QString &aStr);

/**
 * Checks every entry of an address list; on failure @p badAddress receives
 * the first entry that failed. What splitAddressList() reads leniently is an
 * error here, with the text at fault as @p badAddress: a quote never closed
 * is UnterminatedQuote, a comment never closed or a ")" in a group's name
 * ParenthesisMismatch, and a group never closed with ";" IllegalCharacter
 * (@p badAddress then holds its name and first member). A list of
 * separators or comments only is an error too; empty groups are valid
 * ("undisclosed-recipients:;").
 */
ZANTH_EXPORT EmailParseResult isValidAddressList(const QString &aStr, QString &badAddress);

/** A translated sentence for the user explaining @p errorCode. */
ZANTH_EXPORT QString emailParseResultToString(EmailParseResult errorCode);

/**
 * A strict check of a bare address such as "joe.user@example.org". An
 * unquoted local part may not start or end with "." nor hold "..".
 */
ZANTH_EXPORT bool isValidSimpleAddress(const QString &aStr);

/** The translated sentence shown when isValidSimpleAddress() fails. */
ZANTH_EXPORT QString simpleEmailAddressErrorMsg();

// Extraction

/**
 * The bare address of a mailbox that holds exactly one address. On failure
 * returns a null value and puts a translated message in @p errorMessage
 * (an empty input leaves the message alone); on success the message is
 * cleared.
 */
ZANTH_EXPORT QByteArray extractEmailAddress(const QByteArray &address, QString &errorMessage);
/** \overload */
ZANTH_EXPORT QByteArray extractEmailAddress(const QByteArray &address);
/** \overload */
ZANTH_EXPORT QString extractEmailAddress(const QString &address, QString &errorMessage);
/** \overload */
ZANTH_EXPORT QString extractEmailAddress(const QString &address);

/** As extractEmailAddress(), but takes the first address of a list. */
ZANTH_EXPORT QByteArray firstEmailAddress(const QByteArray &addresses, QString &errorMessage);
/** \overload */
ZANTH_EXPORT QByteArray firstEmailAddress(const QByteArray &addresses);
/** \overload */
ZANTH_EXPORT QString firstEmailAddress(const QString &addresses, QString &errorMessage);
/** \overload */
ZANTH_EXPORT QString firstEmailAddress(const QString &addresses);

/**
 * A forgiving split of a mailbox into bare address and clean display name
 * (quotes and the escapes inside them removed, comments kept as name text).
 * A quoted local part keeps its blanks; a source route and a group's name
 * are left out. An at-sign in a name before an angle address that holds one
 * is name text ("user@example.org <user@example.org>"), and a quote in the
 * name never closed is dropped when an angle address follows it.
 * Quoted strings, comments and backslash escapes are read as splitAddress()
 * reads them, so a parenthesis, comma or at-sign inside them is name text.
 * Returns true when both were found; @p mail and @p name are always
 * overwritten.
 */
ZANTH_EXPORT bool extractEmailAddressAndName(const QString &aStr, QString &mail, QString &name);

// Normalisation, quoting, IDN and mailto

/**
 * Whether two mailboxes name the same address (compared exactly) and, if
 * @p matchName is set, the same display name.
 */
ZANTH_EXPORT bool compareEmail(const QString &email1, const QString &email2, bool matchName);

/**
 * "name <address>", "name (comment) <address>" or the bare address. A line
 * break (CR LF, CR or LF) in any part becomes a space, or is dropped where a
 * blank follows it as in a folded header, so the result holds neither CR
 * nor LF. A name whose quoted string is never closed is quoted whole, so
 * that it cannot swallow the address.
 */
ZANTH_EXPORT QString normalizedAddress(const QString &displayName, const QString &addrSpec,
                                       const QString &comment = QString());

/**
 * @p str in double quotes, inner quotes escaped, if it needs quoting. Line
 * breaks are replaced as by normalizedAddress(), and a backslash at the end
 * is doubled so that it does not escape the closing quote.
 */
ZANTH_EXPORT QString quoteNameIfNecessary(const QString &str);

/**
 * The address with its domain converted from ACE to Unicode. Qt shows a
 * domain in Unicode only under top-level domains whose registration rules
 * it trusts; others come back in ACE. A domain that cannot be converted is
 * kept as it is.
 *
 * The conversion is Qt's own, and the two Qt majors follow different
 * standards: Qt 5 follows IDNA 2003, which rejects characters newer than
 * Unicode 3.2 (such a domain is kept in ACE); Qt 6 follows UTS #46 without
 * transitional mapping (IDNA 2008) and decodes them.
 */
ZANTH_EXPORT QString fromIdn(const QString &addrSpec);

/**
 * The address with its domain converted from Unicode to ACE; kept as it is
 * if that fails. As with fromIdn(), the rules are Qt's: under Qt 5 "ß" and a
 * final "ς" are mapped to "ss" and "σ" and joiners dropped, so that
 * "straße.de" becomes "strasse.de"; Qt 6 keeps them and gives
 * "xn--strae-oqa.de". Characters newer than Unicode 3.2 fail under Qt 5.
 */
ZANTH_EXPORT QString toIdn(const QString &addrSpec);

/**
 * Rebuilds an address list in normal form with encoded-word names decoded
 * and domains in Unicode. Entries that cannot be parsed are left out. The
 * result holds no CR or LF (a decoded line break becomes a space, see
 * normalizedAddress()), and a decoded NUL ends the name or comment that
 * holds it; other decoded control characters are kept.
 */
ZANTH_EXPORT QString normalizeAddressesAndDecodeIdn(const QString &str);

/**
 * Rebuilds an address list in normal form with domains in ACE. The result
 * holds no CR or LF, as for normalizeAddressesAndDecodeIdn().
 */
ZANTH_EXPORT QString normalizeAddressesAndEncodeIdn(const QString &str);

/** A mailto URL for @p mailbox, non-ASCII text as an encoded word. */
ZANTH_EXPORT QUrl encodeMailtoUrl(const QString &mailbox);

/**
 * The mailbox of a mailto URL, encoded words decoded. It may hold any
 * control character the URL or its encoded words wrote encoded ("%0D%0A",
 * "=0D=0A"); see the note at the top of this namespace.
 */
ZANTH_EXPORT QString decodeMailtoUrl(const QUrl &mailtoUrl);

} // namespace VelEmailAddress

#endif
