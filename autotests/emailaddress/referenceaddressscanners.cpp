// SPDX-License-Identifier: LGPL-2.0-or-later
// The mailbox scanner, list splitter and validator as they were written
// before they shared one lexer, each with its own state machine over its own
// code units (the mailbox's output buffers and trimming are shared). The lexer-based ones must give the same results
// byte for byte; addresslexerequivalencetest holds them together on random input.
#include "referenceaddressscanners.h"

#include "mailboxparts_p.h"

#include <QStringView>

namespace ReferenceAddressScanners
{

using namespace VelEmailAddress;

namespace
{

enum class ScanState { Plain, Comment, Angle };
enum class ValidationState { Plain, Comment, Angle };

QByteArray describe(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        out += c.unicode() >= 0x20 && c.unicode() < 0x7f ? QByteArray(1, char(c.unicode()))
                                                         : "\\u" + QByteArray::number(c.unicode(), 16);
    }
    return out;
}

} // namespace

EmailParseResult scanAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                             QByteArray &comment, bool stopAtComma)
{
    if (address.isEmpty()) {
        displayName = QByteArray("", 0);
        addrSpec = QByteArray("", 0);
        comment = QByteArray("", 0);
        return EmptyInput;
    }

    ScanOutputs out(displayName, addrSpec, comment, address.size());
    ScanState state = ScanState::Plain;
    // A comment inside an angle address returns there when it closes.
    ScanState afterComment = ScanState::Plain;
    bool quoted = false;
    int depth = 0;
    bool stoppedAtComma = false;
    bool sawAngle = false;

    // QByteArray data always ends in a zero byte, so reading one byte past
    // the last one is safe; an embedded zero ends the scan the same way.
    const char *s = address.constData();
    for (char c = *s++; c != '\0' && !stoppedAtComma; c = *s++) {
        // In every state an escape pair is copied as it stands to the part
        // being read.
        if (c == '\\') {
            char *&cursor = state == ScanState::Plain ? out.dn : state == ScanState::Comment ? out.cm : out.as;
            *cursor++ = c;
            c = *s++;
            if (c == '\0') {
                out.finish();
                return TrailingEscape;
            }
            *cursor++ = c;
            continue;
        }
        switch (state) {
        case ScanState::Plain:
            if (c == '"') {
                quoted = !quoted;
                *out.dn++ = c;
            } else if (quoted) {
                *out.dn++ = c;
            } else if (c == '(') {
                state = ScanState::Comment;
                afterComment = ScanState::Plain;
                depth = 1;
            } else if (c == ',') {
                if (!stopAtComma) {
                    out.finish();
                    return StrayComma;
                }
                stoppedAtComma = true;
            } else if (c == '<') {
                state = ScanState::Angle;
                sawAngle = true;
            } else {
                *out.dn++ = c;
            }
            break;
        case ScanState::Comment:
            if (c == ')') {
                if (--depth == 0) {
                    *out.cm++ = ' ';
                    state = afterComment;
                } else {
                    *out.cm++ = c;
                }
            } else {
                if (c == '(') {
                    ++depth;
                }
                *out.cm++ = c;
            }
            break;
        case ScanState::Angle:
            if (c == '>' && !quoted) {
                state = ScanState::Plain;
            } else if (c == '(' && !quoted) {
                // Comments are no part of the address, wherever they stand.
                state = ScanState::Comment;
                afterComment = ScanState::Angle;
                depth = 1;
            } else {
                if (c == '"') {
                    quoted = !quoted;
                }
                *out.as++ = c;
            }
            break;
        }
    }
    out.finish();

    if (!stoppedAtComma) {
        if (quoted) {
            return UnterminatedQuote;
        }
        if (state == ScanState::Comment) {
            return ParenthesisMismatch;
        }
        if (state == ScanState::Angle) {
            return UnclosedAngleBracket;
        }
    }

    return finishMailbox(displayName, addrSpec, comment, sawAngle);
}

QStringList splitAddressList(const QString &aStr, AddressListRest &rest)
{
    QStringList list;
    rest = AddressListRest();
    if (aStr.isEmpty()) {
        return list;
    }

    const QChar *text = aStr.constData();
    const int length = aStr.size();
    bool quoted = false;
    int depth = 0;
    int start = 0;
    // Outside quotes and comments: inside an angle address, in one that
    // began with a source route ("<@a,@b:"), where the last angle address
    // of the entry ended, whether an at-sign was seen, inside a group.
    bool inAngle = false;
    bool inRoute = false;
    int angleEnd = -1;
    bool sawAt = false;
    bool inGroup = false;
    const auto appendEntry = [&](int end) {
        // An entry of blanks still counts (as an empty string); one of
        // length zero (two separators in a row) does not.
        if (end > start) {
            list.append(QStringView(text + start, end - start).trimmed().toString());
        }
    };
    const auto startEntry = [&](int at) {
        start = at;
        inAngle = inRoute = sawAt = false;
        angleEnd = -1;
    };

    for (int i = 0; i < length; ++i) {
        const ushort c = text[i].unicode();
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '"') {
            if (depth == 0) {
                quoted = !quoted;
            }
            continue;
        }
        if (quoted) {
            continue;
        }
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            if (--depth < 0) {
                rest = {start, ParenthesisMismatch};
                return list;
            }
            continue;
        }
        if (depth != 0) {
            continue;
        }
        switch (c) {
        case ',':
        case ';':
            if (!inRoute) {
                appendEntry(i);
                startEntry(i + 1);
                // A semicolon ends a group; outside one it separates entries.
                inGroup = inGroup && c == ',';
            }
            break;
        case '<':
            if (!inAngle) {
                // A second angle address without a separator is a second entry.
                if (angleEnd >= 0) {
                    appendEntry(angleEnd);
                    startEntry(angleEnd);
                }
                inAngle = true;
                inRoute = i + 1 < length && text[i + 1] == QLatin1Char('@');
            }
            break;
        case '>':
            if (inAngle) {
                inAngle = inRoute = false;
                angleEnd = i + 1;
            }
            break;
        case '@':
            sawAt = true;
            break;
        case ':':
            if (inAngle) {
                inRoute = false;
            } else if (!sawAt && angleEnd < 0 && !inGroup) {
                // "name:" opens a group; its name is no address.
                inGroup = true;
                startEntry(i + 1);
            }
            break;
        default:
            break;
        }
    }

    if (depth == 0 && !quoted) {
        appendEntry(length);
    } else {
        rest = {start, quoted ? UnterminatedQuote : ParenthesisMismatch};
    }
    return list;
}

