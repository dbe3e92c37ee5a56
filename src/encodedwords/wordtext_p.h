// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_QWORDTEXT_P_H
#define ZANTH_QWORDTEXT_P_H

#include "headerchars_p.h"
#include "hexdigits.h"

#include <QByteArray>

namespace Zanth
{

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

} // namespace Zanth

#endif
