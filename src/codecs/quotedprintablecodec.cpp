// SPDX-License-Identifier: LGPL-2.0-or-later
#include "quotedprintablecodec.h"

#include "headerchars_p.h"
#include "hexdigits.h"
#include "sizebound.h"

#include <QDebug>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Layout matters here for speed: the decoder's text-run loop is short enough
// that where it falls in its cache lines costs or wins a few percent, and
// every line of code compiled above it moves it. New code goes at the end of
// the file (as the encoder's whole-line code does), not above the decoder;
// measure codecbenchmark's quoted-printable and base64 rows after any move.
// Pinning the loop with an alignment attribute was tried and removed: it
// shifted the base64 kernels linked after this file and cost them more.

namespace Zanth
{

namespace
{

// How a quoted-printable byte is written when it is not the last one of a
// line: 0 literal, 1 escaped at the start of a line, 2 always escaped.
struct QpClassTable
{
    quint8 cls[256];
    constexpr QpClassTable()
        : cls()
    {
        for (int c = 0; c < 256; ++c) {
            if (!HeaderChars::is(uchar(c), HeaderChars::QpLiteral)) {
                cls[c] = 2;
            } else if (c == '-' || c == '.' || c == 'F') {
                cls[c] = 1;
            } else {
                cls[c] = 0;
            }
        }
    }
};
constexpr QpClassTable qpClassTable;

// What a byte becomes in the middle of a line: up to three characters and,
// in the fourth slot, their number.
struct QpOutputTable
{
    char out[256][4];
    constexpr QpOutputTable()
        : out()
    {
        for (int c = 0; c < 256; ++c) {
            if (qpClassTable.cls[c] == 2) {
                out[c][0] = '=';
                out[c][1] = upperHexDigits[c >> 4];
                out[c][2] = upperHexDigits[c & 0x0F];
                out[c][3] = 3;
            } else {
                out[c][0] = char(c);
                out[c][3] = 1;
            }
        }
    }
};
constexpr QpOutputTable qpOutputTable;

inline void appendLineBreak(char *&d, bool crlf)
{
    if (crlf) {
        *d++ = '\r';
    }
    *d++ = '\n';
}

inline void appendEscaped(uchar ch, char *&d)
{
    d[0] = '=';
    d[1] = upperHexDigits[ch >> 4];
    d[2] = upperHexDigits[ch & 0x0F];
    d += 3;
}

// A byte that is not the last of its line. Table-driven, so that the kind
// of byte costs no branch. A byte escaped with three characters breaks the
// line after 72, a literal one after 74: both when the line would pass 75.
// Writes up to 7 characters, the last of them scratch.
inline void writeInLine(uchar ch, char *&d, unsigned &lineLength, bool crlf)
{
    char out[4];
    std::memcpy(out, qpOutputTable.out[ch], 4);
    unsigned length = unsigned(out[3]);
    if (lineLength + length > 75) {
        *d++ = '=';
        appendLineBreak(d, crlf);
        lineLength = 0;
    }
    if (lineLength == 0 && qpClassTable.cls[ch] == 1) {
        char *escape = out;
        appendEscaped(ch, escape);
        length = 3;
    }
    std::memcpy(d, out, 4);
    d += length;
    lineLength += length;
}

#if !defined(__SSE2__)
constexpr quint64 broadcast(uchar byte)
{
    return quint64(byte) * 0x0101010101010101ull;
}

// Non-zero if any byte of word equals the byte repeated in pattern.
constexpr quint64 byteMatches(quint64 word, quint64 pattern)
{
    const quint64 x = word ^ pattern;
    return (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
}
#endif

constexpr const HexDigitTable &hexTable = hexDigitTable;

int maxQpEncodedSizeFor(int insize, Codec::NewlineType newline)
{
    // One soft line break ("=" and a line break) per 25 bytes, the number
    // of escaped bytes that fill a line.
    const qint64 n = insize;
    return cappedSizeBound(3 * n + (n / 25) * (newline == Codec::NewlineCRLF ? 3 : 2));
}

// Every byte escaped, and no line breaks: the "q" and RFC 2231 encodings.
int maxEscapedSizeFor(int insize, Codec::NewlineType)
{
    return cappedSizeBound(3 * qint64(insize));
}

// Shared by all three decoders.
int maxQpDecodedSizeFor(int insize, Codec::NewlineType newline)
{
    const qint64 n = insize;
    return cappedSizeBound(newline == Codec::NewlineCRLF ? 2 * n + 2 : n + 2);
}

Encoder *makeQpEncoder(Codec::NewlineType newline)
{
    return new QuotedPrintableEncoder(newline);
}

Decoder *makeQpDecoder(Codec::NewlineType newline)
{
    return new QuotedPrintableDecoder(newline, false, '=');
}

Encoder *makeQEncoder(Codec::NewlineType newline)
{
    return new Rfc2047QEncodingEncoder(newline, '=');
}

Decoder *makeQDecoder(Codec::NewlineType newline)
{
    return new QuotedPrintableDecoder(newline, true, '=');
}

Encoder *makeRfc2231Encoder(Codec::NewlineType newline)
{
    return new Rfc2047QEncodingEncoder(newline, '%');
}

Decoder *makeRfc2231Decoder(Codec::NewlineType newline)
{
    // "_" is an ordinary character in RFC 2231 values (a file name such as
    // my_file.txt); only the "q" decoder turns it into a blank.
    return new QuotedPrintableDecoder(newline, false, '%');
}

} // namespace

const CodecDefinition quotedPrintableDefinition = {
    "quoted-printable", maxQpEncodedSizeFor, maxQpDecodedSizeFor, makeQpEncoder, makeQpDecoder,
};

const CodecDefinition rfc2047QEncodingDefinition = {
    "q", maxEscapedSizeFor, maxQpDecodedSizeFor, makeQEncoder, makeQDecoder,
};

const CodecDefinition rfc2231EncodingDefinition = {
    "x-pell-rfc2231", maxEscapedSizeFor, maxQpDecodedSizeFor, makeRfc2231Encoder, makeRfc2231Decoder,
};

// --- quoted-printable encoder ---------------------------------------------

QuotedPrintableEncoder::QuotedPrintableEncoder(Codec::NewlineType newline)
    : Encoder(newline)
    , m_crlf(newline == Codec::NewlineCRLF)
{ }

void QuotedPrintableEncoder::fillRing(const char *&scursor, const char *send)
{
    if (m_lineEndSeen) {
        return;
    }
    while (!ringFull() && scursor != send) {
        const uchar ch = uchar(*scursor++);
        if (ch == '\n') {
            // LF and CR LF both end the line; the CR is taken back out.
            if (m_crPending) {
                m_writePos = (m_writePos - 1) & 15;
                m_crPending = false;
            }
            m_lineEndSeen = true;
            return;
        }
        m_lookahead[m_writePos] = ch;
        m_writePos = (m_writePos + 1) & 15;
        m_crPending = ch == '\r';
    }
}

bool QuotedPrintableEncoder::canTakeByte() const
{
    const int fill = ringFill();
    if (fill == 0) {
        return false;
    }
    // Look four bytes ahead so that a trailing blank is recognised as such.
    return m_lineEndSeen || m_finishing || fill >= 4;
}

void QuotedPrintableEncoder::takeByte()
{
    const uchar c = m_lookahead[m_readPos];
    m_readPos = (m_readPos + 1) & 15;
    m_current = c;

    m_currentClass = CharClass(qpClassTable.cls[c]);
    if ((m_lineEndSeen || m_finishing) && ringEmpty() && HeaderChars::is(c, HeaderChars::Whitespace)) {
        // Last byte before a line break or the end: trailing white space
        // would not survive transport.
        m_currentClass = AlwaysEscaped;
    }
}

void QuotedPrintableEncoder::encodeRun(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    // The steady state of the byte loop without its detours: in the middle
    // of a line the ring holds 14 bytes after each take, each pass reads
    // one byte and takes the oldest, which is never the last of its line;
    // while a line drains, each pass takes a byte that is not its last one.
    // Both stop where the byte loop has to decide more (a line end, the last
    // byte of a line, too little room), leaving the same state it would.
    if (m_lineEndSeen ? ringFill() < 2 : ringFill() != 14) {
        return;
    }
    const uchar *s = reinterpret_cast<const uchar *>(scursor);
    const uchar *const sBegin = s;
    const uchar *const sEnd = reinterpret_cast<const uchar *>(send);
    char *d = dcursor;
    unsigned readPos = m_readPos;
    unsigned writePos = m_writePos;
    unsigned lineLength = m_lineLength;
    uchar c = m_current;
    const bool crlf = m_crlf;
    uchar *const ring = m_lookahead;

    // Room for 7 (the longest step and a scratch byte) is checked before
    // each byte.
    auto writeByte = [&](uchar ch) { writeInLine(ch, d, lineLength, crlf); };

    if (m_lineEndSeen) {
        while (s != sEnd && dend - d >= 7 && ((writePos - readPos) & 15) >= 2) {
            c = ring[readPos];
            readPos = (readPos + 1) & 15;
            writeByte(c);
        }
    } else {
        // Through the ring until its 14 bytes all come from this source;
        // from then on the byte taken is the one read 14 bytes earlier.
        while (s - sBegin < 14 && s != sEnd && dend - d >= 7 && *s != '\n') {
            ring[writePos] = *s++;
            writePos = (writePos + 1) & 15;
            c = ring[readPos];
            readPos = (readPos + 1) & 15;
            writeByte(c);
        }
        if (s - sBegin == 14) {
            while (s != sEnd && dend - d >= 7 && *s != '\n') {
                ++s;
                c = s[-15];
                writeByte(c);
            }
            std::memcpy(ring, s - 14, 14);
            readPos = 0;
            writePos = 14;
        }
        if (s != sBegin) {
            m_crPending = s[-1] == '\r';
        }
    }

    scursor = reinterpret_cast<const char *>(s);
    dcursor = d;
    m_readPos = quint8(readPos);
    m_writePos = quint8(writePos);
    m_lineLength = quint8(lineLength);
    m_current = c;
    m_currentClass = CharClass(qpClassTable.cls[c]);
}

void QuotedPrintableEncoder::writeLineBreak(char *&dcursor, const char *dend)
{
    if (m_crlf) {
        put('\r', dcursor, dend);
    }
    put('\n', dcursor, dend);
}

void QuotedPrintableEncoder::writeCurrent(char *&dcursor, const char *dend)
{
    int limit = m_currentClass == AlwaysEscaped ? 73 : 75;
    if (!(ringEmpty() && m_lineEndSeen)) {
        --limit; // room for the "=" of a soft line break
    }
    if (m_lineLength > limit) {
        put('=', dcursor, dend);
        writeLineBreak(dcursor, dend);
        m_lineLength = 0;
    }

    if (m_currentClass == Literal || (m_currentClass == EscapedAtLineStart && m_lineLength != 0)) {
        put(char(m_current), dcursor, dend);
        ++m_lineLength;
    } else {
        put('=', dcursor, dend);
        put(upperHexDigits[m_current >> 4], dcursor, dend);
        put(upperHexDigits[m_current & 0x0F], dcursor, dend);
        m_lineLength += 3;
    }
}

bool QuotedPrintableEncoder::encode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    if (m_finishing) {
        return true;
    }
    while (scursor != send && dcursor != dend) {
        // Characters wait in the buffer only once the destination is full,
        // so this holds on the first pass only. When the flush fills the
        // destination exactly, the step still goes on with the next byte.
        if (outputBufferFill() != 0 && !flushOutputBuffer(dcursor, dend)) {
            return scursor == send;
        }
        if (m_fastPath && dcursor != dend) {
            if (ringEmpty() && !m_lineEndSeen) {
                encodeLines(scursor, send, dcursor, dend);
            }
            encodeRun(scursor, send, dcursor, dend);
            if (scursor == send || dcursor == dend) {
                break;
            }
        }
        fillRing(scursor, send);
        if (canTakeByte()) {
            takeByte();
            writeCurrent(dcursor, dend);
        } else if (m_lineEndSeen && ringEmpty()) {
            writeLineBreak(dcursor, dend);
            m_lineLength = 0;
            m_lineEndSeen = false;
        } else {
            break;
        }
    }

