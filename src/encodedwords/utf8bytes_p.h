// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_UTF8BYTES_P_H
#define ZANTH_UTF8BYTES_P_H

#include <QString>

// Byte-level UTF-8 checks for header values, and a conversion that writes
// straight into the caller's string.
namespace Zanth
{
namespace Utf8Bytes
{

inline bool isAscii(const char *begin, const char *end)
{
    for (; begin != end; ++begin) {
        if (static_cast<uchar>(*begin) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValid(const char *begin, const char *end);

// Appends strict UTF-8 to @p out as the UTF-8 text codec would, straight
// into its buffer. A leading byte-order mark, which the codec drops, and
// anything but strict UTF-8 are left to the codec: @p out is then as before.
bool appendStrict(QString &out, const char *begin, const char *end);

// How much of a byte run reads as UTF-8: its multi-byte characters, and
// the bytes that begin no strict sequence.
struct Tally
{
    int multiByte = 0;
    int invalid = 0;
};
Tally tally(const char *begin, const char *end);

} // namespace Utf8Bytes
} // namespace Zanth

#endif
