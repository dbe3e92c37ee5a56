// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SBCSGROUPPROBER_H
#define VELENCODINGPROBER_SBCSGROUPPROBER_H

#include "probergroup.h"

#include <memory>

namespace velencodingprober
{

// All single-byte language models side by side (Cyrillic, Greek, Hebrew),
// plus the Unicode prober. Only words that contain a high byte are fed.
class csSBCSGroupProber : public csCharSetProber
{
public:
    csSBCSGroupProber();
    ~csSBCSGroupProber() override;

    const char *charsetName() const override { return m_group.charsetName(); }
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override { return m_group.state(); }
    void reset() override;
    float confidence() const override { return m_group.confidence(); }
    void configure() override { }

    // For tests: the member at index (0..13).
    csCharSetProber *member(int index) const { return m_group.member(index); }

private:
    std::unique_ptr<csCharSetProber> m_greekNames; // names both Greek models
    ProberGroup m_group;
};

} // namespace velencodingprober

#endif
