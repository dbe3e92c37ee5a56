// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "addresslexer_p.h"
#include "mailboxparts_p.h"
#include "utf8text_p.h"

#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace VelEmailAddress
{

namespace
{

// What one read of a mailbox found, before its parts are trimmed.
struct MailboxRead
{
    EmailParseResult result = AddressValid; ///< a lexical fault, or AddressValid
    bool sawAngle = false;
    bool stoppedAtComma = false;
    const char *openQuote = nullptr; ///< the quote of a quoted name never closed
};

// The three parts written through raw cursors into one buffer of the
// caller's, three times the input long; finish() has nothing to cut.
struct BufferOutputs
{
    char *const buffer;
    const size_t capacity;
    char *dn = buffer;
    char *as = buffer + capacity;
    char *cm = buffer + 2 * capacity;

    void finish() { }
    MailboxSpan displayName() const { return {buffer, dn}; }
    MailboxSpan addrSpec() const { return {buffer + capacity, as}; }
    MailboxSpan comment() const { return {buffer + 2 * capacity, cm}; }
};

// Inlined into every read, where most of the time goes.
template<typename Outputs>
Q_ALWAYS_INLINE MailboxRead readMailbox(const char *begin, const char *end, Outputs &out, bool stopAtComma,
                                        const char *strayQuote)
{
    MailboxRead read;
    AddressLexer lexer(begin, end, CommaByte, AddressLexer::CommentsInAngles);
    lexer.setStrayQuote(strayQuote);
    // Every token but the marks of comments and angle brackets is copied as
    // it stands, escape pairs and a stray quote too, to the part being read.
    const auto copyToken = [&] {
        char *&cursor = lexer.inComment() ? out.cm : lexer.inAngle() ? out.as : out.dn;
        const size_t length = size_t(lexer.position() - lexer.tokenStart());
        std::memcpy(cursor, lexer.tokenStart(), length);
        cursor += length;
    };
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End && !read.stoppedAtComma;
         kind = lexer.next()) {
        switch (kind) {
        case AddressLexer::TrailingEscape:
            copyToken();
            out.finish();
            read.result = TrailingEscape;
            return read;
        case AddressLexer::CommentClose:
            *out.cm++ = ' ';
            break;
        case AddressLexer::AngleOpen:
            read.sawAngle = true;
            break;
        case AddressLexer::CommentOpen:
        case AddressLexer::AngleClose:
            break;
        case AddressLexer::Quote:
            read.openQuote = lexer.quoted() && !lexer.inAngle() ? lexer.tokenStart() : nullptr;
            copyToken();
            break;
        case AddressLexer::Mark:
            // A comma inside an angle address belongs to it.
            if (!lexer.inAngle()) {
                if (!stopAtComma) {
                    out.finish();
                    read.result = StrayComma;
                    return read;
                }
                read.stoppedAtComma = true;
                break;
            }
            Q_FALLTHROUGH();
        default:
            copyToken();
            break;
        }
    }
    out.finish();

    if (!read.stoppedAtComma) {
        if (lexer.quoted()) {
            read.result = UnterminatedQuote;
        } else if (lexer.inComment()) {
            read.result = ParenthesisMismatch;
        } else if (lexer.inAngle()) {
            read.result = UnclosedAngleBracket;
        }
    }
    if (!lexer.quoted()) {
        read.openQuote = nullptr;
    }
    return read;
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

    // An embedded zero byte ends the mailbox.
    const char *begin = address.constData();
    const char *zero = static_cast<const char *>(std::memchr(begin, '\0', size_t(address.size())));
    const char *end = zero ? zero : begin + address.size();
    MailboxRead read;
    {
        ScanOutputs out(displayName, addrSpec, comment, address.size());
        read = readMailbox(begin, end, out, stopAtComma, nullptr);
    }
    if (read.result == UnterminatedQuote && read.openQuote) {
        // A quote opened in the name and never closed would swallow the
        // address after it ('"Joe <joe@example.org>'). Read again with that
        // quote as text; the address counts if an angle address holds it.
        QByteArray d, a, c;
        MailboxRead again;
        {
            ScanOutputs out(d, a, c, address.size());
            again = readMailbox(begin, end, out, stopAtComma, read.openQuote);
        }
        if (again.result == AddressValid && again.sawAngle && !a.trimmed().isEmpty()) {
            displayName.swap(d);
            addrSpec.swap(a);
            comment.swap(c);
            read = again;
        }
    }
    if (read.result != AddressValid) {
        return read.result;
    }
    return finishMailbox(displayName, addrSpec, comment, read.sawAngle);
}

EmailParseResult splitAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                              QByteArray &comment)
{
    return scanAddress(address, displayName, addrSpec, comment, false);
}

