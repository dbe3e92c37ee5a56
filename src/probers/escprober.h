// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_ESCPROBER_H
#define VELENCODINGPROBER_ESCPROBER_H

#include "charsetprober.h"

#include <memory>

namespace velencodingprober
{

class CodingStateMachine;

// Recognises the 7-bit charsets that switch code sets with escape sequences:
// HZ-GB-2312, ISO-2022-CN, ISO-2022-JP and ISO-2022-KR. Finds on the first
// complete escape sequence one of them accepts.
class csEscCharSetProber : public csCharSetProber
{
public:
    csEscCharSetProber();
    ~csEscCharSetProber() override;

    // Null until a charset was found.
    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;

private:
    static constexpr unsigned int MachineCount = 4;

    // The first m_activeCount machines are still active; failed ones are
    // swapped behind them.
    std::unique_ptr<CodingStateMachine> m_machines[MachineCount];
    unsigned int m_activeCount = MachineCount;
    ProbingState m_state = Detecting;
    const char *m_detectedCharset = nullptr;
};

} // namespace velencodingprober

#endif