    if (outputBufferFill() != 0) {
        flushOutputBuffer(dcursor, dend);
    }
    // Bytes still in the ring count as consumed; finish() encodes them.
    return scursor == send;
}

bool QuotedPrintableEncoder::finish(char *&dcursor, const char *dend)
{
    m_finishing = true;
    if (outputBufferFill() != 0 && !flushOutputBuffer(dcursor, dend)) {
        return false;
    }

    while (!ringEmpty() || m_lineEndSeen) {
        if (dcursor == dend) {
            return false;
        }
        if (canTakeByte()) {
            takeByte();
            writeCurrent(dcursor, dend);
        } else {
            writeLineBreak(dcursor, dend);
            m_lineLength = 0;
            m_lineEndSeen = false;
        }
    }

    return flushOutputBuffer(dcursor, dend);
}

// --- Q and RFC 2231 encoder -------------------------------------------------

Rfc2047QEncodingEncoder::Rfc2047QEncodingEncoder(Codec::NewlineType newline, char escape)
    : Encoder(newline)
    , m_escape(escape)
{ }

quint8 Rfc2047QEncodingEncoder::plainClasses() const
{
    // RFC 2231 values keep plain only the Q phrase characters that are also
    // attribute-chars: letters, digits, "!", "+" and "-". The other
    // attribute-chars are escaped as well, which RFC 2231 allows.
    return m_escape == '%' ? HeaderChars::QSafeInPhrase | HeaderChars::Rfc2231Attribute : HeaderChars::QSafeInPhrase;
}

bool Rfc2047QEncodingEncoder::needsEscaping(uchar ch) const
{
    return !HeaderChars::is(ch, plainClasses());
}

bool Rfc2047QEncodingEncoder::encode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    if (m_finishing) {
        return true;
    }

