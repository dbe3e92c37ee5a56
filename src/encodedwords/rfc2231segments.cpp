// SPDX-License-Identifier: LGPL-2.0-or-later
#include "rfc2231segments_p.h"

#include <cstring>

namespace Zanth
{
namespace Rfc2231
{

namespace
{

// The end of the comment opening at @p p, just after its ")", or null if
// it is never closed. Comments nest; a backslash escapes the next byte.
const char *commentEnd(const char *p, const char *end)
{
    int depth = 0;
    for (; p != end; ++p) {
        if (*p == '\\') {
            if (++p == end) {
                break;
            }
        } else if (*p == '(') {
            ++depth;
        } else if (*p == ')' && --depth == 0) {
            return p + 1;
        }
    }
    return nullptr;
}

// The bytes that may end a run of text outside quotes: blanks and the
// bytes the reader looks at. All others are read a run at a time.
struct Stops
{
    bool stops[256];

    constexpr Stops()
        : stops()
    {
        for (int c = 0; c < 256; ++c) {
            stops[c] = isAsciiSpace(char(c)) || c == ';' || c == '(' || c == '"' || c == '=';
        }
    }

    bool operator()(char ch) const { return stops[uchar(ch)]; }
};

inline constexpr Stops stopsText;

// Whether a comment closed just before @p p stands apart from the next
// word rather than beginning it.
bool standsApart(const char *p, const char *end)
{
    return p == end || isAsciiSpace(*p) || *p == ';' || *p == '"' || *p == '(';
}

} // namespace

Segment SegmentReader::read(bool valueOnly)
{
    Segment segment;
    segment.hasEquals = valueOnly;
    bool inValue = valueOnly;
    bool inWord = false;
    // The first and one past the last byte of the attribute or value.
    const char *first = nullptr;
    const char *last = nullptr;
    const char *q = m_p;
    while (q != m_end) {
        const char ch = *q;
        if (!stopsText(ch) || (ch == ';' && valueOnly) || (ch == '"' && (!inValue || first))) {
            if (!first) {
                first = q;
            }
            do {
                ++q;
            } while (q != m_end && !stopsText(*q));
            last = q;
            inWord = true;
            continue;
        }
        if (ch == ';') {
            break;
        }
        if (ch == '(' && m_comments && !(inValue && inWord)) {
            if (const char *close = commentEnd(q, m_end)) {
                inWord = inValue && !first && !standsApart(close, m_end);
                if (inWord) {
                    // "(1).txt": parentheses that begin a word.
                    first = q;
                    last = close;
                }
                q = close;
                continue;
            }
            m_comments = false;
        }
        if (ch == '"') {
            // The value's opening quote, up to the closing one or the end.
            first = q++;
            while (q != m_end && *q != '"') {
                q += *q == '\\' && q + 1 != m_end ? 2 : 1;
            }
            segment.unclosedQuote = q == m_end;
            q = segment.unclosedQuote ? m_end : q + 1;
            last = q;
            continue;
        }
        if (isAsciiSpace(ch)) {
            inWord = false;
        } else if (ch == '=' && !inValue) {
            segment.attribute = part(first, last, q);
            segment.hasEquals = true;
            inValue = true;
            inWord = false;
            first = last = nullptr;
        } else {
            // A "(" that opens no comment, or a "=" in the value.
            if (!first) {
                first = q;
            }
            inWord = true;
            last = q + 1;
        }
        ++q;
    }
    (inValue ? segment.value : segment.attribute) = part(first, last, q);
    m_p = q == m_end ? m_end : q + 1;
    return segment;
}

} // namespace Rfc2231
} // namespace Zanth
