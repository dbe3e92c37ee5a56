// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "addresslexer_p.h"
#include "utf8text_p.h"

#include "zanth_debug.h"

#include <QCoreApplication>
#include <QObject>
#include <QRegularExpression>

#include <algorithm>

namespace VelEmailAddress
{

namespace
{

// Indexed by EmailParseResult.
const char *const parseResultMessages[] = {
    QT_TRANSLATE_NOOP("QObject", "The email address you entered is valid."),
    QT_TRANSLATE_NOOP("QObject", "You have to enter something in the email address field."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it ended unexpectedly.\nThis probably "
                      "means you have used an escaping type character like a '\\' as the last character in your "
                      "email address."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it contains unclosed comments/brackets."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it does not contain a domain part."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it contains an unclosed angle bracket."),
    QT_TRANSLATE_NOOP(
        "QObject", "The email address you entered is not valid because it contains too many closing angle brackets."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it contains more than one @.\nYou will "
                      "not create valid messages if you do not change your address."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you have entered is not valid because it contains an unexpected comma."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it does not contain a @.\nYou will not "
                      "create valid messages if you do not change your address."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it does not contain a local part."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it contains quoted text which does not end."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it does not seem to contain an actual "
                      "email address, i.e. something of the form joe.user@example.org."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it contains an illegal character."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you have entered is not valid because it contains an invalid display name."),
    QT_TRANSLATE_NOOP("QObject",
                      "The email address you entered is not valid because it does not contain a '.'.\nYou will not "
                      "create valid messages if you do not change your address."),
};

// The length comes from the table itself, so the assertion below stops the build when an
// enumerator up to NoDot gains or loses its message. It checks only the count: two messages in the
// wrong order would still compile, so keep the table in enumerator order.
constexpr unsigned parseResultMessageCount = sizeof(parseResultMessages) / sizeof(parseResultMessages[0]);
static_assert(parseResultMessageCount == NoDot + 1, "one message per parse result");

} // namespace

// Counts all at-signs and dots first, then lets the lexer walk the text, taking off those in
// quoted strings and returning at the first structural fault. Faults that show only once the whole
// text is read, such as something left open or a wrong count, are tested after the loop, and the
// order of those tests decides which one is reported.
EmailParseResult isValidAddress(const QString &aStr)
{
    if (aStr.isEmpty()) {
        return EmptyInput;
    }

    // Owns the bytes that begin, end and the lexer point into, so it has to live until the
    // function returns.
    const Utf8Text utf8(aStr);
    const char *const begin = utf8.begin();
    const char *const end = utf8.end();
    int atCount = int(std::count(begin, end, '@'));
    // Text without any at-sign is settled before the scan, so "joe" gives NoAtSign although it
    // lacks a dot too.
    if (atCount == 0) {
        return NoAtSign;
    }
    int dotCount = int(std::count(begin, end, '.'));

    // The counts end up holding the at-signs and dots outside quoted strings.
    // Parentheses inside angle brackets are taken as they stand.
    AddressLexer lexer(begin, end, CommaByte | AtByte | ColonByte | BracketByte, AddressLexer::NoCommentsInAngles);
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        switch (kind) {
        case AddressLexer::TrailingEscape:
            return TrailingEscape;
        case AddressLexer::QuotedText:
            // For "a.b@c"@example.org both counts start at 2; the quoted part takes one off each,
            // leaving the one dot and one at-sign that matter.
            for (const char *p = lexer.tokenStart(); p != lexer.position(); ++p) {
                dotCount -= int(*p == '.');
                atCount -= int(*p == '@');
            }
            break;
        case AddressLexer::StrayCommentClose:
            return ParenthesisMismatch;
        case AddressLexer::StrayAngleClose:
            return ExtraClosingAngleBracket;
        case AddressLexer::Mark:
            // Tested before the angle check, so a comma mark is an error inside angle brackets as
            // well.
            if (lexer.byte() == ',') {
                return StrayComma;
            }
            if (lexer.inAngle()) {
                break;
            }
            switch (lexer.byte()) {
            case ':':
                return IllegalCharacter;
            case '@':
                if (lexer.tokenStart() == begin) {
                    return NoLocalPart;
                }
                // The lexer's position is already past the mark, so this is an at-sign in last
                // place. "joe@" therefore gives NoDomainPart and never reaches the dot test below.
                if (lexer.position() == end) {
                    return NoDomainPart;
                }
                break;
            case '[':
            case ']':
                return BadDisplayName;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }

    const bool quoted = lexer.quoted();
    // An open quote may have swallowed the dots, so it is left to the next test to report.
    // Otherwise a missing dot comes before the faults below: "<joe@localhost" gives NoDot, not
    // UnclosedAngleBracket.
    if (dotCount == 0 && !quoted) {
        return NoDot;
    }
    if (quoted) {
        return UnterminatedQuote;
    }
    // Reached when the at-signs counted at the start all stood in quoted text, as in "a@b"
    // example.org.
    if (atCount == 0) {
        return NoAtSign;
    }
    if (lexer.inComment()) {
        return ParenthesisMismatch;
    }
    if (lexer.inAngle()) {
        return UnclosedAngleBracket;
    }
    if (atCount > 1) {
        return MultipleAtSigns;
    }
    return AddressValid;
}

// Splits the list and checks its entries in order, merging in the faults the splitter noted, so
// that the earliest problem is the one returned. badAddress is written only when an offending text
// is found; for empty input and for a valid list it keeps its old value.
EmailParseResult isValidAddressList(const QString &aStr, QString &badAddress)
{
    if (aStr.isEmpty()) {
        return EmptyInput;
    }

    AddressListNotes notes;
    const QStringList list = splitAddressList(aStr, notes);
    // What the splitter reads past or drops (a quote never closed, a ")"
    // in a group's name, a comment never closed, a group never closed) is
    // reported where it stands among the entries.
    auto fault = notes.faults.cbegin();
    // Runs one step past the last entry: with two entries, a fault after both has entriesBefore 2
    // and is met only at i == 2. A fault is tested before entry i, as it stands ahead of it. The
    // first one returns, so the iterator never needs to advance.
    for (int i = 0, n = int(list.size()); i <= n; ++i) {
        if (fault != notes.faults.cend() && fault->entriesBefore <= i) {
            badAddress = QStringView(aStr).mid(fault->from, fault->to - fault->from).trimmed().toString();
            return fault->reason;
        }
        if (i == n) {
            break;
        }
        const QString &address = list.at(i);
        qCDebug(ZANTH_LOG) << " address" << address;
        const EmailParseResult result = isValidAddress(address);
        if (result != AddressValid) {
            badAddress = address;
            return result;
        }
    }
    // A list without entries still passes if the splitter saw a group.
    if (list.isEmpty() && !notes.sawGroup) {
        // Nothing but separators and comments.
        badAddress = aStr;
        // Prefers the more exact reason: "," gives NoAtSign. Should the text pass as a single
        // address, NoAddressFound still keeps an empty list from counting as valid.
        const EmailParseResult result = isValidAddress(aStr);
        return result != AddressValid ? result : NoAddressFound;
    }
    return AddressValid;
}

QString emailParseResultToString(EmailParseResult errorCode)
{
    // As unsigned, a negative value becomes a very large one, so the single comparison below
    // guards both ends of the table.
    const unsigned index = unsigned(errorCode);
    if (index < parseResultMessageCount) {
        // The table holds untranslated text, looked up at each call. The context "QObject" in the
        // table has to match the class whose tr() is used here.
        return QObject::tr(parseResultMessages[index]);
    }
    return QObject::tr("Unknown problem with email address");
}

QString simpleEmailAddressErrorMsg()
{
    return QObject::tr(
        "The email address you entered is not valid.\nIt does not seem to contain an actual email address, i.e. "
        "something of the form joe.user@example.org.");
}

// Stricter in form than isValidAddress(): the whole string must be a bare local part, an at-sign
// and a domain. One pattern is put together from two halves, each chosen by how its part is
// delimited.
bool isValidSimpleAddress(const QString &aStr)
{
    if (aStr.isEmpty()) {
        return false;
    }

    // The last at-sign is the separator because a quoted local part may hold others, as in
    // "a@b"@example.org; neither domain pattern admits one.
    const int atPos = aStr.lastIndexOf(QLatin1Char('@'));
    if (atPos < 0) {
        // Both fragments of the local part end in a literal at-sign.
        return false;
    }
    const QStringView localPart = QStringView(aStr).left(atPos);
    const QStringView domainPart = QStringView(aStr).mid(atPos + 1);
    if (localPart.isEmpty() || domainPart.isEmpty()) {
        return false;
    }

    const QChar quote = QLatin1Char('"');
    // A quote at either end selects the quoted pattern, which demands both, so a lone quote fails
    // the match.
    const bool quotedLocalPart = localPart.startsWith(quote) || localPart.endsWith(quote);
    // A dot-atom has no empty atoms: no dot first, last or next to another.
    const QChar dot = QLatin1Char('.');
    // The unquoted pattern has the dot in its repeated class and would by itself accept ".joe" and
    // "jo..e".
    if (!quotedLocalPart
        && (localPart.startsWith(dot) || localPart.endsWith(dot) || localPart.contains(QLatin1String("..")))) {
        return false;
    }
    QString pattern;
    if (quotedLocalPart) {
        pattern = QStringLiteral("\"[a-zA-Z@]*[\\w.@-]*[a-zA-Z0-9@]\"@");
    } else {
        pattern = QStringLiteral("[a-zA-Z]*[~|{}`\\^?=/+*'&%$#!_\\w.-]*[~|{}`\\^?=/+*'&%$#!_a-zA-Z0-9-]@");
    }
    // As with the quotes, one bracket is enough to demand the full form: four groups of one to
    // three digits between "[" and "]".
    if (domainPart.startsWith(QLatin1Char('[')) || domainPart.endsWith(QLatin1Char(']'))) {
        pattern += QStringLiteral("\\[[0-9]{1,3}(\\.[0-9]{1,3}){3}\\]");
    } else {
        // Labels need at least one character, so "a..b" fails, but no dot is required:
        // joe@localhost passes here, where isValidAddress() returns NoDot.
        pattern += QStringLiteral("[\\w#-]+(\\.[\\w#-]+)*");
    }

    // Without the anchors a match anywhere inside the text would do. The Unicode option lets \w
    // take letters beyond ASCII.
    const QRegularExpression rx(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::UseUnicodePropertiesOption);
    return rx.match(aStr).hasMatch();
}

} // namespace VelEmailAddress