    while (scursor != send && dcursor != dend) {
        if (m_step == 0 && dend - dcursor >= 3) {
            // Whole escapes at once while there is room. The hex digits of
            // the very last input byte are left to finish(), as on the byte
            // path, so the cursors end up in the same place.
            const quint8 plain = plainClasses();
            const bool blankAsUnderscore = m_escape == '=';
            char *d = dcursor;
            while (scursor != send && dend - d >= 3) {
                const uchar c = uchar(*scursor++);
                if (HeaderChars::is(c, plain)) {
                    *d++ = char(c);
                } else if (blankAsUnderscore && c == ' ') {
                    *d++ = '_';
                } else if (scursor == send) {
                    *d++ = m_escape;
                    m_current = c;
                    m_step = 1;
                } else {
                    d[0] = m_escape;
                    d[1] = upperHexDigits[c >> 4];
                    d[2] = upperHexDigits[c & 0x0F];
                    d += 3;
                }
            }
            dcursor = d;
            continue;
        }

        switch (m_step) {
        case 2:
            write(upperHexDigits[m_current & 0x0F], dcursor, dend);
            m_step = 0;
            break;
        case 1:
            write(upperHexDigits[m_current >> 4], dcursor, dend);
            m_step = 2;
            break;
        default:
            m_current = uchar(*scursor++);
            if (!needsEscaping(m_current)) {
                write(char(m_current), dcursor, dend);
            } else if (m_escape == '=' && m_current == ' ') {
                write('_', dcursor, dend);
            } else {
                write(m_escape, dcursor, dend);
                m_step = 1;
            }
            break;
        }
    }
    return scursor == send;
}

