// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MBCSPROBER_H
#define VELENCODINGPROBER_MBCSPROBER_H

#include "charsetprober.h"
#include "codingstatemachine.h"
#include "evidence.h"
#include "mbcsfeed.h"

#include <type_traits>

namespace velencodingprober
{

// Stands in for the hiragana context analysis in the probers that judge by
// character distribution alone.
struct NoContextAnalysis
{
    void handleChar(const char *, unsigned int) { }
    void reset() { }
};

// The body of every multi-byte prober: the charset's state machine rejects
// impossible byte sequences, and each completed character goes to the
// analyses. Made from a row of the multi-byte table (multibyterows.h).
//
// Without a context analysis the prober finds once more than 256 characters
// fit the language's character frequencies. The Japanese probers add the
// hiragana context, take the better of the two confidences and find once
// more than 100 hiragana pairs were seen.
template<typename Distribution, typename Context = NoContextAnalysis>
class csMultiByteProber final : public csCharSetProber
{
    static constexpr bool HasContext = !std::is_same_v<Context, NoContextAnalysis>;

public:
    // name is a static string.
    csMultiByteProber(const char *name, const StateMachineModel *model)
        : m_name(name)
        , m_machine(model)
    {
        reset();
    }

    const char *charsetName() const override { return m_name; }

    ProbingState feed(const char *data, unsigned int length) override
    {
        feedUpToDecisions(
            data, length, m_untilDecision, MemberDecisionInterval,
            [this](const char *piece, unsigned int pieceLength) {
                mbcs::runMachine(m_machine, m_state, m_lastBytes, piece, pieceLength,
                                 [this](const char *bytes, unsigned int charLength) {
                                     m_contextAnalysis.handleChar(bytes, charLength);
                                     m_distributionAnalysis.handleChar(bytes, charLength);
                                 });
                return true;
            },
            [this] {
                if (m_state == Detecting && hasEnoughData() && confidence() > mbcs::ShortcutThreshold) {
                    m_state = Found;
                }
                return true;
            });
        return m_state;
    }

    ProbingState state() const override { return m_state; }

    void reset() override
    {
        m_machine.reset();
        m_state = Detecting;
        m_untilDecision = MemberDecisionInterval;
        m_contextAnalysis.reset();
        m_distributionAnalysis.reset();
    }

    // Never more than the charset's own frequent characters can carry,
    // weighed as the Unicode prober weighs multi-byte characters: a few
    // frequent characters that are also UTF-8 (German "ü" reads as the
    // Hangul C3 BC) do not outweigh the same text as UTF-8. Characters of
    // the rows that every sibling shares tell the charsets apart not at
    // all: text with only those (full-width punctuation in English mail)
    // gets a guess, never above SharedOnlyConfidence, that prefers the
    // charset that reads them as punctuation, and among equals the one such
    // text is most often sent in.
    float confidence() const override
    {
        float conf = m_distributionAnalysis.confidence();
        if constexpr (HasContext) {
            const float context = m_contextAnalysis.confidence();
            conf = context > conf ? context : conf;
        }
        const unsigned int own = m_distributionAnalysis.frequentOwnCount();
        const unsigned int shared = m_distributionAnalysis.sharedCount();
        if (shared > 0 && m_distributionAnalysis.onlySharedRows()) {
            // Weighed by the share of those characters that read as
            // punctuation here: a sibling's punctuation reads as rare
            // symbols.
            const float guess = confidenceFromEvidence(shared);
            const float readsAsPunctuation = float(shared) / float(m_distributionAnalysis.sharedRowCount());
            return (guess < mbcs::SharedOnlyConfidence ? guess : mbcs::SharedOnlyConfidence) * readsAsPunctuation
                   * Distribution::SharedWeight;
        }
        const unsigned int characters = m_distributionAnalysis.totalCount();
        if (characters == 0) {
            return conf;
        }
        // Without any character that tells, symbols alone: every counted
        // character weighs.
        const float carried = confidenceFromEvidence(own > 0 ? own : characters);
        return conf < carried ? conf : carried;
    }

private:
    bool hasEnoughData() const
    {
        if constexpr (HasContext) {
            return m_contextAnalysis.pairCount() > mbcs::EnoughPairs;
        } else {
            return m_distributionAnalysis.totalCount() > mbcs::EnoughCharacters;
        }
    }

    const char *m_name;
    CodingStateMachine m_machine;
    ProbingState m_state = Detecting;
    Context m_contextAnalysis;
    Distribution m_distributionAnalysis;
    char m_lastBytes[2] = {};
    unsigned int m_untilDecision = MemberDecisionInterval; // input bytes until the next verdict
};

} // namespace velencodingprober

#endif
