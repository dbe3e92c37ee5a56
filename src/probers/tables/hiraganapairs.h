// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_HIRAGANAPAIRS_H
#define VELENCODINGPROBER_HIRAGANAPAIRS_H

// Plausibility of two consecutive hiragana, [previous][current], each given
// by its order from U+3041 (0 to 82): 0 is implausible in Japanese text, 5
// the most common pairs. Made from real text by tools/gen_cjk_tables.py.

#include <cstdint>

namespace velencodingprober
{

constexpr int hiraganaCount = 83;

extern const std::uint8_t hiraganaPairCategory[hiraganaCount][hiraganaCount];

} // namespace velencodingprober

#endif
