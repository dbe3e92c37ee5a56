// SPDX-License-Identifier: LGPL-2.0-or-later
#include "probergroup.h"

#include <QtGlobal>

#include <cstdlib>

namespace velencodingprober
{

ProberGroup::ProberGroup(csCharSetProber *const *members, int count, int fallback)
    : m_count(count < MaxMembers ? count : MaxMembers)
    , m_fallback(fallback)
{
    // Every member table is fixed-size; a longer list is a programming error.
    Q_ASSERT(count <= MaxMembers);
    for (int i = 0; i < MaxMembers; ++i) {
        m_members[i] = i < count ? members[i] : nullptr;
        m_family[i] = -1;
    }
    reset();
}

ProberGroup::~ProberGroup()
{
    for (csCharSetProber *member : m_members) {
        delete member;
    }
}

void ProberGroup::reset()
{
    m_activeMembers = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_members[i]) {
            m_members[i]->reset();
            m_memberActive[i] = true;
            ++m_activeMembers;
        } else {
            m_memberActive[i] = false;
        }
    }
    m_bestGuess = -1;
    m_state = Detecting;
}

void ProberGroup::setFamilies(const int *families, int count)
{
    for (int i = 0; i < count && i < MaxMembers; ++i) {
        m_family[i] = families[i];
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
    for (int i = 0; i < m_count; ++i) {
        if (!m_memberActive[i]) {
            continue;
        }
        if (found != -1 && m_family[i] != m_family[found]) {
            continue; // only the finder's family still competes
        }
        const ProbingState st =
            i == unfilteredMember ? m_members[i]->feed(raw, rawLength) : m_members[i]->feed(data, length);
        if (st == Found) {
            const float conf = m_members[i]->confidence();
            if (found == -1 || conf > foundConfidence) {
                found = i;
                foundConfidence = conf;
            }
            if (m_family[i] == -1) {
                break;
            }
            continue;
        }
        if (st == Rejected) {
            m_memberActive[i] = false;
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
    for (int i = 0; i < m_count; ++i) {
        if (i != index && m_memberActive[i]) {
            m_memberActive[i] = false;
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
    for (int i = 0; i < m_count; ++i) {
        if (!m_memberActive[i]) {
            continue;
        }
        const float conf = m_members[i]->confidence();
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
    return m_members[m_bestGuess]->charsetName();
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
