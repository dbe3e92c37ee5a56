// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_BIG5PROBER_H
#define VELENCODINGPROBER_BIG5PROBER_H

#include "chardistribution.h"
#include "mbcsprober.h"

namespace velencodingprober
{

// Recognises Big5: rejects on the first impossible byte sequence, finds
// once more than 256 characters fit the language's character frequencies.
class csBig5Prober final : public csDistributionProber<Big5DistributionAnalysis>
{
public:
    csBig5Prober();

    const char *charsetName() const override;
};

} // namespace velencodingprober

#endif