EmailParseResult isValidAddress(const QString &aStr)
{
    if (aStr.isEmpty()) {
        return EmptyInput;
    }

    const QChar at = QLatin1Char('@');
    int atCount = aStr.count(at);
    if (atCount == 0) {
        return NoAtSign;
    }
    int dotCount = aStr.count(QLatin1Char('.'));

    // The counts end up holding the at-signs and dots outside quoted strings.
    ValidationState state = ValidationState::Plain;
    bool quoted = false;
    int depth = 0;
    const QChar *text = aStr.constData();
    const int last = aStr.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const ushort c = text[i].unicode();
        // An escape skips the next character in every state.
        if (c == '\\') {
            if (i == last) {
                return TrailingEscape;
            }
            ++i;
            continue;
        }
        // Outside comments, quoted strings read alike with or without angle
        // brackets around them.
        if (state != ValidationState::Comment) {
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (quoted) {
                if (c == '.') {
                    --dotCount;
                } else if (c == '@') {
                    --atCount;
                }
                continue;
            }
        }
        switch (state) {
        case ValidationState::Plain:
            switch (c) {
            case '(':
                state = ValidationState::Comment;
                depth = 1;
                break;
            case ')':
                return ParenthesisMismatch;
            case ',':
                return StrayComma;
            case ':':
                return IllegalCharacter;
            case '<':
                state = ValidationState::Angle;
                break;
            case '>':
                return ExtraClosingAngleBracket;
            case '@':
                if (i == 0) {
                    return NoLocalPart;
                }
                if (i == last) {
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
        case ValidationState::Comment:
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) {
                    state = ValidationState::Plain;
                }
            }
            break;
        case ValidationState::Angle:
            if (c == ',') {
                return StrayComma;
            }
            if (c == '>') {
                state = ValidationState::Plain;
            }
            break;
        }
    }

    if (dotCount == 0 && !quoted) {
        return NoDot;
    }
    if (quoted) {
        return UnterminatedQuote;
    }
    if (atCount == 0) {
        return NoAtSign;
    }
    if (state == ValidationState::Comment) {
        return ParenthesisMismatch;
    }
    if (state == ValidationState::Angle) {
        return UnclosedAngleBracket;
    }
    if (atCount > 1) {
        return MultipleAtSigns;
    }
    return AddressValid;
}

QByteArray differenceFromReference(const QByteArray &input, bool stopAtComma)
{
    QByteArray d1, a1, c1, d2, a2, c2;
    const EmailParseResult expected = ReferenceAddressScanners::scanAddress(input, d1, a1, c1, stopAtComma);
    const EmailParseResult actual = VelEmailAddress::scanAddress(input, d2, a2, c2, stopAtComma);
    if (expected == actual && d1 == d2 && a1 == a2 && c1 == c2) {
        return QByteArray();
    }
    return "scanAddress(" + input.toPercentEncoding() + ", " + (stopAtComma ? "true" : "false")
           + "): " + QByteArray::number(actual) + " [" + d2 + "|" + a2 + "|" + c2 + "], expected "
           + QByteArray::number(expected) + " [" + d1 + "|" + a1 + "|" + c1 + "]";
}

QByteArray differenceFromReference(const QString &input)
{
    AddressListRest expectedRest;
    AddressListRest actualRest;
    const QStringList expectedList = ReferenceAddressScanners::splitAddressList(input, expectedRest);
    const QStringList actualList = VelEmailAddress::splitAddressList(input, actualRest);
    if (expectedList != actualList || expectedRest.position != actualRest.position
        || expectedRest.reason != actualRest.reason) {
        return "splitAddressList(" + describe(input) + "): " + describe(actualList.join(QLatin1Char('|'))) + " rest "
               + QByteArray::number(actualRest.position) + ", expected " + describe(expectedList.join(QLatin1Char('|')))
               + " rest " + QByteArray::number(expectedRest.position);
    }
    const EmailParseResult expected = ReferenceAddressScanners::isValidAddress(input);
    const EmailParseResult actual = VelEmailAddress::isValidAddress(input);
    if (expected != actual) {
        return "isValidAddress(" + describe(input) + "): " + QByteArray::number(actual) + ", expected "
               + QByteArray::number(expected);
    }
    for (const bool stopAtComma : {false, true}) {
        const QByteArray difference = differenceFromReference(input.toUtf8(), stopAtComma);
        if (!difference.isEmpty()) {
            return difference;
        }
    }
    return QByteArray();
}

} // namespace ReferenceAddressScanners
