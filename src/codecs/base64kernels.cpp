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

// By level.
constexpr Kernels kernels[] = {
    {nullptr, nullptr, nullptr},
#ifdef ZANTH_BASE64_X86_KERNELS
    {encodeSsse3, encodeLinesSsse3, decodeSsse3},
    {encodeAvx2, encodeLinesAvx2, decodeAvx2},
#else
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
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
    return kernels[int(qMin(forThisCpu, limit.load(std::memory_order_relaxed)))];
}

void setLimit(Level newLimit)
{
    limit.store(newLimit, std::memory_order_relaxed);
}

} // namespace Base64Kernels
} // namespace Zanth
