// SPDX-License-Identifier: LGPL-2.0-or-later
#include "hebrewnamegiver.h"

#include "sbcharsetprober.h"

#include <new>

namespace velencodingprober
{

const char VisualHebrewName[] = "ISO-8859-8";

namespace
{
const char LogicalHebrewName[] = "windows-1255";

// The score lead that settles the question without the models.
constexpr int MinFinalCharDistance = 5;
// The model confidence lead that settles it otherwise.
constexpr double MinModelDistance = 0.01;

bool isFinal(unsigned char c)
{
    // final kaf, mem, nun, pe, tsadi
    return c == 0xEA || c == 0xED || c == 0xEF || c == 0xF3 || c == 0xF5;
}

bool isNonFinal(unsigned char c)
{
    // kaf, mem, nun, pe. Tsadi is left out: its normal form ends words often
    // enough in real text to blur the evidence.
    return c == 0xEB || c == 0xEE || c == 0xF0 || c == 0xF4;
}
} // namespace

HebrewNameGiver::HebrewNameGiver(const csSingleByteCharSetProber *logicalProber,
                                 const csSingleByteCharSetProber *visualProber)
    : m_logicalProber(logicalProber)
    , m_visualProber(visualProber)
{
    reset();
}

void HebrewNameGiver::reset()
{
    m_finalLogicalScore = 0;
    m_finalVisualScore = 0;
    m_previousByte = ' ';
    m_beforePreviousByte = ' ';
}

void HebrewNameGiver::feed(const char *data, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char cur = static_cast<unsigned char>(data[i]);
        const unsigned char prev = m_previousByte;
        const unsigned char before = m_beforePreviousByte;
        if (cur == ' ') {
            if (before != ' ') {
                // A word of two or more bytes ended with prev.
                if (isFinal(prev)) {
                    ++m_finalLogicalScore;
                } else if (isNonFinal(prev)) {
                    ++m_finalVisualScore;
                }
            }
        } else if (before == ' ' && isFinal(prev)) {
            // A word of two or more bytes starts with a final letter.
            ++m_finalVisualScore;
        }
        m_beforePreviousByte = prev;
        m_previousByte = cur;
    }
}

void HebrewNameGiver::addCharsetNames(std::vector<const char *> &names) const
{
    addCharsetName(names, LogicalHebrewName);
    addCharsetName(names, VisualHebrewName);
}

const char *HebrewNameGiver::charsetName() const
{
    const int finalSub = int(m_finalLogicalScore) - int(m_finalVisualScore);
    if (finalSub >= MinFinalCharDistance) {
        return LogicalHebrewName;
    }
    if (finalSub <= -MinFinalCharDistance) {
        return VisualHebrewName;
    }
    if (m_logicalProber && m_visualProber) {
        const float modelSub = m_logicalProber->confidence() - m_visualProber->confidence();
        if (double(modelSub) > MinModelDistance) {
            return LogicalHebrewName;
        }
        if (double(modelSub) < -MinModelDistance) {
            return VisualHebrewName;
        }
    }
    return finalSub < 0 ? VisualHebrewName : LogicalHebrewName;
}

bool HebrewNameGiver::settled() const
{
    const int finalSub = int(m_finalLogicalScore) - int(m_finalVisualScore);
    return finalSub >= MinFinalCharDistance || finalSub <= -MinFinalCharDistance;
}

const NameGiverKind HebrewNames = {
    sizeof(HebrewNameGiver),
    nullptr,
    [](void *where, const NamedRow *rows, int count, const void *) -> NameGiver * {
        const csSingleByteCharSetProber *logical = nullptr;
        const csSingleByteCharSetProber *visual = nullptr;
        for (int i = 0; i < count; ++i) {
            (rows[i].reversed ? visual : logical) = rows[i].prober;
        }
        return new (where) HebrewNameGiver(logical, visual);
    },
};

} // namespace velencodingprober
