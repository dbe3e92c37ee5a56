// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_BIG5PROBER_H
#define VELENCODINGPROBER_BIG5PROBER_H

#include "chardistribution.h"
#include "charsetprober.h"

#include <memory>

namespace velencodingprober
{

class CodingStateMachine;

// Recognises Big5: rejects on the first impossible byte sequence, finds
// once more than 256 characters fit the language's character frequencies.
class csBig5Prober : public csCharSetProber
{
public:
    csBig5Prober();
    ~csBig5Prober() override;

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;
    void configure() override;

private:
    std::unique_ptr<CodingStateMachine> m_machine;
    ProbingState m_state = Detecting;
    Big5DistributionAnalysis m_distributionAnalysis;
    char m_lastBytes[2] = {};
};

} // namespace velencodingprober

#endif
