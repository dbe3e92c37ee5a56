// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_JPCNTX_H
#define VELENCODINGPROBER_JPCNTX_H

namespace velencodingprober
{

// Measures how plausible each pair of consecutive hiragana is. Japanese
// prose is full of hiragana, and wrongly decoded bytes make implausible
// pairs. Counts at most 1001 pairs, then its verdict is frozen.
class JapaneseContextAnalysis
{
public:
    virtual ~JapaneseContextAnalysis();

    // Accounts one completed character: its last two bytes and its length.
    // Anything that is not a two-byte hiragana breaks the chain of pairs.
    void handleChar(const char *bytes, unsigned int length);
    // -1.0 while fewer than 5 pairs were counted.
    float confidence() const;
    void reset();

    unsigned int pairCount() const { return m_pairCount; }

protected:
    JapaneseContextAnalysis() = default;
    JapaneseContextAnalysis(const JapaneseContextAnalysis &) = delete;
    JapaneseContextAnalysis &operator=(const JapaneseContextAnalysis &) = delete;

    // Hiragana order 0 to 82 from U+3041, or -1.
    virtual int charOrder(const char *bytes) const = 0;

private:
    static constexpr unsigned int MaxPairs = 1001;

    unsigned int m_categoryCounts[6] = {};
    unsigned int m_pairCount = 0;
    int m_previousOrder = -1;
    bool m_finished = false;
};

class SJISContextAnalysis : public JapaneseContextAnalysis
{
protected:
    int charOrder(const char *bytes) const override;
};

class EUCJPContextAnalysis : public JapaneseContextAnalysis
{
protected:
    int charOrder(const char *bytes) const override;
};

} // namespace velencodingprober

#endif
