// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_UNICODEGROUPPROBER_H
#define VELENCODINGPROBER_UNICODEGROUPPROBER_H

#include "charsetprober.h"

namespace velencodingprober
{

class CodingStateMachine;

// Runs the UTF-8, UTF-16LE and UTF-16BE state machines side by side.
//
// On the first chunk of two or more bytes after construction or reset()
// the UTF-16 machines that the chunk cannot fit are dropped. That decision
// belongs to this prober alone, so every document is judged on its own.
class UnicodeGroupProber : public csCharSetProber
{
public:
    UnicodeGroupProber();
    ~UnicodeGroupProber() override;

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override { return m_state; }
    void reset() override;
    float confidence() const override;

private:
    void pruneUtf16(const char *data, unsigned int length);
    bool stillActive(const char *name) const;
    const char *likelyUtf16() const;

    static constexpr int MachineCount = 3;
    CodingStateMachine *m_machines[MachineCount];
    const CodingStateMachine *m_utf8Machine; // wherever it sits in m_machines
    int m_activeCount = MachineCount;
    ProbingState m_state = Detecting;
    const char *m_detectedCharset;
    bool m_utf16LEDisabled = false;
    bool m_utf16BEDisabled = false;
    unsigned int m_utf8MultiByteChars = 0; // valid multi-byte UTF-8 characters seen
    // NUL bytes seen at even and odd offsets from the start of the input:
    // the high bytes of UTF-16 code units below U+0100.
    unsigned int m_zerosAtEven = 0;
    unsigned int m_zerosAtOdd = 0;
    bool m_oddOffset = false; // the next byte is at an odd offset
};

} // namespace velencodingprober

#endif
