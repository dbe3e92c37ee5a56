// SPDX-License-Identifier: LGPL-2.0-or-later
#include "streamfilters.h"

#include <cstring>

namespace velencodingprober
{

namespace
{
inline bool isAsciiLetter(unsigned char c)
{
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}
} // namespace

void HighByteWordFilter::reset()
{
    m_pendingLength = 0;
    m_wordKept = false;
}

unsigned int HighByteWordFilter::filter(const char *data, unsigned int length, char *out)
{
    // The state in locals while the loop runs: the output may alias any
    // member, so the compiler would store them back at every byte.
    char *dst = out;
    bool wordKept = m_wordKept;
    unsigned int pendingLength = m_pendingLength;
    for (unsigned int i = 0; i < length; ++i) {
        const char byte = data[i];
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80) {
            if (!wordKept) {
                wordKept = true;
                std::memcpy(dst, m_pending, pendingLength);
                dst += pendingLength;
                pendingLength = 0;
            }
            *dst++ = byte;
        } else if (isAsciiLetter(c)) {
            if (wordKept) {
                *dst++ = byte;
            } else {
                if (pendingLength == streamfilter::MaxCarried) {
                    pendingLength = 0; // too long for a word: start over
                }
                m_pending[pendingLength++] = byte;
            }
        } else {
            if (wordKept) {
                *dst++ = ' ';
                wordKept = false;
            }
            pendingLength = 0;
        }
    }
    m_wordKept = wordKept;
    m_pendingLength = pendingLength;
    return static_cast<unsigned int>(dst - out);
}

void OutsideTagsFilter::reset()
{
    m_pendingLength = 0;
    m_insideTag = false;
}

unsigned int OutsideTagsFilter::filter(const char *data, unsigned int length, char *out)
{
    // The state in locals while the loop runs, as above.
    char *dst = out;
    bool insideTag = m_insideTag;
    unsigned int pendingLength = m_pendingLength;
    for (unsigned int i = 0; i < length; ++i) {
        const char byte = data[i];
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 || isAsciiLetter(c)) {
            if (pendingLength == streamfilter::MaxCarried) {
                // Passed on as if a delimiter followed, without the space.
                if (!insideTag) {
                    std::memcpy(dst, m_pending, pendingLength);
                    dst += pendingLength;
                }
                pendingLength = 0;
            }
            m_pending[pendingLength++] = byte;
            continue;
        }
        if (c == '<') {
            // The word before a tag is dropped.
            insideTag = true;
            pendingLength = 0;
            continue;
        }
        if (c == '>') {
            insideTag = false; // the last word inside the tag is kept
        }
        if (pendingLength > 0 && !insideTag) {
            std::memcpy(dst, m_pending, pendingLength);
            dst += pendingLength;
            *dst++ = ' ';
        }
        pendingLength = 0;
    }
    m_insideTag = insideTag;
    m_pendingLength = pendingLength;
    return static_cast<unsigned int>(dst - out);
}

unsigned int HighByteRunFilter::filter(const char *data, unsigned int length, char *out)
{
    char *dst = out;
    unsigned int asciiAfterHigh = m_asciiAfterHigh;
    for (unsigned int i = 0; i < length; ++i) {
        const bool high = static_cast<unsigned char>(data[i]) & 0x80;
        if (high || asciiAfterHigh < KeptAsciiBytes) {
            *dst++ = data[i];
        }
        asciiAfterHigh = high ? 0 : asciiAfterHigh + (asciiAfterHigh < KeptAsciiBytes);
    }
    m_asciiAfterHigh = asciiAfterHigh;
    return static_cast<unsigned int>(dst - out);
}

} // namespace velencodingprober
