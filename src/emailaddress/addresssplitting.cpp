// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "addresslexer_p.h"
#include "mailboxparts_p.h"
#include "utf8text_p.h"

#include <QStringView>

#include <cstring>

namespace VelEmailAddress
{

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
    bool stoppedAtComma = false;
    bool sawAngle = false;

    // An embedded zero byte ends the mailbox.
    const char *begin = address.constData();
    const char *zero = static_cast<const char *>(std::memchr(begin, '\0', size_t(address.size())));
    AddressLexer lexer(begin, zero ? zero : begin + address.size(), CommaByte, AddressLexer::CommentsInAngles);
    // Every token but the marks of comments and angle brackets is copied as
    // it stands, escape pairs too, to the part being read.
    const auto copyToken = [&] {
        char *&cursor = lexer.inComment() ? out.cm : lexer.inAngle() ? out.as : out.dn;
        const size_t length = size_t(lexer.position() - lexer.tokenStart());
        std::memcpy(cursor, lexer.tokenStart(), length);
        cursor += length;
    };
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End && !stoppedAtComma; kind = lexer.next()) {
        switch (kind) {
        case AddressLexer::TrailingEscape:
            copyToken();
            out.finish();
            return TrailingEscape;
        case AddressLexer::CommentClose:
            *out.cm++ = ' ';
            break;
        case AddressLexer::AngleOpen:
            sawAngle = true;
            break;
        case AddressLexer::CommentOpen:
        case AddressLexer::AngleClose:
            break;
        case AddressLexer::Mark:
            // A comma inside an angle address belongs to it.
            if (!lexer.inAngle()) {
                if (!stopAtComma) {
                    out.finish();
                    return StrayComma;
                }
                stoppedAtComma = true;
                break;
            }
            Q_FALLTHROUGH();
        default:
            copyToken();
            break;
        }
    }
    out.finish();

    if (!stoppedAtComma) {
        if (lexer.quoted()) {
            return UnterminatedQuote;
        }
        if (lexer.inComment()) {
            return ParenthesisMismatch;
        }
        if (lexer.inAngle()) {
            return UnclosedAngleBracket;
        }
    }

    return finishMailbox(displayName, addrSpec, comment, sawAngle);
}

EmailParseResult splitAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                              QByteArray &comment)
{
    return scanAddress(address, displayName, addrSpec, comment, false);
}

EmailParseResult splitAddress(const QString &address, QString &displayName, QString &addrSpec, QString &comment)
{
    QByteArray d;
    QByteArray a;
    QByteArray c;
    const EmailParseResult result = scanAddress(address.toUtf8(), d, a, c, false);
    if (result == AddressValid) {
        displayName = QString::fromUtf8(d);
        addrSpec = QString::fromUtf8(a);
        comment = QString::fromUtf8(c);
    }
    return result;
}

QStringList splitAddressList(const QString &aStr, AddressListRest &rest)
{
    QStringList list;
    rest = AddressListRest();
    if (aStr.isEmpty()) {
        return list;
    }

    const Utf8Text utf8(aStr);
    const char *const begin = utf8.begin();
    const char *const end = utf8.end();
    AddressLexer lexer(begin, end, SeparatorByte | AtByte | ColonByte, AddressLexer::CommentsInAngles);
    Utf16Offsets offsets(utf8);

    // Entries are cut from the QString itself, so they come out exactly as
    // they stand there. Positions below are QChar offsets.
    int start = 0;
    // Where the last angle address of the entry ended, whether it began with
    // a source route ("<@a,@b:"), whether an at-sign was seen, whether the
    // entry is inside a group.
    int angleEnd = -1;
    bool inRoute = false;
    bool sawAt = false;
    bool inGroup = false;
    const auto appendEntry = [&](int entryEnd) {
        // An entry of blanks still counts (as an empty string); one of
        // length zero (two separators in a row) does not.
        if (entryEnd > start) {
            list.append(QStringView(aStr).mid(start, entryEnd - start).trimmed().toString());
        }
    };
    const auto startEntry = [&](int at) {
        start = at;
        inRoute = sawAt = false;
        angleEnd = -1;
    };

    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        switch (kind) {
        case AddressLexer::StrayCommentClose:
            rest = {start, ParenthesisMismatch};
            return list;
        case AddressLexer::AngleOpen: {
            // A second angle address without a separator is a second entry.
            if (angleEnd >= 0) {
                appendEntry(angleEnd);
                startEntry(angleEnd);
            }
            inRoute = lexer.position() != end && *lexer.position() == '@';
            break;
        }
        case AddressLexer::AngleClose:
            inRoute = false;
            angleEnd = offsets.at(lexer.position());
            break;
        case AddressLexer::Mark:
            switch (lexer.byte()) {
            case ',':
            case ';':
                if (!inRoute) {
                    const int at = offsets.at(lexer.tokenStart());
                    appendEntry(at);
                    startEntry(at + 1);
                    // The entry ends here, an unclosed angle address with it.
                    lexer.leaveAngle();
                    // A semicolon ends a group; outside one it separates entries.
                    inGroup = inGroup && lexer.byte() == ',';
                }
                break;
            case '@':
                sawAt = true;
                break;
            case ':':
                if (lexer.inAngle()) {
                    inRoute = false;
                } else if (!sawAt && angleEnd < 0 && !inGroup) {
                    // "name:" opens a group; its name is no address.
                    inGroup = true;
                    startEntry(offsets.at(lexer.position()));
                }
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }

    if (!lexer.inComment() && !lexer.quoted()) {
        appendEntry(aStr.size());
    } else {
        rest = {start, lexer.quoted() ? UnterminatedQuote : ParenthesisMismatch};
    }
    return list;
}

QStringList splitAddressList(const QString &aStr)
{
    AddressListRest rest;
    return splitAddressList(aStr, rest);
}

} // namespace VelEmailAddress
