// SPDX-License-Identifier: LGPL-2.0-or-later
#include "codingstatemachine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace velencodingprober;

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
                machine.reset();
            }
        }
    }
    return 0;
}
