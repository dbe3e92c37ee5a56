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
    char *dst = out;
    for (unsigned int i = 0; i < length; ++i) {
        const char byte = data[i];
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80) {
            if (!m_wordKept) {
                m_wordKept = true;
                std::memcpy(dst, m_pending, m_pendingLength);
                dst += m_pendingLength;
                m_pendingLength = 0;
            }
            *dst++ = byte;
        } else if (isAsciiLetter(c)) {
            if (m_wordKept) {
                *dst++ = byte;
            } else {
                if (m_pendingLength == streamfilter::MaxCarried) {
                    m_pendingLength = 0; // too long for a word: start over
                }
                m_pending[m_pendingLength++] = byte;
            }
        } else {
            if (m_wordKept) {
                *dst++ = ' ';
                m_wordKept = false;
            }
            m_pendingLength = 0;
        }
    }
    return static_cast<unsigned int>(dst - out);
}

void OutsideTagsFilter::reset()
{
    m_pendingLength = 0;
    m_insideTag = false;
}

unsigned int OutsideTagsFilter::filter(const char *data, unsigned int length, char *out)
{
    char *dst = out;
    for (unsigned int i = 0; i < length; ++i) {
        const char byte = data[i];
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 || isAsciiLetter(c)) {
            if (m_pendingLength == streamfilter::MaxCarried) {
                // Passed on as if a delimiter followed, without the space.
                if (!m_insideTag) {
                    std::memcpy(dst, m_pending, m_pendingLength);
                    dst += m_pendingLength;
                }
                m_pendingLength = 0;
            }
            m_pending[m_pendingLength++] = byte;
            continue;
        }
        if (c == '<') {
            // The word before a tag is dropped.
            m_insideTag = true;
            m_pendingLength = 0;
            continue;
        }
        if (c == '>') {
            m_insideTag = false; // the last word inside the tag is kept
        }
        if (m_pendingLength > 0 && !m_insideTag) {
            std::memcpy(dst, m_pending, m_pendingLength);
            dst += m_pendingLength;
            *dst++ = ' ';
        }
        m_pendingLength = 0;
    }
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
