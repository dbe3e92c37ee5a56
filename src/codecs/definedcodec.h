// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_DEFINEDCODEC_H
#define ZANTH_DEFINEDCODEC_H

#include "zanthcodecs.h"

namespace Zanth
{

/**
 * All that tells one transfer codec from another: its registry name, its
 * size bounds and its encoder and decoder. A new codec is one definition
 * beside its coders and one row of the registry.
 */
struct CodecDefinition
{
    const char *name; // lower case
    int (*maxEncodedSizeFor)(int insize, Codec::NewlineType newline);
    int (*maxDecodedSizeFor)(int insize, Codec::NewlineType newline);
    Encoder *(*makeEncoder)(Codec::NewlineType newline); // null for a codec that only decodes
    Decoder *(*makeDecoder)(Codec::NewlineType newline);
};

/** The codec a definition describes; the registry holds one per definition. */
class DefinedCodec : public Codec
{
public:
    explicit DefinedCodec(const CodecDefinition &definition);

    int maxEncodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    int maxDecodedSizeFor(int insize, NewlineType newline = NewlineLF) const override;
    Encoder *makeEncoder(NewlineType newline = NewlineLF) const override;
    Decoder *makeDecoder(NewlineType newline = NewlineLF) const override;
    const char *name() const override;

private:
    const CodecDefinition &m_definition;
};

} // namespace Zanth

#endif
