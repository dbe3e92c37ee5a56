// SPDX-License-Identifier: LGPL-2.0-or-later
#include "escprober.h"

#include "codingstatemachine.h"

#include <utility>

namespace velencodingprober
{

csEscCharSetProber::csEscCharSetProber()
    : m_machines {
        std::make_unique<CodingStateMachine>(&hzgb2312Model), std::make_unique<CodingStateMachine>(&iso2022cnModel),
        std::make_unique<CodingStateMachine>(&iso2022jpModel), std::make_unique<CodingStateMachine>(&iso2022krModel)}
{ }

csEscCharSetProber::~csEscCharSetProber() = default;

const char *csEscCharSetProber::charsetName() const
{
    return m_detectedCharset;
}

ProbingState csEscCharSetProber::feed(const char *data, unsigned int length)
{
    for (unsigned int i = 0; i < length && m_state == Detecting; ++i) {
        for (int j = int(m_activeCount) - 1; j >= 0; --j) {
            const CodingState codingState = m_machines[j]->nextState(data[i]);
            if (codingState == Error) {
                --m_activeCount;
                if (m_activeCount == 0) {
                    m_state = Rejected;
                    return m_state;
                }
                // Machines above j already saw this byte, so the one
                // swapped in is not fed again.
                if (unsigned(j) != m_activeCount) {
                    std::swap(m_machines[j], m_machines[m_activeCount]);
                }
            } else if (codingState == ItsMe) {
                m_state = Found;
                m_detectedCharset = m_machines[j]->charsetName();
                return m_state;
            }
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
    for (const auto &machine : m_machines) {
        machine->reset();
    }
    m_activeCount = MachineCount;
    m_detectedCharset = nullptr;
}

float csEscCharSetProber::confidence() const
{
    return 0.99f;
}

} // namespace velencodingprober
