// SPDX-License-Identifier: LGPL-2.0-or-later
#include "definedcodec.h"

namespace Zanth
{

// Turns a record of function pointers into a Codec by passing the virtual calls on to it. The
// definition is held by reference, so it must outlive the codec.
DefinedCodec::DefinedCodec(const CodecDefinition &definition)
    : m_definition(definition)
{ }

int DefinedCodec::maxEncodedSizeFor(int insize, NewlineType newline) const
{
    return m_definition.maxEncodedSizeFor(insize, newline);
}

int DefinedCodec::maxDecodedSizeFor(int insize, NewlineType newline) const
{
    return m_definition.maxDecodedSizeFor(insize, newline);
}

Encoder *DefinedCodec::makeEncoder(NewlineType newline) const
{
    return m_definition.makeEncoder ? m_definition.makeEncoder(newline) : nullptr;
}

Decoder *DefinedCodec::makeDecoder(NewlineType newline) const
{
    // Called unchecked, unlike makeEncoder: even a definition without an encoder must supply a
    // decoder.
    return m_definition.makeDecoder(newline);
}

const char *DefinedCodec::name() const
{
    return m_definition.name;
}

} // namespace Zanth
