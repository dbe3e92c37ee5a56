// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "addresslexer_p.h"
#include "utf8text_p.h"
#include "zanth_debug.h"

#include <algorithm>

namespace VelEmailAddress
{

namespace
{

// The core of both extraction families; they differ only in whether a comma
// ends the scan and in what the debug message shows.
QByteArray addressFromScan(const QByteArray &input, QString &errorMessage, bool firstOfList)
{
    QByteArray displayName;
    QByteArray addrSpec;
    QByteArray comment;
    const EmailParseResult result = scanAddress(input, displayName, addrSpec, comment, firstOfList);
    if (result == AddressValid) {
        errorMessage = QString();
        return addrSpec;
    }
    if (result != EmptyInput) {
        errorMessage = emailParseResultToString(result);
        if (firstOfList) {
            qCDebug(ZANTH_LOG) << "Input: aStr\nError:" << errorMessage;
        } else {
            qCDebug(ZANTH_LOG) << "Input:" << input << "\nError:" << errorMessage;
        }
    }
    return QByteArray();
}

// The overloads that drop the message.
template<typename Text>
Text withoutMessage(Text (*withMessage)(const Text &, QString &), const Text &input)
{
    QString errorMessage;
    return withMessage(input, errorMessage);
}

} // namespace

// Each overload of extractEmailAddress beside the same one of
// firstEmailAddress: the two families differ only in how they scan.
QByteArray extractEmailAddress(const QByteArray &address, QString &errorMessage)
{
    return addressFromScan(address, errorMessage, false);
}

QByteArray firstEmailAddress(const QByteArray &addresses, QString &errorMessage)
{
    return addressFromScan(addresses, errorMessage, true);
}

QByteArray extractEmailAddress(const QByteArray &address)
{
    return withoutMessage(extractEmailAddress, address);
}

QByteArray firstEmailAddress(const QByteArray &addresses)
{
    return withoutMessage(firstEmailAddress, addresses);
}

QString extractEmailAddress(const QString &address, QString &errorMessage)
{
    return QString::fromUtf8(extractEmailAddress(address.toUtf8(), errorMessage));
}

QString firstEmailAddress(const QString &addresses, QString &errorMessage)
{
    return QString::fromUtf8(firstEmailAddress(addresses.toUtf8(), errorMessage));
}

QString extractEmailAddress(const QString &address)
{
    return withoutMessage(extractEmailAddress, address);
}

QString firstEmailAddress(const QString &addresses)
{
    return withoutMessage(firstEmailAddress, addresses);
}

namespace
{

// Where the mailbox around the free at-sign lies in the UTF-8 text. Each
// pointer is at, or just after, a syntax byte outside quoted strings and
// comments.
struct MailboxLayout
{
    const char *at = nullptr; ///< the free at-sign, or null
    const char *entry = nullptr; ///< where the mailbox starts
    const char *nameEnd = nullptr; ///< the "<" that ends a name before the address, or null
    const char *addressStart = nullptr; ///< where the address starts before the at-sign
    const char *firstAngle = nullptr; ///< the first "<", for text without a free at-sign
    const char *strayQuote = nullptr; ///< a quote never closed, read as text
    /// The "<" of an angle address after a free at-sign outside one, if it
    /// holds an at-sign too.
    const char *angleAhead = nullptr;
    bool endsWithAngleClose = false;
    bool endsQuoted = false;
    const char *openQuote = nullptr; ///< then the quote that opened it
};

// Byte offsets of the last syntax bytes seen, -1 for none.
struct LastSeen
{
    int comma = -1;
    int commaBeforeRoute = -1; ///< the last comma not followed by "@"
    int angle = -1; ///< the last "<"
    int commaBeforeAngle = -1; ///< the last comma before that "<"
    int colon = -1;
};

bool isBlankRun(const char *begin, const char *end)
{
    return std::all_of(begin, end, [](char c) { return c == ' '; });
}

// The "<" of the angle address that follows the at-sign the lexer stands
// after, before any comma, if it holds a plain address of its own: a local
// part, one at-sign and a domain, with no route and no other mark. Null
// otherwise.
const char *angleAddressAhead(AddressLexer lexer)
{
    const char *angle = nullptr;
    bool localPart = false;
    bool atSign = false;
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        if (!angle) {
            if (kind == AddressLexer::AngleOpen) {
                angle = lexer.tokenStart();
            } else if (kind == AddressLexer::Mark && lexer.byte() == ',') {
                return nullptr;
            }
            continue;
        }
        switch (kind) {
        case AddressLexer::AngleClose:
            return atSign ? angle : nullptr;
        case AddressLexer::Mark:
            if (lexer.byte() != '@' || atSign || !localPart) {
                return nullptr;
            }
            atSign = true;
            break;
        case AddressLexer::Text:
            if (*lexer.tokenStart() == '<') {
                return nullptr;
            }
            localPart = true;
            break;
        case AddressLexer::QuotedText:
        case AddressLexer::Escape:
            localPart = true;
            break;
        case AddressLexer::Quote:
        case AddressLexer::CommentOpen:
        case AddressLexer::CommentText:
        case AddressLexer::CommentClose:
            break;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

// The free at-sign is the first one outside quoted strings and comments and
// from @p atSignsFrom on, unless it opens a source route
// ("<@a.test:joe@b.test>"), which ends at the next colon. After a ")" that
// closes no comment no at-sign is free: such text is too broken to tell the
// name from the address.
MailboxLayout layoutOf(const char *begin, const char *end, const char *strayQuote, const char *atSignsFrom)
{
    MailboxLayout layout;
    layout.strayQuote = strayQuote;
    LastSeen seen;
    LastSeen beforeRoute;
    const char *routeAt = nullptr;
    bool afterAngle = false; // only blanks since the last "<"
    bool searching = true;
    AddressLexer::Kind last = AddressLexer::End;
    AddressLexer lexer(begin, end, CommaByte | AtByte | ColonByte, AddressLexer::CommentsInAngles);
    lexer.setStrayQuote(strayQuote);
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        const char *const start = lexer.tokenStart();
        const int offset = int(start - begin);
        const bool angleOpen = kind == AddressLexer::AngleOpen || (kind == AddressLexer::Text && *start == '<');
        if (angleOpen) {
            seen.angle = offset;
            seen.commaBeforeAngle = seen.comma;
            if (!layout.firstAngle) {
                layout.firstAngle = start;
            }
        } else if (kind == AddressLexer::StrayCommentClose) {
            if (!routeAt) {
                searching = false;
            }
        } else if (kind == AddressLexer::Quote && lexer.quoted()) {
            layout.openQuote = start;
        } else if (kind == AddressLexer::Mark && *start == ',') {
            seen.comma = offset;
            if (lexer.position() == end || *lexer.position() != '@') {
                seen.commaBeforeRoute = offset;
            }
        } else if (kind == AddressLexer::Mark && *start == ':') {
            seen.colon = offset;
            routeAt = nullptr;
        } else if (kind == AddressLexer::Mark && searching && !routeAt && start >= atSignsFrom) {
            if (afterAngle) {
                routeAt = start;
                beforeRoute = seen;
            } else if (start == begin) {
                searching = false;
            } else {
                layout.at = start;
                break;
            }
        }
        afterAngle = angleOpen || (afterAngle && kind == AddressLexer::Text && isBlankRun(start, lexer.position()));
        last = kind;
    }
    if (layout.at && !lexer.inAngle() && atSignsFrom == begin) {
        layout.angleAhead = angleAddressAhead(lexer);
    }
    if (!layout.at && routeAt) {
        // A route without its colon: its at-sign is the address's own.
        layout.at = routeAt;
        seen = beforeRoute;
    }
    if (!layout.at) {
        layout.endsWithAngleClose = last == AddressLexer::AngleClose || last == AddressLexer::StrayAngleClose;
        layout.endsQuoted = lexer.quoted();
        return layout;
    }

    // Seen from the at-sign, the nearest comma, "<" or colon says where the
    // mailbox and its address start; a colon leaves out the route or group
    // name before it, up to a "<" or a comma that is no route hop.
    const int decider = std::max({seen.comma, seen.angle, seen.colon});
    const auto after = [begin](int comma) { return begin + comma + 1; };
    layout.entry = begin;
    layout.addressStart = after(decider);
    if (decider < 0) {
        return layout;
    }
    if (decider == seen.comma) {
        layout.entry = after(decider);
    } else if (seen.angle > seen.commaBeforeRoute) {
        // A "<" nearest, or a route or group name back to one.
        layout.nameEnd = begin + seen.angle;
        layout.entry = after(seen.commaBeforeAngle);
    } else {
        layout.entry = after(seen.commaBeforeRoute);
    }
    return layout;
}

// Pieces of the QString at the lexer's byte offsets, asked for in order.
class TextPieces
{
public:
    TextPieces(const QString &text, const Utf8Text &utf8)
        : m_text(text)
        , m_offsets(utf8)
    { }

    const QString &text() const { return m_text; }
    int offset(const char *p) { return m_offsets.at(p); }
    int offsetOf(QStringView piece) const { return int(piece.data() - m_text.constData()); }
    QStringView of(const char *begin, const char *end)
    {
        const int from = m_offsets.at(begin);
        return QStringView(m_text).mid(from, m_offsets.at(end) - from);
    }

private:
    const QString &m_text;
    Utf16Offsets m_offsets;
};

// Writes through a raw cursor into a string sized for the most it can get
// (the whole input), so no piece reallocates it.
class TextWriter
{
public:
    TextWriter(QString &out, int capacity)
        : m_out(out)
    {
        m_out.resize(capacity);
        m_begin = m_cursor = m_out.data();
    }
    ~TextWriter() { m_out.resize(size()); }

    int size() const { return int(m_cursor - m_begin); }
    bool isEmpty() const { return m_cursor == m_begin; }
    void truncate(int size) { m_cursor = m_begin + size; }

    void append(QChar c) { *m_cursor++ = c; }
    void append(QStringView piece)
    {
        std::copy(piece.begin(), piece.end(), m_cursor);
        m_cursor += piece.size();
    }
    void appendWithoutBlanks(QStringView piece)
    {
        for (const QChar c : piece) {
            *m_cursor = c;
            m_cursor += c != QLatin1Char(' ');
        }
    }
    // What simplified() would make of the text so far, as far as more text
    // appended later can tell: its trailing white space goes.
    void trimEnd()
    {
        while (m_cursor != m_begin && m_cursor[-1].isSpace()) {
            --m_cursor;
        }
    }

private:
    QString &m_out;
    QChar *m_begin;
    QChar *m_cursor;
};

// Name text as written beside an angle address: quotes dropped, escapes
// inside them taken as the character they escape, the rest as it stands.
void appendNameText(TextWriter &name, AddressLexer::Kind kind, const AddressLexer &lexer, QStringView piece)
{
    if (kind == AddressLexer::Quote || kind == AddressLexer::StrayQuote
        || (kind == AddressLexer::TrailingEscape && lexer.quoted())) {
        return;
    }
    name.append(kind == AddressLexer::Escape && lexer.quoted() ? piece.mid(1) : piece);
}

// The address text loses its blanks, except inside a quoted local part;
// comments inside the address become name text.
bool readMailbox(const MailboxLayout &layout, const char *end, TextPieces &pieces, QString &mailText, QString &nameText)
{
    const int capacity = pieces.text().size() + 1;
    TextWriter mail(mailText, capacity);
    TextWriter name(nameText, capacity);
    AddressLexer lexer(layout.entry, end, CommaByte | AtByte | ColonByte, AddressLexer::CommentsInAngles);
    lexer.setStrayQuote(layout.strayQuote);
    // The last quoted string of the address: where it stands in the text
    // and in mail, and how long mail was when it closed.
    int quoteFrom = -1;
    int quoteTo = -1;
    int mailAtQuote = -1;
    int mailAtQuoteEnd = -1;
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End && lexer.tokenStart() != layout.at;
         kind = lexer.next()) {
        const char *const start = lexer.tokenStart();
        const QStringView piece = pieces.of(start, lexer.position());
        if (layout.nameEnd && start < layout.nameEnd) {
            appendNameText(name, kind, lexer, piece);
        } else if (start < layout.addressStart) {
            // the "<", a route or a group's name
        } else if (kind == AddressLexer::CommentOpen || kind == AddressLexer::CommentClose) {
            name.append(QLatin1Char(' '));
        } else if (lexer.inComment()) {
            name.append(piece);
        } else {
            if (kind == AddressLexer::Quote && lexer.quoted()) {
                quoteFrom = pieces.offsetOf(piece);
                mailAtQuote = mail.size();
            }
            mail.appendWithoutBlanks(piece);
            if (kind == AddressLexer::Quote && !lexer.quoted()) {
                quoteTo = pieces.offsetOf(piece) + 1;
                mailAtQuoteEnd = mail.size();
            }
        }
    }
    // A quoted local part keeps its blanks.
    if (quoteTo >= 0 && mail.size() == mailAtQuoteEnd) {
        mail.truncate(mailAtQuote);
        mail.append(QStringView(pieces.text()).mid(quoteFrom, quoteTo - quoteFrom));
    }

    mail.trimEnd();
    name.trimEnd();
    if (mail.isEmpty()) {
        return false;
    }
    mail.append(QLatin1Char('@'));

    // After the address, from the closing ">" on, the rest is name text as
    // written: comments keep their parentheses there.
    bool pastAngle = false;
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        if (kind == AddressLexer::Mark && lexer.byte() == ',') {
            break;
        }
        const QStringView piece = pieces.of(lexer.tokenStart(), lexer.position());
        if (pastAngle) {
            appendNameText(name, kind, lexer, piece);
        } else if (kind == AddressLexer::CommentOpen || kind == AddressLexer::CommentClose) {
            if (!name.isEmpty()) {
                name.append(QLatin1Char(' '));
            }
        } else if (kind == AddressLexer::AngleClose || kind == AddressLexer::StrayAngleClose) {
            pastAngle = true;
        } else if (lexer.inComment()) {
            name.append(piece);
        } else {
            mail.appendWithoutBlanks(piece);
        }
    }
    return true;
}

} // namespace

