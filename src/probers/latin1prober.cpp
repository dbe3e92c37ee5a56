// SPDX-License-Identifier: LGPL-2.0-or-later
#include "latin1prober.h"

#include "latin1tables.h"

#include <QtGlobal>

#include <cstring>

namespace velencodingprober
{

csLatin1Prober::csLatin1Prober(bool skipAsciiRuns)
    : m_skipAsciiRuns(skipAsciiRuns)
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
        const unsigned int filtered = m_filter.filter(data, piece, m_filtered);
        if (m_skipAsciiRuns) {
            analyseSkippingAscii(m_tally, m_filtered, filtered);
        } else {
            analyse(m_tally, m_filtered, filtered);
        }
        data += piece;
        length -= piece;
    }
    return state();
}

// One byte of the loop below; false on an impossible pair.
inline bool csLatin1Prober::analyseByte(Tally &tally, unsigned char byte)
{
    const unsigned char byteClass = latin1::classTable[byte];
    const unsigned char category = latin1::classModel[tally.lastClass][byteClass];
    if (category == 0) {
        tally.state = Rejected;
        return false;
    }
    ++tally.classPairCounts[category];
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
    return true;
}

// The loop runs whatever the state: a rejected prober keeps counting until
// the next impossible pair.
void csLatin1Prober::analyse(Tally &tally, const char *data, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i) {
        if (!analyseByte(tally, static_cast<unsigned char>(data[i]))) {
            break;
        }
    }
}

namespace
{
// The length of the run of ASCII bytes at the start of data.
unsigned int asciiRun(const unsigned char *data, unsigned int length)
{
    unsigned int run = 0;
    for (; run + 8 <= length; run += 8) {
        quint64 word;
        std::memcpy(&word, data + run, 8);
        if (word & Q_UINT64_C(0x8080808080808080)) {
            break;
        }
    }
    while (run < length && data[run] < 0x80) {
        ++run;
    }
    return run;
}
} // namespace

void csLatin1Prober::analyseSkippingAscii(Tally &tally, const char *data, unsigned int length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    // A local copy: the input may alias the tally.
    Tally t = tally;
    for (unsigned int i = 0; i < length;) {
        const unsigned char byte = bytes[i++];
        if (!analyseByte(t, byte)) {
            break;
        }
        // Every ASCII byte after an ASCII byte, up to the next high byte,
        // forms a very likely pair (the ASCII classes all follow each other
        // so) and touches no other count.
        if (byte < 0x80 && i < length && bytes[i] < 0x80) {
            const unsigned int run = asciiRun(bytes + i, length - i);
            t.classPairCounts[3] += run;
            i += run;
            t.lastClass = latin1::classTable[bytes[i - 1]];
        }
    }
    tally = t;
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
