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
constexpr auto Cyrillic = VelEncodingProber::Cyrillic;
constexpr auto Greek = VelEncodingProber::Greek;
constexpr auto Hebrew = VelEncodingProber::Hebrew;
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
};

const int SingleByteRowCount = sizeof(SingleByteRows) / sizeof(SingleByteRows[0]);

} // namespace velencodingprober