bool Rfc2047QEncodingEncoder::finish(char *&dcursor, const char *dend)
{
    m_finishing = true;
    while (m_step != 0 && dcursor != dend) {
        if (m_step == 1) {
            write(upperHexDigits[m_current >> 4], dcursor, dend);
            m_step = 2;
        } else {
            write(upperHexDigits[m_current & 0x0F], dcursor, dend);
            m_step = 0;
        }
    }
    return m_step == 0;
}

// --- decoder for all three --------------------------------------------------

QuotedPrintableStateMachine::QuotedPrintableStateMachine(bool underscoreIsBlank, char escape)
    : m_escape(escape)
    , m_underscoreIsBlank(underscoreIsBlank)
    , m_literal {uchar(escape), 0, 0}
{ }

bool QuotedPrintableStateMachine::hasSameStateAs(const QuotedPrintableStateMachine &other) const
{
    if (m_state != other.m_state || m_escape != other.m_escape || m_underscoreIsBlank != other.m_underscoreIsBlank
        || m_problems != other.m_problems) {
        return false;
    }
    switch (m_state) {
    case State::Digit:
    case State::DigitCr:
        return m_highNibble == other.m_highNibble && m_literal[1] == other.m_literal[1];
    case State::Literal:
    case State::LiteralThenEscape:
        return m_literalSize - m_literalPos == other.m_literalSize - other.m_literalPos
               && std::memcmp(m_literal + m_literalPos, other.m_literal + other.m_literalPos,
                              m_literalSize - m_literalPos)
                      == 0;
    default:
        return true;
    }
}

