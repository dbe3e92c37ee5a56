// SPDX-License-Identifier: LGPL-2.0-or-later
#include "singlebytekernels.h"

#include <atomic>

namespace velencodingprober
{
namespace SingleByteKernels
{

#ifdef ZANTH_SINGLEBYTE_X86_KERNELS
// Decides whether the vector kernels may be used and forwards the slice work to them where the
// build includes them. The forwarding functions do not test the CPU themselves, so enabled() must
// be true before they are called; otherwise a CPU without AVX2 or POPCNT would meet instructions
// it lacks. A build without the kernels always reports them as disabled.
void prepareAvx2(const unsigned char *data, unsigned int length, PreparedBytes &prepared);
void countBytesAvx2(const PreparedBytes &prepared, const RowNibbles &sets, SliceByteCounts &counts);
#endif

namespace
{
bool detect()
{
#ifdef ZANTH_SINGLEBYTE_X86_KERNELS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
    return false;
#endif
}

std::atomic<bool> switchedOn {true};
} // namespace

bool enabled()
{
    // Detected once, on the first call; static initialisation makes that thread-safe.
    static const bool forThisCpu = detect();
    // Relaxed order is enough because the switch publishes no other data.
    return forThisCpu && switchedOn.load(std::memory_order_relaxed);
}

void setEnabled(bool enabled)
{
    switchedOn.store(enabled, std::memory_order_relaxed);
}

void prepare(const unsigned char *data, unsigned int length, PreparedBytes &prepared)
{
#ifdef ZANTH_SINGLEBYTE_X86_KERNELS
    prepareAvx2(data, length, prepared);
#else
    Q_UNUSED(data);
    Q_UNUSED(length);
    Q_UNUSED(prepared);
#endif
}

void countBytes(const PreparedBytes &prepared, const RowNibbles &sets, SliceByteCounts &counts)
{
#ifdef ZANTH_SINGLEBYTE_X86_KERNELS
    countBytesAvx2(prepared, sets, counts);
#else
    Q_UNUSED(prepared);
    Q_UNUSED(sets);
    counts = {};
#endif
}

} // namespace SingleByteKernels
} // namespace velencodingprober
