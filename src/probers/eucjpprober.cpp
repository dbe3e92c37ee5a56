// SPDX-License-Identifier: LGPL-2.0-or-later
#include "eucjpprober.h"

namespace velencodingprober
{

// Binds the EUC-JP byte syntax to the Japanese context and distribution analyses; the base class
// judges.
csEUCJPProber::csEUCJPProber()
    : csJapaneseProber<EUCJPContextAnalysis, EUCJPDistributionAnalysis>(&eucjpModel)
{ }

const char *csEUCJPProber::charsetName() const
{
    return "EUC-JP";
}

} // namespace velencodingprober
