// SPDX-License-Identifier: LGPL-2.0-or-later
#include "multibyteprobermaker.h"

#include "multibyterows.h"

#include <cstring>

namespace velencodingprober
{

// Walks the row table in order and lets the first row whose name equals charsetName, compared byte
// for byte and so case-sensitively, build the prober.
std::unique_ptr<csCharSetProber> makeMultiByteProber(const char *charsetName)
{
    for (int i = 0; i < MultiByteRowCount; ++i) {
        const MultiByteRow &row = MultiByteRows[i];
        if (std::strcmp(row.charsetName, charsetName) == 0) {
            return row.make(row.charsetName);
        }
    }
    return nullptr;
}

} // namespace velencodingprober
