// SPDX-License-Identifier: LGPL-2.0-or-later
#include "base64kernels.h"

#include <atomic>

namespace Zanth
{
namespace Base64Kernels
{

namespace
{

constexpr Kernels scalarOnly = {nullptr, nullptr};

#ifdef ZANTH_BASE64_X86_KERNELS
constexpr Kernels ssse3 = {encodeSsse3, decodeSsse3};
constexpr Kernels avx2 = {encodeAvx2, decodeAvx2};
#endif

const Kernels *detect()
{
#ifdef ZANTH_BASE64_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return &avx2;
    }
    if (__builtin_cpu_supports("ssse3")) {
        return &ssse3;
    }
#endif
    return &scalarOnly;
}

std::atomic<bool> scalarForced {false};

} // namespace

const Kernels &active()
{
    static const Kernels *const forThisCpu = detect();
    return scalarForced.load(std::memory_order_relaxed) ? scalarOnly : *forThisCpu;
}

void forceScalar(bool scalar)
{
    scalarForced.store(scalar, std::memory_order_relaxed);
}

} // namespace Base64Kernels
} // namespace Zanth
