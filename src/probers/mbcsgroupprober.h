// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MBCSGROUPPROBER_H
#define VELENCODINGPROBER_MBCSGROUPPROBER_H

#include "probergroup.h"

namespace velencodingprober
{

// A group of multi-byte probers fed side by side. Runs of ASCII bytes are
// shrunk to their first byte before feeding: they carry no evidence for any
// member but still end multi-byte characters. The Unicode member, always
// the first, gets the unfiltered bytes.
class MultiByteGroup : public ProberGroup
{
public:
    using ProberGroup::ProberGroup;
    ProbingState feedFiltered(const char *data, unsigned int length);
};

// Unicode and the Japanese, Chinese and Korean multi-byte charsets.
class csMBCSGroupProber : public csCharSetProber
{
public:
    csMBCSGroupProber();

    const char *charsetName() const override { return m_group.charsetName(); }
    ProbingState feed(const char *data, unsigned int length) override { return m_group.feedFiltered(data, length); }
    ProbingState state() const override { return m_group.state(); }
    void reset() override { m_group.reset(); }
    float confidence() const override { return m_group.confidence(); }
    void configure() override { }

private:
    MultiByteGroup m_group;
};

// Unicode, GB18030 and Big5; GB18030 unless the data says otherwise.
class ChineseGroupProber : public csCharSetProber
{
public:
    ChineseGroupProber();

    const char *charsetName() const override { return m_group.charsetName(); }
    ProbingState feed(const char *data, unsigned int length) override { return m_group.feedFiltered(data, length); }
    ProbingState state() const override { return m_group.state(); }
    void reset() override { m_group.reset(); }
    float confidence() const override { return m_group.confidence(); }
    void configure() override { }

private:
    MultiByteGroup m_group;
};

// Unicode, Shift_JIS and EUC-JP; Shift_JIS unless the data says otherwise.
class JapaneseGroupProber : public csCharSetProber
{
public:
    JapaneseGroupProber();

    const char *charsetName() const override { return m_group.charsetName(); }
    ProbingState feed(const char *data, unsigned int length) override { return m_group.feedFiltered(data, length); }
    ProbingState state() const override { return m_group.state(); }
    void reset() override { m_group.reset(); }
    float confidence() const override { return m_group.confidence(); }
    void configure() override { }

private:
    MultiByteGroup m_group;
};

} // namespace velencodingprober

#endif
