// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sjisprober.h"

#include "mbcsfeed.h"

namespace velencodingprober
{

csSJISProber::csSJISProber()
    : m_machine(std::make_unique<CodingStateMachine>(&sjisModel))
{
    reset();
}

csSJISProber::~csSJISProber() = default;

const char *csSJISProber::charsetName() const
{
    return "Shift_JIS";
}

ProbingState csSJISProber::feed(const char *data, unsigned int length)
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

ProbingState csSJISProber::state() const
{
    return m_state;
}

void csSJISProber::reset()
{
    m_machine->reset();
    m_state = Detecting;
    m_contextAnalysis.reset();
    m_distributionAnalysis.reset();
}

float csSJISProber::confidence() const
{
    const float context = m_contextAnalysis.confidence();
    const float distribution = m_distributionAnalysis.confidence();
    return context > distribution ? context : distribution;
}

void csSJISProber::configure()
{ }

} // namespace velencodingprober
