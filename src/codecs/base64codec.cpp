// SPDX-License-Identifier: LGPL-2.0-or-later
#include "base64codec.h"

#include "alphabetindex.h"
#include "base64kernels.h"
#include "headerchars_p.h"
#include "sizebound.h"

#include <cstring>

namespace Zanth
{

namespace
{

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 6-bit value of each ASCII byte, 64 for anything outside the alphabet
// ("=" included).
constexpr AlphabetIndex<quint8, 128> decodeTable(base64Alphabet, 64);

// Whole-group fast paths. Each 12-bit half of a 3-byte group maps to two
// output characters; on decoding, each of the four characters maps to its
// bits already in place, with bit 24 flagging a byte outside the alphabet.
struct PairTable
{
    char pair[4096][2];
    constexpr PairTable()
        : pair()
    {
        for (int i = 0; i < 4096; ++i) {
            pair[i][0] = base64Alphabet[i >> 6];
            pair[i][1] = base64Alphabet[i & 0x3F];
        }
    }
};
constexpr PairTable pairTable;

// The three output bytes of a group, packed so that storing the word puts
// them in memory order; a character outside the alphabet sets a bit of the
// fourth byte.
constexpr quint32 packGroupBytes(quint32 b0, quint32 b1, quint32 b2, quint32 b3)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return b0 | b1 << 8 | b2 << 16 | b3 << 24;
#else
    return b0 << 24 | b1 << 16 | b2 << 8 | b3;
#endif
}
constexpr quint32 invalidGroup = packGroupBytes(0, 0, 0, 1);

struct GroupTables
{
    quint32 shifted[4][256];
    constexpr GroupTables()
        : shifted()
    {
        for (int c = 0; c < 256; ++c) {
            const quint32 v = c < 128 ? decodeTable.value[c] : 64;
            for (int pos = 0; pos < 4; ++pos) {
                const quint32 bits = v << (18 - 6 * pos);
                shifted[pos][c] =
                    v == 64 ? invalidGroup : packGroupBytes((bits >> 16) & 0xFF, (bits >> 8) & 0xFF, bits & 0xFF, 0);
            }
        }
    }
};
constexpr GroupTables groupTables;

int maxBase64EncodedSizeFor(int insize, Codec::NewlineType newline)
{
    const qint64 crlf = newline == Codec::NewlineCRLF ? 2 : 1;
    const qint64 n = insize;
    return cappedSizeBound(4 * ((n + 2) / 3) + ((n + 2) / 57 + 1) * crlf);
}

int maxBase64DecodedSizeFor(int insize, Codec::NewlineType newline)
{
    const qint64 result = ((qint64(insize) + 3) / 4) * 3;
    return cappedSizeBound(newline == Codec::NewlineCRLF ? 2 * result : result);
}

Encoder *makeBase64Encoder(Codec::NewlineType newline)
{
    return new Base64Encoder(newline);
}

Decoder *makeBase64Decoder(Codec::NewlineType newline)
{
    return new Base64Decoder(newline);
}

int maxBEncodedSizeFor(int insize, Codec::NewlineType)
{
    return cappedSizeBound(4 * ((qint64(insize) + 2) / 3));
}

int maxBDecodedSizeFor(int insize, Codec::NewlineType)
{
    return cappedSizeBound(((qint64(insize) + 3) / 4) * 3);
}

Encoder *makeBEncoder(Codec::NewlineType newline)
{
    return new Rfc2047BEncodingEncoder(newline);
}

} // namespace

const CodecDefinition base64Definition = {
    "base64", maxBase64EncodedSizeFor, maxBase64DecodedSizeFor, makeBase64Encoder, makeBase64Decoder,
};

const CodecDefinition rfc2047BEncodingDefinition = {
    "b", maxBEncodedSizeFor, maxBDecodedSizeFor, makeBEncoder, makeBase64Decoder,
};

Base64Encoder::Base64Encoder(Codec::NewlineType newline)
    : Encoder(newline)
    , m_crlf(newline == Codec::NewlineCRLF)
{ }

bool Base64Encoder::encode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    return encodeImpl(scursor, send, dcursor, dend, true);
}

bool Base64Encoder::finish(char *&dcursor, const char *dend)
{
    return finishImpl(dcursor, dend, true);
}

