// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_LATIN1PROBER_H
#define VELENCODINGPROBER_LATIN1PROBER_H

#include "charsetprober.h"

namespace velencodingprober
{

// Rates how plausible the text is as Western European words in
// windows-1252. Never finds; rejects on a byte windows-1252 leaves undefined.
// Its confidence never exceeds 0.5, so any confident multi-byte or
// single-byte prober wins over it.
class csLatin1Prober : public csCharSetProber
{
public:
    csLatin1Prober();

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;

private:
    void analyse(const char *data, unsigned int length);

    ProbingState m_state = Detecting;
    unsigned char m_lastClass = 1;
    unsigned int m_classPairCounts[4] = {};
};

} // namespace velencodingprober

#endif
