// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_EUCJPPROBER_H
#define VELENCODINGPROBER_EUCJPPROBER_H

#include "chardistribution.h"
#include "charsetprober.h"
#include "jpcntx.h"

#include <memory>

namespace velencodingprober
{

class CodingStateMachine;

// Recognises EUC-JP: rejects on the first impossible byte sequence, finds
// once more than 100 hiragana pairs make the text look like Japanese.
class csEUCJPProber : public csCharSetProber
{
public:
    csEUCJPProber();
    ~csEUCJPProber() override;

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;
    void configure() override;

private:
    std::unique_ptr<CodingStateMachine> m_machine;
    ProbingState m_state = Detecting;
    EUCJPContextAnalysis m_contextAnalysis;
    EUCJPDistributionAnalysis m_distributionAnalysis;
    char m_lastBytes[2] = {};
};

} // namespace velencodingprober

#endif
