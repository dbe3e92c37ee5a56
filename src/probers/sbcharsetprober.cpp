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
                                                     csCharSetProber *nameProber)
    : m_model(model)
    , m_reversed(reversed)
    , m_nameProber(nameProber)
{
    reset();
}

const char *csSingleByteCharSetProber::charsetName() const
{
    return m_nameProber ? m_nameProber->charsetName() : m_model->charsetName;
}

void csSingleByteCharSetProber::reset()
{
    m_state = Detecting;
    m_lastOrder = 255;
    m_pairTotal = 0;
    for (unsigned int &count : m_pairCounts) {
        count = 0;
    }
    m_charTotal = 0;
    m_frequentTotal = 0;
}

ProbingState csSingleByteCharSetProber::feed(const char *data, unsigned int length)
{
    const unsigned char *orders = m_model->charToOrderMap;
    const unsigned char *matrix = m_model->pairMatrix;
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char order = orders[static_cast<unsigned char>(data[i])];
        if (order <= CountedLimit) {
            ++m_charTotal;
            if (order <= FrequentLimit) {
                ++m_frequentTotal;
                if (m_lastOrder <= FrequentLimit) {
                    ++m_pairTotal;
                    const unsigned int index = m_reversed ? order * 64u + m_lastOrder : m_lastOrder * 64u + order;
                    ++m_pairCounts[matrix[index] & 3];
                }
            }
        }
        m_lastOrder = order;
    }

    if (m_state != Detecting || m_pairTotal <= SettleAfterPairs) {
        return m_state;
    }
    const float conf = confidence();
    if (conf > FoundThreshold) {
        m_state = Found;
    } else if (conf < RejectThreshold) {
        m_state = Rejected;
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
