// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ADDRESSLEXER_P_H
#define ADDRESSLEXER_P_H

#include <QtGlobal>

namespace VelEmailAddress
{

// What each byte means to the lexer, one bit per context it ends a run of
// text in, and the classes a caller can ask to see one by one.
enum AddressByteClass : unsigned char {
    EndsPlainRun = 0x01, ///< \\ " ( ) < >
    EndsQuotedRun = 0x02, ///< \\ "
    EndsCommentRun = 0x04, ///< \\ ( )
    SeparatorByte = 0x08, ///< , ;
    CommaByte = 0x10,
    AtByte = 0x20,
    ColonByte = 0x40,
    BracketByte = 0x80, ///< [ ]
};

constexpr unsigned char addressByteClass(unsigned char c)
{
    switch (c) {
    case '\\':
        return EndsPlainRun | EndsQuotedRun | EndsCommentRun;
    case '"':
        return EndsPlainRun | EndsQuotedRun;
    case '(':
    case ')':
        return EndsPlainRun | EndsCommentRun;
    case '<':
    case '>':
        return EndsPlainRun;
    case ',':
        return SeparatorByte | CommaByte;
    case ';':
        return SeparatorByte;
    case '@':
        return AtByte;
    case ':':
        return ColonByte;
    case '[':
    case ']':
        return BracketByte;
    default:
        return 0;
    }
}

struct AddressByteClasses
{
    unsigned char of[256] = {};
    constexpr AddressByteClasses()
    {
        for (int c = 0; c < 256; ++c) {
            of[c] = addressByteClass(static_cast<unsigned char>(c));
        }
    }
};

inline constexpr AddressByteClasses addressByteClasses {};

/**
 * The lexical rules every address scanner shares, over UTF-8 bytes: escape
 * pairs, quoted strings, nested comments and angle brackets. Each call to
 * next() reads one token; the scanners decide what the token means to them
 * (an error, a separator, bytes to copy).
 *
 * - A backslash and the byte after it are one Escape, in every context.
 * - Outside comments a double quote opens or closes a quoted string.
 * - Outside quoted strings "(" opens a comment; comments nest, and only the
 *   outermost parentheses are CommentOpen/CommentClose. A ")" outside any
 *   comment is StrayCommentClose.
 * - Outside quoted strings and comments "<" opens an angle address and ">"
 *   closes it; a ">" outside one is StrayAngleClose, a "<" inside one Text.
 * - Outside quoted strings and comments, a byte of one of the classes the
 *   caller asks for (AddressByteClass, from SeparatorByte on) is a Mark of
 *   its own.
 * - Everything else comes in runs: Text, QuotedText or CommentText from
 *   tokenStart() to position(). A run ends before any byte that could mean
 *   something in its context, so callers can copy or skip it whole.
 *
 * Whether "(" opens a comment inside an angle address is the one rule the
 * callers do not share: the list splitter and the mailbox scanner step over
 * comments anywhere, while the validator takes parentheses inside angle
 * brackets as they stand.
 *
 * Only ASCII bytes have a meaning, so a UTF-8 sequence always lies within
 * one run.
 *
 * A quoted string that is never closed swallows everything after its
 * opening quote. Scanners that recover read the text again with that quote
 * named by setStrayQuote(): it is then a StrayQuote token of its own, and
 * the bytes after it are read as if it were not there.
 */
class AddressLexer
{
public:
    enum Kind : unsigned char {
        Text,
        QuotedText,
        CommentText, ///< nested parentheses included
        Mark, ///< a byte of a class the caller asked for; see byte()
        Escape, ///< a backslash pair; byte() is the escaped byte
        TrailingEscape, ///< a backslash as the last byte
        Quote,
        StrayQuote, ///< the quote setStrayQuote() names, read as text
        CommentOpen,
        CommentClose,
        StrayCommentClose,
        AngleOpen,
        AngleClose,
        StrayAngleClose,
        End,
    };

    enum AngleComments : bool { NoCommentsInAngles = false, CommentsInAngles = true };

    AddressLexer(const char *begin, const char *end, unsigned char marks, AngleComments angleComments)
        : m_pos(begin)
        , m_end(end)
        , m_marks(marks & ~(EndsPlainRun | EndsQuotedRun | EndsCommentRun))
        , m_angleComments(angleComments)
    { }

    // Inlined into each scanner's loop, where most of the time goes.
    Q_ALWAYS_INLINE Kind next()
    {
        if (m_pos == m_end) {
            return End;
        }
        m_start = m_pos;
        const unsigned char c = static_cast<unsigned char>(*m_pos++);
        const unsigned char stops = m_depth > 0 ? EndsCommentRun : m_quoted ? EndsQuotedRun : EndsPlainRun | m_marks;
        if (!(addressByteClasses.of[c] & stops)) {
            while (m_pos != m_end && !(addressByteClasses.of[static_cast<unsigned char>(*m_pos)] & stops)) {
                ++m_pos;
            }
            return m_depth > 0 ? CommentText : m_quoted ? QuotedText : Text;
        }
        if (c == '\\') {
            if (m_pos == m_end) {
                return TrailingEscape;
            }
            ++m_pos;
            return Escape;
        }
        if (m_depth > 0) {
            if (c == '(') {
                ++m_depth;
            } else if (--m_depth == 0) {
                return CommentClose;
            }
            return CommentText;
        }
        if (c == '"') {
            if (m_start == m_strayQuote) {
                return StrayQuote;
            }
            m_quoted = !m_quoted;
            return Quote;
        }
        switch (c) {
        case '(':
            if (m_inAngle && !m_angleComments) {
                return Text;
            }
            m_depth = 1;
            return CommentOpen;
        case ')':
            return m_inAngle && !m_angleComments ? Text : StrayCommentClose;
        case '<':
            if (m_inAngle) {
                return Text;
            }
            m_inAngle = true;
            return AngleOpen;
        case '>':
            if (!m_inAngle) {
                return StrayAngleClose;
            }
            m_inAngle = false;
            return AngleClose;
        default:
            return Mark;
        }
    }

    /** The quote at @p quote, if any, is read as text (see the class comment). */
    void setStrayQuote(const char *quote) { m_strayQuote = quote; }

    /** Forgets an unclosed angle address, for a separator that ends it. */
    void leaveAngle() { m_inAngle = false; }

    /** The last byte of the token just read (the escaped byte of an Escape). */
    char byte() const { return m_pos[-1]; }
    /** Where the token just read starts. */
    const char *tokenStart() const { return m_start; }
    /** Where the token just read ends. */
    const char *position() const { return m_pos; }

    bool quoted() const { return m_quoted; }
    bool inComment() const { return m_depth > 0; }
    bool inAngle() const { return m_inAngle; }

private:
    const char *m_pos;
    const char *m_end;
    const char *m_start = nullptr;
    const char *m_strayQuote = nullptr;
    int m_depth = 0;
    const unsigned char m_marks;
    bool m_quoted = false;
    bool m_inAngle = false;
    const bool m_angleComments;
};

} // namespace VelEmailAddress

#endif
