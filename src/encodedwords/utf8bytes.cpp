// SPDX-License-Identifier: LGPL-2.0-or-later
#include "utf8bytes_p.h"

#include <cstring>

namespace Zanth
{
namespace Utf8Bytes
{

namespace
{

// The code point of the strict UTF-8 sequence at @p p and its length, or 0
// if there is none.
int sequence(const uchar *p, const uchar *e, uint &cp)
{
    const uchar c = *p;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int extra;
    uint min;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF only continue a sequence, so
    // neither is accepted as a lead byte.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        min = 0x80;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        min = 0x800;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        min = 0x10000;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // The lead byte and its continuation bytes must all lie before the end; a sequence cut short
    // counts as none.
    if (e - p <= extra) {
        return 0;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0, below the minimum of 0x800,
    // and ED A0 80 gives the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return extra + 1;
}

} // namespace

bool isValid(const char *begin, const char *end)
{
    const auto *p = reinterpret_cast<const uchar *>(begin);
    const auto *e = reinterpret_cast<const uchar *>(end);
    uint cp;
    while (p < e) {
        const int n = sequence(p, e, cp);
        if (n == 0) {
            return false;
        }
        p += n;
    }
    return true;
}

QChar *toUtf16(const char *begin, const char *end, QChar *out, bool *invalid)
{
    const auto *p = reinterpret_cast<const uchar *>(begin);
    const auto *const e = reinterpret_cast<const uchar *>(end);
    bool replaced = false;
    while (p != e) {
        // Mostly ASCII: eight bytes at a time.
        while (e - p >= 8) {
            quint64 eight;
            std::memcpy(&eight, p, 8);
            // A set top bit in any of the eight bytes ends the fast path before anything is
            // written. The test does not depend on byte order.
            if (eight & Q_UINT64_C(0x8080808080808080)) {
                break;
            }
            for (int i = 0; i < 8; ++i) {
                out[i] = QChar(ushort(p[i]));
            }
            p += 8;
            out += 8;
        }
        for (; p != e && *p < 0x80; ++p) {
            *out++ = QChar(ushort(*p));
        }
        // Stays here while the text is not ASCII, so runs of such characters skip the eight-byte
        // test above.
        for (uint cp; p != e && *p >= 0x80;) {
            // Two- and three-byte characters inline, the rest and anything
            // malformed by the full check.
            if (e - p >= 2 && *p >= 0xC2 && *p <= 0xDF && (p[1] & 0xC0) == 0x80) {
                *out++ = QChar(ushort((*p & 0x1F) << 6 | (p[1] & 0x3F)));
                p += 2;
                continue;
            }
            // Checks both continuation bytes in one comparison, the top bits of p[1] in the low
            // byte and those of p[2] in the high byte.
            if (e - p >= 3 && (*p & 0xF0) == 0xE0 && ((p[1] & 0xC0) | (p[2] & 0xC0) << 8) == 0x8080) {
                const uint bmp = (*p & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
                // Overlong forms and surrogates fall through to sequence(), which rejects them
                // too.
                if (bmp >= 0x800 && (bmp < 0xD800 || bmp > 0xDFFF)) {
                    *out++ = QChar(ushort(bmp));
                    p += 3;
                    continue;
                }
            }
            const int n = sequence(p, e, cp);
            if (n == 0) {
                *out++ = QChar(QChar::ReplacementCharacter);
                replaced = true;
                // Only one byte is skipped, so a valid character right after a broken lead byte is
                // still read. ED A0 80 becomes three U+FFFD.
                ++p;
                continue;
            }
            p += n;
            // Only four-byte sequences need two units, so the output never exceeds one unit per
            // byte.
            if (QChar::requiresSurrogates(cp)) {
                *out++ = QChar(QChar::highSurrogate(cp));
                *out++ = QChar(QChar::lowSurrogate(cp));
            } else {
                *out++ = QChar(ushort(cp));
            }
        }
    }
    if (invalid) {
        *invalid = replaced;
    }
    return out;
}

Tally tally(const char *begin, const char *end)
{
    Tally counts;
    const auto *p = reinterpret_cast<const uchar *>(begin);
    const auto *e = reinterpret_cast<const uchar *>(end);
    uint cp;
    while (p < e) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int n = sequence(p, e, cp);
        if (n == 0) {
            // Steps on as toUtf16() does, so this equals the number of U+FFFD it would put in for
            // bad bytes: E2 82 41 counts two, then reads "A".
            ++counts.invalid;
            ++p;
        } else {
            ++counts.multiByte;
            p += n;
        }
    }
    return counts;
}

} // namespace Utf8Bytes
} // namespace Zanth
