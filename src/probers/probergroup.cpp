// SPDX-License-Identifier: LGPL-2.0-or-later
#include "probergroup.h"

#include <QtGlobal>

#include <algorithm>

namespace velencodingprober
{

// The pointers are copied, so the caller's array may be a local one.
ProberGroup::ProberGroup(csCharSetProber *const *members, int count, int fallback, int firstOwned)
    : m_members(size_t(count))
    , m_fallback(fallback)
    , m_firstOwned(firstOwned)
{
    Q_ASSERT(count > 0 && fallback >= 0 && fallback < count);
    // The members come fresh from their constructors: resetting them again
    // would cost a call per member and document.
    for (int i = 0; i < count; ++i) {
        // A null entry keeps its index but starts inactive, so feeding and scoring skip it.
        m_members[size_t(i)] = {members[i], members[i] != nullptr};
        m_activeMembers += members[i] != nullptr;
    }
}

ProberGroup::~ProberGroup()
{
    // With firstOwned equal to count, as MultiByteGroup passes it, nothing is deleted here.
    for (int i = m_firstOwned; i < count(); ++i) {
        delete m_members[i].prober;
    }
}

void ProberGroup::reset()
{
    m_activeMembers = 0;
    for (Member &member : m_members) {
        // Members that rejected earlier come back into play, so the active count is rebuilt from
        // zero.
        member.active = member.prober != nullptr;
        if (member.active) {
            member.prober->reset();
            ++m_activeMembers;
        }
    }
    // Dropping the guess keeps the last document's answer from naming the next one.
    m_bestGuess = -1;
    m_state = Detecting;
    m_untilSettle = DecisionInterval;
}

ProbingState ProberGroup::feedMembers(const char *data, unsigned int length)
{
    // No member has index -1, so all get the filtered bytes.
    return feedMembers(data, length, -1, nullptr, 0);
}

ProbingState ProberGroup::feedMembers(const char *data, unsigned int length, int unfilteredMember, const char *raw,
                                      unsigned int rawLength)
{
    for (int i = 0; i < count() && m_state == Detecting; ++i) {
        Member &member = m_members[i];
        if (!member.active) {
            continue;
        }
        const ProbingState st =
            i == unfilteredMember ? member.prober->feed(raw, rawLength) : member.prober->feed(data, length);
        if (st == Rejected) {
            member.active = false;
            // Only the last active member's rejection ends the group; a member that finds leaves
            // it Detecting until settle().
            if (--m_activeMembers <= 0) {
                m_state = Rejected;
            }
        }
    }
    return m_state;
}

ProbingState ProberGroup::feedMember(int index, const char *data, unsigned int length)
{
    // The order of the tests matters: a settled group or an inactive member must not be fed.
    if (m_state == Detecting && m_members[index].active && m_members[index].prober->feed(data, length) == Rejected) {
        reject(index);
    }
    return m_state;
}

void ProberGroup::settle()
{
    if (m_state != Detecting) {
        return;
    }
    // Example: members found at 0.96 and 0.98 while another, still detecting, stands at 0.98. The
    // second is picked, but 0.98 does not exceed 0.98, so the group reads on; with the open one at
    // 0.97 it would find.
    int found = -1;
    float foundConfidence = 0.0f;
    float open = 0.0f; // the best fit among the members that have not found
    for (int i = 0; i < count(); ++i) {
        const Member &member = m_members[i];
        if (!member.active) {
            continue;
        }
        const float conf = member.prober->confidence();
        // A single-byte member may report Detecting while its name-giver is unsettled, and then
        // counts as open here.
        if (member.prober->state() != Found) {
            open = conf > open ? conf : open;
        } else if (found == -1 || conf > foundConfidence) {
            found = i;
            foundConfidence = conf;
        }
    }
    // A member that has not found but fits at least as well keeps the
    // question open.
    if (found != -1 && foundConfidence > open) {
        m_bestGuess = found;
        m_state = Found;
    }
}

void ProberGroup::rejectAllBut(int index)
{
    // The member at index is spared, not revived: if it was already inactive, the count drops to
    // zero and a detecting group rejects.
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

void ProberGroup::reject(int index)
{
    // Without this test a repeated call would lower the count twice for one member.
    if (m_members[index].active) {
        m_members[index].active = false;
        if (--m_activeMembers <= 0 && m_state == Detecting) {
            m_state = Rejected;
        }
    }
}

float ProberGroup::confidence() const
{
    // A settled group returns before the scan, which keeps the guess that settle() or settleOn()
    // stored.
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
        // Strictly greater, from 0: the earliest member wins a tie, and if all stand at 0 the
        // guess is left as it was.
        if (conf > best) {
            best = conf;
            m_bestGuess = i;
        }
    }
    return best;
}

float ProberGroup::confidenceIn(const char *charset) const
{
    float best = csCharSetProber::NotAMember;
    for (const Member &member : m_members) {
        if (!member.prober) {
            continue;
        }
        const float conf = member.prober->confidenceIn(charset);
        if (conf != csCharSetProber::NotAMember) {
            // A rejected member that knows the charset gives 0, which differs from NotAMember, the
            // answer when no member knows it.
            best = std::max(best, member.active ? conf : 0.0f);
        }
    }
    return best;
}

void ProberGroup::addCharsetNames(std::vector<const char *> &names) const
{
    // Asks rejected members too: the list is what the group can answer, not what is still
    // possible.
    for (const Member &member : m_members) {
        member.prober->addCharsetNames(names);
    }
}

int ProberGroup::answeringMember() const
{
    if (m_bestGuess == -1) {
        // Called for its side effect on m_bestGuess. A rejected group, or one without any positive
        // confidence, leaves it at -1 and gets the fallback.
        confidence();
        if (m_bestGuess == -1) {
            m_bestGuess = m_fallback;
        }
    }
    return m_bestGuess;
}

const char *ProberGroup::charsetName() const
{
    return m_members[answeringMember()].prober->charsetName();
}

} // namespace velencodingprober
