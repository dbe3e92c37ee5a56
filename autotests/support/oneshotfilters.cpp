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

inline bool isDelimiter(unsigned char c)
{
    return c < 0x80 && !isAsciiLetter(c);
}

// One byte more than needed for an empty input, so that an empty chunk never
// looks like an allocation failure on platforms where malloc(0) returns null.
inline char *allocateFilterBuffer(unsigned int length)
{
    return static_cast<char *>(std::malloc(length ? length : 1));
}

inline char *appendSegment(char *dst, const char *begin, const char *end)
{
    const size_t n = static_cast<size_t>(end - begin);
    std::memcpy(dst, begin, n);
    return dst + n;
}

} // namespace

bool keepHighByteSegments(const char *data, unsigned int length, char **out, unsigned int *outLength)
{
    char *const buffer = allocateFilterBuffer(length);
    *out = buffer;
    if (!buffer) {
        return false;
    }

    char *dst = buffer;
    const char *segment = data;
    const char *const end = data + length;
    bool sawHighByte = false;
    for (const char *p = data; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            sawHighByte = true;
        } else if (!isAsciiLetter(c)) {
            if (sawHighByte && p > segment) {
                dst = appendSegment(dst, segment, p);
                *dst++ = ' ';
                sawHighByte = false;
            }
            segment = p + 1;
        }
    }
    if (sawHighByte && end > segment) {
        dst = appendSegment(dst, segment, end);
    }

    *outLength = static_cast<unsigned int>(dst - buffer);
    return true;
}

bool keepSegmentsOutsideTags(const char *data, unsigned int length, char **out, unsigned int *outLength)
{
    char *const buffer = allocateFilterBuffer(length);
    *out = buffer;
    if (!buffer) {
        return false;
    }

    char *dst = buffer;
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
    if (!insideTag && end > segment) {
        dst = appendSegment(dst, segment, end);
    }

    *outLength = static_cast<unsigned int>(dst - buffer);
    return true;
}

} // namespace velencodingprober
