// SPDX-License-Identifier: LGPL-2.0-or-later
#include "latin1prober.h"

#include "latin1tables.h"

#include <cstdlib>

namespace velencodingprober
{

csLatin1Prober::csLatin1Prober()
{
    reset();
}

const char *csLatin1Prober::charsetName() const
{
    return "windows-1252";
}

ProbingState csLatin1Prober::feed(const char *data, unsigned int length)
{
    char *filtered = nullptr;
    unsigned int filteredLength = 0;
    if (keepSegmentsOutsideTags(data, length, &filtered, &filteredLength)) {
        analyse(filtered, filteredLength);
    } else {
        analyse(data, length);
    }
    std::free(filtered);
    return m_state;
}

void csLatin1Prober::analyse(const char *data, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char byteClass = latin1::classTable[static_cast<unsigned char>(data[i])];
        const unsigned char category = latin1::classModel[m_lastClass][byteClass];
        if (category == 0) {
            m_state = Rejected;
            break;
        }
        ++m_classPairCounts[category];
        m_lastClass = byteClass;
    }
}

ProbingState csLatin1Prober::state() const
{
    return m_state;
}

void csLatin1Prober::reset()
{
    m_state = Detecting;
    m_lastClass = latin1::Other;
    for (unsigned int &count : m_classPairCounts) {
        count = 0;
    }
}

float csLatin1Prober::confidence() const
{
    if (m_state == Rejected) {
        return 0.01f;
    }
    const unsigned int total =
        m_classPairCounts[0] + m_classPairCounts[1] + m_classPairCounts[2] + m_classPairCounts[3];
    if (total == 0) {
        return 0.0f;
    }
    const float score = float(m_classPairCounts[3]) / float(total) - 20.0f * float(m_classPairCounts[1]) / float(total);
    return (score < 0.0f ? 0.0f : score) * 0.5f;
}

} // namespace velencodingprober
