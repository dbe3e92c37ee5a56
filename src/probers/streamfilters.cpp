// SPDX-License-Identifier: LGPL-2.0-or-later
#include "streamfilters.h"

#include "headerchars_p.h"

#include <QtGlobal>

#include <cstring>

namespace velencodingprober
{

using Zanth::HeaderChars::isAsciiLetter;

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
    // The open word is written out as it comes and taken back where it is
    // dropped; the part still open at the end goes back to m_pending. The
    // state is in locals, as above.
    char *dst = out;
    bool insideTag = m_insideTag;
    std::memcpy(dst, m_pending, m_pendingLength);
    char *word = dst; // the open word is [word, dst)
    dst += m_pendingLength;
    for (unsigned int i = 0; i < length; ++i) {
        const char byte = data[i];
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 || isAsciiLetter(c)) {
            if (dst - word == streamfilter::MaxCarried) {
                // Passed on as if a delimiter followed, without the space.
                if (insideTag) {
                    dst = word;
                }
                word = dst;
            }
            *dst++ = byte;
            continue;
        }
        if (c == '<') {
            // The word before a tag is dropped.
            insideTag = true;
            dst = word;
            continue;
        }
        if (c == '>') {
            insideTag = false; // the last word inside the tag is kept
        }
        if (dst != word && !insideTag) {
            *dst++ = ' ';
        } else {
            dst = word;
        }
        word = dst;
    }
    m_insideTag = insideTag;
    m_pendingLength = static_cast<unsigned int>(dst - word);
    std::memcpy(m_pending, word, m_pendingLength);
    return static_cast<unsigned int>(word - out);
}

unsigned int HighByteRunFilter::filter(const char *data, unsigned int length, char *out)
{
    char *dst = out;
    unsigned int asciiAfterHigh = m_asciiAfterHigh;
    for (unsigned int i = 0; i < length; ++i) {
        const bool high = static_cast<unsigned char>(data[i]) & 0x80;
        if (high || asciiAfterHigh < KeptAsciiBytes) {
            *dst++ = data[i];
        } else {
            // A dropped ASCII byte: the ASCII bytes after it are dropped
            // too, eight at a time while no high byte is among them.
            while (i + 9 <= length) {
                quint64 word;
                std::memcpy(&word, data + i + 1, 8);
                if (word & Q_UINT64_C(0x8080808080808080)) {
                    break;
                }
                i += 8;
            }
        }
        asciiAfterHigh = high ? 0 : asciiAfterHigh + (asciiAfterHigh < KeptAsciiBytes);
    }
    m_asciiAfterHigh = asciiAfterHigh;
    return static_cast<unsigned int>(dst - out);
}

} // namespace velencodingprober
