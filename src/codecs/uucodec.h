// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_UUCODEC_H
#define ZANTH_UUCODEC_H

#include "definedcodec.h"

namespace Zanth
{

/** uudecoding ("x-uuencode"); there is no encoding direction. */
extern const CodecDefinition uuDefinition;

/**
 * Skips to the line after "begin", decodes length-prefixed lines and stops
 * at a line starting with "end".
 */
class UUDecoder : public Decoder
{
public:
    explicit UUDecoder(Codec::NewlineType newline = Codec::NewlineLF);

    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;

private:
    bool searchForBegin(const char *&scursor, const char *send);
    void startLine(uchar lengthChar);

    unsigned int m_groupPos = 0;
    quint8 m_lineLengthAnnounced = 0;
    quint8 m_lineBytesWritten = 0;
    quint8 m_carryBits = 0;
    // Data characters the announced length still accounts for on this line.
    quint8 m_lineCharsLeft = 0;
    bool m_atLineStart = true;
    bool m_beginSeen = false;
    quint8 m_beginMatch = 0;
    bool m_endSeen = false;
    quint8 m_endMatch = 0;
};

} // namespace Zanth

#endif
