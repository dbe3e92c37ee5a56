// SPDX-License-Identifier: LGPL-2.0-or-later
#include "singlebyterows.h"

#include "hebrewnamegiver.h"
#include "lookalikenamegiver.h"

namespace velencodingprober
{

namespace
{
constexpr bool Normal = false;
constexpr bool Reversed = true;
constexpr auto Arabic = VelEncodingProber::Arabic;
constexpr auto Baltic = VelEncodingProber::Baltic;
constexpr auto CentralEuropean = VelEncodingProber::CentralEuropean;
constexpr auto Cyrillic = VelEncodingProber::Cyrillic;
constexpr auto Greek = VelEncodingProber::Greek;
constexpr auto Hebrew = VelEncodingProber::Hebrew;
constexpr auto Thai = VelEncodingProber::Thai;
constexpr auto Turkish = VelEncodingProber::Turkish;
// A language whose charset no public family lists.
constexpr auto NoFamily = VelEncodingProber::Universal;
constexpr auto WesternEuropean = VelEncodingProber::WesternEuropean;
} // namespace

// Within a family the earlier row wins ties, so the more common charset of
// a language comes first.
const SingleByteRow SingleByteRows[] = {
    {&Win1251CyrillicBModel, Normal, Cyrillic, &makeLookalikeNameGiver},
    {&Koi8rCyrillicBModel, Normal, Cyrillic, nullptr},
    {&Latin5CyrillicBModel, Normal, Cyrillic, nullptr},
    {&MacCyrillicBModel, Normal, Cyrillic, &makeLookalikeNameGiver},
    {&Ibm866CyrillicBModel, Normal, Cyrillic, nullptr},
    {&Ibm855CyrillicBModel, Normal, Cyrillic, nullptr},
    {&Latin7GreekModel, Normal, Greek, &makeLookalikeNameGiver},
    {&Win1253GreekModel, Normal, Greek, &makeLookalikeNameGiver},
    {&Latin5CyrillicAModel, Normal, Cyrillic, nullptr},
    {&Win1251CyrillicAModel, Normal, Cyrillic, nullptr},
    {&Win1255HebrewModel, Normal, Hebrew, &makeHebrewNameGiver},
    {&Win1255HebrewModel, Reversed, Hebrew, &makeHebrewNameGiver},
    {&Win1252FrenchModel, Normal, WesternEuropean, nullptr},
    {&Win1252GermanModel, Normal, WesternEuropean, nullptr},
    {&Win1252SpanishModel, Normal, WesternEuropean, nullptr},
    {&Win1252PortugueseModel, Normal, WesternEuropean, nullptr},
    {&Win1252ItalianModel, Normal, WesternEuropean, nullptr},
    {&Koi8uUkrainianModel, Normal, Cyrillic, nullptr},
    {&Win1251UkrainianModel, Normal, Cyrillic, nullptr},
    {&Latin2CzechModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1250CzechModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Latin2SlovakModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1250SlovakModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Latin2PolishModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1250PolishModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Latin2HungarianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1250HungarianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Latin2SlovenianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1250SlovenianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Latin2CroatianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1250CroatianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Latin2RomanianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1250RomanianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Latin16RomanianModel, Normal, CentralEuropean, &makeLookalikeNameGiver},
    {&Win1257LithuanianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Latin13LithuanianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Latin4LithuanianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Win1257LatvianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Latin13LatvianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Latin4LatvianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Win1257EstonianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Latin13EstonianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Latin4EstonianModel, Normal, Baltic, &makeLookalikeNameGiver},
    {&Win1254TurkishModel, Normal, Turkish, &makeLookalikeNameGiver},
    {&Latin9TurkishModel, Normal, Turkish, &makeLookalikeNameGiver},
    {&Win1256ArabicModel, Normal, Arabic, nullptr},
    {&Latin6ArabicModel, Normal, Arabic, nullptr},
    {&Win1256PersianModel, Normal, Arabic, nullptr},
    {&Tis620ThaiModel, Normal, Thai, nullptr},
    {&Win1258VietnameseModel, Normal, NoFamily, nullptr},
};

const int SingleByteRowCount = sizeof(SingleByteRows) / sizeof(SingleByteRows[0]);

} // namespace velencodingprober
