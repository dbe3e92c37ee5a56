// SPDX-License-Identifier: LGPL-2.0-or-later
#include "multibyterows.h"

#include "chardistribution.h"
#include "jpcntx.h"
#include "mbcsprober.h"
#include "tables/statemachinemodels.h"

namespace velencodingprober
{

namespace
{
template<const StateMachineModel *Machine, typename Distribution, typename Context = NoContextAnalysis>
std::unique_ptr<csCharSetProber> make(const char *charsetName)
{
    return std::make_unique<csMultiByteProber<Distribution, Context>>(charsetName, Machine);
}
} // namespace

const MultiByteRow MultiByteRows[] = {
    {"Shift_JIS", VelEncodingProber::Japanese, &make<&sjisModel, SJISDistributionAnalysis, SJISContextAnalysis>},
    {"EUC-JP", VelEncodingProber::Japanese, &make<&eucjpModel, EUCJPDistributionAnalysis, EUCJPContextAnalysis>},
    // Also finds on a valid four-byte sequence, through its machine.
    {"gb18030", VelEncodingProber::ChineseSimplified, &make<&gb18030Model, GB2312DistributionAnalysis>},
    {"EUC-KR", VelEncodingProber::Korean, &make<&euckrModel, EUCKRDistributionAnalysis>},
    {"Big5", VelEncodingProber::ChineseTraditional, &make<&big5Model, Big5DistributionAnalysis>},
};

const int MultiByteRowCount = sizeof(MultiByteRows) / sizeof(MultiByteRows[0]);

} // namespace velencodingprober
