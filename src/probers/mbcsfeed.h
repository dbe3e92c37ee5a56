// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MBCSFEED_H
#define VELENCODINGPROBER_MBCSFEED_H

#include "charsetprober.h"
#include "codingstatemachine.h"

namespace velencodingprober
{
namespace mbcs
{

// The byte loop that all multi-byte probers share. Runs the machine over a
// non-empty chunk, updates the verdict on Error or ItsMe, and hands each
// completed character to handleChar(bytes, length), where bytes are its last
// two bytes. A character completed by the first byte of a chunk is paired
// with the last byte of the previous chunk, kept in lastBytes[0].
template<typename HandleChar>
inline void runMachine(CodingStateMachine &machine, ProbingState &state, char (&lastBytes)[2], const char *data,
                       unsigned int length, HandleChar &&handleChar)
{
    const CodingState codingState = machine.run(reinterpret_cast<const unsigned char *>(data), length,
                                                [&](unsigned int i, unsigned int charLength) {
                                                    if (i == 0) {
                                                        lastBytes[1] = data[0];
                                                        handleChar(lastBytes, charLength);
                                                    } else {
                                                        handleChar(data + i - 1, charLength);
                                                    }
                                                });
    if (codingState == Error) {
        state = Rejected;
    } else if (codingState == ItsMe) {
        state = Found;
    }
    lastBytes[0] = data[length - 1];
}

// A verdict from statistics needs this many characters or hiragana pairs.
constexpr unsigned int EnoughCharacters = 256;
constexpr unsigned int EnoughPairs = 100;
constexpr float ShortcutThreshold = 0.95f;
// The most that characters of the rows every East Asian charset shares can
// say for one of them: a guess, below what the engine calls sure (0.9).
constexpr float SharedOnlyConfidence = 0.8f;

} // namespace mbcs
} // namespace velencodingprober

#endif
