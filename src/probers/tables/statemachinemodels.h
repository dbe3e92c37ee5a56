// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_STATEMACHINEMODELS_H
#define VELENCODINGPROBER_STATEMACHINEMODELS_H

#include <cstdint>

namespace velencodingprober
{

// A table of 4-bit entries, eight to a 32-bit word. Entry i is
// (data[i >> indexShift] >> ((i & shiftMask) << bitShift)) & unitMask.
struct PackedTable
{
    std::uint32_t indexShift;
    std::uint32_t shiftMask;
    std::uint32_t bitShift;
    std::uint32_t unitMask;
    const std::uint32_t *data;

    constexpr unsigned int unpack(unsigned int i) const
    {
        return (data[i >> indexShift] >> ((i & shiftMask) << bitShift)) & unitMask;
    }
};

// The byte syntax of one charset: the class of every byte, the next state
// for every (state, class) pair and the character length that a first byte
// of each class announces.
//
// The packed tables are the reference; the byte tables hold the same
// machine unpacked for the probers' byte loops, where a state is kept as the
// offset of its row (state * classCount), so that a step is two loads.
struct StateMachineModel
{
    PackedTable classTable; // 256 entries
    std::uint32_t classCount; // width of a state-table row
    PackedTable stateTable; // entry state * classCount + class
    const std::uint32_t *charLengthTable; // one entry per class
    const char *name;
    const std::uint8_t *byteClasses; // 256 entries
    const std::uint8_t *nextRows; // entry row + class: the row of the next state
    const std::uint8_t *classCharLengths; // one entry per class
};

extern const StateMachineModel big5Model;
extern const StateMachineModel eucjpModel;
extern const StateMachineModel euckrModel;
extern const StateMachineModel gb18030Model;
extern const StateMachineModel sjisModel;
extern const StateMachineModel utf8Model;
extern const StateMachineModel utf16leModel;
extern const StateMachineModel utf16beModel;
extern const StateMachineModel hzgb2312Model;
extern const StateMachineModel iso2022cnModel;
extern const StateMachineModel iso2022jpModel;
extern const StateMachineModel iso2022krModel;

} // namespace velencodingprober

#endif
