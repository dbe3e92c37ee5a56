// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_IDENTITYCODEC_H
#define ZANTH_IDENTITYCODEC_H

#include "zanthcodecs.h"

namespace Zanth
{

/** Base for codecs whose encoded form is the data itself. */
class IdentityCodec : public Codec
{
public:
    int maxEncodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    int maxDecodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    Encoder *makeEncoder(NewlineType newline = NewlineLF) const override;
    Decoder *makeDecoder(NewlineType newline = NewlineLF) const override;

    using Codec::decode;
    using Codec::encode;
    QByteArray encode(const QByteArray &src, NewlineType newline = NewlineLF) const override;
    QByteArray decode(const QByteArray &src, NewlineType newline = NewlineLF) const override;
};

/** Copies bytes unchanged; one object serves as encoder and decoder. */
class IdentityEnDecoder : public Encoder, public Decoder
{
public:
    explicit IdentityEnDecoder(Codec::NewlineType newline);

    bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override;
    bool finish(char *&dcursor, const char *dend) override;
};

} // namespace Zanth

#endif
