// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_QUOTEDPRINTABLECODEC_H
#define ZANTH_QUOTEDPRINTABLECODEC_H

#include "definedcodec.h"

namespace Zanth
{

/** MIME quoted-printable: 76-character lines with soft line breaks. */
extern const CodecDefinition quotedPrintableDefinition;
/** The RFC 2047 "Q" encoding of encoded words. */
extern const CodecDefinition rfc2047QEncodingDefinition;
/** RFC 2231 percent-encoding of parameter values. */
extern const CodecDefinition rfc2231EncodingDefinition;

class QuotedPrintableEncoder : public Encoder
{
public:
    explicit QuotedPrintableEncoder(Codec::NewlineType newline = Codec::NewlineLF);

    bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

    // For the tests that hold the fast paths to the byte loop: without them
    // every byte goes through the ring one at a time.
    void setFastPathEnabled(bool enabled) { m_fastPath = enabled; }
    // True if both would encode any further input the same way.
    bool hasSameStateAs(const QuotedPrintableEncoder &other) const;

private:
    enum CharClass : quint8 {
        Literal = 0,
        EscapedAtLineStart = 1,
        AlwaysEscaped = 2,
    };

    int ringFill() const { return (m_writePos - m_readPos) & 15; }
    bool ringFull() const { return ringFill() == 15; }
    bool ringEmpty() const { return m_readPos == m_writePos; }

    void fillRing(const char *&scursor, const char *send);
    bool canTakeByte() const;
    void takeByte();
    void writeCurrent(char *&dcursor, const char *dend);
    void encodeRun(const char *&scursor, const char *send, char *&dcursor, const char *dend);
    void encodeLines(const char *&scursor, const char *send, char *&dcursor, const char *dend) const;
    void writeLineBreak(char *&dcursor, const char *dend);

    void put(char ch, char *&dcursor, const char *dend)
    {
        if (dcursor != dend) {
            *dcursor++ = ch;
        } else {
            write(ch, dcursor, dend);
        }
    }

    uchar m_lookahead[16] = {};
    quint8 m_lineLength = 0;
    uchar m_current = 0;
    quint8 m_readPos = 0;
    quint8 m_writePos = 0;
    CharClass m_currentClass = Literal;
    bool m_lineEndSeen = false;
    bool m_crPending = false;
    bool m_finishing = false;
    bool m_fastPath = true;
    const bool m_crlf;
};

/** Encoder of "q" (escape "=") and of RFC 2231 (escape "%"). */
class Rfc2047QEncodingEncoder : public Encoder
{
public:
    explicit Rfc2047QEncodingEncoder(Codec::NewlineType newline = Codec::NewlineLF, char escape = '=');

    bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

private:
    quint8 plainClasses() const;
    bool needsEscaping(uchar ch) const;

    uchar m_current = 0;
    quint8 m_step = 0;
    const char m_escape;
    bool m_finishing = false;
};

// The state machine of the three decoders below, without the Decoder
// object around it, so that the text of an encoded word decodes on the
// stack. Same contract as Decoder::decode() and finish().
class QuotedPrintableStateMachine
{
public:
    QuotedPrintableStateMachine(bool underscoreIsBlank, char escape);

    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend);
    bool finish(char *&dcursor, const char *dend);

    void setFastPathEnabled(bool enabled) { m_fastPath = enabled; }
    bool hasSameStateAs(const QuotedPrintableStateMachine &other) const;
    DecodeProblems problems() const { return m_problems; }

private:
    enum class State : quint8 {
        Text, // plain bytes
        TextCr, // a CR, dropped; an LF may follow
        Escape, // the escape character
        EscapeCr, // the escape character and a CR: a soft line break if an LF follows
        Digit, // the escape character and one hex digit
        DigitCr, // the escape character, one hex digit and a CR
        // A broken escape sequence comes out literally, one byte per step,
        // from m_literal; then the state is Text, or Escape when the byte
        // that broke the sequence was itself the escape character.
        Literal,
        LiteralThenEscape,
    };

    void step(const char *&scursor, char *&dcursor);
    void text(uchar ch, char *&dcursor);
    void writeSequenceLiterally();
    void breakSequence(uchar ch);
    void decodeTextRun(const char *&scursor, const char *send, char *&dcursor, const char *dend) const;

    State m_state = State::Text;
    const char m_escape;
    const bool m_underscoreIsBlank;
    bool m_fastPath = true;
    uchar m_highNibble = 0; // value of the first hex digit, shifted left by 4
    // The escape character, the first digit as read, the byte that broke
    // the sequence.
    uchar m_literal[3];
    quint8 m_literalSize = 0;
    quint8 m_literalPos = 0;
    DecodeProblems m_problems;
};

/** Decoder of all three; malformed escapes come out literally. */
class QuotedPrintableDecoder : public Decoder
{
public:
    explicit QuotedPrintableDecoder(Codec::NewlineType newline = Codec::NewlineLF, bool underscoreIsBlank = false,
                                    char escape = '=');

    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

    // For the tests that hold the fast path to the step-by-step one: without
    // it every byte takes step().
    void setFastPathEnabled(bool enabled) { m_machine.setFastPathEnabled(enabled); }
    // True if both would decode any further input the same way.
    bool hasSameStateAs(const QuotedPrintableDecoder &other) const { return m_machine.hasSameStateAs(other.m_machine); }

private:
    QuotedPrintableStateMachine m_machine;
    bool m_crlfWarned = false;
};

} // namespace Zanth

#endif
