// SPDX-License-Identifier: LGPL-2.0-or-later
#include "euckrprober.h"

namespace velencodingprober
{

// Binds the EUC-KR byte syntax to its character frequencies; the base class does the judging.
csEUCKRProber::csEUCKRProber()
    : csDistributionProber<EUCKRDistributionAnalysis>(&euckrModel)
{ }

const char *csEUCKRProber::charsetName() const
{
    return "EUC-KR";
}

} // namespace velencodingprober
