// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_HEBREWPROBER_H
#define VELENCODINGPROBER_HEBREWPROBER_H

#include "charsetprober.h"

namespace velencodingprober
{

class csSingleByteCharSetProber;

// Decides between logical (windows-1255) and visual (ISO-8859-8) Hebrew.
// Both share one language model; the owner runs it once in normal and once
// in reversed order and hands the two probers in with setModelProbers().
// The arbiter itself always reports confidence 0: its verdict reaches the
// caller as the charset name of the two model probers.
class csHebrewProber : public csCharSetProber
{
public:
    csHebrewProber();

    // Neither prober is owned.
    void setModelProbers(csSingleByteCharSetProber *logicalProber, csSingleByteCharSetProber *visualProber);

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override { return 0.0f; }
    void configure() override { }

private:
    unsigned int m_finalLogicalScore = 0;
    unsigned int m_finalVisualScore = 0;
    unsigned char m_previousByte = ' ';
    unsigned char m_beforePreviousByte = ' ';
    csSingleByteCharSetProber *m_logicalProber = nullptr;
    csSingleByteCharSetProber *m_visualProber = nullptr;
};

} // namespace velencodingprober

#endif
