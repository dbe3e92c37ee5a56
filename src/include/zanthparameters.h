// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTHPARAMETERS_H
#define ZANTHPARAMETERS_H

#include "zanth_export.h"
#include "zanthencodedwords.h"

#include <QByteArray>
#include <QFlags>
#include <QPair>
#include <QString>
#include <QVector>

namespace Zanth
{

/** What was wrong with the pieces of a MIME parameter. */
enum ParameterProblem {
    NoParameterProblem = 0,
    MissingFirstPiece = 0x01, ///< continuations without a "*0" piece
    MissingPiece = 0x02, ///< a gap in the numbers of the pieces
    DuplicatePiece = 0x04, ///< a piece (or a plain value) given twice; the first one is kept
    BadEscape = 0x08, ///< a "%" not followed by two hex digits; kept literally
    UnknownCharset = 0x10, ///< read as a value that names no charset
    InvalidText = 0x20, ///< bytes that are no text in the charset, or a cut character; replaced by U+FFFD
    /// no "=", an unclosed quote, an extended value in quotes (read without
    /// them), no charset'language' part, or an attribute with a "*" that
    /// is no piece number: "name*x", a number with leading zeros
    /// ("name*01") or one past 2147483647, kept as a parameter of that
    /// name with its value as written
    MalformedPiece = 0x40,
    EncodedWordValue = 0x80, ///< RFC 2047 encoded words in a plain value, which RFC 2231 replaces; decoded (since 1.0)
};
Q_DECLARE_FLAGS(ParameterProblems, ParameterProblem)
Q_DECLARE_OPERATORS_FOR_FLAGS(ParameterProblems)

/** One MIME parameter with its RFC 2231 pieces put together. */
struct MimeParameter
{
    QByteArray name; ///< as the first piece spells it, without "*" suffixes
    QString value; ///< the pieces joined and converted to Unicode
    QByteArray charset; ///< as written in the first extended piece; empty if none
    QByteArray language; ///< as written; empty if none
    ParameterProblems problems; ///< what was wrong; NoParameterProblem if nothing
};

/**
 * Decodes the parameters of a MIME header value such as
 * "attachment; filename*0*=utf-8''%D0%9F; filename*1*=%D1%80".
 *
 * Text before the first ";" that holds no "=" (the disposition or media
 * type) is skipped. Pieces "name*0", "name*1*", ... are joined in the order
 * of their numbers, whatever order they come in; extended pieces ("*" at the
 * end) are percent-decoded, the others taken as written (quotes and
 * escapes removed), and the bytes of all pieces are converted together in
 * the charset of the first piece. A parameter given both plainly and in
 * RFC 2231 form takes the RFC 2231 value. Names compare regardless of the
 * case of ASCII letters (other bytes as they are).
 * Parameters come out in the order of their first piece. Nothing is
 * dropped: every piece ends up in some value, and problems set flags.
 *
 * Comments ("(Plain text)") before or after an attribute or a value are
 * not part of it. Parentheses between the words of an unquoted value or
 * joined to its first word are kept, as in file names written without
 * quotes ("Report (1).pdf", "(1).txt").
 *
 * A value without a charset, or in an unknown one, is read as UTF-8 if its
 * bytes are UTF-8, or mostly are (at least twice as many characters of
 * several bytes as bytes that begin none; those become U+FFFD and set
 * InvalidText), and otherwise byte for byte as ISO-8859-1. A plain value
 * holding RFC 2047 encoded words ("=?UTF-8?Q?caf=C3=A9?="), which some
 * mailers write instead of RFC 2231, is decoded as a header text would be
 * when the text around the words is ASCII or UTF-8, and sets
 * EncodedWordValue.
 *
 * Values are decoded content: they may hold CR, LF, NUL and other control
 * characters written in encoded form ("%0D%0A", "%00", "=0D=0A" in an
 * encoded word). A caller who puts a value back into a header must encode
 * it again, for instance with encodeRFC2231Parameter().
 */
ZANTH_EXPORT QVector<MimeParameter> decodeRFC2231Parameters(const QByteArray &header);

/**
 * Puts together one parameter from its pieces, each an attribute as
 * written ("filename*1*") and its value as written (quotes included),
 * read as decodeRFC2231Parameters() reads them. Pieces with another name
 * are ignored, as is an attribute that is no piece of @p name
 * ("filename*01").
 */
ZANTH_EXPORT MimeParameter decodeRFC2231Parameter(const QByteArray &name,
                                                  const QVector<QPair<QByteArray, QByteArray>> &pieces);

/**
 * Writes a parameter as "name=value" (quoted if the value needs it) when
 * the value is printable US-ASCII without "=?" (which readers take for an
 * RFC 2047 encoded word) and no @p language is given; a longer one goes
 * into quoted pieces "name*0=\"...\";", "name*1=\"...\"". Any other value is
 * written in RFC 2231 form, "name*=charset'language'..." or, if that is too
 * long, pieces "name*0*=charset'language'...;", "name*1*=...;", with
 * controls and everything else outside an RFC 2231 attribute-char
 * percent-encoded. Pieces go on lines of their own, joined by ";",
 * @p newline and a blank. Each line, with its leading blank and the ";"
 * after it, stays within @p lineLength characters, taken between 30 and
 * 998 (RFC 5322's limit); a piece holds whole escapes and, in UTF-8, whole
 * characters, so a line is longer than @p lineLength only when the
 * attribute and one character do not fit. A @p charset that cannot hold
 * the text, is not a token or is longer than 40 characters gives UTF-8.
 *
 * Nothing is written, and the result is empty, when @p name is not an
 * RFC 2231 attribute token (empty, or holding blanks, controls, 8-bit
 * bytes, "*", "'", "%" or RFC 2045 tspecials), when a non-empty
 * @p language is not one, or when they are so long that a piece would not
 * fit in 998 characters: neither can be escaped.
 */
ZANTH_EXPORT QByteArray encodeRFC2231Parameter(const QByteArray &name, const QString &value,
                                               const QByteArray &charset = QByteArrayLiteral("UTF-8"),
                                               const QByteArray &language = QByteArray(), int lineLength = 78,
                                               FoldNewline newline = FoldNewline::CRLF);

} // namespace Zanth

#endif
