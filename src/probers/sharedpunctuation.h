// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SHAREDPUNCTUATION_H
#define VELENCODINGPROBER_SHAREDPUNCTUATION_H

#include <cstdint>

namespace velencodingprober
{

// The two-byte characters of an East Asian charset, among lead bytes
// firstLead to lastLead, that read as the punctuation every CJK writer
// uses (ideographic space, comma, full stop, colon, brackets, quotes) or as
// full-width Latin letters and digits. The siblings place these at
// different bytes: GB2312 keeps the full-width comma in row 3, JIS in row
// 1, where GB2312 has rare symbols. So text that holds nothing else still
// leans to the charset that reads it as punctuation.
class SharedPunctuation
{
public:
    // codecName is a static QTextCodec name; the bits come from decoding
    // every cell with it once.
    SharedPunctuation(const char *codecName, unsigned char firstLead, unsigned char lastLead);

    bool contains(unsigned char lead, unsigned char trail) const
    {
        if (lead < m_firstLead || lead > m_lastLead) {
            return false;
        }
        const unsigned int cell = (unsigned(lead - m_firstLead) << 8) | trail;
        return (m_bits[cell / 64] >> (cell % 64)) & 1;
    }

private:
    static constexpr int MaxLeads = 3;
    std::uint64_t m_bits[MaxLeads * 256 / 64] = {};
    unsigned char m_firstLead;
    unsigned char m_lastLead;
};

} // namespace velencodingprober

#endif
