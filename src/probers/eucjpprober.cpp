// SPDX-License-Identifier: LGPL-2.0-or-later
#include "eucjpprober.h"

#include "mbcsfeed.h"

namespace velencodingprober
{

csEUCJPProber::csEUCJPProber()
    : m_machine(std::make_unique<CodingStateMachine>(&eucjpModel))
{
    reset();
}

csEUCJPProber::~csEUCJPProber() = default;

const char *csEUCJPProber::charsetName() const
{
    return "EUC-JP";
}

ProbingState csEUCJPProber::feed(const char *data, unsigned int length)
{
    if (length == 0) {
        return m_state;
    }
    mbcs::runMachine(*m_machine, m_state, m_lastBytes, data, length,
                     [this](const char *bytes, unsigned int charLength) {
                         m_contextAnalysis.handleChar(bytes, charLength);
                         m_distributionAnalysis.handleChar(bytes, charLength);
                     });
    if (m_state == Detecting && m_contextAnalysis.pairCount() > mbcs::EnoughPairs
        && confidence() > mbcs::ShortcutThreshold) {
        m_state = Found;
    }
    return m_state;
}

ProbingState csEUCJPProber::state() const
{
    return m_state;
}

void csEUCJPProber::reset()
{
    m_machine->reset();
    m_state = Detecting;
    m_contextAnalysis.reset();
    m_distributionAnalysis.reset();
}

float csEUCJPProber::confidence() const
{
    const float context = m_contextAnalysis.confidence();
    const float distribution = m_distributionAnalysis.confidence();
    return context > distribution ? context : distribution;
}

void csEUCJPProber::configure()
{ }

} // namespace velencodingprober