// scanAddress(address.toUtf8(), ..., false) with its parts converted, read
// into buffers on the stack for most mailboxes rather than six byte arrays.
EmailParseResult splitAddress(const QString &address, QString &displayName, QString &addrSpec, QString &comment)
{
    if (address.isEmpty()) {
        return EmptyInput;
    }
    const Utf8Text utf8(address);
    const char *const begin = utf8.begin();
    const size_t size = size_t(utf8.end() - begin);
    const char *zero = static_cast<const char *>(std::memchr(begin, '\0', size));
    const char *const end = zero ? zero : utf8.end();

    QVarLengthArray<char, 3 * 256> buffer(int(3 * size));
    BufferOutputs out {buffer.data(), size};
    MailboxRead read = readMailbox(begin, end, out, false, nullptr);
    MailboxSpan parts[3] = {out.displayName(), out.addrSpec(), out.comment()};
    QVarLengthArray<char, 1> again;
    if (read.result == UnterminatedQuote && read.openQuote) {
        // As in scanAddress(): read again with the open quote as text.
        again.resize(int(3 * size));
        BufferOutputs retry {again.data(), size};
        const MailboxRead second = readMailbox(begin, end, retry, false, read.openQuote);
        MailboxSpan address = retry.addrSpec();
        address.trim();
        if (second.result == AddressValid && second.sawAngle && !address.isEmpty()) {
            parts[0] = retry.displayName();
            parts[1] = retry.addrSpec();
            parts[2] = retry.comment();
            read = second;
        }
    }
    if (read.result != AddressValid) {
        return read.result;
    }
    const EmailParseResult result = finishMailboxSpans(parts[0], parts[1], parts[2], read.sawAngle);
    if (result == AddressValid) {
        const auto text = [](const MailboxSpan &part) {
            return part.isEmpty() ? QString(QLatin1String(""))
                                  : QString::fromUtf8(part.begin, int(part.end - part.begin));
        };
        displayName = text(parts[0]);
        addrSpec = text(parts[1]);
        comment = text(parts[2]);
    }
    return result;
}