bool Base64Encoder::encodeImpl(const char *&scursor, const char *send, char *&dcursor, const char *dend,
                               bool lineBreaks)
{
    if (m_finishing) {
        return true;
    }
    const int lineBreakSize = m_crlf ? 2 : 1;
    const Base64Kernels::Kernels &kernels = Base64Kernels::active();
    while (scursor != send && dcursor != dend) {
        // Output only waits in the buffer once the destination is full, so
        // this holds on the first pass only. When the flush fills the
        // destination exactly, the step still goes on with the next byte.
        if (outputBufferFill() != 0 && !flushOutputBuffer(dcursor, dend)) {
            return scursor == send;
        }
        if (m_groupPos == 0 && dcursor != dend) {
            // Whole groups straight into the destination while it has room:
            // the vector kernel first, then a group at a time for the rest.
            const uchar *s = reinterpret_cast<const uchar *>(scursor);
            for (;;) {
                if (lineBreaks && m_groupsOnLine >= 19 && kernels.encodeLines) {
                    // Whole lines, each a break and 19 groups, as below.
                    const ptrdiff_t lines = qMin((send - scursor) / 57, (dend - dcursor) / (76 + lineBreakSize));
                    if (lines > 0) {
                        kernels.encodeLines(s, size_t(lines), dcursor, m_crlf);
                        s += 57 * lines;
                        scursor = reinterpret_cast<const char *>(s);
                        dcursor += (76 + lineBreakSize) * lines;
                    }
                }
                if (lineBreaks && m_groupsOnLine >= 19) {
                    if (send - scursor < 3 || dend - dcursor < 4 + lineBreakSize) {
                        break;
                    }
                    if (m_crlf) {
                        *dcursor++ = '\r';
                    }
                    *dcursor++ = '\n';
                    m_groupsOnLine = 0;
                }
                ptrdiff_t n = qMin((send - scursor) / 3, (dend - dcursor) / 4);
                if (lineBreaks) {
                    n = qMin<ptrdiff_t>(n, 19 - m_groupsOnLine);
                }
                if (n <= 0) {
                    break;
                }
                char *d = dcursor;
                ptrdiff_t i = 0;
                if (kernels.encode) {
                    i = ptrdiff_t(kernels.encode(s, size_t(n), d));
                    s += 3 * i;
                    d += 4 * i;
                }
                for (; i < n; ++i) {
                    const quint32 v = quint32(s[0]) << 16 | quint32(s[1]) << 8 | s[2];
                    std::memcpy(d, pairTable.pair[v >> 12], 2);
                    std::memcpy(d + 2, pairTable.pair[v & 0xFFF], 2);
                    s += 3;
                    d += 4;
                }
                dcursor = d;
                scursor = reinterpret_cast<const char *>(s);
                if (lineBreaks) {
                    m_groupsOnLine += unsigned(n);
                }
            }
            if (scursor == send || dcursor == dend) {
                break;
            }
        }

        const uchar ch = uchar(*scursor++);
        if (lineBreaks && m_groupPos == 0 && m_groupsOnLine >= 19) {
            if (m_crlf) {
                put('\r', dcursor, dend);
            }
            put('\n', dcursor, dend);
            m_groupsOnLine = 0;
        }
        switch (m_groupPos) {
        case 0:
            put(base64Alphabet[ch >> 2], dcursor, dend);
            m_carryBits = quint8((ch & 0x03) << 4);
            break;
        case 1:
            put(base64Alphabet[m_carryBits | ch >> 4], dcursor, dend);
            m_carryBits = quint8((ch & 0x0F) << 2);
            break;
        default:
            put(base64Alphabet[m_carryBits | ch >> 6], dcursor, dend);
            put(base64Alphabet[ch & 0x3F], dcursor, dend);
            m_carryBits = 0;
            ++m_groupsOnLine;
            break;
        }
        m_groupPos = (m_groupPos + 1) % 3;
    }

    if (outputBufferFill() != 0) {
        flushOutputBuffer(dcursor, dend);
    }
    return scursor == send;
}

bool Base64Encoder::finishImpl(char *&dcursor, const char *dend, bool finalLineBreak)
{
    if (m_finishing) {
        return flushOutputBuffer(dcursor, dend);
    }
    if (outputBufferFill() != 0 && !flushOutputBuffer(dcursor, dend)) {
        return false;
    }
    m_finishing = true;

    if (m_groupPos != 0) {
        put(base64Alphabet[m_carryBits], dcursor, dend);
        m_carryBits = 0;
        put('=', dcursor, dend);
        if (m_groupPos == 1) {
            put('=', dcursor, dend);
        }
    }
    if (finalLineBreak) {
        writeCRLF(dcursor, dend);
    }
    return flushOutputBuffer(dcursor, dend);
}

Rfc2047BEncodingEncoder::Rfc2047BEncodingEncoder(Codec::NewlineType newline)
    : Base64Encoder(newline)
{ }

bool Rfc2047BEncodingEncoder::encode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    return encodeImpl(scursor, send, dcursor, dend, false);
}

bool Rfc2047BEncodingEncoder::finish(char *&dcursor, const char *dend)
{
    return finishImpl(dcursor, dend, false);
}

Base64Decoder::Base64Decoder(Codec::NewlineType newline)
    : Decoder(newline)
{ }

bool Base64Decoder::decode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    const bool done = m_machine.decode(scursor, send, dcursor, dend);
    if (m_machine.problems()) {
        addProblems(m_machine.problems());
    }
    return done;
}

