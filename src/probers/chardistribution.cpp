// SPDX-License-Identifier: LGPL-2.0-or-later
#include "chardistribution.h"

#include "frequencyranks.h"

#include <array>

namespace velencodingprober
{

namespace
{
// Scores how well two-byte characters fit a language by the share that falls among the frequent
// entries of a rank table. The inline handleChar() gets a table position from the subclass's
// charOrder(); a negative one goes to handleUnordered(), and one within the table's shared rows
// also reaches handleShared(). The counts add up until reset(), and confidence() can be read at
// any point between. Bit tables and shared rows are function-local statics, built on first use and
// common to all instances of an analysis.
inline int byteAt(const char *bytes, int i)
{
    // Plain char may be signed: without the cast 0xB0 could read as -80 and fail the range tests
    // in charOrder().
    return static_cast<unsigned char>(bytes[i]);
}

// Rows 1 to 3 of the EUC charsets (KS X 1001, GB2312, JIS X 0208).
template<const char *CodecName>
const SharedRows &eucSharedRows()
{
    static const SharedRows rows(CodecName, 0xA1, 0xA3, 0xA1);
    return rows;
}

// A string literal cannot be a template argument, so the codec names are arrays with static
// storage.
const char EucKr[] = "EUC-KR";
const char Gb18030[] = "GB18030";
const char EucJp[] = "EUC-JP";

// Big5 keeps its punctuation and symbols below the first Han lead byte.
const SharedRows &big5SharedRows()
{
    static const SharedRows rows("Big5", 0xA1, 0xA3, 0x40);
    return rows;
}

// JIS rows 1 to 3, the first orders of the JIS table.
constexpr unsigned int JisSharedOrders = 3 * 94;

// JIS rows 1 to 3 in Shift_JIS: lead byte 0x81, and 0x82 below the
// hiragana.
const SharedRows &sjisSharedRows()
{
    static const SharedRows rows("Shift_JIS", 0x81, 0x82, 0x40, 0x9F);
    return rows;
}
} // namespace

namespace
{
// The bits of one rank table, made on first use.
template<const std::int16_t *Ranks, unsigned int Size>
const std::uint64_t *frequentBits()
{
    static const std::array<std::uint64_t, (Size + 63) / 64> bits = [] {
        std::array<std::uint64_t, (Size + 63) / 64> made {};
        for (unsigned int order = 0; order < Size; ++order) {
            if (Ranks[order] < 512) {
                // Order 70 sets bit 6 of word 1, the layout isFrequent() reads. The 1 must be 64
                // bits wide, as shifts go up to 63.
                made[order / 64] |= std::uint64_t(1) << (order % 64);
            }
        }
        return made;
    }();
    return bits.data();
}
} // namespace

// Only the pointer and the reference are kept, so both tables must outlive the object.
CharDistributionAnalysis::CharDistributionAnalysis(const std::uint64_t *frequentBits, unsigned int tableSize,
                                                   float typicalRatio, const SharedRows &sharedRows,
                                                   unsigned int sharedOrders)
    : m_frequentBits(frequentBits)
    , m_tableSize(tableSize)
    , m_typicalRatio(typicalRatio)
    , m_sharedRows(sharedRows)
    , m_sharedOrders(sharedOrders)
{ }

CharDistributionAnalysis::~CharDistributionAnalysis() = default;

void CharDistributionAnalysis::handleUnordered(const char *bytes)
{
    // Counted apart from m_totalCount, so these characters leave confidence() alone but still let
    // onlySharedRows() see them.
    ++m_unorderedCount;
    if (m_sharedRows.contains(byteAt(bytes, 0), byteAt(bytes, 1))) {
        handleShared(bytes);
    }
}

void CharDistributionAnalysis::handleShared(const char *bytes)
{
    ++m_sharedRowCount;
    m_sharedCount += m_sharedRows.readsAsPunctuation(byteAt(bytes, 0), byteAt(bytes, 1));
}

float CharDistributionAnalysis::confidence() const
{
    // Must come before the next test, which zero counts would also pass and so score 0.99.
    if (m_totalCount == 0) {
        return 0.01f;
    }
    // No infrequent character yet: the division below would be by zero.
    if (m_totalCount == m_frequentCount) {
        return 0.99f;
    }
    // With a typical ratio of 6, 30 frequent characters out of 40 give 30 / (10 * 6) = 0.5.
    const float r = float(m_frequentCount) / (float(m_totalCount - m_frequentCount) * m_typicalRatio);
    return r < 0.99f ? r : 0.99f;
}

void CharDistributionAnalysis::reset()
{
    m_frequentCount = 0;
    m_totalCount = 0;
    m_frequentSharedCount = 0;
    m_sharedCount = 0;
    m_sharedRowCount = 0;
    m_unorderedCount = 0;
}

EUCKRDistributionAnalysis::EUCKRDistributionAnalysis()
    : CharDistributionAnalysis(frequentBits<euckrFrequencyRanks, euckrTableSize>(), euckrTableSize, 6.0f,
                               eucSharedRows<EucKr>())
{ }

int EUCKRDistributionAnalysis::charOrder(const char *bytes) const
{
    const int first = byteAt(bytes, 0);
    if (first < 0xB0) {
        return -1;
    }
    return 94 * (first - 0xB0) + byteAt(bytes, 1) - 0xA1;
}

GB2312DistributionAnalysis::GB2312DistributionAnalysis()
    : CharDistributionAnalysis(frequentBits<gb2312FrequencyRanks, gb2312TableSize>(), gb2312TableSize, 0.9f,
                               eucSharedRows<Gb18030>())
{ }

int GB2312DistributionAnalysis::charOrder(const char *bytes) const
{
    const int first = byteAt(bytes, 0);
    const int second = byteAt(bytes, 1);
    // A GBK trail byte below 0xA1 would land in an earlier row: 0xB2 0x40 would give 188 - 97 =
    // 91, a cell of row 0xB0.
    if (first < 0xB0 || second < 0xA1) {
        return -1;
    }
    return 94 * (first - 0xB0) + second - 0xA1;
}

Big5DistributionAnalysis::Big5DistributionAnalysis()
    : CharDistributionAnalysis(frequentBits<big5FrequencyRanks, big5TableSize>(), big5TableSize, 0.75f,
                               big5SharedRows())
{ }

// 0xA4 0x40 is order 0; 0xA5 0xA1 is 157 + 63 = 220.
int Big5DistributionAnalysis::charOrder(const char *bytes) const
{
    const int first = byteAt(bytes, 0);
    const int second = byteAt(bytes, 1);
    if (first < 0xA4) {
        return -1;
    }
    // 63 trail bytes 0x40-0x7E, then 94 trail bytes 0xA1-0xFE.
    return 157 * (first - 0xA4) + (second >= 0xA1 ? second - 0xA1 + 63 : second - 0x40);
}

SJISDistributionAnalysis::SJISDistributionAnalysis()
    : CharDistributionAnalysis(frequentBits<jisFrequencyRanks, jisTableSize>(), jisTableSize, 3.0f, sjisSharedRows(),
                               JisSharedOrders)
{ }

int SJISDistributionAnalysis::charOrder(const char *bytes) const
{
    const int first = byteAt(bytes, 0);
    const int second = byteAt(bytes, 1);
    int order;
    // Each lead byte covers two JIS rows (188 cells); trail bytes skip 0x7F.
    if (first >= 0x81 && first <= 0x9F) {
        order = 188 * (first - 0x81);
    } else if (first >= 0xE0 && first <= 0xEF) {
        // The 31 lead bytes 0x81-0x9F come first, so 0xE0 continues at 188 * 31 = 5828.
        order = 188 * (first - 0xE0 + 31);
    } else {
        return -1;
    }
    order += second - 0x40;
    // Closes the gap at 0x7F: trail 0x7E gives 62 and 0x80 gives 63.
    if (second >= 0x80) {
        --order;
    }
    return order;
}

EUCJPDistributionAnalysis::EUCJPDistributionAnalysis()
    : CharDistributionAnalysis(frequentBits<jisFrequencyRanks, jisTableSize>(), jisTableSize, 3.0f,
                               eucSharedRows<EucJp>(), JisSharedOrders)
{ }

// Yields the same orders as the Shift_JIS version, since both use one rank table: 0xA4 0xA2 here
// and 0x82 0xA0 there are both 283.
int EUCJPDistributionAnalysis::charOrder(const char *bytes) const
{
    const int first = byteAt(bytes, 0);
    // Half-width katakana, led by 0x8E, leave here. A lead of 0xA0 passes but still gives a
    // negative order.
    if (first < 0xA0) {
        return -1;
    }
    return 94 * (first - 0xA1) + byteAt(bytes, 1) - 0xA1;
}

} // namespace velencodingprober
