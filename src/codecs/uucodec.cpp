// SPDX-License-Identifier: LGPL-2.0-or-later
#include "uucodec.h"

#include "headerchars_p.h"
#include "sizebound.h"

namespace Zanth
{

namespace
{

constexpr char beginLine[] = "begin\n";
constexpr char endWord[] = "end";

// Data and length characters: blank and "!" to the grave accent; both the
// blank and the grave accent stand for 0.
constexpr bool isUUChar(uchar ch)
{
    return ch >= 0x20 && ch <= 0x60;
}

constexpr quint8 uuValue(uchar ch)
{
    return quint8((ch - 0x20) & 0x3F);
}

bool onlyBlanksAndLineBreaks(const char *begin, const char *end)
{
    for (; begin != end; ++begin) {
        if (!HeaderChars::isBlankOrLineBreak(uchar(*begin))) {
            return false;
        }
    }
    return true;
}

int maxUuEncodedSizeFor(int insize, Codec::NewlineType)
{
    return insize;
}

int maxUuDecodedSizeFor(int insize, Codec::NewlineType newline)
{
    const qint64 result = ((qint64(insize) + 3) / 4) * 3;
    return cappedSizeBound(newline == Codec::NewlineCRLF ? 2 * result : result);
}

Decoder *makeUuDecoder(Codec::NewlineType newline)
{
    return new UUDecoder(newline);
}

} // namespace

const CodecDefinition uuDefinition = {
    "x-uuencode", maxUuEncodedSizeFor, maxUuDecodedSizeFor, nullptr, makeUuDecoder,
};

UUDecoder::UUDecoder(Codec::NewlineType newline)
    : Decoder(newline)
{ }

bool UUDecoder::searchForBegin(const char *&scursor, const char *send)
{
    while (scursor != send) {
        const char ch = *scursor++;
        if (ch == beginLine[m_beginMatch]) {
            if (m_beginMatch == 5) {
                m_beginMatch = 0;
                m_atLineStart = true;
                return true;
            }
            if (++m_beginMatch == 5) {
                m_beginSeen = true;
            }
        } else if (!m_beginSeen) {
            m_beginMatch = 0;
        }
        // Once "begin" matched, the rest of its line (mode, name) is skipped.
    }
    return false;
}

void UUDecoder::startLine(uchar lengthChar)
{
    // Every line is a fresh run of groups; its length character says how
    // many bytes it carries, which fixes how many data characters count.
    m_groupPos = 0;
    m_carryBits = 0;
    m_lineBytesWritten = 0;
    m_lineLengthAnnounced = isUUChar(lengthChar) ? uuValue(lengthChar) : 0;
    if (!isUUChar(lengthChar) && lengthChar != 0 && lengthChar != '\r') {
        addProblems(MalformedLine);
    }
    m_lineCharsLeft = quint8((m_lineLengthAnnounced + 2) / 3 * 4);
}

bool UUDecoder::decode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    if (!m_beginSeen || m_beginMatch != 0) {
        if (!searchForBegin(scursor, send)) {
            return true;
        }
    } else if (m_endSeen) {
        if (!onlyBlanksAndLineBreaks(scursor, send)) {
            addProblems(DataAfterEnd);
        }
        scursor = send;
        return true;
    }

    while (dcursor != dend && scursor != send) {
        const uchar ch = uchar(*scursor++);

        if (m_endMatch == 1 || m_endMatch == 2) {
            if (ch == uchar(endWord[m_endMatch])) {
                if (++m_endMatch == 3) {
                    m_endSeen = true;
                    if (!onlyBlanksAndLineBreaks(scursor, send)) {
                        addProblems(DataAfterEnd);
                    }
                    scursor = send;
                    return true;
                }
                continue;
            }
            m_endMatch = 0;
            addProblems(MalformedLine);
        }

        if (m_atLineStart) {
            m_atLineStart = false;
            if (ch == 'e') {
                startLine(0);
                m_endMatch = 1;
            } else if (ch == '\n') {
                startLine(0);
                m_atLineStart = true;
            } else {
                // A blank announces an empty line, like the grave accent;
                // anything outside the character range announces nothing.
                startLine(ch);
            }
            continue;
        }

        if (ch == '\n') {
            if (m_lineCharsLeft != 0) {
                // Fewer characters than the length announced: bytes are missing.
                addProblems(MalformedLine);
            }
            m_atLineStart = true;
            continue;
        }
        if (!isUUChar(ch) && ch != '\r' && m_lineCharsLeft != 0) {
            addProblems(InvalidCharacters);
        }
        if (!isUUChar(ch) || m_lineCharsLeft == 0) {
            // CR and other bytes outside the range are ignored, and so is
            // anything past the data the length character announced.
            continue;
        }
        --m_lineCharsLeft;

        const quint8 v = uuValue(ch);
        switch (m_groupPos) {
        case 0:
            m_carryBits = quint8(v << 2);
            break;
        case 1:
            if (m_lineBytesWritten < m_lineLengthAnnounced) {
                *dcursor++ = char(m_carryBits | v >> 4);
            }
            ++m_lineBytesWritten;
            m_carryBits = quint8(v << 4);
            break;
        case 2:
            if (m_lineBytesWritten < m_lineLengthAnnounced) {
                *dcursor++ = char(m_carryBits | v >> 2);
            }
            ++m_lineBytesWritten;
            m_carryBits = quint8(v << 6);
            break;
        default:
            if (m_lineBytesWritten < m_lineLengthAnnounced) {
                *dcursor++ = char(m_carryBits | v);
            }
            ++m_lineBytesWritten;
            m_carryBits = 0;
            break;
        }
        m_groupPos = (m_groupPos + 1) % 4;
    }
    return scursor == send;
}

bool UUDecoder::finish(char *&, const char *)
{
    if (!m_endSeen) {
        addProblems(TruncatedInput);
    }
    return true;
}

} // namespace Zanth
