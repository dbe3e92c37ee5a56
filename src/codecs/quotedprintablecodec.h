// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_QUOTEDPRINTABLECODEC_H
#define ZANTH_QUOTEDPRINTABLECODEC_H

#include "zanthcodecs.h"

namespace Zanth
{

/** MIME quoted-printable: 76-character lines with soft line breaks. */
class QuotedPrintableCodec : public Codec
{
public:
    int maxEncodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    int maxDecodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    Encoder *makeEncoder(NewlineType newline = NewlineLF) const override;
    Decoder *makeDecoder(NewlineType newline = NewlineLF) const override;
    const char *name() const override;
};

/** The RFC 2047 "Q" encoding of encoded words. */
class Rfc2047QEncodingCodec : public Codec
{
public:
    int maxEncodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    int maxDecodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    Encoder *makeEncoder(NewlineType newline = NewlineLF) const override;
    Decoder *makeDecoder(NewlineType newline = NewlineLF) const override;
    const char *name() const override;
};

/** RFC 2231 percent-encoding of parameter values. */
class Rfc2231EncodingCodec : public Codec
{
public:
    int maxEncodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    int maxDecodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    Encoder *makeEncoder(NewlineType newline = NewlineLF) const override;
    Decoder *makeDecoder(NewlineType newline = NewlineLF) const override;
    const char *name() const override;
};

class QuotedPrintableEncoder : public Encoder
{
public:
    explicit QuotedPrintableEncoder(Codec::NewlineType newline = Codec::NewlineLF);

    bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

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
    bool needsEscaping(uchar ch) const;

    uchar m_current = 0;
    quint8 m_step = 0;
    const char m_escape;
    bool m_finishing = false;
};

/** Decoder of all three; malformed escapes come out literally. */
class QuotedPrintableDecoder : public Decoder
{
public:
    explicit QuotedPrintableDecoder(Codec::NewlineType newline = Codec::NewlineLF, bool underscoreIsBlank = false,
                                    char escape = '=');

    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

private:
    void decodeOrdinary(uchar ch, char *&dcursor);

    const char m_escape;
    uchar m_heldBack = 0;
    uchar m_highNibble = 0;
    const bool m_underscoreIsBlank;
    // A flag rather than a zero heldBack, so that a NUL byte breaking an
    // escape sequence is written like any other byte.
    bool m_heldBackPending = false;
    bool m_inEscape = false;
    bool m_flushing = false;
    bool m_crSeen = false;
    bool m_firstDigitHeld = false;
    uchar m_firstDigit = 0;
};

} // namespace Zanth

#endif
