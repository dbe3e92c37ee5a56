// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SBCHARSETPROBER_H
#define VELENCODINGPROBER_SBCHARSETPROBER_H

#include "charsetprober.h"
#include "namegiver.h"
#include "singlebytekernels.h"
#include "tables/languagemodels.h"

namespace velencodingprober
{

class SingleByteSlice;

// Recognises one single-byte charset by how often consecutive letters form
// the pairs that are common in its language.
class csSingleByteCharSetProber final : public csCharSetProber
{
public:
    // From this many pairs on, the evidence no longer bounds the confidence.
    static constexpr unsigned int MinPairsForCertainty = 10;

    // model is not owned. With reversed set, every pair is read with its two
    // letters swapped (visual Hebrew). When a name-giver is set, the charset
    // name is taken from it.
    explicit csSingleByteCharSetProber(const LanguageModel *model, bool reversed = false,
                                       const NameGiver *nameGiver = nullptr);

    void setNameGiver(const NameGiver *nameGiver) { m_nameGiver = nameGiver; }
    const NameGiver *nameGiver() const { return m_nameGiver; }
    // The sets the vector kernels count the model's bytes by; not owned.
    // Without them, a slice the kernels are meant for is stepped through.
    void setNibbles(const RowNibbles *nibbles) { m_nibbles = nibbles; }
    static RowNibbles nibblesOf(const LanguageModel *model);

    const char *charsetName() const override;
    void addCharsetNames(std::vector<const char *> &names) const override;
    ProbingState feed(const char *data, unsigned int length) override;
    // The same as feed(slice.data(), slice.length()) on the slice that
    // follows the bytes fed so far, from where the slice says its bytes stand.
    ProbingState feedSlice(const SingleByteSlice &slice);
    // Found only once the name-giver, if any, settled on a name.
    ProbingState state() const override;
    // Whether the model is sure of its language, whatever the name.
    bool languageFound() const { return m_state == Found; }
    void reset() override;
    float confidence() const override;
    // Pairs and characters counted since the last reset.
    unsigned int pairCount() const { return m_pairTotal; }
    unsigned int characterCount() const { return m_charTotal; }

private:
    void count(const char *data, unsigned int length);
    // Finds or rejects, on the counts so far; called every
    // MemberDecisionInterval bytes of input.
    void decide();

    ProbingState m_state = Detecting;
    unsigned int m_untilDecision = MemberDecisionInterval;
    const LanguageModel *m_model;
    bool m_reversed;
    unsigned char m_lastOrder = 255;
    unsigned char m_lastByte = 0;
    unsigned int m_pairTotal = 0;
    unsigned int m_pairCounts[4] = {};
    unsigned int m_charTotal = 0;
    unsigned int m_frequentTotal = 0;
    const NameGiver *m_nameGiver;
    const RowNibbles *m_nibbles = nullptr;
};

} // namespace velencodingprober

#endif
