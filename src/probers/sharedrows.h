// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SHAREDROWS_H
#define VELENCODINGPROBER_SHAREDROWS_H

#include <cstdint>

namespace velencodingprober
{

// The first rows of an East Asian charset, which every sibling has too:
// punctuation, symbols and full-width Latin letters and digits. They tell
// the charsets apart only by where each keeps the punctuation that every
// CJK writer uses (ideographic space, comma, full stop, colon, brackets,
// quotes): GB2312 has the full-width comma in row 3, JIS in row 1, where
// GB2312 has rare symbols. So text that holds nothing else still leans to
// the charset that reads it as punctuation.
class SharedRows
{
public:
    // Lead bytes firstLead to lastLead (at most three), trail bytes from
    // firstTrail, and below lastLeadTrailEnd after the last lead byte.
    // codecName is a QTextCodec name; the punctuation comes from decoding
    // every cell with it once.
    SharedRows(const char *codecName, unsigned char firstLead, unsigned char lastLead, unsigned char firstTrail,
               unsigned int lastLeadTrailEnd = 0x100);

    bool contains(unsigned int lead, unsigned int trail) const
    {
        return lead - m_firstLead <= m_lastLead - m_firstLead && trail >= m_firstTrail
               && (lead != m_lastLead || trail < m_lastLeadTrailEnd);
    }

    // For a character of these rows: whether it reads as common punctuation
    // or full-width Latin.
    bool readsAsPunctuation(unsigned int lead, unsigned int trail) const
    {
        const unsigned int cell = ((lead - m_firstLead) << 8) | trail;
        return (m_punctuation[cell / 64] >> (cell % 64)) & 1;
    }

private:
    static constexpr unsigned int MaxLeads = 3;
    std::uint64_t m_punctuation[MaxLeads * 256 / 64] = {};
    unsigned int m_firstLead;
    unsigned int m_lastLead;
    unsigned int m_firstTrail;
    unsigned int m_lastLeadTrailEnd;
};

} // namespace velencodingprober

#endif
