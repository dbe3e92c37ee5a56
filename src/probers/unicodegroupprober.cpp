// SPDX-License-Identifier: LGPL-2.0-or-later
#include "unicodegroupprober.h"

#include "codingstatemachine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velencodingprober
{

namespace
{
// ln(1.4142): below this share of small bytes a chunk is not UTF-16.
constexpr double MinUtf16ZeroWeight = 0.3465640001880033;
// A chunk with fewer small bytes still stays UTF-16 when at least this many
// NULs fall at one parity, that many times more than at the other.
constexpr unsigned int MinUtf16NulsAtOneParity = 4;
constexpr unsigned int MinUtf16NulParityRatio = 4;

// Confidence from pieces of evidence that are rare by chance: the first
// gives an even chance and every further one halves the remaining doubt,
// so ten of them reach the 0.99 that stands for certainty.
float confidenceFromEvidence(unsigned int count)
{
    if (count == 0) {
        return 0.0f;
    }
    float doubt = 0.49f;
    for (unsigned int i = 1; i < count; ++i) {
        doubt *= 0.5f;
        if (doubt < 0.001f) {
            return 0.99f;
        }
    }
    return 0.99f - doubt;
}
} // namespace

UnicodeGroupProber::UnicodeGroupProber()
    : m_machines {new CodingStateMachine(&utf8Model), new CodingStateMachine(&utf16leModel),
                  new CodingStateMachine(&utf16beModel)}
    , m_utf8Machine(m_machines[0])
{
    reset();
}

UnicodeGroupProber::~UnicodeGroupProber()
{
    for (CodingStateMachine *machine : m_machines) {
        delete machine;
    }
}

void UnicodeGroupProber::reset()
{
    m_state = Detecting;
    // Back to UTF-8, UTF-16LE, UTF-16BE so that pruning after a reset starts
    // from the same order as after construction.
    for (int i = 0; i < MachineCount; ++i) {
        for (int j = i; j < MachineCount; ++j) {
            const char *wanted = i == 0 ? utf8Model.name : i == 1 ? utf16leModel.name : utf16beModel.name;
            if (m_machines[j]->charsetName() == wanted) {
                std::swap(m_machines[i], m_machines[j]);
                break;
            }
        }
        m_machines[i]->reset();
    }
    m_activeCount = MachineCount;
    m_detectedCharset = utf8Model.name;
    m_utf16LEDisabled = false;
    m_utf16BEDisabled = false;
    m_utf8MultiByteChars = 0;
    m_zerosAtEven = 0;
    m_zerosAtOdd = 0;
    m_oddOffset = false;
}

void UnicodeGroupProber::pruneUtf16(const char *data, unsigned int length)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    bool unfit = (length % 2) != 0;
    if (!unfit) {
        const double weightBOM = std::floor(std::sqrt(double(length)) + length / 10.0);
        unsigned int smallBytes = 0;
        for (unsigned int i = 0; i < length; ++i) {
            smallBytes += bytes[i] <= 4;
        }
        const double weightZero = (2.0 * smallBytes + weightBOM) / length;
        unfit = weightZero < MinUtf16ZeroWeight;
    }
    // Small bytes are the high bytes of ASCII, Latin and Cyrillic code
    // units, so their parity gives the byte order; the first code unit
    // alone would misjudge text that starts with a Cyrillic capital or a
    // CJK character.
    unsigned int smallAt[2] = {0, 0};
    unsigned int zerosAt[2] = {0, 0};
    for (unsigned int i = 0; i < length; ++i) {
        smallAt[i & 1] += bytes[i] <= 4;
        zerosAt[i & 1] += bytes[i] == 0;
    }
    const bool looksLittleEndian = smallAt[1] > smallAt[0];
    // CJK text in UTF-16 has few small bytes, but the high bytes of its
    // line ends and spaces are NULs at one parity; other text has no NULs.
    if (unfit && length % 2 == 0) {
        const unsigned int major = std::max(zerosAt[0], zerosAt[1]);
        const unsigned int minor = std::min(zerosAt[0], zerosAt[1]);
        unfit = major < MinUtf16NulsAtOneParity || major < MinUtf16NulParityRatio * (minor + 1);
    }

    if (looksLittleEndian && !unfit) {
        m_activeCount = 2; // UTF-8, UTF-16LE
        m_utf16BEDisabled = true;
        return;
    }
    // Drop UTF-16LE: UTF-16BE moves in front of it.
    std::swap(m_machines[1], m_machines[2]);
    if (unfit) {
        m_activeCount = 1;
        m_utf16LEDisabled = true;
        m_utf16BEDisabled = true;
    } else {
        m_activeCount = 2;
        m_utf16LEDisabled = true;
    }
}

