// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sjisprober.h"

namespace velencodingprober
{

// Ties the shared Japanese prober template to the Shift_JIS state model and one fixed charset
// name.
csSJISProber::csSJISProber()
    : csJapaneseProber<SJISContextAnalysis, SJISDistributionAnalysis>(&sjisModel)
{ }

const char *csSJISProber::charsetName() const
{
    return "Shift_JIS";
}

} // namespace velencodingprober
