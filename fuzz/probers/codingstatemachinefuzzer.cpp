// SPDX-License-Identifier: LGPL-2.0-or-later
#include "codingstatemachine.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace velencodingprober;

namespace
{
// Runs arbitrary bytes through each state machine model in two passes. The entry point first steps
// one machine byte by byte, checking the range of its state and character length and that a final
// state holds. compareRun() then drives two machines over the same pieces, one through nextState()
// and one through run(), and records each completed character as one of these structs, so that the
// two lists can be compared after every piece.
struct Character
{
    // Index of the character's last byte, counted from the start of the current piece and not of
    // the input.
    unsigned int end;
    unsigned int length;
    bool operator==(const Character &other) const { return end == other.end && length == other.length; }
};

// The byte tables of run() against nextState() on the packed tables: the
// same characters with the same lengths, the same stop, the same state. The
// first input byte seeds where the bytes are cut into runs.
void compareRun(const StateMachineModel *model, const uint8_t *data, size_t size)
{
    CodingStateMachine reference(model);
    CodingStateMachine fast(model);
    std::vector<Character> expected;
    std::vector<Character> seen;
    unsigned int seed = size > 0 ? data[0] : 0;
    for (size_t offset = 0; offset < size;) {
        // Unsigned arithmetic wraps, so the sequence is repeatable for a given first byte. Pieces
        // are 1 to 37 bytes: a first byte of 0 gives 12345, whose upper 16 bits are 0, hence a
        // first piece of 1 byte.
        seed = seed * 1103515245u + 12345u;
        const size_t rest = size - offset;
        const unsigned int piece = static_cast<unsigned int>(std::min<size_t>(1 + (seed >> 16) % 37, rest));
        expected.clear();
        seen.clear();
        CodingState referenceState = Start;
        for (unsigned int i = 0; i < piece; ++i) {
            referenceState = reference.nextState(static_cast<char>(data[offset + i]));
            if (referenceState == Error || referenceState == ItsMe) {
                break;
            }
            if (referenceState == Start) {
                expected.push_back({i, reference.currentCharLength()});
            }
        }
        const CodingState state = fast.run(data + offset, piece, [&](unsigned int i, unsigned int length) {
            seen.push_back({i, length});
        });
        check(state == referenceState && seen == expected);
        check(fast.currentCharLength() == reference.currentCharLength());
        // Both machines are reset only after a final state. Otherwise they carry their state over,
        // so a character cut by a piece boundary is finished in the next piece.
        if (state == Error || state == ItsMe) {
            fast.reset();
            reference.reset();
        }
        // Advances by the whole piece even after an early stop; the reference never reads the
        // bytes behind the stop.
        offset += piece;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const StateMachineModel *const models[] = {
        &big5Model,    &eucjpModel,   &euckrModel,    &gb18030Model,   &sjisModel,      &utf8Model,
        &utf16leModel, &utf16beModel, &hzgb2312Model, &iso2022cnModel, &iso2022jpModel, &iso2022krModel,
    };
    for (const StateMachineModel *model : models) {
        CodingStateMachine machine(model);
        for (size_t i = 0; i < size; ++i) {
            const unsigned int previous = machine.nextState(static_cast<char>(data[i]));
            // Error and ItsMe absorb; a state must be a row of the table.
            if (previous > 15 || machine.currentCharLength() > 6) {
                std::abort();
            }
            if (previous == Error || previous == ItsMe) {
                if (machine.nextState('A') != previous) {
                    std::abort();
                }
                // Without the reset the final state would hold to the end of the input and the
                // remaining bytes would test nothing more.
                machine.reset();
            }
        }
        compareRun(model, data, size);
    }
    return 0;
}
