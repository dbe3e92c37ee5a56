// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_ENCODEDWORDDECODER_P_H
#define ZANTH_ENCODEDWORDDECODER_P_H

namespace Zanth
{
namespace EncodedWords
{

/**
 * Header values decode "b" and "q" words on the stack and UTF-8 text
 * straight into the result. Off, every word goes through the codec registry
 * and its text codec, the path the direct one must match; for tests and the
 * fuzzer. Affects every thread.
 */
void setDirectDecodingEnabled(bool enabled);

} // namespace EncodedWords
} // namespace Zanth

#endif
