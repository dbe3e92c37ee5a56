// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_CHARSETPROBER_H
#define VELENCODINGPROBER_CHARSETPROBER_H

#include <cstring>
#include <vector>

namespace velencodingprober
{

// Adds name to names unless it is there already.
inline void addCharsetName(std::vector<const char *> &names, const char *name)
{
    if (!name) {
        return;
    }
    for (const char *known : names) {
        if (std::strcmp(known, name) == 0) {
            return;
        }
    }
    names.push_back(name);
}

// The verdict of a prober. The values are fixed: groups and the public
// prober compare them numerically.
enum ProbingState : int {
    Detecting = 0, // no decision yet
    Found = 1, // certainly this prober's charset
    Rejected = 2, // cannot be this prober's charset
};

// Verdicts that statistics reach are taken only at fixed offsets of the
// stream, never at the end of a chunk, so that how the bytes were cut into
// chunks never changes an answer. Single probers judge every
// MemberDecisionInterval bytes of their input; groups and the universal
// detector act on their members' verdicts every DecisionInterval bytes of
// the raw stream.
constexpr unsigned int MemberDecisionInterval = 256;
constexpr unsigned int DecisionInterval = 512;

// Cuts a chunk at those offsets: feedPiece(data, length) gets each piece
// and decide() runs at each offset; untilDecision counts down the bytes to
// the next one. Either returns false to ignore the rest of the chunk.
template<typename FeedPiece, typename Decide>
void feedUpToDecisions(const char *data, unsigned int length, unsigned int &untilDecision, unsigned int interval,
                       FeedPiece &&feedPiece, Decide &&decide)
{
    while (length > 0) {
        const unsigned int piece = length < untilDecision ? length : untilDecision;
        if (!feedPiece(data, piece)) {
            return;
        }
        data += piece;
        length -= piece;
        untilDecision -= piece;
        if (untilDecision == 0) {
            untilDecision = interval;
            if (!decide()) {
                return;
            }
        }
    }
}

// Interface of every detector of the engine, from a single-charset prober up
// to the universal detector. Probers are fed raw bytes in chunks and can be
// asked for a charset name and a confidence (0 to 1, where 0.99 means certain
// and 0.01 certainly not) at any time.
class csCharSetProber
{
public:
    virtual ~csCharSetProber() = default;

    // Static, NUL-terminated ASCII name; never freed by the caller. May be
    // null for a prober that has not settled on a charset.
    virtual const char *charsetName() const = 0;
    virtual ProbingState feed(const char *data, unsigned int length) = 0;
    virtual ProbingState state() const = 0;
    virtual void reset() = 0;
    virtual float confidence() const = 0;
    // The confidence before a tie with other readings of the text lowers
    // it: no less than confidence(), and cheaper where that is dear.
    virtual float confidenceAtMost() const { return confidence(); }
    // Whether its answer may still become a look-alike charset as more
    // text comes: a name-giver has not settled between them.
    virtual bool nameOpen() const { return false; }
    // How sure the prober is of charset (a name charsetName() can return)
    // itself, whatever its answer: the best fit among its members that read
    // the text as charset, NotAMember when none reads it so. Of multi-byte
    // probers and groups, 0 says that the bytes ruled the charset out, and
    // only that. Weighs a declared charset against the answer.
    virtual float confidenceIn(const char *charset) const
    {
        const char *name = charsetName();
        if (!name || name[0] != charset[0] || std::strcmp(name, charset) != 0) {
            return NotAMember;
        }
        const float conf = confidence();
        return state() == Rejected ? 0.0f : conf > InTheRunning ? conf : InTheRunning;
    }
    static constexpr float NotAMember = -1.0f;
    // What confidenceIn() reports at least for a prober still in the running.
    static constexpr float InTheRunning = 0.01f;
    // Adds every name that charsetName() can return, from the tables the
    // prober is built on; a prober of one charset has this default.
    virtual void addCharsetNames(std::vector<const char *> &names) const { addCharsetName(names, charsetName()); }

protected:
    csCharSetProber() = default;
    csCharSetProber(const csCharSetProber &) = delete;
    csCharSetProber &operator=(const csCharSetProber &) = delete;
};

} // namespace velencodingprober

#endif
