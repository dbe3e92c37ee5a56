// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_PROBERGROUP_H
#define VELENCODINGPROBER_PROBERGROUP_H

#include "charsetprober.h"

#include <vector>

namespace velencodingprober
{

// The bookkeeping that every group prober shares: a list of owned member
// probers, fixed at construction, fed side by side, with the best of them as
// the answer. Group probers hold one of these rather than deriving from a
// common base.
class ProberGroup
{
public:
    // Takes ownership of the members; fallback is the member whose name is
    // reported when no confidence singles one out.
    ProberGroup(csCharSetProber *const *members, int count, int fallback);
    ~ProberGroup();
    ProberGroup(const ProberGroup &) = delete;
    ProberGroup &operator=(const ProberGroup &) = delete;

    int count() const { return int(m_members.size()); }
    csCharSetProber *member(int index) const { return m_members[index].prober; }
    // False once the member rejected, until the next reset().
    bool isActive(int index) const { return m_members[index].active; }

    // By default the first member that finds ends the chunk and is the
    // answer. Members given the same family number here (0 or more; -1 for
    // none) read the same bytes as the same language: when one of them
    // finds, the later members of its family are still fed the chunk, and
    // the most confident of the family members that found is the answer
    // (the earliest on a tie).
    void setFamilies(const int *families, int count);

    void reset();
    // Feeds the already filtered bytes to every active member.
    ProbingState feedMembers(const char *data, unsigned int length);
    // The same, except that the member at unfilteredMember gets the raw
    // chunk instead.
    ProbingState feedMembers(const char *data, unsigned int length, int unfilteredMember, const char *raw,
                             unsigned int rawLength);
    // Marks every active member but the one at index as rejected.
    void rejectAllBut(int index);
    ProbingState state() const { return m_state; }
    float confidence() const;
    const char *charsetName() const;

    // Keeps every byte of 0x80 or more and, of each run of ASCII bytes, only
    // the first (at the start of the chunk or after a high byte). Returns a
    // malloc'ed buffer for the caller to free, or null when out of memory.
    static char *keepHighBytes(const char *data, unsigned int length, unsigned int *outLength);

private:
    struct Member
    {
        csCharSetProber *prober;
        bool active;
        int family;
    };

    std::vector<Member> m_members;
    int m_fallback;
    ProbingState m_state = Detecting;
    mutable int m_bestGuess = -1;
    int m_activeMembers = 0;
};

} // namespace velencodingprober

#endif
