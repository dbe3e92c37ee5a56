// SPDX-License-Identifier: LGPL-2.0-or-later
#include "euckrprober.h"

#include "mbcsfeed.h"

namespace velencodingprober
{

csEUCKRProber::csEUCKRProber()
    : m_machine(std::make_unique<CodingStateMachine>(&euckrModel))
{
    reset();
}

csEUCKRProber::~csEUCKRProber() = default;

const char *csEUCKRProber::charsetName() const
{
    return "EUC-KR";
}

ProbingState csEUCKRProber::feed(const char *data, unsigned int length)
{
    if (length == 0) {
        return m_state;
    }
    mbcs::runMachine(
        *m_machine, m_state, m_lastBytes, data, length,
        [this](const char *bytes, unsigned int charLength) { m_distributionAnalysis.handleChar(bytes, charLength); });
    if (m_state == Detecting && m_distributionAnalysis.totalCount() > mbcs::EnoughCharacters
        && confidence() > mbcs::ShortcutThreshold) {
        m_state = Found;
    }
    return m_state;
}

ProbingState csEUCKRProber::state() const
{
    return m_state;
}

void csEUCKRProber::reset()
{
    m_machine->reset();
    m_state = Detecting;
    m_distributionAnalysis.reset();
}

float csEUCKRProber::confidence() const
{
    return m_distributionAnalysis.confidence();
}

void csEUCKRProber::configure()
{ }

} // namespace velencodingprober
