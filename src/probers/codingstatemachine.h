// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_CODINGSTATEMACHINE_H
#define VELENCODINGPROBER_CODINGSTATEMACHINE_H

#include "statemachinemodels.h"

namespace velencodingprober
{

// State of a coding state machine. Models use the values from 3 upward for
// their intermediate states.
enum CodingState : unsigned int {
    Start = 0, // between characters
    Error = 1, // impossible in this charset; absorbs every further byte
    ItsMe = 2, // proves this charset; absorbs every further byte
};

// Checks the byte syntax of one charset, one byte at a time.
class CodingStateMachine
{
public:
    // The model is not owned and must outlive the machine.
    explicit CodingStateMachine(const StateMachineModel *model)
        : m_model(model)
    { }

    CodingState nextState(char c)
    {
        const unsigned int byteClass = m_model->classTable.unpack(static_cast<unsigned char>(c));
        if (m_currentState == Start) {
            m_currentCharLength = m_model->charLengthTable[byteClass];
        }
        m_currentState = m_model->stateTable.unpack(m_currentState * m_model->classCount + byteClass);
        return static_cast<CodingState>(m_currentState);
    }

    // Length in bytes announced by the first byte of the current (or last)
    // character.
    unsigned int currentCharLength() const { return m_currentCharLength; }
    void reset() { m_currentState = Start; }
    const char *charsetName() const { return m_model->name; }

private:
    unsigned int m_currentState = Start;
    unsigned int m_currentCharLength = 0;
    const StateMachineModel *m_model;
};

} // namespace velencodingprober

#endif
