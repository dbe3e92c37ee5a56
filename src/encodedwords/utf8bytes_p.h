// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_UTF8BYTES_P_H
#define ZANTH_UTF8BYTES_P_H

#include <QString>

// Byte-level UTF-8 checks for header values, and a conversion that writes
// straight into the caller's buffer.
namespace Zanth
{
namespace Utf8Bytes
{

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValid(const char *begin, const char *end);

// Writes [@p begin, @p end) as UTF-16 at @p out the way the UTF-8 text
// codec converts bytes that do not open with a byte-order mark: strict
// sequences as their characters, any other byte as U+FFFD. Writes at most
// one unit per byte and returns the end of what it wrote; @p invalid, if
// given, tells whether a byte was replaced.
QChar *toUtf16(const char *begin, const char *end, QChar *out, bool *invalid = nullptr);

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
