// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_CODINGSTATEMACHINE_H
#define VELENCODINGPROBER_CODINGSTATEMACHINE_H

#include "statemachinemodels.h"

#include <cstdint>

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

    // The same steps as nextState() over a run of bytes, on the byte tables:
    // stops after the byte that reaches Error or ItsMe and returns that
    // state, else returns the state after the last byte. Calls
    // onCharacter(i, charLength) for every byte i that completes a
    // character (back in Start), charLength being currentCharLength() then.
    template<typename OnCharacter>
    CodingState run(const unsigned char *data, unsigned int length, OnCharacter &&onCharacter)
    {
        // Locals, not members: the callback may write anywhere.
        const std::uint8_t *const byteClasses = m_model->byteClasses;
        const std::uint8_t *const nextRows = m_model->nextRows;
        const std::uint8_t *const charLengths = m_model->classCharLengths;
        const unsigned int classCount = m_model->classCount;
        const unsigned int errorRow = Error * classCount;
        const unsigned int itsMeRow = ItsMe * classCount;
        unsigned int row = m_currentState * classCount;
        unsigned int charLength = m_currentCharLength;
        for (unsigned int i = 0; i < length; ++i) {
            const unsigned int byteClass = byteClasses[data[i]];
            if (row == 0) {
                charLength = charLengths[byteClass];
            }
            row = nextRows[row + byteClass];
            if (row == 0) {
                onCharacter(i, charLength);
            } else if (row == errorRow || row == itsMeRow) {
                break;
            }
        }
        m_currentState = row / classCount;
        m_currentCharLength = charLength;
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
