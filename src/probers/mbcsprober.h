// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_MBCSPROBER_H
#define VELENCODINGPROBER_MBCSPROBER_H

#include "charsetprober.h"
#include "codingstatemachine.h"
#include "mbcsfeed.h"

#include <memory>

namespace velencodingprober
{

// The common body of the multi-byte probers: the charset's state machine
// rejects impossible byte sequences, and each completed character goes to
// the analyses. Subclasses name the charset and its machine.

// Judged by the frequency distribution of characters alone; finds once more
// than 256 characters fit the language.
template<typename Distribution>
class csDistributionProber : public csCharSetProber
{
public:
    ProbingState feed(const char *data, unsigned int length) override
    {
        if (length == 0) {
            return m_state;
        }
        mbcs::runMachine(*m_machine, m_state, m_lastBytes, data, length,
                         [this](const char *bytes, unsigned int charLength) {
                             m_distributionAnalysis.handleChar(bytes, charLength);
                         });
        if (m_state == Detecting && m_distributionAnalysis.totalCount() > mbcs::EnoughCharacters
            && confidence() > mbcs::ShortcutThreshold) {
            m_state = Found;
        }
        return m_state;
    }

    ProbingState state() const override { return m_state; }

    void reset() override
    {
        m_machine->reset();
        m_state = Detecting;
        m_distributionAnalysis.reset();
    }

    float confidence() const override { return m_distributionAnalysis.confidence(); }

    void configure() override { }

protected:
    explicit csDistributionProber(const StateMachineModel *model)
        : m_machine(std::make_unique<CodingStateMachine>(model))
    {
        reset();
    }

private:
    std::unique_ptr<CodingStateMachine> m_machine;
    ProbingState m_state = Detecting;
    Distribution m_distributionAnalysis;
    char m_lastBytes[2] = {};
};

// Japanese: judged by hiragana context and character distribution, the
// better of the two; finds once more than 100 hiragana pairs were seen.
template<typename Context, typename Distribution>
class csJapaneseProber : public csCharSetProber
{
public:
    ProbingState feed(const char *data, unsigned int length) override
    {
        if (length == 0) {
            return m_state;
        }
        mbcs::runMachine(*m_machine, m_state, m_lastBytes, data, length,
                         [this](const char *bytes, unsigned int charLength) {
                             m_contextAnalysis.handleChar(bytes, charLength);
                             m_distributionAnalysis.handleChar(bytes, charLength);
                         });
        if (m_state == Detecting && m_contextAnalysis.pairCount() > mbcs::EnoughPairs
            && confidence() > mbcs::ShortcutThreshold) {
            m_state = Found;
        }
        return m_state;
    }

    ProbingState state() const override { return m_state; }

    void reset() override
    {
        m_machine->reset();
        m_state = Detecting;
        m_contextAnalysis.reset();
        m_distributionAnalysis.reset();
    }

    float confidence() const override
    {
        const float context = m_contextAnalysis.confidence();
        const float distribution = m_distributionAnalysis.confidence();
        return context > distribution ? context : distribution;
    }

    void configure() override { }

protected:
    explicit csJapaneseProber(const StateMachineModel *model)
        : m_machine(std::make_unique<CodingStateMachine>(model))
    {
        reset();
    }

private:
    std::unique_ptr<CodingStateMachine> m_machine;
    ProbingState m_state = Detecting;
    Context m_contextAnalysis;
    Distribution m_distributionAnalysis;
    char m_lastBytes[2] = {};
};

} // namespace velencodingprober

#endif
