// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZ_FUZZCHECK_H
#define ZANTH_FUZZ_FUZZCHECK_H

#include <cstdlib>

// A broken property aborts, which libFuzzer reports with the input.
inline void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

#endif
