// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTHENCODEDWORDS_H
#define ZANTHENCODEDWORDS_H

#include "zanth_export.h"

#include <QByteArray>
#include <QString>

namespace Zanth
{

/** How encoded-word decoding chooses the charset of each word. */
enum CharsetOption {
    PreferWordCharset = 0, ///< the word's own charset; the default only if it names none or an unknown one
    OnlyDefaultCharset = 1, ///< always the default charset
};

/**
 * Decodes the RFC 2047 encoded words of the raw header value @p src into
 * Unicode; other bytes are kept. If @p usedCharset is given it receives the
 * upper-case charset the text was in ("UTF-8" when words differed).
 */
ZANTH_EXPORT QString decodeRFC2047String(const QByteArray &src, QByteArray *usedCharset,
                                         const QByteArray &defaultCharset = QByteArray(),
                                         CharsetOption option = PreferWordCharset);

/** Decodes the encoded words of @p text, with UTF-8 as the default charset. */
ZANTH_EXPORT QString decodeRFC2047String(const QString &text);

/**
 * Encodes @p text for a header in @p charset (UTF-8 if it cannot hold the
 * text), wrapping the words that need it in one encoded word.
 */
ZANTH_EXPORT QByteArray encodeRFC2047String(const QString &text, const QByteArray &charset);

} // namespace Zanth

#endif
