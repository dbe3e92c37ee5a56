// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_GB18030PROBER_H
#define VELENCODINGPROBER_GB18030PROBER_H

#include "chardistribution.h"
#include "mbcsprober.h"

namespace velencodingprober
{

// Recognises gb18030: rejects on the first impossible byte sequence, finds
// on a valid four-byte sequence or once more than 256 characters fit the
// frequencies of simplified Chinese.
class csGB18030Prober final : public csDistributionProber<GB2312DistributionAnalysis>
{
public:
    csGB18030Prober();

    const char *charsetName() const override;
};

} // namespace velencodingprober

#endif
