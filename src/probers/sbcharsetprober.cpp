// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sbcharsetprober.h"

namespace velencodingprober
{

namespace
{
constexpr unsigned char FrequentLimit = 63; // orders covered by the pair matrix
constexpr unsigned char CountedLimit = 249; // orders above are never counted
constexpr unsigned int SettleAfterPairs = 1024;
constexpr float FoundThreshold = 0.95f;
constexpr float RejectThreshold = 0.05f;
} // namespace

csSingleByteCharSetProber::csSingleByteCharSetProber(const LanguageModel *model, bool reversed,
                                                     const NameGiver *nameGiver)
    : m_model(model)
    , m_reversed(reversed)
    , m_nameGiver(nameGiver)
{
    reset();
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
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned int order = orders[static_cast<unsigned char>(data[i])];
        if (order <= CountedLimit) {
            ++charTotal;
            if (order <= FrequentLimit) {
                ++frequentTotal;
                if (lastOrder <= FrequentLimit) {
                    const unsigned int index = Reversed ? order * 64u + lastOrder : lastOrder * 64u + order;
                    ++pairCounts[matrix[index] & 3u];
                }
            }
        }
        lastOrder = order;
    }
    c.charTotal = charTotal;
    c.frequentTotal = frequentTotal;
    for (int i = 0; i < 4; ++i) {
        c.pairCounts[i] = pairCounts[i];
    }
    c.lastOrder = lastOrder;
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

void csSingleByteCharSetProber::count(const char *data, unsigned int length)
{
    Counters c = {m_charTotal,
                  m_frequentTotal,
                  {m_pairCounts[0], m_pairCounts[1], m_pairCounts[2], m_pairCounts[3]},
                  m_lastOrder};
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
    return r < 0.99f ? r : 0.99f;
}

} // namespace velencodingprober