bool Base64DecodeMachine::decode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    if (m_dataEnded) {
        // Past the end nothing is read, so that any chunking reports the
        // same problems as one call does.
        scursor = send;
        return true;
    }
    const Base64Kernels::Kernels &kernels = Base64Kernels::active();
    const Base64Kernels::DecodeFn decodeVector = kernels.decode;
    size_t lastRun = 0;
    while (dcursor != dend && scursor != send) {
        if (m_groupPos == 0 && !m_paddingSeen) {
            // Four alphabet characters in a row with room for three bytes:
            // decode the group at once, runs of them with the vector kernel
            // first. Anything else takes the byte path.
            const uchar *s = reinterpret_cast<const uchar *>(scursor);
            char *d = dcursor;
            ptrdiff_t groups = qMin((reinterpret_cast<const uchar *>(send) - s) / 4, (dend - d) / 3);
            if (decodeVector && groups > 0) {
                const ptrdiff_t done = ptrdiff_t(decodeVector(reinterpret_cast<const char *>(s), size_t(groups),
                                                              reinterpret_cast<uchar *>(d), lastRun));
                if (done != 0) {
                    lastRun = size_t(done);
                }
                s += 4 * done;
                d += 3 * done;
                groups -= done;
                if (lastRun != 0 && s != reinterpret_cast<const uchar *>(send) && (*s == '\n' || *s == '\r')) {
                    // Mail and PEM lines are all alike: the lines after
                    // this one, as long as the run before, each with its
                    // line break, in one call.
                    size_t written = 0;
                    const size_t read = kernels.decodeLines(
                        reinterpret_cast<const char *>(s), size_t(reinterpret_cast<const uchar *>(send) - s),
                        reinterpret_cast<uchar *>(d), size_t(dend - d), lastRun, written);
                    s += read;
                    d += written;
                    groups = qMin((reinterpret_cast<const uchar *>(send) - s) / 4, (dend - d) / 3);
                }
            }
            auto group = [&s] {
                return groupTables.shifted[0][s[0]] | groupTables.shifted[1][s[1]] | groupTables.shifted[2][s[2]]
                       | groupTables.shifted[3][s[3]];
            };
            // Stores of four bytes while another group follows: the fourth
            // is scratch that the next group overwrites.
            for (; groups > 1; --groups) {
                const quint32 v = group();
                if (v & invalidGroup) {
                    groups = 0;
                    break;
                }
                std::memcpy(d, &v, 4);
                d += 3;
                s += 4;
            }
            if (groups == 1) {
                const quint32 v = group();
                if (!(v & invalidGroup)) {
                    std::memcpy(d, &v, 3);
                    d += 3;
                    s += 4;
                }
            }
            dcursor = d;
            scursor = reinterpret_cast<const char *>(s);
            if (scursor == send || dcursor == dend) {
                break;
            }
        }

        const uchar ch = uchar(*scursor++);
        if (ch >= 0x80) {
            m_problems |= InvalidCharacters;
            continue;
        }
        const quint8 v = decodeTable.value[ch];
        if (v == 64) {
            if (ch != '=') {
                if (HeaderChars::isBlankOrLineBreak(ch)) {
                    // They belong to the way base64 is sent. The whole run
                    // goes at once, so that the next line starts on the
                    // fast path: a CR LF costs no call that decodes nothing.
                    while (scursor != send && HeaderChars::isBlankOrLineBreak(uchar(*scursor))) {
                        ++scursor;
                    }
                } else {
                    m_problems |= InvalidCharacters;
                }
                continue;
            }
            m_paddingSeen = true;
            if (m_groupPos == 2) {
                // Room for the second "=" of a group that ends in two.
                m_groupPos = 3;
                continue;
            }
            break;
        }
        if (m_paddingSeen) {
            // Data has ended; the character is consumed but not decoded.
            m_problems |= DataAfterEnd;
            m_dataEnded = true;
            return true;
        }
        switch (m_groupPos) {
        case 0:
            m_carryBits = quint8(v << 2);
            break;
        case 1:
            *dcursor++ = char(m_carryBits | v >> 4);
            m_carryBits = quint8(v << 4);
            break;
        case 2:
            *dcursor++ = char(m_carryBits | v >> 2);
            m_carryBits = quint8(v << 6);
            break;
        default:
            *dcursor++ = char(m_carryBits | v);
            m_carryBits = 0;
            break;
        }
        m_groupPos = (m_groupPos + 1) % 4;
    }
    return scursor == send;
}

void Base64DecodeMachine::finish()
{
    // A group of two or three characters without its padding still gives
    // its bytes; a single character gives none. Either way the input was cut.
    if (m_paddingSeen ? m_groupPos == 1 : m_groupPos != 0) {
        m_problems |= TruncatedInput;
    }
}

bool Base64Decoder::finish(char *&, const char *)
{
    // Bits of an incomplete group that never made a byte are dropped.
    m_machine.finish();
    if (m_machine.problems()) {
        addProblems(m_machine.problems());
    }
    return true;
}

} // namespace Zanth
