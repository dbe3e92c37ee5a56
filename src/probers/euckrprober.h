// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_EUCKRPROBER_H
#define VELENCODINGPROBER_EUCKRPROBER_H

#include "chardistribution.h"
#include "mbcsprober.h"

namespace velencodingprober
{

// Recognises EUC-KR: rejects on the first impossible byte sequence, finds
// once more than 256 characters fit the language's character frequencies.
class csEUCKRProber final : public csDistributionProber<EUCKRDistributionAnalysis>
{
public:
    csEUCKRProber();

    const char *charsetName() const override;
};

} // namespace velencodingprober

#endif
