// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MBCSGROUPPROBER_H
#define VELENCODINGPROBER_MBCSGROUPPROBER_H

#include "probergroup.h"
#include "streamfilters.h"

namespace velencodingprober
{

// A group of multi-byte probers fed side by side. Runs of ASCII bytes are
// shrunk to their first two bytes before feeding: they carry no evidence for any
// member but still end multi-byte characters. The Unicode member, always
// the first, gets the unfiltered bytes.
class MultiByteGroup : public ProberGroup
{
public:
    // The members live in block, from ::operator new, which the group
    // frees after destroying them.
    MultiByteGroup(csCharSetProber *const *members, int count, int fallback, void *block);
    ~MultiByteGroup();
    void reset();
    ProbingState feedFiltered(const char *data, unsigned int length);

private:
    void feedPiece(const char *data, unsigned int length);

    void *m_block;
    HighByteRunFilter m_filter;
    char m_filtered[streamfilter::outputSize(DecisionInterval)];
};

// What the three multi-byte group probers share: they differ only in
// their members, made by the function given to the constructor.
//
// Text that is still valid UTF-8 and holds multi-byte characters is
// answered UTF-8 whatever the East Asian members say: their pairs in such
// text are chance readings of its sequences (one three-byte character gives
// two Big5 pairs), and valid UTF-8 by chance is rare.
class MultiByteGroupProber : public csCharSetProber
{
public:
    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override { return m_group.feedFiltered(data, length); }
    ProbingState state() const override { return m_group.state(); }
    void reset() override { m_group.reset(); }
    float confidence() const override;
    float confidenceIn(const char *charset) const override { return m_group.confidenceIn(charset); }
    void addCharsetNames(std::vector<const char *> &names) const override { m_group.addCharsetNames(names); }
    // Whether every byte so far reads as UTF-8, but for a sequence still
    // open at the end.
    bool mayBeUtf8() const;

protected:
    explicit MultiByteGroupProber(MultiByteGroup (*makeMembers)())
        : m_group(makeMembers())
    { }

private:
    // The Unicode member when it holds valid UTF-8 with evidence, else null.
    const csCharSetProber *validUtf8() const;

    MultiByteGroup m_group;
};

// Unicode and the Japanese, Chinese and Korean multi-byte charsets.
class csMBCSGroupProber final : public MultiByteGroupProber
{
public:
    csMBCSGroupProber();
};

// Unicode, GB18030 and Big5; GB18030 unless the data says otherwise.
class ChineseGroupProber final : public MultiByteGroupProber
{
public:
    ChineseGroupProber();
};

// Unicode, Shift_JIS and EUC-JP; Shift_JIS unless the data says otherwise.
class JapaneseGroupProber final : public MultiByteGroupProber
{
public:
    JapaneseGroupProber();
};

// Unicode and EUC-KR; EUC-KR unless the data says otherwise.
class KoreanGroupProber final : public MultiByteGroupProber
{
public:
    KoreanGroupProber();
};

} // namespace velencodingprober

#endif
