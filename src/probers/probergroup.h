// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_PROBERGROUP_H
#define VELENCODINGPROBER_PROBERGROUP_H

#include "charsetprober.h"

#include <vector>

namespace velencodingprober
{

// The bookkeeping that every group prober shares: a list of owned member
// probers, fixed at construction, fed side by side, with the best of them as
// the answer. It is not a prober itself: each group prober holds one as a
// member and answers through it (the multi-byte group probers hold a
// MultiByteGroup, which derives from this class to add their ASCII filtering,
// and share the base class MultiByteGroupProber).
class ProberGroup
{
public:
    // Takes ownership of the members from firstOwned on (the caller keeps
    // those before); fallback is the member whose name is reported when no
    // confidence singles one out. The members must be as reset() leaves
    // them, as they are when just constructed.
    ProberGroup(csCharSetProber *const *members, int count, int fallback, int firstOwned = 0);
    ~ProberGroup();
    ProberGroup(const ProberGroup &) = delete;
    ProberGroup &operator=(const ProberGroup &) = delete;

    int count() const { return int(m_members.size()); }
    csCharSetProber *member(int index) const { return m_members[index].prober; }
    // False once the member rejected, until the next reset().
    bool isActive(int index) const { return m_members[index].active; }

    void reset();
    // Feeds a chunk of the raw stream through feedPiece(data, length), cut
    // at every DecisionInterval bytes of the stream; there the group
    // settles. feedPiece filters its piece and hands it to feedMembers().
    // Once the group found or rejected, further input is ignored.
    template<typename FeedPiece>
    ProbingState feedStream(const char *data, unsigned int length, FeedPiece &&feedPiece)
    {
        return feedStream(data, length, feedPiece, [] {});
    }
    // The same, with unsettled() called at each of those offsets where the
    // group did not settle.
    template<typename FeedPiece, typename Unsettled>
    ProbingState feedStream(const char *data, unsigned int length, FeedPiece &&feedPiece, Unsettled &&unsettled)
    {
        if (m_state == Detecting) {
            feedUpToDecisions(
                data, length, m_untilSettle, DecisionInterval,
                [&](const char *piece, unsigned int pieceLength) {
                    feedPiece(piece, pieceLength);
                    return m_state == Detecting;
                },
                [&] {
                    settle();
                    if (m_state == Detecting) {
                        unsettled();
                    }
                    return m_state == Detecting;
                });
        }
        return m_state;
    }
    // Feeds the already filtered bytes to every active member. A member
    // that finds makes the group find only when it settles.
    ProbingState feedMembers(const char *data, unsigned int length);
    // The same, except that the member at unfilteredMember gets the raw
    // chunk instead.
    ProbingState feedMembers(const char *data, unsigned int length, int unfilteredMember, const char *raw,
                             unsigned int rawLength);
    // Feeds the member at index alone, if it is active and the group has
    // not settled.
    ProbingState feedMember(int index, const char *data, unsigned int length);
    // Finds when members found: the most confident of them is the answer,
    // the earliest on a tie (models of one language that read the same
    // bytes compete this way, and the first that is sure is not
    // necessarily the best fit), unless a member that has not found fits
    // better.
    void settle();
    // Finds with the member at index as the answer: a verdict that the
    // caller reached at one of the offsets where the group settles.
    void settleOn(int index)
    {
        m_bestGuess = index;
        m_state = Found;
    }
    // Marks every active member but the one at index as rejected.
    void rejectAllBut(int index);
    // Marks the member at index as rejected.
    void reject(int index);
    ProbingState state() const { return m_state; }
    float confidence() const;
    // The best of the members' confidenceIn(charset); a member that
    // rejected counts 0.
    float confidenceIn(const char *charset) const;
    const char *charsetName() const;
    void addCharsetNames(std::vector<const char *> &names) const;
    // The index of the member whose name charsetName() reports.
    int answeringMember() const;

private:
    struct Member
    {
        csCharSetProber *prober;
        bool active;
    };

    std::vector<Member> m_members;
    int m_fallback;
    int m_firstOwned;
    ProbingState m_state = Detecting;
    mutable int m_bestGuess = -1;
    int m_activeMembers = 0;
    unsigned int m_untilSettle = DecisionInterval; // stream bytes until the group settles
};

} // namespace velencodingprober

#endif
