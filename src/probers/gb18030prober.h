// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_GB18030PROBER_H
#define VELENCODINGPROBER_GB18030PROBER_H

#include "chardistribution.h"
#include "charsetprober.h"

#include <memory>

namespace velencodingprober
{

class CodingStateMachine;

// Recognises gb18030: rejects on the first impossible byte sequence, finds
// on a valid four-byte sequence or once more than 256 characters fit the
// frequencies of simplified Chinese.
class csGB18030Prober : public csCharSetProber
{
public:
    csGB18030Prober();
    ~csGB18030Prober() override;

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;
    void configure() override;

private:
    std::unique_ptr<CodingStateMachine> m_machine;
    ProbingState m_state = Detecting;
    GB2312DistributionAnalysis m_distributionAnalysis;
    char m_lastBytes[2] = {};
};

} // namespace velencodingprober

#endif
