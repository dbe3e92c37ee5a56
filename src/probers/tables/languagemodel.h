// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_LANGUAGEMODEL_H
#define VELENCODINGPROBER_LANGUAGEMODEL_H

namespace velencodingprober
{

// Language statistics of one single-byte charset; the models themselves are
// declared in languagemodels.h.
//
// charToOrderMap gives every byte the frequency order of the letter it
// encodes: 1 is the most frequent letter, 1..63 are the letters that
// pairMatrix covers, 64..249 other letters, 250..255 bytes that are never
// counted (253 punctuation, 252 digits, 254 CR/LF, 255 controls and
// undefined bytes). pairMatrix rates the pair (first, second) at
// first * 64 + second with a category 0..3; 3 marks the 512 most common
// pairs of the language.
struct LanguageModel
{
    const unsigned char *charToOrderMap;
    const unsigned char *pairMatrix;
    float typicalPositiveRatio; // share of category-3 pairs in typical text
    const char *charsetName;
};

} // namespace velencodingprober

#endif