// A byte read in plain text.
void QuotedPrintableStateMachine::text(uchar ch, char *&dcursor)
{
    if (ch == uchar(m_escape)) {
        m_state = State::Escape;
    } else if (ch == '_' && m_underscoreIsBlank) {
        *dcursor++ = ' ';
    } else if (ch == '\r') {
        m_state = State::TextCr;
    } else {
        *dcursor++ = char(ch);
    }
}

// The escape sequence read so far (the escape character and the first digit,
// if any) has no meaning and comes out literally, one byte per step.
void QuotedPrintableStateMachine::writeSequenceLiterally()
{
    m_literalSize = m_state == State::Escape || m_state == State::EscapeCr ? 1 : 2;
    m_literalPos = 0;
    m_state = State::Literal;
}

// @p ch breaks the escape sequence read so far: both come out literally,
// unless @p ch is itself the escape character, which opens a new sequence.
void QuotedPrintableStateMachine::breakSequence(uchar ch)
{
    m_problems |= MalformedEscape;
    writeSequenceLiterally();
    if (ch == uchar(m_escape)) {
        m_state = State::LiteralThenEscape;
    } else {
        m_literal[m_literalSize++] = ch;
    }
}

// One step: reads one byte, or writes one byte of a broken sequence. Writes
// at most one byte; the caller checks for room and, unless a broken sequence
// is being written, for input.
void QuotedPrintableStateMachine::step(const char *&scursor, char *&dcursor)
{
    switch (m_state) {
    case State::Literal:
    case State::LiteralThenEscape:
        *dcursor++ = char(m_literal[m_literalPos++]);
        if (m_literalPos == m_literalSize) {
            m_state = m_state == State::Literal ? State::Text : State::Escape;
        }
        break;
    case State::Text:
        text(uchar(*scursor++), dcursor);
        break;
    case State::TextCr:
        // CR LF comes out as LF, a lone CR not at all.
        m_state = State::Text;
        text(uchar(*scursor++), dcursor);
        break;
    case State::Escape: {
        const uchar ch = uchar(*scursor++);
        if (hexTable.value[ch] < 16) {
            m_highNibble = uchar(hexTable.value[ch] << 4);
            m_literal[1] = ch;
            m_state = State::Digit;
        } else if (ch == '\r') {
            m_state = State::EscapeCr;
        } else if (ch == '\n') {
            m_state = State::Text; // soft line break
        } else {
            breakSequence(ch);
        }
        break;
    }
    case State::EscapeCr: {
        // A soft line break if this is LF; otherwise escape and CR are dropped.
        const uchar ch = uchar(*scursor++);
        m_state = State::Text;
        if (ch != '\n') {
            m_problems |= MalformedEscape;
            text(ch, dcursor);
        }
        break;
    }
    case State::Digit: {
        const uchar ch = uchar(*scursor++);
        if (hexTable.value[ch] < 16) {
            *dcursor++ = char(m_highNibble | hexTable.value[ch]);
            m_state = State::Text;
        } else if (ch == '\r') {
            m_state = State::DigitCr;
        } else {
            breakSequence(ch); // an LF included
        }
        break;
    }
    case State::DigitCr:
        if (*scursor == '\n') {
            breakSequence(uchar(*scursor++));
        } else {
            // The sequence ends at the CR, which is dropped; the byte after
            // it is read afresh once the sequence is out.
            m_problems |= MalformedEscape;
            writeSequenceLiterally();
        }
        break;
    }
}

