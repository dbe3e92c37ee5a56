// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_EVIDENCE_H
#define VELENCODINGPROBER_EVIDENCE_H

namespace velencodingprober
{

// Confidence from pieces of evidence that are rare by chance: the first
// gives an even chance and every further one halves the remaining doubt,
// so ten of them reach the 0.99 that stands for certainty.
inline float confidenceFromEvidence(unsigned int count)
{
    if (count == 0) {
        return 0.0f;
    }
    float doubt = 0.49f;
    for (unsigned int i = 1; i < count; ++i) {
        doubt *= 0.5f;
        if (doubt < 0.001f) {
            return 0.99f;
        }
    }
    return 0.99f - doubt;
}

} // namespace velencodingprober

#endif
