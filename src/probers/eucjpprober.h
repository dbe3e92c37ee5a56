// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_EUCJPPROBER_H
#define VELENCODINGPROBER_EUCJPPROBER_H

#include "chardistribution.h"
#include "jpcntx.h"
#include "mbcsprober.h"

namespace velencodingprober
{

// Recognises EUC-JP: rejects on the first impossible byte sequence, finds
// once more than 100 hiragana pairs make the text look like Japanese.
class csEUCJPProber final : public csJapaneseProber<EUCJPContextAnalysis, EUCJPDistributionAnalysis>
{
public:
    csEUCJPProber();

    const char *charsetName() const override;
};

} // namespace velencodingprober

#endif
