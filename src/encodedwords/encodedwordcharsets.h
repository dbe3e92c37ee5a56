// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_ENCODEDWORDCHARSETS_H
#define ZANTH_ENCODEDWORDCHARSETS_H

#include "zanth_export.h"

#include <QByteArray>

class QTextCodec;

namespace Zanth
{
namespace EncodedWords
{

/**
 * The text codec for @p name from the shared charset service. @p ok tells
 * whether the name itself was recognised. Thread-safe.
 */
QTextCodec *textCodecForName(const QByteArray &name, bool &ok);

/** Whether [begin, end) is a non-empty RFC 2047 token. */
bool isToken(const char *begin, const char *end);

/**
 * The upper-case name to report for a charset spelled @p name that found
 * @p codec (null when it found none). Known spellings (names and aliases of
 * codecs, names of the lookup tables) are reported as written; others as
 * the codec's own name, so that made-up spellings neither leak into the
 * report nor fill memory. A name that is not a token is never reported.
 * Equal results share their data. Thread-safe.
 */
QByteArray usedCharsetName(const QByteArray &name, const QTextCodec *codec);

/** The number of names usedCharsetName() keeps; for tests. */
ZANTH_EXPORT int usedCharsetNameCount();

/** Combines the charset used so far with the one of another word. */
QByteArray mergeUsedCharset(const QByteArray &used, const QByteArray &charset);

} // namespace EncodedWords
} // namespace Zanth

#endif
