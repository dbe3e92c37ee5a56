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
    if (e - p <= extra) {
        return 0;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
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

bool appendStrict(QString &out, const char *begin, const char *end)
{
    if (isAscii(begin, end)) {
        out.append(QLatin1String(begin, int(end - begin)));
        return true;
    }
    if (end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
        return false;
    }
    const int before = out.size();
    // Never more UTF-16 units than bytes.
    out.resize(before + int(end - begin));
    QChar *const first = out.data() + before;
    QChar *d = first;
    const auto *p = reinterpret_cast<const uchar *>(begin);
    const auto *e = reinterpret_cast<const uchar *>(end);
    uint cp;
    while (p < e) {
        if (*p < 0x80) {
            *d++ = QChar(ushort(*p++));
            continue;
        }
        const int n = sequence(p, e, cp);
        if (n == 0) {
            out.resize(before);
            return false;
        }
        p += n;
        if (QChar::requiresSurrogates(cp)) {
            *d++ = QChar(QChar::highSurrogate(cp));
            *d++ = QChar(QChar::lowSurrogate(cp));
        } else {
            *d++ = QChar(ushort(cp));
        }
    }
    out.resize(before + int(d - first));
    return true;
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
