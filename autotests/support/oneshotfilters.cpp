// SPDX-License-Identifier: LGPL-2.0-or-later
#include "oneshotfilters.h"

#include "headerchars_p.h"

#include <cstdlib>
#include <cstring>

namespace velencodingprober
{

namespace
{

using Zanth::HeaderChars::isAsciiLetter;

// Reduces a whole byte buffer to selected words in one pass, either those holding a byte of 0x80
// or more or those outside angle brackets. Both public filters pass their scan as a lambda to
// filterInto, which allocates the buffer, runs the scan and turns the returned end pointer into a
// length. The output cannot outgrow the input, because the space after a kept segment takes the
// place of its delimiter and a last segment at the end of the input gets no space.
inline bool isDelimiter(unsigned char c)
{
    return c < 0x80 && !isAsciiLetter(c);
}

inline char *appendSegment(char *dst, const char *begin, const char *end)
{
    const size_t n = static_cast<size_t>(end - begin);
    std::memcpy(dst, begin, n);
    return dst + n;
}

// Runs @p write(buffer), which returns the end of what it wrote, on a
// buffer as large as the input. One byte more for an empty input, so that
// an empty chunk never looks like an allocation failure on platforms where
// malloc(0) returns null.
template<typename Write>
bool filterInto(unsigned int length, char **out, unsigned int *outLength, Write &&write)
{
    char *const buffer = static_cast<char *>(std::malloc(length ? length : 1));
    *out = buffer;
    if (!buffer) {
        return false;
    }
    *outLength = static_cast<unsigned int>(write(buffer) - buffer);
    return true;
}

} // namespace

bool keepHighByteSegments(const char *data, unsigned int length, char **out, unsigned int *outLength)
{
    return filterInto(length, out, outLength, [data, length](char *dst) {
        const char *segment = data;
        const char *const end = data + length;
        bool sawHighByte = false;
        for (const char *p = data; p < end; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c >= 0x80) {
                sawHighByte = true;
            } else if (!isAsciiLetter(c)) {
                // Of "abc \xE9t\xE9, x" only the middle word passes, written with a space for its
                // comma.
                if (sawHighByte && p > segment) {
                    dst = appendSegment(dst, segment, p);
                    *dst++ = ' ';
                    sawHighByte = false;
                }
                // Moves on even when the segment was dropped, so a run of delimiters yields empty
                // segments that write nothing.
                segment = p + 1;
            }
        }
        if (sawHighByte && end > segment) {
            dst = appendSegment(dst, segment, end);
        }
        return dst;
    });
}

bool keepSegmentsOutsideTags(const char *data, unsigned int length, char **out, unsigned int *outLength)
{
    return filterInto(length, out, outLength, [data, length](char *dst) {
        const char *segment = data;
        const char *const end = data + length;
        bool insideTag = false;
        for (const char *p = data; p < end; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '<') {
                insideTag = true;
                segment = p + 1;
                continue;
            }
            // Cleared before the delimiter test below, so the word ending at ">" is still written:
            // "<a href>hi" gives "href hi".
            if (c == '>') {
                insideTag = false;
            }
            if (isDelimiter(c)) {
                if (p > segment && !insideTag) {
                    dst = appendSegment(dst, segment, p);
                    *dst++ = ' ';
                }
                segment = p + 1;
            }
        }
        // After an unclosed "<" the flag is still set and the tail is dropped.
        if (!insideTag && end > segment) {
            dst = appendSegment(dst, segment, end);
        }
        return dst;
    });
}

} // namespace velencodingprober
