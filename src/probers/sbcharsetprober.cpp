// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sbcharsetprober.h"

#include "singlebyteslice.h"

#include <QtAlgorithms>

namespace velencodingprober
{

namespace
{
constexpr unsigned char FrequentLimit = 63; // orders covered by the pair matrix
constexpr unsigned char CountedLimit = 249; // orders above are never counted
constexpr unsigned int SettleAfterPairs = 128;
constexpr float FoundThreshold = 0.95f;
constexpr float RejectThreshold = 0.05f;
} // namespace

csSingleByteCharSetProber::csSingleByteCharSetProber(const LanguageModel *model, bool reversed,
                                                     const NameGiver *nameGiver)
    : m_model(model)
    , m_reversed(reversed)
    , m_nameGiver(nameGiver)
{
    // The members' initialisers are what reset() sets.
}

RowNibbles csSingleByteCharSetProber::nibblesOf(const LanguageModel *model)
{
    RowNibbles nibbles = {};
    for (unsigned int byte = 0; byte < 256; ++byte) {
        const unsigned int order = model->charToOrderMap[byte];
        NibbleSet &set = order <= FrequentLimit ? nibbles.frequent : nibbles.otherCounted;
        if (order <= CountedLimit) {
            unsigned char *bits = byte >= 0x80 ? set.high : set.low;
            bits[byte & 15u] |= static_cast<unsigned char>(1u << ((byte >> 4) & 7u));
        }
    }
    return nibbles;
}

void csSingleByteCharSetProber::addCharsetNames(std::vector<const char *> &names) const
{
    addCharsetName(names, m_model->charsetName);
    if (m_nameGiver) {
        m_nameGiver->addCharsetNames(names);
    }
}

const char *csSingleByteCharSetProber::charsetName() const
{
    return m_nameGiver ? m_nameGiver->charsetName() : m_model->charsetName;
}

void csSingleByteCharSetProber::reset()
{
    m_state = Detecting;
    m_untilDecision = MemberDecisionInterval;
    m_lastOrder = 255;
    m_lastByte = 0;
    m_pairTotal = 0;
    for (unsigned int &count : m_pairCounts) {
        count = 0;
    }
    m_charTotal = 0;
    m_frequentTotal = 0;
}

namespace
{
struct Counters
{
    unsigned int charTotal;
    unsigned int frequentTotal;
    unsigned int pairCounts[4];
    unsigned int lastOrder;
    unsigned int lastByte;
};

// The counting loop, with the pair direction fixed at compile time. The
// counters are locals while it runs: the input may alias any member.
template<bool Reversed>
void countPairs(const LanguageModel *model, const char *data, unsigned int length, Counters &c)
{
    const unsigned char *orders = model->charToOrderMap;
    const unsigned char *matrix = model->pairMatrix;
    unsigned int charTotal = c.charTotal;
    unsigned int frequentTotal = c.frequentTotal;
    unsigned int pairCounts[4] = {c.pairCounts[0], c.pairCounts[1], c.pairCounts[2], c.pairCounts[3]};
    unsigned int lastOrder = c.lastOrder;
    unsigned int lastByte = c.lastByte;
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned int byte = static_cast<unsigned char>(data[i]);
        const unsigned int order = orders[byte];
        // A frequent ASCII letter of the language is the same letter in
        // every charset and says nothing about which one this is: only the
        // pairs that hold a byte of 0x80 or above are counted, and the
        // frequent letters among those bytes. ASCII letters the language
        // hardly uses still count against the model.
        const unsigned int high = byte & 0x80u;
        if (order <= FrequentLimit) {
            if (lastOrder <= FrequentLimit && (high | (lastByte & 0x80u))) {
                const unsigned int index = Reversed ? order * 64u + lastOrder : lastOrder * 64u + order;
                ++pairCounts[matrix[index] & 3u];
            }
            if (high) {
                ++charTotal;
                ++frequentTotal;
            }
        } else if (order <= CountedLimit) {
            ++charTotal;
        }
        lastOrder = order;
        lastByte = byte;
    }
    c.charTotal = charTotal;
    c.frequentTotal = frequentTotal;
    for (int i = 0; i < 4; ++i) {
        c.pairCounts[i] = pairCounts[i];
    }
    c.lastOrder = lastOrder;
    c.lastByte = lastByte;
}
} // namespace