// The steps of the Text state over many bytes at once: runs of plain bytes,
// whole escapes, soft line breaks, CR LF and "_" for a blank. Stops where
// step() has more to decide (a malformed or cut-off sequence, a lone CR), at
// the end of the source or when the destination is full, with the cursors
// where step() would have left them: every step needs room in the
// destination, and a sequence writes nothing before its last byte.
// Sensitive to its position in the file; see the note at the top.
void QuotedPrintableStateMachine::decodeTextRun(const char *&scursor, const char *send, char *&dcursor,
                                                const char *dend) const
{
    const uchar *s = reinterpret_cast<const uchar *>(scursor);
    const uchar *const end = reinterpret_cast<const uchar *>(send);
    char *d = dcursor;
    const uchar escape = uchar(m_escape);
    // Without its blank meaning "_" is plain; the escape stands in for it.
    const uchar underscore = m_underscoreIsBlank ? uchar('_') : escape;

    while (s != end && d != dend) {
        const uchar c = *s;
        if (c == escape) {
            const ptrdiff_t left = end - s;
            if (left >= 3 && ((hexTable.value[s[1]] | hexTable.value[s[2]]) & 0x80) == 0) {
                *d++ = char(hexTable.value[s[1]] << 4 | hexTable.value[s[2]]);
                s += 3;
            } else if (left >= 2 && s[1] == '\n') {
                s += 2;
            } else if (left >= 3 && s[1] == '\r' && s[2] == '\n') {
                s += 3;
            } else {
                break;
            }
            continue;
        }
        if (c == '\r') {
            if (end - s < 2 || s[1] != '\n') {
                break;
            }
            *d++ = '\n';
            s += 2;
            continue;
        }
        if (c == underscore) {
            *d++ = ' ';
            ++s;
            continue;
        }

        // A run of plain bytes, up to the next byte that means more.
#if defined(__SSE2__)
        const __m128i escapes = _mm_set1_epi8(char(escape));
        const __m128i crs = _mm_set1_epi8('\r');
        const __m128i underscores = _mm_set1_epi8(char(underscore));
        while (end - s >= 16 && dend - d >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, escapes), _mm_cmpeq_epi8(v, crs)),
                                              _mm_cmpeq_epi8(v, underscores));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d), v);
            const unsigned mask = unsigned(_mm_movemask_epi8(hits));
            if (mask != 0) {
                const int n = __builtin_ctz(mask);
                s += n;
                d += n;
                break;
            }
            s += 16;
            d += 16;
        }
