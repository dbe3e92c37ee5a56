// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_CHARDISTRIBUTION_H
#define VELENCODINGPROBER_CHARDISTRIBUTION_H

#include <cstdint>

namespace velencodingprober
{

// Measures how many of the two-byte characters seen are among the 512 most
// frequent characters of the language: real text uses them at a typical
// ratio, random or wrongly decoded bytes do not.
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
            return;
        }
        ++m_totalCount;
        if (unsigned(order) < m_tableSize && isFrequent(unsigned(order))) {
            ++m_frequentCount;
        }
    }

    // Whether the character of this order (below the table size) ranks
    // among the 512 most frequent. A bit per character: the rank tables
    // of all the probers together would fill the first-level cache.
    bool isFrequent(unsigned int order) const { return (m_frequentBits[order / 64] >> (order % 64)) & 1; }

    float confidence() const;
    void reset();

    unsigned int totalCount() const { return m_totalCount; }

protected:
    // frequentBits: bit i set where frequencyOrderTable[i] is below 512.
    CharDistributionAnalysis(const std::uint64_t *frequentBits, unsigned int tableSize, float typicalRatio);
    CharDistributionAnalysis(const CharDistributionAnalysis &) = delete;
    CharDistributionAnalysis &operator=(const CharDistributionAnalysis &) = delete;

    // Position of the character in the frequency table, negative if the
    // character is not one the table orders. Bytes are read unsigned.
    virtual int charOrder(const char *bytes) const = 0;

private:
    unsigned int m_frequentCount = 0;
    unsigned int m_totalCount = 0;
    const std::uint64_t *m_frequentBits;
    unsigned int m_tableSize;
    float m_typicalRatio;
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
