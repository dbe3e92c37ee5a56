// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_LANGUAGEMODELS_H
#define VELENCODINGPROBER_LANGUAGEMODELS_H

namespace velencodingprober
{

// Language statistics of one single-byte charset.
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

extern const LanguageModel Win1251CyrillicBModel;
extern const LanguageModel Koi8rCyrillicBModel;
extern const LanguageModel Latin5CyrillicBModel;
extern const LanguageModel MacCyrillicBModel;
extern const LanguageModel Ibm866CyrillicBModel;
extern const LanguageModel Ibm855CyrillicBModel;
extern const LanguageModel Latin7GreekModel;
extern const LanguageModel Win1253GreekModel;
extern const LanguageModel Latin5CyrillicAModel;
extern const LanguageModel Win1251CyrillicAModel;
extern const LanguageModel Win1255HebrewModel;
extern const LanguageModel Win1252FrenchModel;
extern const LanguageModel Win1252GermanModel;
extern const LanguageModel Win1252SpanishModel;
extern const LanguageModel Win1252PortugueseModel;
extern const LanguageModel Win1252ItalianModel;
extern const LanguageModel Koi8uUkrainianModel;
extern const LanguageModel Win1251UkrainianModel;
extern const LanguageModel Latin2CzechModel;
extern const LanguageModel Win1250CzechModel;
extern const LanguageModel Latin2SlovakModel;
extern const LanguageModel Win1250SlovakModel;
extern const LanguageModel Latin2PolishModel;
extern const LanguageModel Win1250PolishModel;
extern const LanguageModel Latin2HungarianModel;
extern const LanguageModel Win1250HungarianModel;
extern const LanguageModel Latin2SlovenianModel;
extern const LanguageModel Win1250SlovenianModel;
extern const LanguageModel Latin2CroatianModel;
extern const LanguageModel Win1250CroatianModel;
extern const LanguageModel Latin2RomanianModel;
extern const LanguageModel Win1250RomanianModel;
extern const LanguageModel Latin16RomanianModel;
extern const LanguageModel Win1257LithuanianModel;
extern const LanguageModel Latin13LithuanianModel;
extern const LanguageModel Latin4LithuanianModel;
extern const LanguageModel Win1257LatvianModel;
extern const LanguageModel Latin13LatvianModel;
extern const LanguageModel Latin4LatvianModel;
extern const LanguageModel Win1257EstonianModel;
extern const LanguageModel Latin13EstonianModel;
extern const LanguageModel Latin4EstonianModel;
extern const LanguageModel Win1254TurkishModel;
extern const LanguageModel Latin9TurkishModel;
extern const LanguageModel Win1256ArabicModel;
extern const LanguageModel Latin6ArabicModel;
extern const LanguageModel Win1256PersianModel;
extern const LanguageModel Tis620ThaiModel;
extern const LanguageModel Win1258VietnameseModel;

} // namespace velencodingprober

#endif