ProbingState csSingleByteCharSetProber::feed(const char *data, unsigned int length)
{
    feedUpToDecisions(
        data, length, m_untilDecision, MemberDecisionInterval,
        [this](const char *piece, unsigned int pieceLength) {
            count(piece, pieceLength);
            return true;
        },
        [this] {
            decide();
            return true;
        });
    return state();
}

namespace
{
// The category counts of the pairs at the set bits of places, a pair
// ending at each; the pair ending at position 0 is the caller's. Four
// 16-bit counters in one word, added to counts at the end: a slice has
// fewer pairs than 2^16.
template<bool Reversed>
void countPlacedPairs(const LanguageModel *model, const unsigned char *data, const quint64 (&places)[2],
                      unsigned int *counts)
{
    static constexpr quint64 One[4] = {1, quint64(1) << 16, quint64(1) << 32, quint64(1) << 48};
    const unsigned char *orders = model->charToOrderMap;
    const unsigned char *matrix = model->pairMatrix;
    quint64 packed = 0;
    for (unsigned int word = 0; word < 2; ++word) {
        // (Position 0 of the slice is never among the places.)
        const unsigned char *second = data + word * 64;
        const unsigned char *first = second - 1;
        for (quint64 bits = places[word]; bits; bits &= bits - 1) {
            const int position = int(qCountTrailingZeroBits(bits));
            const unsigned int a = orders[first[position]];
            const unsigned int b = orders[second[position]];
            const unsigned int index = Reversed ? b * 64u + a : a * 64u + b;
            packed += One[matrix[index] & 3u];
        }
    }
    for (int i = 0; i < 4; ++i) {
        counts[i] += unsigned((packed >> (16 * i)) & 0xFFFFu);
    }
}
} // namespace

ProbingState csSingleByteCharSetProber::feedSlice(const SingleByteSlice &slice)
{
    const unsigned int length = slice.length();
    if (length == 0) {
        return state();
    }
    if (length > m_untilDecision) {
        feed(reinterpret_cast<const char *>(slice.data()), length);
        return state();
    }
    // What countPairs() counts byte by byte, from where each byte stands:
    // the bytes of the pair matrix (frequent), and among their pairs those
    // that hold a high byte.
    const unsigned char *orders = m_model->charToOrderMap;
    const unsigned char *data = slice.data();
    if (!slice.counted() && !m_nibbles) {
        feed(reinterpret_cast<const char *>(data), length);
        return state();
    }
    quint64 frequent[2] = {0, 0};
    unsigned int frequentHigh = 0;
    unsigned int otherCounted = 0;
    if (!slice.counted()) {
        SliceByteCounts counts;
        SingleByteKernels::countBytes(slice.prepared(), *m_nibbles, counts);
        frequent[0] = counts.frequent[0];
        frequent[1] = counts.frequent[1];
        frequentHigh = counts.frequentHigh;
        otherCounted = counts.otherCounted;
    }
    for (unsigned int i = 0; i < slice.occurrenceCount(); ++i) {
        const SingleByteSlice::Occurrence occurrence = slice.occurrences()[i];
        const unsigned int order = orders[occurrence.byte];
        if (order <= FrequentLimit) {
            frequent[0] |= slice.positions(i)[0];
            frequent[1] |= slice.positions(i)[1];
            frequentHigh += occurrence.byte & 0x80u ? occurrence.count : 0u;
        } else if (order <= CountedLimit) {
            otherCounted += occurrence.count;
        }
    }
    m_charTotal += frequentHigh + otherCounted;
    m_frequentTotal += frequentHigh;
    const SingleByteSlice::Positions &high = slice.highByteMask();
    // Bit i: a pair ends at i whose bytes are both frequent and one of
    // them high; position 0 pairs with the byte before the slice.
    quint64 places[2] = {frequent[0] & (frequent[0] << 1) & (high[0] | (high[0] << 1)),
                         frequent[1] & ((frequent[1] << 1) | (frequent[0] >> 63))
                             & (high[1] | (high[1] << 1) | (high[0] >> 63))};
    unsigned int pairCounts[4] = {m_pairCounts[0], m_pairCounts[1], m_pairCounts[2], m_pairCounts[3]};
    if (m_lastOrder <= FrequentLimit && (frequent[0] & 1u) && ((m_lastByte | data[0]) & 0x80u)) {
        const unsigned int first = m_lastOrder;
        const unsigned int second = orders[data[0]];
        const unsigned int index = m_reversed ? second * 64u + first : first * 64u + second;
        ++pairCounts[m_model->pairMatrix[index] & 3u];
    }
    if (m_reversed) {
        countPlacedPairs<true>(m_model, data, places, pairCounts);
    } else {
        countPlacedPairs<false>(m_model, data, places, pairCounts);
    }
    m_pairTotal = pairCounts[0] + pairCounts[1] + pairCounts[2] + pairCounts[3];
    for (int i = 0; i < 4; ++i) {
        m_pairCounts[i] = pairCounts[i];
    }
    m_lastByte = data[length - 1];
    m_lastOrder = orders[m_lastByte];
    m_untilDecision -= length;
    if (m_untilDecision == 0) {
        decide();
        m_untilDecision = MemberDecisionInterval;
    }
    return state();
}