ProbingState UnicodeGroupProber::feed(const char *data, unsigned int length)
{
    if (m_activeCount == 0) {
        m_state = Rejected;
        return m_state;
    }
    // Short chunks are fed like any other; only the UTF-16 pruning needs two
    // bytes to look at, so it waits for the first chunk that has them.
    if (length >= 2 && !m_utf16LEDisabled && !m_utf16BEDisabled) {
        pruneUtf16(data, length);
    }

    // Locals while the loop runs: the input may alias any member.
    int activeCount = m_activeCount;
    const char *detectedCharset = m_detectedCharset;
    unsigned int utf8MultiByteChars = m_utf8MultiByteChars;
    const bool detecting = m_state == Detecting;
    const CodingStateMachine *utf8Machine = m_utf8Machine;
    ProbingState result = m_state;
    bool stop = false;
    for (unsigned int i = 0; i < length && !stop; ++i) {
        for (int j = activeCount - 1; j >= 0; --j) {
            CodingStateMachine *machine = m_machines[j];
            const CodingState codingState = machine->nextState(data[i]);
            if (codingState == Error) {
                --activeCount;
                if (activeCount == 0) {
                    result = Rejected;
                    stop = true;
                    break;
                }
                if (j != activeCount) {
                    std::swap(m_machines[j], m_machines[activeCount]);
                }
            } else if (codingState == ItsMe) {
                result = Found;
                detectedCharset = machine->charsetName();
                stop = true;
                break;
            } else {
                if (codingState == Start && machine == utf8Machine && machine->currentCharLength() > 1) {
                    ++utf8MultiByteChars;
                }
                if (detecting) {
                    detectedCharset = machine->charsetName();
                }
            }
        }
    }
    // Zero bytes are counted over the whole chunk, also after a verdict:
    // they only matter while detecting, and then the loop ran to the end.
    unsigned int zeros[2] = {0, 0};
    const unsigned int parity = m_oddOffset ? 1 : 0;
    for (unsigned int i = 0; i < length; ++i) {
        zeros[(i + parity) & 1] += data[i] == 0;
    }
    m_zerosAtEven += zeros[0];
    m_zerosAtOdd += zeros[1];
    m_oddOffset = ((length + parity) & 1) != 0;
    m_activeCount = activeCount;
    m_detectedCharset = detectedCharset;
    m_utf8MultiByteChars = utf8MultiByteChars;
    m_state = result;
    return m_state;
}

bool UnicodeGroupProber::stillActive(const char *name) const
{
    for (int i = 0; i < m_activeCount; ++i) {
        if (m_machines[i]->charsetName() == name) {
            return true;
        }
    }
    return false;
}

// The UTF-16 byte order that the NUL bytes point to, if its machine is
// still active. Text of every other charset this prober knows has no NUL
// bytes; in UTF-16 they are the high bytes of ASCII and Latin-1 letters,
// spaces and line ends, all at the same parity.
const char *UnicodeGroupProber::likelyUtf16() const
{
    if (m_zerosAtOdd > m_zerosAtEven && stillActive(utf16leModel.name)) {
        return utf16leModel.name;
    }
    if (m_zerosAtEven > m_zerosAtOdd && stillActive(utf16beModel.name)) {
        return utf16beModel.name;
    }
    return nullptr;
}

const char *UnicodeGroupProber::charsetName() const
{
    if (m_state != Detecting) {
        return m_detectedCharset;
    }
    const char *utf16 = likelyUtf16();
    if (utf16) {
        const unsigned int zeros = m_zerosAtOdd > m_zerosAtEven ? m_zerosAtOdd : m_zerosAtEven;
        const float utf8 = stillActive(utf8Model.name) ? confidenceFromEvidence(m_utf8MultiByteChars) : 0.0f;
        if (confidenceFromEvidence(zeros) > utf8) {
            return utf16;
        }
    }
    return m_detectedCharset;
}

float UnicodeGroupProber::confidence() const
{
    if (m_state == Found) {
        return 0.99f;
    }
    if (m_state != Detecting) {
        return 0.0f;
    }
    // UTF-8 has no proving byte sequence, but a valid multi-byte character
    // is rare by chance in other charsets; likewise a NUL byte at the
    // parity of UTF-16 high bytes.
    float best = stillActive(utf8Model.name) ? confidenceFromEvidence(m_utf8MultiByteChars) : 0.0f;
    if (likelyUtf16()) {
        const unsigned int zeros = m_zerosAtOdd > m_zerosAtEven ? m_zerosAtOdd : m_zerosAtEven;
        const float utf16 = confidenceFromEvidence(zeros);
        if (utf16 > best) {
            best = utf16;
        }
    }
    return best;
}

} // namespace velencodingprober