#else
        while (end - s >= 8 && dend - d >= 8) {
            quint64 word;
            std::memcpy(&word, s, 8);
            if (byteMatches(word, broadcast(escape)) | byteMatches(word, broadcast('\r'))
                | byteMatches(word, broadcast(underscore))) {
                break;
            }
            std::memcpy(d, &word, 8);
            s += 8;
            d += 8;
        }
#endif
        while (s != end && d != dend && *s != escape && *s != '\r' && *s != underscore) {
            *d++ = char(*s++);
        }
    }
    scursor = reinterpret_cast<const char *>(s);
    dcursor = d;
}

QuotedPrintableDecoder::QuotedPrintableDecoder(Codec::NewlineType newline, bool underscoreIsBlank, char escape)
    : Decoder(newline)
    , m_machine(underscoreIsBlank, escape)
{ }

bool QuotedPrintableDecoder::decode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    if (newline() == Codec::NewlineCRLF && !m_crlfWarned) {
        // Once per decoder: a stream fed in small chunks would log per chunk.
        qWarning() << "CRLF output for decoders isn't yet supported!";
        m_crlfWarned = true;
    }
    const bool done = m_machine.decode(scursor, send, dcursor, dend);
    if (m_machine.problems()) {
        addProblems(m_machine.problems());
    }
    return done;
}

bool QuotedPrintableDecoder::finish(char *&dcursor, const char *dend)
{
    const bool done = m_machine.finish(dcursor, dend);
    if (m_machine.problems()) {
        addProblems(m_machine.problems());
    }
    return done;
}

bool QuotedPrintableStateMachine::decode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    if (scursor == send) {
        return true;
    }
    for (;;) {
        if (dcursor == dend) {
            return false;
        }
        if (m_fastPath && m_state == State::Text) {
            decodeTextRun(scursor, send, dcursor, dend);
            if (scursor == send) {
                return true;
            }
            if (dcursor == dend) {
                return false;
            }
        }
        step(scursor, dcursor);
        if (scursor == send) {
            return true;
        }
    }
}

bool QuotedPrintableStateMachine::finish(char *&dcursor, const char *dend)
{
    // A broken or unfinished sequence at the very end comes out literally;
    // a pending CR is dropped.
    for (;;) {
        switch (m_state) {
        case State::Text:
        case State::TextCr:
            return true;
        case State::Escape:
        case State::EscapeCr:
        case State::Digit:
        case State::DigitCr:
            m_problems |= TruncatedInput;
            writeSequenceLiterally();
            break;
        case State::LiteralThenEscape:
            m_problems |= TruncatedInput;
            m_literal[m_literalSize++] = uchar(m_escape);
            m_state = State::Literal;
            break;
        case State::Literal:
            if (dcursor == dend) {
                return false;
            }
            *dcursor++ = char(m_literal[m_literalPos++]);
            if (m_literalPos == m_literalSize) {
                m_state = State::Text;
            }
            break;
        }
    }
}

// --- whole lines for the quoted-printable encoder -------------------------
// Last in the file, after the decoder, for the layout reason given at the
// top: placed above decodeTextRun(), this code cost the decoder 1.6% on
// random input.

namespace
{

// The most a line of n bytes and its line break can take, with 16 bytes of
// scratch: every byte escaped, and a soft line break after no fewer than 73
// of those 3n characters.
constexpr qint64 longestLineEncoding(qint64 n)
{
    return 3 * n + 3 * (n / 24 + 1) + 2 + 16;
}

#if defined(__SSE2__)
// One bit for each of the 16 bytes at p that comes out as it is in the
// middle of a line: "!" to "~" except "=", SP and HTAB.
inline unsigned literalMask(const uchar *p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i printable =
        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
    const __m128i literal = _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('=')), printable),
                                         _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
    return unsigned(_mm_movemask_epi8(literal));
}
#endif

