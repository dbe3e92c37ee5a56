// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_BENCHMARK_CEDPEER_H
#define ZANTH_BENCHMARK_CEDPEER_H

#ifdef ZANTH_HAVE_CED
// Chrome's charset detector (benchmarks/peers), called as its npm binding
// calls it: no hints, the query corpus, 7-bit mail encodings ignored. The
// answer is the MIME name of the charset (a static string).
const char *cedDetect(const char *data, int length);
constexpr bool HaveCed = true;
#else
// Built without it (ZANTH_BENCHMARK_CED=OFF): no answer.
inline const char *cedDetect(const char *, int)
{
    return nullptr;
}
constexpr bool HaveCed = false;
#endif

#endif
