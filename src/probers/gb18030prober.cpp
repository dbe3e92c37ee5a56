// SPDX-License-Identifier: LGPL-2.0-or-later
#include "gb18030prober.h"

#include "mbcsfeed.h"

namespace velencodingprober
{

csGB18030Prober::csGB18030Prober()
    : m_machine(std::make_unique<CodingStateMachine>(&gb18030Model))
{
    reset();
}

csGB18030Prober::~csGB18030Prober() = default;

const char *csGB18030Prober::charsetName() const
{
    return "gb18030";
}

ProbingState csGB18030Prober::feed(const char *data, unsigned int length)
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

ProbingState csGB18030Prober::state() const
{
    return m_state;
}

void csGB18030Prober::reset()
{
    m_machine->reset();
    m_state = Detecting;
    m_distributionAnalysis.reset();
}

float csGB18030Prober::confidence() const
{
    return m_distributionAnalysis.confidence();
}

void csGB18030Prober::configure()
{ }

} // namespace velencodingprober
