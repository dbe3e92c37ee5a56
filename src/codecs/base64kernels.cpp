// SPDX-License-Identifier: LGPL-2.0-or-later
#include "base64kernels.h"

#include <QtGlobal>

#include <atomic>

namespace Zanth
{
namespace Base64Kernels
{

namespace
{

// Chooses the base64 kernel table for the running CPU: detect() ranks the processor, and active()
// indexes the array by the lower of that rank and an adjustable limit.
constexpr Kernels scalarOnly = {nullptr, nullptr, nullptr, nullptr};

// By level.
const Kernels *const kernels[] = {
    &scalarOnly,
#ifdef ZANTH_BASE64_X86_KERNELS
    &ssse3Kernels,
    &avx2Kernels,
#else
    &scalarOnly,
    &scalarOnly,
#endif
};

Level detect()
{
#ifdef ZANTH_BASE64_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return Level::Avx2;
    }
    if (__builtin_cpu_supports("ssse3")) {
        return Level::Ssse3;
    }
#endif
    return Level::Scalar;
}

std::atomic<Level> limit {Level::Avx2};

} // namespace

const Kernels &active()
{
    static const Level forThisCpu = detect();
    // On an AVX2 machine with the limit at Ssse3, qMin gives index 1; a limit above the CPU's own
    // level changes nothing.
    return *kernels[int(qMin(forThisCpu, limit.load(std::memory_order_relaxed)))];
}

void setLimit(Level newLimit)
{
    limit.store(newLimit, std::memory_order_relaxed);
}

} // namespace Base64Kernels
} // namespace Zanth
