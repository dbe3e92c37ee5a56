// SPDX-License-Identifier: LGPL-2.0-or-later
#include "big5prober.h"

namespace velencodingprober
{

// Joins the Big5 byte-sequence model to the Big5 frequency analysis in the base.
csBig5Prober::csBig5Prober()
    : csDistributionProber<Big5DistributionAnalysis>(&big5Model)
{ }

const char *csBig5Prober::charsetName() const
{
    return "Big5";
}

} // namespace velencodingprober
