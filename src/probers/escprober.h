// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_ESCPROBER_H
#define VELENCODINGPROBER_ESCPROBER_H

#include "chardistribution.h"
#include "charsetprober.h"
#include "codingstatemachine.h"

namespace velencodingprober
{

// Recognises the 7-bit charsets that switch code sets with escape sequences.
// ISO-2022-CN, ISO-2022-JP and ISO-2022-KR find on the first complete escape
// sequence one of them accepts. HZ-GB-2312 needs more, since "~{" and "~}"
// also occur in plain ASCII (templates, code, TeX): the bytes between the
// shifts must form GB2312 characters in the rows HZ allows, and they must
// fit the frequencies of Chinese text: the first MinHzCharacters of them,
// or, where a shift ends earlier, nearly half of them must be among the
// most frequent characters.
class csEscCharSetProber : public csCharSetProber
{
public:
    static constexpr unsigned int MinHzCharacters = 16;

    csEscCharSetProber();

    // Null until a charset was found.
    const char *charsetName() const override;
    void addCharsetNames(std::vector<const char *> &names) const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;

private:
    enum HzMode {
        HzAscii, // between shifts
        HzTilde, // "~" in ASCII
        HzFirst, // after "~{": the first byte of a character, or "~"
        HzSecond, // the second byte of a character
        HzShiftOut, // "~" between characters
        HzRuledOut, // the text is not HZ
    };
    static constexpr unsigned int MachineCount = 3;

    bool feedHz(unsigned char byte);

    // The first m_activeCount machines are still active; failed ones are
    // swapped behind them.
    CodingStateMachine m_machines[MachineCount];
    unsigned int m_activeCount = MachineCount;
    bool m_machinesAtStart = true; // no machine is inside an escape sequence
    HzMode m_hzMode = HzAscii;
    unsigned char m_hzFirstByte = 0;
    GB2312DistributionAnalysis m_hzDistribution;
    ProbingState m_state = Detecting;
    const char *m_detectedCharset = nullptr;
};

} // namespace velencodingprober

#endif
