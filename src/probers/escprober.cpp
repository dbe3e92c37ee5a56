// SPDX-License-Identifier: LGPL-2.0-or-later
#include "escprober.h"

#include <utility>

namespace velencodingprober
{

namespace
{
// Below this share of the most frequent characters (a distribution
// confidence) the characters between HZ shifts are not Chinese text.
constexpr float MinHzConfidence = 0.6f;
// Fewer characters than this never prove HZ.
constexpr unsigned int MinHzCharactersAtShift = 2;

// Bytes that move an ISO-2022 machine away from its start state: ESC, the
// shift bytes SO and SI, NUL and every byte of 0x80 or more. HZ also needs
// to see "~".
inline bool mattersToEscapes(unsigned char c)
{
    return c == 0x1B || c == '~' || c == 0x0E || c == 0x0F || c == 0 || c >= 0x80;
}

// GB2312 rows that HZ can carry: symbols in rows 1 to 9, characters in
// rows 16 to 87; cells 1 to 94 in each.
inline bool isHzFirstByte(unsigned char c)
{
    return (c >= 0x21 && c <= 0x29) || (c >= 0x30 && c <= 0x77);
}

inline bool isHzSecondByte(unsigned char c)
{
    return c >= 0x21 && c <= 0x7E;
}
} // namespace

csEscCharSetProber::csEscCharSetProber()
    : m_machines {CodingStateMachine(&iso2022cnModel), CodingStateMachine(&iso2022jpModel),
                  CodingStateMachine(&iso2022krModel)}
{ }

void csEscCharSetProber::addCharsetNames(std::vector<const char *> &names) const
{
    for (const CodingStateMachine &machine : m_machines) {
        addCharsetName(names, machine.charsetName());
    }
    addCharsetName(names, hzgb2312Model.name);
}

const char *csEscCharSetProber::charsetName() const
{
    return m_detectedCharset;
}

// Returns true once the text has proven to be HZ.
bool csEscCharSetProber::feedHz(unsigned char byte)
{
    // HZ is 7-bit text without controls of its own.
    if (byte == 0 || byte == 0x1B || byte >= 0x80) {
        m_hzMode = HzRuledOut;
        return false;
    }
    switch (m_hzMode) {
    case HzAscii:
        if (byte == '~') {
            m_hzMode = HzTilde;
        }
        return false;
    case HzTilde:
        // "~~" is a tilde, "~" and a line end continue the line; anything
        // else is no HZ escape, but common in ASCII text.
        m_hzMode = byte == '{' ? HzFirst : HzAscii;
        return false;
    case HzFirst:
        if (byte == '~') {
            m_hzMode = HzShiftOut;
        } else if (isHzFirstByte(byte)) {
            m_hzFirstByte = byte;
            m_hzMode = HzSecond;
        } else {
            m_hzMode = HzRuledOut;
        }
        return false;
    case HzSecond:
        if (!isHzSecondByte(byte)) {
            m_hzMode = HzRuledOut;
            return false;
        }
        m_hzMode = HzFirst;
        {
            const char pair[2] = {static_cast<char>(m_hzFirstByte | 0x80), static_cast<char>(byte | 0x80)};
            const unsigned int before = m_hzDistribution.totalCount();
            m_hzDistribution.handleChar(pair, 2);
            if (before < MinHzCharacters && m_hzDistribution.totalCount() == MinHzCharacters) {
                if (m_hzDistribution.confidence() >= MinHzConfidence) {
                    return true;
                }
                m_hzMode = HzRuledOut;
            }
        }
        return false;
    case HzShiftOut:
        if (byte != '}') {
            m_hzMode = HzRuledOut;
            return false;
        }
        m_hzMode = HzAscii;
        // A few characters already prove HZ when they are mostly among
        // the most frequent ones.
        return m_hzDistribution.totalCount() >= MinHzCharactersAtShift && m_hzDistribution.confidence() >= 0.99f;
    case HzRuledOut:
        return false;
    }
    return false;
}

ProbingState csEscCharSetProber::feed(const char *data, unsigned int length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    for (unsigned int i = 0; i < length && m_state == Detecting; ++i) {
        // Plain text leaves every machine where it is.
        if (m_machinesAtStart && (m_hzMode == HzAscii || m_hzMode == HzRuledOut)) {
            while (i < length && !mattersToEscapes(bytes[i])) {
                ++i;
            }
            if (i == length) {
                break;
            }
        }
        const unsigned char byte = bytes[i];
        if (m_hzMode != HzRuledOut && feedHz(byte)) {
            m_state = Found;
            m_detectedCharset = hzgb2312Model.name;
            break;
        }
        bool atStart = true;
        for (int j = int(m_activeCount) - 1; j >= 0; --j) {
            const CodingState codingState = m_machines[j].nextState(static_cast<char>(byte));
            if (codingState == Error) {
                --m_activeCount;
                // Machines above j already saw this byte, so the one
                // swapped in is not fed again.
                if (unsigned(j) != m_activeCount) {
                    std::swap(m_machines[j], m_machines[m_activeCount]);
                }
            } else if (codingState == ItsMe) {
                m_state = Found;
                m_detectedCharset = m_machines[j].charsetName();
                return m_state;
            } else if (codingState != Start) {
                atStart = false;
            }
        }
        m_machinesAtStart = atStart;
        if (m_activeCount == 0 && m_hzMode == HzRuledOut) {
            m_state = Rejected;
        }
    }
    return m_state;
}

ProbingState csEscCharSetProber::state() const
{
    return m_state;
}

void csEscCharSetProber::reset()
{
    m_state = Detecting;
    for (CodingStateMachine &machine : m_machines) {
        machine.reset();
    }
    m_activeCount = MachineCount;
    m_machinesAtStart = true;
    m_hzMode = HzAscii;
    m_hzFirstByte = 0;
    m_hzDistribution.reset();
    m_detectedCharset = nullptr;
}

float csEscCharSetProber::confidence() const
{
    return 0.99f;
}

} // namespace velencodingprober
