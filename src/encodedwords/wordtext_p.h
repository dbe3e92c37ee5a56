// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_WORDTEXT_P_H
#define ZANTH_WORDTEXT_P_H

#include "headerchars_p.h"
#include "hexdigits.h"

#include <QByteArray>

namespace Zanth
{

// The encoded text of "Q" and "B" words, as both encoders write it.

// Appends @p bytes as the text of a "Q" encoded word, as both encoders
// write it: a blank as "_", letters and digits as they are, any other byte
// as "=" and two hex digits.
inline void appendQWordText(QByteArray &out, const char *bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        const uchar ch = uchar(bytes[i]);
        if (ch == ' ') {
            out.append('_');
        } else if (HeaderChars::is(ch, HeaderChars::QSafeInText)) {
            out.append(char(ch));
        } else {
            const char escaped[3] = {'=', upperHexDigits[ch >> 4], upperHexDigits[ch & 0xF]};
            out.append(escaped, 3);
        }
    }
}

// Appends @p bytes as the text of a "B" encoded word: base64, the last
// group padded with "=".
inline void appendBWordText(QByteArray &out, const char *bytes, int count)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const int before = out.size();
    out.resize(before + (count + 2) / 3 * 4);
    char *d = out.data() + before;
    const auto *b = reinterpret_cast<const uchar *>(bytes);
    int i = 0;
    for (; i + 2 < count; i += 3, d += 4) {
        const uint group = (uint(b[i]) << 16) | (uint(b[i + 1]) << 8) | uint(b[i + 2]);
        d[0] = alphabet[group >> 18];
        d[1] = alphabet[(group >> 12) & 63];
        d[2] = alphabet[(group >> 6) & 63];
        d[3] = alphabet[group & 63];
    }
    if (i < count) {
        const uint group = (uint(b[i]) << 16) | (i + 1 < count ? uint(b[i + 1]) << 8 : 0);
        d[0] = alphabet[group >> 18];
        d[1] = alphabet[(group >> 12) & 63];
        d[2] = i + 1 < count ? alphabet[(group >> 6) & 63] : '=';
        d[3] = '=';
    }
}

} // namespace Zanth

#endif