namespace
{

// Whether an entry that holds a comment holds nothing else but blanks.
bool isOnlyComments(QStringView entry)
{
    int depth = 0;
    for (int i = 0, n = int(entry.size()); i < n; ++i) {
        const QChar c = entry[i];
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (depth == 0 ? !c.isSpace() : c == QLatin1Char(')')) {
            if (depth == 0) {
                return false;
            }
            --depth;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        }
    }
    return true;
}

// Notes the fault of the text from @p from to @p to, if the stray quote or
// the stray ")" of the entry that starts at @p from lies in it. Kept out of
// line: the entry loop runs it only for an entry that holds one.
Q_NEVER_INLINE void noteEntryFault(AddressListNotes &notes, int entriesBefore, int from, int to, int strayQuoteAt,
                                   int strayCloseAt)
{
    if (strayQuoteAt >= from && strayQuoteAt < to) {
        notes.faults.append({from, to, UnterminatedQuote, entriesBefore});
    } else if (strayCloseAt >= from && strayCloseAt < to) {
        notes.faults.append({from, to, ParenthesisMismatch, entriesBefore});
    }
}

// One read of an address list. Returns the opening quote of a quoted string
// never closed, if the list ends inside one; the entries are then not final.
Q_ALWAYS_INLINE const char *splitList(const QString &aStr, const Utf8Text &utf8, const char *strayQuote,
                                      QStringList &list, AddressListNotes &notes)
{
    list.clear();
    notes = AddressListNotes();
    const char *const end = utf8.end();
    AddressLexer lexer(utf8.begin(), end, SeparatorByte | AtByte | ColonByte, AddressLexer::CommentsInAngles);
    lexer.setStrayQuote(strayQuote);
    Utf16Offsets offsets(utf8);

    // Entries are cut from the QString itself, so they come out exactly as
    // they stand there. Positions below are QChar offsets.
    int start = 0;
    // Where the last angle address of the entry ended, whether it began with
    // a source route ("<@a,@b:"), whether an at-sign was seen, whether the
    // entry is inside a group or in the blanks and comments after one.
    int angleEnd = -1;
    bool inRoute = false;
    bool sawAt = false;
    bool inGroup = false;
    bool afterGroup = false;
    bool sawComment = false;
    // The group still open: where its name starts, where its first member
    // ends (-1 while unknown), how many entries come before its members.
    int groupFrom = -1;
    int groupTo = -1;
    int groupEntries = 0;
    // The stray quote and the first ")" of the entry that closes no comment.
    int strayQuoteAt = -1;
    int strayCloseAt = -1;
    const char *openQuote = nullptr;

    const auto appendEntry = [&](int entryEnd) {
        if (Q_UNLIKELY(strayQuoteAt >= start || strayCloseAt >= start)) {
            noteEntryFault(notes, int(list.size()), start, entryEnd, strayQuoteAt, strayCloseAt);
        }
        // An entry of blanks still counts (as an empty string), except in a
        // group, whose member list may be blank; one of length zero (two
        // separators in a row) does not, nor does one of comments only.
        if (entryEnd <= start) {
            return;
        }
        const QStringView entry = QStringView(aStr).mid(start, entryEnd - start).trimmed();
        if ((entry.isEmpty() && (inGroup || afterGroup)) || (sawComment && isOnlyComments(entry))) {
            return;
        }
        list.append(entry.toString());
    };
    const auto startEntry = [&](int at) {
        start = at;
        inRoute = sawAt = sawComment = false;
        angleEnd = -1;
    };

    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        switch (kind) {
        case AddressLexer::CommentOpen:
            sawComment = true;
            break;
        case AddressLexer::Quote:
            if (lexer.quoted()) {
                openQuote = lexer.tokenStart();
            }
            break;
        case AddressLexer::StrayQuote:
            strayQuoteAt = offsets.at(lexer.tokenStart());
            break;
        case AddressLexer::StrayCommentClose:
            // Text, though a fault: the address beside it is still there.
            // The first of an entry is noted for the validator.
            if (strayCloseAt < start) {
                strayCloseAt = offsets.at(lexer.tokenStart());
            }
            break;
        case AddressLexer::AngleOpen:
            // A second angle address without a separator is a second entry.
            if (angleEnd >= 0) {
                appendEntry(angleEnd);
                startEntry(angleEnd);
            }
            inRoute = lexer.position() != end && *lexer.position() == '@';
            break;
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
                    if (inGroup && groupTo < 0) {
                        groupTo = at;
                    }
                    // A semicolon ends a group; outside one it separates
                    // entries. Blanks and comments after it belong to it.
                    afterGroup = inGroup && lexer.byte() == ';';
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
                    // "name:" opens a group; its name is no address, but a
                    // fault in it must not pass unseen.
                    const int colon = offsets.at(lexer.tokenStart());
                    if (Q_UNLIKELY(strayQuoteAt >= start || strayCloseAt >= start)) {
                        noteEntryFault(notes, int(list.size()), start, colon + 1, strayQuoteAt, strayCloseAt);
                    }
                    inGroup = true;
                    notes.sawGroup = true;
                    groupFrom = start;
                    groupTo = -1;
                    groupEntries = int(list.size());
                    startEntry(colon + 1);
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

    if (lexer.quoted()) {
        return openQuote;
    }
    if (!lexer.inComment()) {
        appendEntry(int(aStr.size()));
    } else {
        notes.droppedFrom = start;
        notes.faults.append({start, int(aStr.size()), ParenthesisMismatch, int(list.size())});
    }
    if (inGroup) {
        // A group never closed with ";": the splitter takes its members,
        // the validator does not.
        notes.faults.append({groupFrom, groupTo >= 0 ? groupTo : int(aStr.size()), IllegalCharacter, groupEntries});
        std::stable_sort(notes.faults.begin(), notes.faults.end(),
                         [](const AddressListFault &a, const AddressListFault &b) { return a.from < b.from; });
    }
    return nullptr;
}

} // namespace

QStringList splitAddressList(const QString &aStr, AddressListNotes &notes)
{
    QStringList list;
    notes = AddressListNotes();
    if (aStr.isEmpty()) {
        return list;
    }
    const Utf8Text utf8(aStr);
    // A quote never closed would swallow the rest of the list; it is read
    // again as text, and the validator told.
    if (const char *openQuote = splitList(aStr, utf8, nullptr, list, notes)) {
        splitList(aStr, utf8, openQuote, list, notes);
    }
    return list;
}

QStringList splitAddressList(const QString &aStr)
{
    AddressListNotes notes;
    return splitAddressList(aStr, notes);
}

} // namespace VelEmailAddress
