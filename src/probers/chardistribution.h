// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_CHARDISTRIBUTION_H
#define VELENCODINGPROBER_CHARDISTRIBUTION_H

#include "sharedrows.h"

#include <cstdint>

namespace velencodingprober
{

// Measures how many of the two-byte characters seen are among the 512 most
// frequent characters of the language: real text uses them at a typical
// ratio, random or wrongly decoded bytes do not.
//
// It also counts what tells this charset from its siblings. Full-width
// punctuation, symbols and Latin letters sit in the first rows of every
// East Asian table, at much the same bytes, so they are counted apart as
// shared characters; only the others are the charset's own, and only the
// frequent ones among those are evidence for it.
class CharDistributionAnalysis
{
public:
    virtual ~CharDistributionAnalysis();

    // Accounts one completed character: its last two bytes and its length
    // from the coding state machine. Only two-byte characters count.
    void handleChar(const char *bytes, unsigned int length)
    {
        if (length != 2) {
            return;
        }
        const int order = charOrder(bytes);
        if (order < 0) {
            handleUnordered(bytes);
            return;
        }
        ++m_totalCount;
        const bool frequent = unsigned(order) < m_tableSize && isFrequent(unsigned(order));
        m_frequentCount += frequent;
        // The shared rows come first in the tables that order them.
        if (unsigned(order) < m_sharedOrders) {
            m_frequentSharedCount += frequent;
            handleShared(bytes);
        }
    }

    // Whether the character of this order (below the table size) ranks
    // among the 512 most frequent. A bit per character: the rank tables
    // of all the probers together would fill the first-level cache.
    bool isFrequent(unsigned int order) const { return (m_frequentBits[order / 64] >> (order % 64)) & 1; }

    float confidence() const;
    void reset();

    unsigned int totalCount() const { return m_totalCount; }
    // Frequent characters that are not shared with the sibling charsets.
    unsigned int frequentOwnCount() const { return m_frequentCount - m_frequentSharedCount; }
    // Characters of the shared rows that read as common punctuation or
    // full-width Latin in this charset (sharedrows.h).
    unsigned int sharedCount() const { return m_sharedCount; }
    // All characters of the shared rows.
    unsigned int sharedRowCount() const { return m_sharedRowCount; }
    // Whether every two-byte character seen lies in the shared rows.
    bool onlySharedRows() const { return m_sharedRowCount == m_totalCount + m_unorderedCount; }
    // How far a guess from shared characters alone goes for this charset;
    // GB2312/GBK mail is by far the most common source of full-width
    // punctuation in other text, so its reading wins a tie.
    static constexpr float SharedWeight = 0.9f;

protected:
    // frequentBits: bit i set where frequencyOrderTable[i] is below 512.
    // sharedOrders: how many orders at the start of the table belong to the
    // shared rows (none where the table leaves them out).
    CharDistributionAnalysis(const std::uint64_t *frequentBits, unsigned int tableSize, float typicalRatio,
                             const SharedRows &sharedRows, unsigned int sharedOrders = 0);
    CharDistributionAnalysis(const CharDistributionAnalysis &) = delete;
    CharDistributionAnalysis &operator=(const CharDistributionAnalysis &) = delete;

    // Position of the character in the frequency table, negative if the
    // character is not one the table orders. Bytes are read unsigned.
    virtual int charOrder(const char *bytes) const = 0;

private:
    // Out of the way of the common characters.
    void handleUnordered(const char *bytes);
    void handleShared(const char *bytes);

    unsigned int m_frequentCount = 0;
    unsigned int m_totalCount = 0;
    unsigned int m_frequentSharedCount = 0;
    unsigned int m_sharedCount = 0;
    unsigned int m_sharedRowCount = 0;
    unsigned int m_unorderedCount = 0; // two-byte characters the table does not order
    const std::uint64_t *m_frequentBits;
    unsigned int m_tableSize;
    float m_typicalRatio;
    const SharedRows &m_sharedRows;
    unsigned int m_sharedOrders;
};

class EUCKRDistributionAnalysis : public CharDistributionAnalysis
{
public:
    EUCKRDistributionAnalysis();

protected:
    int charOrder(const char *bytes) const override;
};

class GB2312DistributionAnalysis : public CharDistributionAnalysis
{
public:
    GB2312DistributionAnalysis();
    static constexpr float SharedWeight = 1.0f;

protected:
    int charOrder(const char *bytes) const override;
};

class Big5DistributionAnalysis : public CharDistributionAnalysis
{
public:
    Big5DistributionAnalysis();

protected:
    int charOrder(const char *bytes) const override;
};

class SJISDistributionAnalysis : public CharDistributionAnalysis
{
public:
    SJISDistributionAnalysis();

protected:
    int charOrder(const char *bytes) const override;
};

class EUCJPDistributionAnalysis : public CharDistributionAnalysis
{
public:
    EUCJPDistributionAnalysis();

protected:
    int charOrder(const char *bytes) const override;
};

} // namespace velencodingprober

#endif
