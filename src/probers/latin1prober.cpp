// SPDX-License-Identifier: LGPL-2.0-or-later
#include "latin1prober.h"

#include "latin1tables.h"

#include <QtGlobal>

#include <array>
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
    // Rejected for good: nothing counted from here on changes the answer.
    if (m_skipAsciiRuns && m_tally.state == Rejected) {
        return Rejected;
    }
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

namespace
{
// analyseByte() as one table lookup. Its state between bytes is the last
// class and whether symbols after a letter were the last bytes: 16 states.
// Per state and byte, an entry holds the next state and what to count: the
// pair's category (0 rejects), an accented letter, foreign bytes (0 to 2).
constexpr unsigned int StateBits = 4;
constexpr unsigned int SymbolAfterLetterState = 1u << 3;
constexpr unsigned int CategoryShift = 4;
constexpr unsigned int AccentedShift = 6;
constexpr unsigned int ForeignShift = 7;
constexpr unsigned int StateCount = 1u << StateBits;

constexpr std::array<quint16, StateCount * 256> makeTransitions()
{
    std::array<quint16, StateCount * 256> table {};
    for (unsigned int state = 0; state < StateCount; ++state) {
        const unsigned int lastClass = state & (SymbolAfterLetterState - 1);
        const bool symbolAfterLetter = state & SymbolAfterLetterState;
        for (unsigned int byte = 0; byte < 256; ++byte) {
            const unsigned int byteClass = latin1::classTable[byte];
            const unsigned int category = latin1::classModel[lastClass][byteClass];
            const bool letter = byteClass >= latin1::AsciiCapital;
            const bool afterLetter = lastClass >= latin1::AsciiCapital;
            const unsigned int folded = byte | 0x20u;
            const bool accented = byte >= 0x80 && letter;
            const unsigned int foreign = unsigned(symbolAfterLetter && letter)
                                         + unsigned(accented && (folded == 0xF0 || folded == 0xFE || folded == 0xFD));
            const bool nextSymbolAfterLetter = (afterLetter || symbolAfterLetter) && byte >= 0xA0 && byte <= 0xBF;
            const unsigned int next = byteClass | (nextSymbolAfterLetter ? SymbolAfterLetterState : 0u);
            table[state * 256 + byte] = static_cast<quint16>(
                next | category << CategoryShift | unsigned(accented) << AccentedShift | foreign << ForeignShift);
        }
    }
    return table;
}
constexpr std::array<quint16, StateCount * 256> transitions = makeTransitions();

// The counts of an entry as 12-bit fields of one word: categories 1 to 3,
// accented letters, foreign bytes. A call brings fewer than 2^11 bytes.
constexpr unsigned int FieldBits = 12;
constexpr unsigned int AccentedField = 3;
constexpr unsigned int ForeignField = 4;

constexpr std::array<quint64, 32> makeIncrements()
{
    std::array<quint64, 32> table {};
    for (unsigned int counts = 0; counts < 32; ++counts) {
        const unsigned int category = counts & 3u;
        quint64 increment = category ? quint64(1) << ((category - 1) * FieldBits) : 0u;
        increment += quint64((counts >> (AccentedShift - CategoryShift)) & 1u) << (AccentedField * FieldBits);
        increment += quint64(counts >> (ForeignShift - CategoryShift)) << (ForeignField * FieldBits);
        table[counts] = increment;
    }
    return table;
}
constexpr std::array<quint64, 32> increments = makeIncrements();

unsigned int field(quint64 counts, unsigned int index)
{
    return unsigned(counts >> (index * FieldBits)) & ((1u << FieldBits) - 1);
}
} // namespace

void csLatin1Prober::analyseSkippingAscii(Tally &tally, const char *data, unsigned int length)
{
    Q_ASSERT(length < (1u << (FieldBits - 1)));
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    unsigned int state = tally.lastClass | (tally.symbolAfterLetter ? SymbolAfterLetterState : 0u);
    quint64 counts = 0;
    for (unsigned int i = 0; i < length;) {
        const unsigned char byte = bytes[i++];
        const unsigned int entry = transitions[state * 256 + byte];
        if ((entry & (3u << CategoryShift)) == 0) {
            tally.state = Rejected;
            break;
        }
        counts += increments[entry >> CategoryShift];
        state = entry & (StateCount - 1);
        // Every ASCII byte after an ASCII byte, up to the next high byte,
        // forms a very likely pair (the ASCII classes all follow each other
        // so) and touches no other count.
        if (byte < 0x80 && i < length && bytes[i] < 0x80) {
            const unsigned int run = asciiRun(bytes + i, length - i);
            counts += quint64(run) << (2 * FieldBits);
            i += run;
            state = latin1::classTable[bytes[i - 1]];
        }
    }
    for (unsigned int category = 1; category < 4; ++category) {
        tally.classPairCounts[category] += field(counts, category - 1);
    }
    tally.accentedLetters += field(counts, AccentedField);
    tally.foreignBytes += field(counts, ForeignField);
    tally.lastClass = static_cast<unsigned char>(state & (SymbolAfterLetterState - 1));
    tally.symbolAfterLetter = state & SymbolAfterLetterState;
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
