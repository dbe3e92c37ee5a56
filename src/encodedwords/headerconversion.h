// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_HEADERCONVERSION_H
#define ZANTH_HEADERCONVERSION_H

#include <QByteArray>

class QChar;
class QTextCodec;

namespace Zanth
{
namespace EncodedWords
{

/**
 * The text codec to encode a header in for the requested @p charset, and
 * in @p label the name to write into encoded words: @p charset as given if
 * it is a known token, the locale codec and its name for an empty or
 * unknown one, UTF-8 for one that is not a token.
 */
QTextCodec *encoderCodec(const QByteArray &charset, QByteArray &label);

/**
 * Converts [@p text, @p text + @p length) without a byte-order mark.
 * @p lossless (if given) tells whether every character could be converted.
 * Escape-sequence charsets end back in ASCII.
 */
QByteArray convertForHeader(QTextCodec *codec, const QChar *text, int length, bool *lossless);

/**
 * Whether @p codec writes ASCII text as the same bytes, which the plain
 * words of a header need. Not so for UTF-16, UTF-7 and the like.
 */
bool keepsAscii(QTextCodec *codec);

} // namespace EncodedWords
} // namespace Zanth

#endif
