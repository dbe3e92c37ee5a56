// SPDX-License-Identifier: LGPL-2.0-or-later
#include "singlebyterows.h"

#include "hebrewnamegiver.h"
#include "lookalikenamegiver.h"

namespace velencodingprober
{

namespace
{
// Holds the table of single-byte language models, one row each, with the direction the text is
// read in, the family that selects the row and the plan for its name-giver, or null for none. It
// is constant data: a prober for one family uses the rows that carry that family, and a universal
// one uses them all. The row marked NoFamily carries the value Universal, so a request for a
// particular family does not match it. Position in the table carries meaning, so a new row has to
// be placed with care.
constexpr bool Normal = false;
// Used by one row, which repeats the Hebrew model of the row above it: the same model scores the
// text in both directions, and the two rows share one name-giver plan.
constexpr bool Reversed = true;
// A family can span languages: the Persian row is filed here too.
constexpr auto Arabic = VelEncodingProber::Arabic;
// Each of the three languages has its rows in the order Win1257, Latin13, Latin4, so an exact tie
// goes to the Win1257 row.
constexpr auto Baltic = VelEncodingProber::Baltic;
// For each language the Latin2 row stands before the Win1250 one; Romanian adds a Latin16 row
// after both.
constexpr auto CentralEuropean = VelEncodingProber::CentralEuropean;
// These rows are not contiguous: they form three blocks, with Greek between the first two and
// Hebrew and Western European before the last. Code that picks a family has to check each row
// rather than take a range.
constexpr auto Cyrillic = VelEncodingProber::Cyrillic;
constexpr auto Greek = VelEncodingProber::Greek;
constexpr auto Hebrew = VelEncodingProber::Hebrew;
constexpr auto Thai = VelEncodingProber::Thai;
constexpr auto Turkish = VelEncodingProber::Turkish;
// A language whose charset no public family lists.
constexpr auto NoFamily = VelEncodingProber::Universal;
// All five rows use Win1252 models and have no name-giver, so they differ in language only.
constexpr auto WesternEuropean = VelEncodingProber::WesternEuropean;
} // namespace

// Within a family the earlier row wins ties, so the more common charset of
// a language comes first.
const SingleByteRow SingleByteRows[] = {
    {&Win1251CyrillicBModel, Normal, Cyrillic, &LookalikeNames},
    {&Koi8rCyrillicBModel, Normal, Cyrillic, nullptr},
    {&Latin5CyrillicBModel, Normal, Cyrillic, nullptr},
    {&MacCyrillicBModel, Normal, Cyrillic, &LookalikeNames},
    {&Ibm866CyrillicBModel, Normal, Cyrillic, nullptr},
    {&Ibm855CyrillicBModel, Normal, Cyrillic, nullptr},
    {&Latin7GreekModel, Normal, Greek, &LookalikeNames},
    {&Win1253GreekModel, Normal, Greek, &LookalikeNames},
    {&Latin5CyrillicAModel, Normal, Cyrillic, nullptr},
    {&Win1251CyrillicAModel, Normal, Cyrillic, nullptr},
    {&Win1255HebrewModel, Normal, Hebrew, &HebrewNames},
    {&Win1255HebrewModel, Reversed, Hebrew, &HebrewNames},
    {&Win1252FrenchModel, Normal, WesternEuropean, nullptr},
    {&Win1252GermanModel, Normal, WesternEuropean, nullptr},
    {&Win1252SpanishModel, Normal, WesternEuropean, nullptr},
    {&Win1252PortugueseModel, Normal, WesternEuropean, nullptr},
    {&Win1252ItalianModel, Normal, WesternEuropean, nullptr},
    {&Koi8uUkrainianModel, Normal, Cyrillic, nullptr},
    {&Win1251UkrainianModel, Normal, Cyrillic, nullptr},
    {&Latin2CzechModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1250CzechModel, Normal, CentralEuropean, &LookalikeNames},
    {&Latin2SlovakModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1250SlovakModel, Normal, CentralEuropean, &LookalikeNames},
    {&Latin2PolishModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1250PolishModel, Normal, CentralEuropean, &LookalikeNames},
    {&Latin2HungarianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1250HungarianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Latin2SlovenianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1250SlovenianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Latin2CroatianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1250CroatianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Latin2RomanianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1250RomanianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Latin16RomanianModel, Normal, CentralEuropean, &LookalikeNames},
    {&Win1257LithuanianModel, Normal, Baltic, &LookalikeNames},
    {&Latin13LithuanianModel, Normal, Baltic, &LookalikeNames},
    {&Latin4LithuanianModel, Normal, Baltic, &LookalikeNames},
    {&Win1257LatvianModel, Normal, Baltic, &LookalikeNames},
    {&Latin13LatvianModel, Normal, Baltic, &LookalikeNames},
    {&Latin4LatvianModel, Normal, Baltic, &LookalikeNames},
    {&Win1257EstonianModel, Normal, Baltic, &LookalikeNames},
    {&Latin13EstonianModel, Normal, Baltic, &LookalikeNames},
    {&Latin4EstonianModel, Normal, Baltic, &LookalikeNames},
    {&Win1254TurkishModel, Normal, Turkish, &LookalikeNames},
    {&Latin9TurkishModel, Normal, Turkish, &LookalikeNames},
    {&Win1256ArabicModel, Normal, Arabic, nullptr},
    {&Latin6ArabicModel, Normal, Arabic, nullptr},
    {&Win1256PersianModel, Normal, Arabic, nullptr},
    {&Tis620ThaiModel, Normal, Thai, nullptr},
    {&Win1258VietnameseModel, Normal, NoFamily, nullptr},
};

// Derived from the array, so adding or removing a row needs no change here. It has to stand where
// the complete array is visible, after its initialiser.
const int SingleByteRowCount = sizeof(SingleByteRows) / sizeof(SingleByteRows[0]);

} // namespace velencodingprober
