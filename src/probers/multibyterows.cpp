// SPDX-License-Identifier: LGPL-2.0-or-later
#include "multibyterows.h"

#include "chardistribution.h"
#include "jpcntx.h"
#include "mbcsprober.h"
#include "tables/statemachinemodels.h"

#include <new>

namespace velencodingprober
{

namespace
{
// The state machine is a template argument, so the lambdas below capture nothing and convert to
// the row's plain function pointers.
template<const StateMachineModel *Machine, typename Distribution, typename Context = NoContextAnalysis>
constexpr MultiByteRow row(const char *charsetName, VelEncodingProber::ProberType family)
{
    using Prober = csMultiByteProber<Distribution, Context>;
    // Filled by position: make, size, construct. The size must be that of the type construct
    // builds, since groups reserve memory by it; whoever calls construct also runs the destructor.
    return {
        charsetName, family,
        [](const char *name) -> std::unique_ptr<csCharSetProber> { return std::make_unique<Prober>(name, Machine); },
        sizeof(Prober),
        [](void *where, const char *name) -> csCharSetProber * { return new (where) Prober(name, Machine); }};
}
} // namespace

// Order matters beyond feeding: the earlier row wins a tie in confidence, and the first row of a
// family group is its fallback.
const MultiByteRow MultiByteRows[] = {
    row<&sjisModel, SJISDistributionAnalysis, SJISContextAnalysis>("Shift_JIS", VelEncodingProber::Japanese),
    row<&eucjpModel, EUCJPDistributionAnalysis, EUCJPContextAnalysis>("EUC-JP", VelEncodingProber::Japanese),
    // Also finds on a valid four-byte sequence, through its machine.
    row<&gb18030Model, GB2312DistributionAnalysis>("gb18030", VelEncodingProber::ChineseSimplified),
    row<&euckrModel, EUCKRDistributionAnalysis>("EUC-KR", VelEncodingProber::Korean),
    row<&big5Model, Big5DistributionAnalysis>("Big5", VelEncodingProber::ChineseTraditional),
};
// groupOf() collects rows in arrays of this fixed size without checking.
static_assert(sizeof(MultiByteRows) / sizeof(MultiByteRows[0]) <= MaxMultiByteRows, "a group holds them all");

const int MultiByteRowCount = sizeof(MultiByteRows) / sizeof(MultiByteRows[0]);

} // namespace velencodingprober
