// SPDX-License-Identifier: LGPL-2.0-or-later
// base64 groups with SSSE3, four groups (12 bytes, 16 characters) a step:
// the steps of base64avx2.cpp, which describes them, on 16-byte registers.
// For CPUs without AVX2.
//
// This file is compiled with -mssse3 and only called after a CPU check.
#include "base64kernels.h"
#include "base64ssse3block.h"

const Zanth::Base64Kernels::Kernels Zanth::Base64Kernels::ssse3Kernels = {
    encodeGroups<Ssse3Block>, encodeLines<Ssse3Block>, decodeGroups<Ssse3Block>, decodeLines<Ssse3Block>};
