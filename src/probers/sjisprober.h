// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SJISPROBER_H
#define VELENCODINGPROBER_SJISPROBER_H

#include "chardistribution.h"
#include "jpcntx.h"
#include "mbcsprober.h"

namespace velencodingprober
{

// Recognises Shift_JIS: rejects on the first impossible byte sequence, finds
// once more than 100 hiragana pairs make the text look like Japanese.
class csSJISProber final : public csJapaneseProber<SJISContextAnalysis, SJISDistributionAnalysis>
{
public:
    csSJISProber();

    const char *charsetName() const override;
};

} // namespace velencodingprober

#endif
