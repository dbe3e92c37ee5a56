// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_RFC2231SEGMENTS_P_H
#define ZANTH_RFC2231SEGMENTS_P_H

#include "headerchars_p.h"

#include <QByteArray>

// The lexical layer of MIME parameter lists: where each attribute and value
// begins and ends, quotes and comments taken into account.
namespace Zanth
{
namespace Rfc2231
{

// Spans point into the caller's header value or pieces, which outlive the
// decoding; only what is returned is copied, so a parameter costs few
// allocations.
struct Span
{
    const char *begin = nullptr;
    const char *end = nullptr;

    int size() const { return int(end - begin); }
    bool startsWith(char ch) const { return begin != end && *begin == ch; }
    QByteArray toByteArray() const { return QByteArray(begin, size()); }
};

using HeaderChars::isAsciiSpace;

// One "attribute=value" of a header value, blanks and comments around the
// attribute and the value removed.
struct Segment
{
    Span attribute;
    Span value;
    bool hasEquals = false;
    bool unclosedQuote = false;
};

// Reads a header value segment by segment, up to each ";" outside quotes
// and comments. A comment goes where it stands apart: around the
// attribute, and before or after the value. One between the words of an
// unquoted value, or joined to its first word, stays, so file names such
// as "Report (1).pdf" or "(1).txt" written without quotes keep their
// text. Once a comment is left open, the rest is read without comments, so
// no text is lost and every byte is looked at a bounded number of times.
class SegmentReader
{
public:
    SegmentReader(const char *begin, const char *end)
        : m_p(begin)
        , m_end(end)
    { }

    bool atEnd() const { return m_p == m_end; }

    Segment next() { return read(false); }

    // The rest taken as one value, ";" included.
    Segment value() { return read(true); }

private:
    Segment read(bool valueOnly);

    static Span part(const char *first, const char *last, const char *here)
    {
        return first ? Span {first, last} : Span {here, here};
    }

    const char *m_p;
    const char *const m_end;
    bool m_comments = true;
};

} // namespace Rfc2231
} // namespace Zanth

#endif
