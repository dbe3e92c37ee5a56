// SPDX-License-Identifier: LGPL-2.0-or-later
#include "unicodegroupprober.h"

#include "evidence.h"
#include "headerchars_p.h"

#include <algorithm>
#include <cstring>

namespace velencodingprober
{

namespace
{
// Offsets at which the UTF-16 machines are kept or dropped, on all bytes
// seen so far; past the last one they are kept.
constexpr unsigned long long FitChecks[] = {64, 256, 1024};
// Valid UTF-8 with this many multi-byte characters and no sign of UTF-16 is
// UTF-8: no other charset makes that many valid sequences by chance.
constexpr unsigned int Utf8ProofCharacters = 64;
constexpr unsigned int Utf16ProofUnits = 256;
// The most that UTF-16 read from Han alone reports.
constexpr float MaxHanConfidence = 0.95f;
// Fewer code units that read as running text at one parity are chance.
constexpr unsigned int MinUtf16Evidence = 4;

using Zanth::HeaderChars::isAsciiLetter;

inline bool isHan(unsigned char highByte)
{
    return highByte >= 0x4E && highByte <= 0x9F;
}

// Whether a code unit, read with the given high byte, continues the
// alphabet of the code unit before it: NUL (ASCII, Latin-1), or the same
// block of the alphabets, punctuation and kana (up to 0x33) or of the
// full-width forms. A unit of two equal bytes is hardly ever a letter
// there, but two spaces, dashes or digits of text in another charset.
inline bool continuesAlphabet(unsigned char high, unsigned char low, unsigned char highBefore)
{
    return high == 0 || (high == highBefore && low != 0 && low != high && (high < 0x34 || high == 0xFF));
}

inline bool isHangul(unsigned char highByte)
{
    return highByte >= 0xAC && highByte <= 0xD7;
}

// Hangul after Hangul, with a low byte that is no trail byte of two-byte
// UTF-8 or EUC-KR (both 0x80 and above).
inline bool continuesHangul(unsigned char high, unsigned char low, unsigned char highBefore)
{
    return isHangul(high) && isHangul(highBefore) && low < 0x80;
}

// Han after Han. Han high bytes include the ASCII letters, so a unit counts
// only when one of its bytes is outside printable ASCII. (Hangul shares its
// range with the lead bytes of two-byte UTF-8; Korean text has spaces.)
inline bool continuesHan(unsigned char high, unsigned char low, unsigned char highBefore)
{
    return isHan(high) && isHan(highBefore) && low != 0 && (high >= 0x80 || low >= 0x80 || low < 0x20);
}
} // namespace

UnicodeGroupProber::UnicodeGroupProber(bool withUtf16)
    : m_machines {CodingStateMachine(&utf8Model), CodingStateMachine(&utf16leModel), CodingStateMachine(&utf16beModel)}
    , m_withUtf16(withUtf16)
{
    reset();
}

void UnicodeGroupProber::reset()
{
    m_state = Detecting;
    for (int i = 0; i < MachineCount; ++i) {
        m_machines[i].reset();
        m_active[i] = i == Utf8 || m_withUtf16;
    }
    m_detectedCharset = utf8Model.name;
    m_offset = 0;
    m_nextFitCheck = FitChecks[0];
    m_utf8MultiByteChars = 0;
    m_units = UnitCounts();
    m_unitStart = 0;
}

// Han units count only where a fair share of them (U+8000 to U+9FFF) comes
// with a low byte below 0x40, as in UTF-16, and never in the East Asian
// multi-byte charsets, whose trail bytes start at 0x40. Hangul units count
// only where one unit in sixteen or more is a space or a line end, at that
// parity far more than at the other: no other charset writes them with a
// NUL, and Hangul alone, read as bytes, looks like the lead bytes of
// two-byte UTF-8 or EUC-KR, or like Arabic letters before a space. Korean
// has a space every four or five syllables, too few to carry it alone. (At
// the other parity a space would be U+2000, which text does not use; a NUL
// there is any character at a multiple of 256, U+6700 say.)
unsigned int UnicodeGroupProber::evidence(int order) const
{
    const unsigned int spaces = m_units.spaceUnits[order];
    const bool hanLike = 8 * m_units.hanLowBelow40[order] >= m_units.hanUnits[order];
    const bool hangulLike = spaces >= 3 * (m_units.spaceUnits[1 - order] + 1) && 16ULL * spaces >= m_offset / 2;
    return m_units.alphabetUnits[order] + (hanLike ? m_units.hanUnits[order] : 0)
           + (hangulLike ? m_units.hangulUnits[order] : 0);
}

int UnicodeGroupProber::utf16HighParity() const
{
    // Text in which many code units are two ASCII letters is no UTF-16:
    // there ASCII letters come with a NUL, and CJK rarely with a letter.
    if (4ULL * m_units.asciiLetterPairs >= m_offset / 2 && m_units.asciiLetterPairs > 0) {
        return -1;
    }
    const unsigned int even = evidence(0);
    const unsigned int odd = evidence(1);
    if (odd >= MinUtf16Evidence && odd >= 3 * (even + 1)) {
        return 1;
    }
    if (even >= MinUtf16Evidence && even >= 3 * (odd + 1)) {
        return 0;
    }
    return -1;
}

// Drops both UTF-16 machines unless one parity carries the high bytes of
// running text in at least a quarter of the code units.
void UnicodeGroupProber::checkUtf16Fit()
{
    const int parity = utf16HighParity();
    const unsigned long long units = m_offset / 2;
    if (parity >= 0 && 4ULL * evidence(parity) >= units) {
        return;
    }
    // The first check only drops text without any sign of UTF-16: a few
    // dozen CJK characters may not show their byte order yet.
    if (m_offset == FitChecks[0] && (evidence(0) >= MinUtf16Evidence || evidence(1) >= MinUtf16Evidence)) {
        return;
    }
    m_active[Utf16LE] = false;
    m_active[Utf16BE] = false;
}

inline void UnicodeGroupProber::countUnit(UnitCounts &counts, unsigned char first, unsigned char second)
{
    counts.asciiLetterPairs += isAsciiLetter(first) && isAsciiLetter(second);
    const unsigned char highOf[2] = {first, second};
    for (int order = 0; order < 2; ++order) {
        const unsigned char high = highOf[order];
        const unsigned char low = highOf[1 - order];
        counts.alphabetUnits[order] += continuesAlphabet(high, low, counts.highBytes[order]);
        counts.hanUnits[order] += continuesHan(high, low, counts.highBytes[order]);
        counts.hanLowBelow40[order] += isHan(high) && low != 0 && low < 0x40;
        counts.hangulUnits[order] += continuesHangul(high, low, counts.highBytes[order]);
        counts.spaceUnits[order] += high == 0 && (low == ' ' || low == '\n');
    }
    counts.highBytes[0] = first;
    counts.highBytes[1] = second;
}

void UnicodeGroupProber::feedBytes(const unsigned char *data, unsigned int length)
{
    unsigned long long offset = m_offset;
    unsigned int utf8MultiByteChars = m_utf8MultiByteChars;
    for (unsigned int i = 0; i < length; ++i, ++offset) {
        const unsigned char byte = data[i];
        for (int m = 0; m < MachineCount; ++m) {
            if (!m_active[m]) {
                continue;
            }
            const CodingState codingState = m_machines[m].nextState(static_cast<char>(byte));
            if (codingState == Error) {
                m_active[m] = false;
            } else if (codingState == ItsMe) {
                // Only a mark at the start of the stream proves UTF-16;
                // anywhere else the bytes FF FE are more likely letters.
                if (offset == 1) {
                    m_state = Found;
                    m_detectedCharset = m_machines[m].charsetName();
                    m_offset = offset + 1;
                    m_utf8MultiByteChars = utf8MultiByteChars;
                    return;
                }
                m_active[m] = false;
            } else if (m == Utf8 && codingState == Start && m_machines[m].currentCharLength() > 1) {
                ++utf8MultiByteChars;
            }
        }
        // A code unit is complete at every odd offset; it is read both
        // ways, with the high byte first (UTF-16BE) and last (UTF-16LE).
        if ((offset & 1) == 0) {
            m_unitStart = byte;
            continue;
        }
        countUnit(m_units, m_unitStart, byte);
    }
    m_offset = offset;
    m_utf8MultiByteChars = utf8MultiByteChars;
}

void UnicodeGroupProber::feedRun(const unsigned char *data, unsigned int length)
{
    // A byte-order mark proves only in the first two bytes, and there the
    // reference decides.
    if (m_offset < 2 || m_referencePath) {
        const unsigned int head = m_referencePath ? length : std::min(length, unsigned(2 - m_offset));
        feedBytes(data, head);
        data += head;
        length -= head;
        if (length == 0 || m_state != Detecting) {
            return;
        }
    }
    // Only the UTF-16 machines read the evidence, and once both are
    // dropped they stay so until reset().
    const bool utf16Evidence = m_active[Utf16LE] || m_active[Utf16BE];
    // Past the mark, Error and ItsMe both drop the machine.
    for (int m = 0; m < MachineCount; ++m) {
        if (!m_active[m]) {
            continue;
        }
        CodingState codingState;
        if (m == Utf8) {
            unsigned int multiByteChars = 0;
            codingState = m_machines[m].run(data, length, [&multiByteChars](unsigned int, unsigned int charLength) {
                multiByteChars += charLength > 1;
            });
            m_utf8MultiByteChars += multiByteChars;
        } else {
            codingState = m_machines[m].run(data, length, [](unsigned int, unsigned int) {});
        }
        if (codingState == Error || codingState == ItsMe) {
            m_active[m] = false;
        }
    }
    if (utf16Evidence) {
        // A local copy stays in registers.
        UnitCounts counts = m_units;
        unsigned int i = 0;
        if (m_offset & 1) {
            countUnit(counts, m_unitStart, data[0]);
            i = 1;
        }
        for (; i + 1 < length; i += 2) {
            countUnit(counts, data[i], data[i + 1]);
        }
        if (i < length) {
            m_unitStart = data[i];
        }
        m_units = counts;
    }
    m_offset += length;
}

ProbingState UnicodeGroupProber::feed(const char *data, unsigned int length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    while (length > 0 && m_state == Detecting) {
        // Up to the next decision point.
        const unsigned int untilDecision = MemberDecisionInterval - unsigned(m_offset % MemberDecisionInterval);
        unsigned int piece = length < untilDecision ? length : untilDecision;
        if (m_nextFitCheck && m_offset + piece >= m_nextFitCheck) {
            piece = static_cast<unsigned int>(m_nextFitCheck - m_offset);
        }
        feedRun(bytes, piece);
        bytes += piece;
        length -= piece;
        if (m_state != Detecting) {
            break;
        }
        if (m_offset % MemberDecisionInterval == 0) {
            const char *utf16 = likelyUtf16();
            if (m_active[Utf8] && m_utf8MultiByteChars >= Utf8ProofCharacters && !utf16) {
                m_state = Found;
                m_detectedCharset = utf8Model.name;
                break;
            }
            // Likewise UTF-16 whose high bytes read as an alphabet, not
            // just as Han (which the East Asian charsets can mimic).
            if (utf16 && utf16Confidence() > utf8Confidence()
                && m_units.alphabetUnits[utf16HighParity()] >= Utf16ProofUnits) {
                m_state = Found;
                m_detectedCharset = utf16;
                break;
            }
        }
        if (m_offset == m_nextFitCheck) {
            if (m_active[Utf16LE] || m_active[Utf16BE]) {
                checkUtf16Fit();
            }
            m_nextFitCheck = 0;
            for (unsigned long long check : FitChecks) {
                if (check > m_offset) {
                    m_nextFitCheck = check;
                    break;
                }
            }
        }
        if (!m_active[Utf8] && !m_active[Utf16LE] && !m_active[Utf16BE]) {
            m_state = Rejected;
        }
    }
    // UTF-8 found from its statistics is settled only when the group that
    // holds this prober settles, at its own offsets: until then the bytes
    // must still read as UTF-8, or the answer would not decode them.
    if (m_state == Found && m_detectedCharset == utf8Model.name && length > 0
        && m_machines[Utf8].run(bytes, length, [](unsigned int, unsigned int) {}) == Error) {
        m_active[Utf8] = false;
        m_state = Rejected;
    }
    return m_state;
}

// The UTF-16 byte order that the high bytes point to, if its machine is
// still active: the high bytes sit at odd offsets in UTF-16LE.
const char *UnicodeGroupProber::likelyUtf16() const
{
    const int parity = utf16HighParity();
    if (parity == 1 && m_active[Utf16LE]) {
        return utf16leModel.name;
    }
    if (parity == 0 && m_active[Utf16BE]) {
        return utf16beModel.name;
    }
    return nullptr;
}

// Han alone is never quite proof: the lead and trail bytes of the East
// Asian multi-byte charsets can read as Han too, and their own probers
// should win then.
float UnicodeGroupProber::utf16Confidence() const
{
    const int order = utf16HighParity();
    const unsigned int units = evidence(order);
    const float conf = confidenceFromEvidence(units);
    if (2 * m_units.alphabetUnits[order] >= units) {
        return conf;
    }
    // Nor against valid multi-byte UTF-8, which UTF-16 Han never is.
    if (m_active[Utf8] && m_utf8MultiByteChars > 0) {
        return 0.0f;
    }
    return conf > MaxHanConfidence ? MaxHanConfidence : conf;
}

float UnicodeGroupProber::utf8Confidence() const
{
    return m_active[Utf8] ? confidenceFromEvidence(m_utf8MultiByteChars) : 0.0f;
}

void UnicodeGroupProber::addCharsetNames(std::vector<const char *> &names) const
{
    addCharsetName(names, utf8Model.name);
    addCharsetName(names, utf16leModel.name);
    addCharsetName(names, utf16beModel.name);
}

const char *UnicodeGroupProber::charsetName() const
{
    if (m_state == Found) {
        return m_detectedCharset;
    }
    const char *utf16 = likelyUtf16();
    if (utf16 && utf16Confidence() > utf8Confidence()) {
        return utf16;
    }
    if (m_active[Utf8] || (!m_active[Utf16LE] && !m_active[Utf16BE])) {
        return utf8Model.name;
    }
    return m_active[Utf16LE] ? utf16leModel.name : utf16beModel.name;
}

float UnicodeGroupProber::confidenceIn(const char *charset) const
{
    const bool utf8 = std::strcmp(charset, utf8Model.name) == 0;
    const bool utf16 = std::strcmp(charset, utf16leModel.name) == 0 || std::strcmp(charset, utf16beModel.name) == 0;
    if (!utf8 && !(utf16 && m_withUtf16)) {
        return NotAMember;
    }
    if (m_state == Found && std::strcmp(charset, m_detectedCharset) == 0) {
        return 0.99f;
    }
    if (utf8) {
        return mayBeUtf8() ? std::max(utf8Confidence(), InTheRunning) : 0.0f;
    }
    // UTF-16 reads almost any bytes: without its signs the machine has no
    // evidence either way.
    const char *likely = m_state == Detecting ? likelyUtf16() : nullptr;
    return likely && std::strcmp(charset, likely) == 0 ? utf16Confidence() : InTheRunning;
}

float UnicodeGroupProber::confidence() const
{
    if (m_state == Found) {
        return 0.99f;
    }
    if (m_state != Detecting) {
        return 0.0f;
    }
    // UTF-8 has no proving byte sequence, but a valid multi-byte character
    // is rare by chance in other charsets; likewise a run of UTF-16 high
    // bytes at one parity.
    float best = utf8Confidence();
    if (likelyUtf16()) {
        const float utf16 = utf16Confidence();
        if (utf16 > best) {
            best = utf16;
        }
    }
    return best;
}

} // namespace velencodingprober
