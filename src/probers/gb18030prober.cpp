// SPDX-License-Identifier: LGPL-2.0-or-later
#include "gb18030prober.h"

namespace velencodingprober
{

// Pairs the gb18030 byte syntax with the GB2312 character frequencies; the base class does the
// judging.
csGB18030Prober::csGB18030Prober()
    : csDistributionProber<GB2312DistributionAnalysis>(&gb18030Model)
{ }

const char *csGB18030Prober::charsetName() const
{
    return "gb18030";
}

} // namespace velencodingprober
