// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_HEXDIGITS_H
#define ZANTH_HEXDIGITS_H

#include <QtGlobal>

namespace Zanth
{

// The digits of the "=XX" and "%XX" escapes: upper case, as
// quoted-printable requires; the other escapes write the same.
inline constexpr char upperHexDigits[] = "0123456789ABCDEF";

// The value of a hex digit of either case, -1 for any other byte.
constexpr int hexDigitValue(uchar ch)
{
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

// hexDigitValue() of every byte as a table: 0x80 for a byte that is no
// hex digit, so that two digits are checked with one test.
struct HexDigitTable
{
    quint8 value[256];
    constexpr HexDigitTable()
        : value()
    {
        for (int c = 0; c < 256; ++c) {
            const int v = hexDigitValue(uchar(c));
            value[c] = v < 0 ? 0x80 : quint8(v);
        }
    }
};
inline constexpr HexDigitTable hexDigitTable;

} // namespace Zanth

#endif
