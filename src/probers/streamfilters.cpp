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
    return m_skipAscii ? filterSkippingAscii(data, length, out) : filterBytes(data, length, out);
}

unsigned int HighByteWordFilter::filterBytes(const char *data, unsigned int length, char *out)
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

void HighByteWordFilter::appendPending(const char *data, unsigned int length)
{
    const unsigned int total = m_pendingLength + length;
    if (total <= streamfilter::MaxCarried) {
        std::memcpy(m_pending + m_pendingLength, data, length);
        m_pendingLength = total;
        return;
    }
    // It started over at every MaxCarried letters, the last time within
    // these ones.
    const unsigned int kept = (total - 1) % streamfilter::MaxCarried + 1;
    std::memcpy(m_pending, data + length - kept, kept);
    m_pendingLength = kept;
}

unsigned int HighByteWordFilter::filterSkippingAscii(const char *data, unsigned int length, char *out)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    char *dst = out;
    unsigned int i = 0;
    while (i < length) {
        if (m_wordKept) {
            // High bytes eight at a time, then letters and high bytes.
            for (quint64 word; i + 8 <= length; i += 8, dst += 8) {
                std::memcpy(&word, bytes + i, 8);
                if ((word & Q_UINT64_C(0x8080808080808080)) != Q_UINT64_C(0x8080808080808080)) {
                    break;
                }
                std::memcpy(dst, &word, 8);
            }
            while (i < length && (bytes[i] >= 0x80 || isAsciiLetter(bytes[i]))) {
                *dst++ = data[i++];
            }
            if (i == length) {
                break;
            }
            // Any other ASCII byte ends the word.
            *dst++ = ' ';
            m_wordKept = false;
            m_pendingLength = 0;
            ++i;
            continue;
        }
        unsigned int high = i;
        while (high + 8 <= length) {
            quint64 word;
            std::memcpy(&word, bytes + high, 8);
            if (word & Q_UINT64_C(0x8080808080808080)) {
                break;
            }
            high += 8;
        }
        while (high < length && bytes[high] < 0x80) {
            ++high;
        }
        // Of the ASCII before the high byte (or the end), only the letters
        // after the last other byte are the open word.
        unsigned int start = high;
        while (start > i && isAsciiLetter(bytes[start - 1])) {
            --start;
        }
        if (start > i) {
            m_pendingLength = 0;
        }
        if (start < high) {
            appendPending(data + start, high - start);
        }
        i = high;
        if (i < length) {
            m_wordKept = true;
            if (m_pendingLength > 0) {
                std::memcpy(dst, m_pending, m_pendingLength);
                dst += m_pendingLength;
                m_pendingLength = 0;
            }
            *dst++ = data[i++];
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
