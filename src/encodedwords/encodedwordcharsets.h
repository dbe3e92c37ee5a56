// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_ENCODEDWORDCHARSETS_H
#define ZANTH_ENCODEDWORDCHARSETS_H

#include <QByteArray>

class QTextCodec;

namespace Zanth
{
namespace EncodedWords
{

/**
 * The text codec for @p name from the shared charset service. @p ok tells
 * whether the name itself was recognised. Calls are serialised, so the
 * encoded-word functions may run on several threads at once.
 */
QTextCodec *textCodecForName(const QByteArray &name, bool &ok);

/**
 * The process-wide upper-case copy of @p name: the first one interned that
 * equals it ignoring case, or a new entry. Thread-safe.
 */
QByteArray internCharsetName(const QByteArray &name);

/** Combines the charset used so far with the one of another word. */
QByteArray mergeUsedCharset(const QByteArray &used, const QByteArray &charset);

} // namespace EncodedWords
} // namespace Zanth

#endif