bool extractEmailAddressAndName(const QString &aStr, QString &mail, QString &name)
{
    // The outputs are written in place and keep the room they have for the
    // next call. A text passed as one of them is cleared with them first.
    if (&aStr == &name || &aStr == &mail) {
        name = QString();
        mail = QString();
    }

    const Utf8Text utf8(aStr);
    MailboxLayout layout = layoutOf(utf8.begin(), utf8.end(), nullptr, utf8.begin());
    if (layout.endsQuoted && layout.openQuote) {
        // A quote opened in the name and never closed swallows the address
        // after it ('"Joe <joe@example.org>'); read again with that quote
        // as text if an angle address after it then holds the address.
        const MailboxLayout again = layoutOf(utf8.begin(), utf8.end(), layout.openQuote, utf8.begin());
        if (again.at && again.nameEnd > layout.openQuote) {
            layout = again;
        }
    }
    bool found = true;
    if (layout.at) {
        // An at-sign in a name before an angle address that holds one
        // ("user@example.org <user@example.org>") is name text, if the angle
        // address then gives the address.
        if (layout.angleAhead) {
            const MailboxLayout inAngle = layoutOf(utf8.begin(), utf8.end(), layout.strayQuote, layout.angleAhead);
            TextPieces pieces(aStr, utf8);
            found = inAngle.at && readMailbox(inAngle, utf8.end(), pieces, mail, name);
        }
        if (!layout.angleAhead || !found) {
            TextPieces pieces(aStr, utf8);
            found = readMailbox(layout, utf8.end(), pieces, mail, name);
        }
    } else {
        TextPieces pieces(aStr, utf8);
        // No usable at-sign: whatever precedes an angle address is the name.
        int splitIndex = 0;
        if (!aStr.isEmpty() && layout.firstAngle != utf8.begin()) {
            splitIndex = layout.firstAngle ? pieces.offset(layout.firstAngle) : aStr.size();
            name = aStr.left(splitIndex);
        } else {
            name = QString();
        }
        mail = aStr.mid(splitIndex + 1);
        if (layout.endsWithAngleClose && !mail.isEmpty()) {
            mail.chop(1);
        }
    }

    mail = std::move(mail).simplified();
    name = std::move(name).simplified();
    return found && !mail.isEmpty() && !name.isEmpty();
}

} // namespace VelEmailAddress
