// SPDX-License-Identifier: LGPL-2.0-or-later
#include "latin1prober.h"

#include "latin1tables.h"

namespace velencodingprober
{

csLatin1Prober::csLatin1Prober()
{
    reset();
}

const char *csLatin1Prober::charsetName() const
{
    return "windows-1252";
}

ProbingState csLatin1Prober::feed(const char *data, unsigned int length)
{
    while (length > 0) {
        const unsigned int piece = length < DecisionInterval ? length : DecisionInterval;
        analyse(m_tally, m_filtered, m_filter.filter(data, piece, m_filtered));
        data += piece;
        length -= piece;
    }
    return state();
}

// The loop runs whatever the state: a rejected prober keeps counting until
// the next impossible pair.
void csLatin1Prober::analyse(Tally &tally, const char *data, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char byteClass = latin1::classTable[static_cast<unsigned char>(data[i])];
        const unsigned char category = latin1::classModel[tally.lastClass][byteClass];
        if (category == 0) {
            tally.state = Rejected;
            break;
        }
        ++tally.classPairCounts[category];
        const auto byte = static_cast<unsigned char>(data[i]);
        const bool letter = byteClass >= latin1::AsciiCapital;
        const bool afterLetter = tally.lastClass >= latin1::AsciiCapital;
        if (tally.symbolAfterLetter && letter) {
            ++tally.foreignBytes;
        }
        tally.symbolAfterLetter = (afterLetter || tally.symbolAfterLetter) && byte >= 0xA0 && byte <= 0xBF;
        if (byte >= 0x80 && letter) {
            ++tally.accentedLetters;
            const unsigned char folded = byte | 0x20;
            tally.foreignBytes += folded == 0xF0 || folded == 0xFE || folded == 0xFD;
        }
        tally.lastClass = byteClass;
    }
}

csLatin1Prober::Tally csLatin1Prober::withOpenWord() const
{
    Tally tally = m_tally;
    analyse(tally, m_filter.pending(), m_filter.pendingLength());
    return tally;
}

ProbingState csLatin1Prober::state() const
{
    return withOpenWord().state;
}

void csLatin1Prober::reset()
{
    m_tally.state = Detecting;
    m_tally.lastClass = latin1::Other;
    m_tally.accentedLetters = 0;
    m_tally.foreignBytes = 0;
    m_tally.symbolAfterLetter = false;
    for (unsigned int &count : m_tally.classPairCounts) {
        count = 0;
    }
    m_filter.reset();
}

float csLatin1Prober::confidence() const
{
    const Tally tally = withOpenWord();
    if (tally.state == Rejected) {
        return 0.01f;
    }
    const unsigned int *counts = tally.classPairCounts;
    const unsigned int total = counts[0] + counts[1] + counts[2] + counts[3];
    if (total == 0) {
        return 0.0f;
    }
    const float score = float(counts[3]) / float(total) - 20.0f * float(counts[1]) / float(total);
    float conf = (score < 0.0f ? 0.0f : score) * 0.5f;
    // Text of a family the engine has no model for often reads as
    // plausible Western words; its foreign bytes keep it below the 0.5 of
    // Western text.
    if (tally.foreignBytes > 0 && 20 * tally.foreignBytes >= tally.accentedLetters) {
        conf *= 0.8f;
    }
    return conf;
}

} // namespace velencodingprober
