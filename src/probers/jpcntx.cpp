// SPDX-License-Identifier: LGPL-2.0-or-later
#include "jpcntx.h"

#include "hiraganapairs.h"

namespace velencodingprober
{

// Rates text by its pairs of adjacent hiragana. handleChar() gets each character's order from the
// charset's charOrder() and counts the pair's category; confidence() reads those counts. Counting
// stops at MaxPairs until reset().
JapaneseContextAnalysis::~JapaneseContextAnalysis() = default;

void JapaneseContextAnalysis::handleChar(const char *bytes, unsigned int length)
{
    if (m_pairCount >= MaxPairs) {
        m_finished = true;
        return;
    }
    if (m_finished) {
        return;
    }
    // Any character without an order, whatever its length, breaks the chain, so only direct
    // neighbours form a pair.
    const int order = length == 2 ? charOrder(bytes) : -1;
    if (order != -1 && m_previousOrder != -1) {
        ++m_pairCount;
        ++m_categoryCounts[hiraganaPairCategory[m_previousOrder][order]];
    }
    m_previousOrder = order;
}

float JapaneseContextAnalysis::confidence() const
{
    if (m_pairCount < 5) {
        return -1.0f;
    }
    // The share of pairs outside category 0: 4 such pairs among 20 give 0.8.
    return float(m_pairCount - m_categoryCounts[0]) / float(m_pairCount);
}

void JapaneseContextAnalysis::reset()
{
    for (unsigned int &count : m_categoryCounts) {
        count = 0;
    }
    m_pairCount = 0;
    m_previousOrder = -1;
    m_finished = false;
}

int SJISContextAnalysis::charOrder(const char *bytes) const
{
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    if (first == 0x82 && second >= 0x9F && second <= 0xF1) {
        // Gives 0 to 82, the same range as in EUC-JP, so both charsets can index one pair table.
        return second - 0x9F;
    }
    return -1;
}

int EUCJPContextAnalysis::charOrder(const char *bytes) const
{
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xA4 && second >= 0xA1 && second <= 0xF3) {
        return second - 0xA1;
    }
    return -1;
}

} // namespace velencodingprober
