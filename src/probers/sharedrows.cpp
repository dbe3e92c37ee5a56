// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sharedrows.h"

#include <QTextCodec>

#include <algorithm>

namespace velencodingprober
{

namespace
{
// Sorted.
const char16_t CommonPunctuation[] = {
    0x2018, 0x2019, 0x201C, 0x201D, 0x2026, // quotes, ellipsis
    0x3000, 0x3001, 0x3002, // ideographic space, comma, full stop
    0x3008, 0x3009, 0x300A, 0x300B, 0x300C, 0x300D, 0x300E, 0x300F, 0x3010, 0x3011, 0x3014, 0x3015, // brackets
    0x30FB, 0x30FC, // middle dot, prolonged sound mark
    0xFF01, 0xFF08, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, // ! ( ) , . : ; ?
};

// True for the table's punctuation and for full-width digits, capitals and small letters;
// half-width ASCII does not count.
bool isCommon(char16_t c)
{
    const bool fullWidthLatin =
        (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
    // The binary search relies on the table staying in ascending order; an entry out of place
    // could be missed.
    return fullWidthLatin || std::binary_search(std::begin(CommonPunctuation), std::end(CommonPunctuation), c);
}
} // namespace

// The last lead byte is clamped so that three leads of 256 trail bytes fill the 768 bits of
// m_punctuation and no cell index runs past it.
SharedRows::SharedRows(const char *codecName, unsigned char firstLead, unsigned char lastLead, unsigned char firstTrail,
                       unsigned int lastLeadTrailEnd)
    : m_firstLead(firstLead)
    , m_lastLead(std::min<unsigned int>(lastLead, firstLead + MaxLeads - 1))
    , m_firstTrail(firstTrail)
    , m_lastLeadTrailEnd(lastLeadTrailEnd)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec) {
        // Without the codec every bit stays 0: contains() still works from the bounds, but no
        // character reads as punctuation.
        return;
    }
    for (unsigned int lead = m_firstLead; lead <= m_lastLead; ++lead) {
        for (unsigned int trail = 0; trail <= 0xFF; ++trail) {
            if (!contains(lead, trail)) {
                continue;
            }
            const char bytes[2] = {char(lead), char(trail)};
            // A fresh state per cell keeps an incomplete or invalid pair from affecting the
            // decoding of the next one.
            QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
            const QString text = codec->toUnicode(bytes, 2, &state);
            // The size test drops cells that decode to two characters, such as two single-byte
            // ones.
            if (state.invalidChars == 0 && text.size() == 1 && isCommon(text.at(0).unicode())) {
                // With first lead 0xA1, the pair 0xA3 0xAC gives cell 2 * 256 + 172 = 684, which
                // is bit 44 of word 10.
                const unsigned int cell = ((lead - m_firstLead) << 8) | trail;
                m_punctuation[cell / 64] |= std::uint64_t(1) << (cell % 64);
            }
        }
    }
}

} // namespace velencodingprober
