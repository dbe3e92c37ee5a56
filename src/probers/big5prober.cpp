// SPDX-License-Identifier: LGPL-2.0-or-later
#include "big5prober.h"

#include "mbcsfeed.h"

namespace velencodingprober
{

csBig5Prober::csBig5Prober()
    : m_machine(std::make_unique<CodingStateMachine>(&big5Model))
{
    reset();
}

csBig5Prober::~csBig5Prober() = default;

const char *csBig5Prober::charsetName() const
{
    return "Big5";
}

ProbingState csBig5Prober::feed(const char *data, unsigned int length)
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

ProbingState csBig5Prober::state() const
{
    return m_state;
}

void csBig5Prober::reset()
{
    m_machine->reset();
    m_state = Detecting;
    m_distributionAnalysis.reset();
}

float csBig5Prober::confidence() const
{
    return m_distributionAnalysis.confidence();
}

void csBig5Prober::configure()
{ }

} // namespace velencodingprober
