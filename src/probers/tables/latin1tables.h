// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_LATIN1TABLES_H
#define VELENCODINGPROBER_LATIN1TABLES_H

// Byte classes of windows-1252 and the plausibility of each pair of classes.

#include <array>
#include <cstdint>

namespace velencodingprober
{
namespace latin1
{

enum ByteClass : std::uint8_t {
    Undefined = 0, // bytes windows-1252 leaves undefined
    Other = 1, // controls, digits, punctuation, symbols
    AsciiCapital = 2,
    AsciiSmall = 3,
    AccentedCapitalVowel = 4,
    OtherAccentedCapital = 5,
    AccentedSmallVowel = 6,
    OtherAccentedSmall = 7,
};
constexpr int ClassCount = 8;

struct ClassRange
{
    std::uint8_t first;
    std::uint8_t last; // inclusive
    ByteClass byteClass;
};

// Every byte not listed here is Other.
// clang-format off
inline constexpr ClassRange classRanges[] = {
    {0x81, 0x81, Undefined}, {0x8D, 0x8D, Undefined}, {0x8F, 0x90, Undefined}, {0x9D, 0x9D, Undefined},
    {0x41, 0x5A, AsciiCapital},
    {0x61, 0x7A, AsciiSmall},
    {0xC0, 0xC5, AccentedCapitalVowel}, {0xC8, 0xCF, AccentedCapitalVowel}, {0xD2, 0xD6, AccentedCapitalVowel},
    {0xD8, 0xDC, AccentedCapitalVowel},
    {0x8A, 0x8A, OtherAccentedCapital}, {0x8C, 0x8C, OtherAccentedCapital}, {0x8E, 0x8E, OtherAccentedCapital},
    {0x9F, 0x9F, OtherAccentedCapital}, {0xC6, 0xC7, OtherAccentedCapital}, {0xD0, 0xD1, OtherAccentedCapital},
    {0xDD, 0xDF, OtherAccentedCapital},
    {0xE0, 0xE5, AccentedSmallVowel}, {0xE8, 0xEF, AccentedSmallVowel}, {0xF2, 0xF6, AccentedSmallVowel},
    {0xF8, 0xFC, AccentedSmallVowel},
    {0x83, 0x83, OtherAccentedSmall}, {0x9A, 0x9A, OtherAccentedSmall}, {0x9C, 0x9C, OtherAccentedSmall},
    {0x9E, 0x9E, OtherAccentedSmall}, {0xE6, 0xE7, OtherAccentedSmall}, {0xF0, 0xF1, OtherAccentedSmall},
    {0xFD, 0xFF, OtherAccentedSmall},
};

// Category of (previous class, current class): 0 impossible, 1 unlikely,
// 2 neutral, 3 very likely.
inline constexpr std::uint8_t classModel[ClassCount][ClassCount] = {
    /* Undefined            */ {0, 0, 0, 0, 0, 0, 0, 0},
    /* Other                */ {0, 3, 3, 3, 3, 3, 3, 3},
    /* AsciiCapital         */ {0, 3, 3, 3, 3, 3, 3, 3},
    /* AsciiSmall           */ {0, 3, 3, 3, 1, 1, 3, 3},
    /* AccentedCapitalVowel */ {0, 3, 3, 3, 1, 2, 1, 2},
    /* OtherAccentedCapital */ {0, 3, 3, 3, 3, 3, 3, 3},
    /* AccentedSmallVowel   */ {0, 3, 1, 3, 1, 1, 1, 3},
    /* OtherAccentedSmall   */ {0, 3, 1, 3, 1, 1, 3, 3},
};
// clang-format on

constexpr std::array<std::uint8_t, 256> makeClassTable()
{
    std::array<std::uint8_t, 256> table {};
    for (std::uint8_t &c : table) {
        c = Other;
    }
    for (const ClassRange &r : classRanges) {
        for (unsigned int b = r.first; b <= r.last; ++b) {
            table[b] = r.byteClass;
        }
    }
    return table;
}

inline constexpr std::array<std::uint8_t, 256> classTable = makeClassTable();

} // namespace latin1
} // namespace velencodingprober

#endif
