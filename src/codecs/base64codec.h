// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_BASE64CODEC_H
#define ZANTH_BASE64CODEC_H

#include "definedcodec.h"

namespace Zanth
{

/** MIME base64: 76-character lines, output ends with a line break. */
extern const CodecDefinition base64Definition;
/** The RFC 2047 "B" encoding: base64 without any line break. */
extern const CodecDefinition rfc2047BEncodingDefinition;

class Base64Encoder : public Encoder
{
public:
    explicit Base64Encoder(Codec::NewlineType newline = Codec::NewlineLF);

    bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

protected:
    bool encodeImpl(const char *&scursor, const char *send, char *&dcursor, const char *dend, bool lineBreaks);
    bool finishImpl(char *&dcursor, const char *dend, bool finalLineBreak);

private:
    void put(char ch, char *&dcursor, const char *dend)
    {
        if (dcursor != dend) {
            *dcursor++ = ch;
        } else {
            write(ch, dcursor, dend);
        }
    }

    unsigned int m_groupPos = 0;
    unsigned int m_groupsOnLine = 0;
    quint8 m_carryBits = 0;
    bool m_finishing = false;
    const bool m_crlf;
};

class Rfc2047BEncodingEncoder : public Base64Encoder
{
public:
    explicit Rfc2047BEncodingEncoder(Codec::NewlineType newline = Codec::NewlineLF);

    bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;
};

// The decoding state of base64 and "b", without the Decoder object around
// it, so that the text of an encoded word decodes on the stack. Same
// contract as Decoder::decode(); finish() writes nothing, it only notes an
// input cut inside a group.
class Base64DecodeMachine
{
public:
    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend);
    void finish();

    DecodeProblems problems() const { return m_problems; }

private:
    unsigned int m_groupPos = 0;
    quint8 m_carryBits = 0;
    bool m_paddingSeen = false;
    bool m_dataEnded = false;
    DecodeProblems m_problems;
};

class Base64Decoder : public Decoder
{
public:
    explicit Base64Decoder(Codec::NewlineType newline = Codec::NewlineLF);

    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

private:
    Base64DecodeMachine m_machine;
};

} // namespace Zanth

#endif
