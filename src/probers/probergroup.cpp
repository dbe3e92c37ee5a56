// SPDX-License-Identifier: LGPL-2.0-or-later
#include "probergroup.h"

#include <QtGlobal>

#include <cstdlib>

namespace velencodingprober
{

ProberGroup::ProberGroup(csCharSetProber *const *members, int count, int fallback)
    : m_fallback(fallback)
{
    Q_ASSERT(count > 0 && fallback >= 0 && fallback < count);
    m_members.reserve(count);
    for (int i = 0; i < count; ++i) {
        m_members.push_back({members[i], false, -1});
    }
    reset();
}

ProberGroup::~ProberGroup()
{
    for (const Member &member : m_members) {
        delete member.prober;
    }
}

void ProberGroup::reset()
{
    m_activeMembers = 0;
    for (Member &member : m_members) {
        member.active = member.prober != nullptr;
        if (member.active) {
            member.prober->reset();
            ++m_activeMembers;
        }
    }
    m_bestGuess = -1;
    m_state = Detecting;
}

void ProberGroup::setFamilies(const int *families, int count)
{
    for (int i = 0; i < count && i < this->count(); ++i) {
        m_members[i].family = families[i];
    }
}

ProbingState ProberGroup::feedMembers(const char *data, unsigned int length)
{
    return feedMembers(data, length, -1, nullptr, 0);
}

ProbingState ProberGroup::feedMembers(const char *data, unsigned int length, int unfilteredMember, const char *raw,
                                      unsigned int rawLength)
{
    int found = -1;
    float foundConfidence = 0.0f;
    for (int i = 0; i < count(); ++i) {
        Member &member = m_members[i];
        if (!member.active) {
            continue;
        }
        if (found != -1 && member.family != m_members[found].family) {
            continue; // only the finder's family still competes
        }
        const ProbingState st =
            i == unfilteredMember ? member.prober->feed(raw, rawLength) : member.prober->feed(data, length);
        if (st == Found) {
            const float conf = member.prober->confidence();
            if (found == -1 || conf > foundConfidence) {
                found = i;
                foundConfidence = conf;
            }
            if (member.family == -1) {
                break;
            }
            continue;
        }
        if (st == Rejected) {
            member.active = false;
            if (--m_activeMembers <= 0) {
                m_state = Rejected;
                break;
            }
        }
    }
    if (found != -1) {
        m_bestGuess = found;
        m_state = Found;
    }
    return m_state;
}

void ProberGroup::rejectAllBut(int index)
{
    for (int i = 0; i < count(); ++i) {
        if (i != index && m_members[i].active) {
            m_members[i].active = false;
            --m_activeMembers;
        }
    }
    if (m_activeMembers <= 0 && m_state == Detecting) {
        m_state = Rejected;
    }
}

float ProberGroup::confidence() const
{
    if (m_state == Found) {
        return 0.99f;
    }
    if (m_state == Rejected) {
        return 0.01f;
    }
    float best = 0.0f;
    for (int i = 0; i < count(); ++i) {
        if (!m_members[i].active) {
            continue;
        }
        const float conf = m_members[i].prober->confidence();
        if (conf > best) {
            best = conf;
            m_bestGuess = i;
        }
    }
    return best;
}

const char *ProberGroup::charsetName() const
{
    if (m_bestGuess == -1) {
        confidence();
        if (m_bestGuess == -1) {
            m_bestGuess = m_fallback;
        }
    }
    return m_members[m_bestGuess].prober->charsetName();
}

char *ProberGroup::keepHighBytes(const char *data, unsigned int length, unsigned int *outLength)
{
    char *out = static_cast<char *>(std::malloc(length ? length : 1));
    if (!out) {
        return nullptr;
    }
    unsigned int written = 0;
    bool afterHighByte = true; // the first byte of the chunk is always kept
    for (unsigned int i = 0; i < length; ++i) {
        const bool high = static_cast<unsigned char>(data[i]) & 0x80;
        if (high || afterHighByte) {
            out[written++] = data[i];
        }
        afterHighByte = high;
    }
    *outLength = written;
    return out;
}

} // namespace velencodingprober
