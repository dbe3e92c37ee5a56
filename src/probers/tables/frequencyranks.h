// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_FREQUENCYRANKS_H
#define VELENCODINGPROBER_FREQUENCYRANKS_H

// Frequency rank of every character that a distribution analysis can order
// (0 is the most frequent). Ranks are distinct and exactly 512 entries of
// each table rank below 512. Made from real text by tools/gen_cjk_tables.py.

#include <cstdint>

namespace velencodingprober
{

constexpr unsigned int euckrTableSize = 2352;
constexpr unsigned int gb2312TableSize = 3760;
constexpr unsigned int big5TableSize = 5376;
constexpr unsigned int jisTableSize = 4368; // shared by EUC-JP and Shift_JIS

extern const std::int16_t euckrFrequencyRanks[euckrTableSize];
extern const std::int16_t gb2312FrequencyRanks[gb2312TableSize];
extern const std::int16_t big5FrequencyRanks[big5TableSize];
extern const std::int16_t jisFrequencyRanks[jisTableSize];

} // namespace velencodingprober

#endif