void csSingleByteCharSetProber::count(const char *data, unsigned int length)
{
    Counters c = {m_charTotal,
                  m_frequentTotal,
                  {m_pairCounts[0], m_pairCounts[1], m_pairCounts[2], m_pairCounts[3]},
                  m_lastOrder,
                  m_lastByte};
    if (m_reversed) {
        countPairs<true>(m_model, data, length, c);
    } else {
        countPairs<false>(m_model, data, length, c);
    }
    m_charTotal = c.charTotal;
    m_frequentTotal = c.frequentTotal;
    m_pairTotal = c.pairCounts[0] + c.pairCounts[1] + c.pairCounts[2] + c.pairCounts[3];
    for (int i = 0; i < 4; ++i) {
        m_pairCounts[i] = c.pairCounts[i];
    }
    m_lastOrder = static_cast<unsigned char>(c.lastOrder);
    m_lastByte = static_cast<unsigned char>(c.lastByte);
}

void csSingleByteCharSetProber::decide()
{
    if (m_state != Detecting || m_pairTotal <= SettleAfterPairs) {
        return;
    }
    const float conf = confidence();
    if (conf > FoundThreshold) {
        m_state = Found;
    } else if (conf < RejectThreshold) {
        m_state = Rejected;
    }
}

ProbingState csSingleByteCharSetProber::state() const
{
    if (m_state == Found && m_nameGiver && !m_nameGiver->settled()) {
        return Detecting;
    }
    return m_state;
}

float csSingleByteCharSetProber::confidence() const
{
    if (m_pairTotal == 0) {
        return 0.01f;
    }
    float r = float(m_pairCounts[3]) / float(m_pairTotal) / m_model->typicalPositiveRatio;
    r = r * float(m_frequentTotal) / float(m_charTotal);
    // Capped like every other prober: a fit of r >= 1 must never report less
    // than a weaker fit just below 1.
    r = r < 0.99f ? r : 0.99f;
    // A handful of pairs is no proof: two bytes of a UTF-8 sequence, say,
    // read as a common pair of Thai letters. One pair leaves the model just
    // short of an even chance and every further pair halves the remaining
    // doubt, as every further sequence does for the UTF-8 prober, which the
    // universal detector asks first.
    if (m_pairTotal < MinPairsForCertainty) {
        // 0.5 / 2^(pairs - 1), exactly (and without a call to ldexp).
        const float evidence = 0.99f - 1.0f / float(1u << m_pairTotal);
        r = r < evidence ? r : evidence;
    }
    return r;
}

} // namespace velencodingprober