// One whole line from the start, without its line end, and the line break.
// Reads up to 16 bytes ahead, never past end; writes at most
// longestLineEncoding() of the line's size.
char *encodeLine(const uchar *s, const uchar *lineEnd, const uchar *end, char *d, bool crlf)
{
    unsigned lineLength = 0;
    if (s != lineEnd) {
        const uchar *const last = lineEnd - 1;
#if defined(__SSE2__)
        // Literal runs 16 at a time while they cannot reach the end of the
        // line or its last byte, in lines that start mostly literal. The
        // other lines, binary data, take the byte path only: its branches
        // stay predictable there. The first byte of a line may need escaping
        // and takes the byte path too.
        const bool mostlyLiteral = end - s >= 16 && __builtin_popcount(literalMask(s)) >= 12;
        while (mostlyLiteral && s != last) {
            if (lineLength != 0 && lineLength < 75 && end - s >= 16) {
                const unsigned run =
                    qMin(qMin(unsigned(__builtin_ctz(~literalMask(s))), 75 - lineLength), unsigned(last - s));
                if (run != 0) {
                    std::memcpy(d, s, 16);
                    d += run;
                    s += run;
                    lineLength += run;
                    continue;
                }
            }
            writeInLine(*s++, d, lineLength, crlf);
        }
#else
        Q_UNUSED(end);
#endif
        while (s != last) {
            writeInLine(*s++, d, lineLength, crlf);
        }
        // The last byte may end the line at 76 characters; trailing white
        // space would not survive transport.
        const uchar c = *last;
        const bool escaped = qpClassTable.cls[c] == 2 || HeaderChars::is(c, HeaderChars::Whitespace);
        if (lineLength > (escaped ? 73u : 75u)) {
            *d++ = '=';
            appendLineBreak(d, crlf);
            lineLength = 0;
        }
        if (escaped || (lineLength == 0 && qpClassTable.cls[c] == 1)) {
            appendEscaped(c, d);
        } else {
            *d++ = char(c);
        }
    }
    appendLineBreak(d, crlf);
    return d;
}

} // namespace

// Whole lines straight from the source, from the start of a line with the
// ring empty: each up to an LF that is not the last byte of the source, so
// that the byte loop too would end the line within this call, and only
// while the destination has room for any encoding of it. Leaves the state
// the byte loop leaves after a line break.
void QuotedPrintableEncoder::encodeLines(const char *&scursor, const char *send, char *&dcursor, const char *dend) const
{
    const uchar *s = reinterpret_cast<const uchar *>(scursor);
    const uchar *const end = reinterpret_cast<const uchar *>(send);
    char *d = dcursor;
    while (end - s >= 2) {
        const auto *const lf = static_cast<const uchar *>(std::memchr(s, '\n', size_t(end - s - 1)));
        if (!lf) {
            break;
        }
        // LF and CR LF both end the line.
        const uchar *const lineEnd = lf != s && lf[-1] == '\r' ? lf - 1 : lf;
        if (dend - d < longestLineEncoding(lineEnd - s)) {
            break;
        }
        d = encodeLine(s, lineEnd, end, d, m_crlf);
        s = lf + 1;
    }
    scursor = reinterpret_cast<const char *>(s);
    dcursor = d;
}

bool QuotedPrintableEncoder::hasSameStateAs(const QuotedPrintableEncoder &other) const
{
    if (ringFill() != other.ringFill() || m_lineLength != other.m_lineLength || m_lineEndSeen != other.m_lineEndSeen
        || m_crPending != other.m_crPending || m_finishing != other.m_finishing || m_crlf != other.m_crlf
        || outputBufferFill() != other.outputBufferFill()) {
        return false;
    }
    for (int i = 0; i < ringFill(); ++i) {
        if (m_lookahead[(m_readPos + i) & 15] != other.m_lookahead[(other.m_readPos + i) & 15]) {
            return false;
        }
    }
    return true;
}

} // namespace Zanth
