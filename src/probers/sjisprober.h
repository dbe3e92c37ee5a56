// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SJISPROBER_H
#define VELENCODINGPROBER_SJISPROBER_H

#include "chardistribution.h"
#include "charsetprober.h"
#include "jpcntx.h"

#include <memory>

namespace velencodingprober
{

class CodingStateMachine;

// Recognises Shift_JIS: rejects on the first impossible byte sequence, finds
// once more than 100 hiragana pairs make the text look like Japanese.
class csSJISProber : public csCharSetProber
{
public:
    csSJISProber();
    ~csSJISProber() override;

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;
    void configure() override;

private:
    std::unique_ptr<CodingStateMachine> m_machine;
    ProbingState m_state = Detecting;
    SJISContextAnalysis m_contextAnalysis;
    SJISDistributionAnalysis m_distributionAnalysis;
    char m_lastBytes[2] = {};
};

} // namespace velencodingprober

#endif
