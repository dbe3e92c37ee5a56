// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTHENCODEDWORDS_H
#define ZANTHENCODEDWORDS_H

#include "zanth_export.h"

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QVector>

namespace Zanth
{

/** How encoded-word decoding chooses the charset of each word. */
enum CharsetOption {
    PreferWordCharset = 0, ///< the word's own charset; the default only if it names none or an unknown one
    OnlyDefaultCharset = 1, ///< always the default charset
};

/**
 * Decodes the RFC 2047 encoded words of the raw header value @p src into
 * Unicode.
 *
 * Words are found anywhere, also inside other text; whitespace between two
 * decoded words, and after the last one at the end of the value, is
 * dropped; everything that is not a decodable word is kept as it is. Each
 * word is decoded in its own charset, or in @p defaultCharset when it names
 * none or an unknown one, or always in @p defaultCharset with
 * OnlyDefaultCharset. The bytes of adjacent words (only whitespace between
 * them) in one charset are joined before they are converted, so a character
 * that a sender cut between two words comes out whole. Raw bytes outside the words are read as UTF-8; if
 * some of them are not valid UTF-8, all raw bytes are read in the locale's
 * charset instead (always UTF-8 on Unix under Qt 6), while decoded words
 * stay as they are. The charsets are decoded by Qt's codecs; see
 * VelCharsets for where Qt 6's differ.
 *
 * A word whose charset field is not an RFC 2047 token (it holds blanks,
 * controls, 8-bit bytes or specials such as "(", "." or "=") is not
 * decoded: it is kept as literal text. A value that names more than a few
 * dozen unknown charsets has its further new charset names taken as
 * unknown too, so that hostile values cost linear time.
 *
 * The text may hold CR, LF, NUL and other control characters that the
 * value held in encoded form ("=0D=0A" in a Q word): that is content, not
 * a fault. Callers who put the text into a header again must encode it
 * (encodeRFC2047Header() does), or it may break the header line.
 *
 * If @p usedCharset is given it receives the upper-case name of the charset
 * the text was in: "UTF-8" when the words (or the raw bytes) differed,
 * empty when there were none. A charset is reported as the word spells it
 * when that is a known name of its codec or of the charset tables, and as
 * the codec's own name otherwise ("u-t_f.8" gives "UTF-8"), so the report
 * holds only token characters and does not depend on earlier calls.
 *
 * Safe to call from several threads at once.
 */
ZANTH_EXPORT QString decodeRFC2047String(const QByteArray &src, QByteArray *usedCharset,
                                         const QByteArray &defaultCharset = QByteArray(),
                                         CharsetOption option = PreferWordCharset);

/** What decoding a header value met; see HeaderDecodeReport. @since 1.0 */
enum HeaderProblem {
    NoHeaderProblem = 0,
    /// a word names no charset, or one no codec has: decoded in the default
    /// charset, or kept as literal text if that is unknown too
    UnknownWordCharset = 0x01,
    /// bytes of a word that are no text in its charset: replaced, mostly by
    /// U+FFFD. Exact for UTF-8; for other charsets a U+FFFD in the word's
    /// text counts, as Qt's ICU-based codecs do not report what they replace
    InvalidWordText = 0x02,
    /// "=?" that starts no word (broken syntax, a charset field that is no
    /// token, an encoding other than B and Q, no closing "?="): kept as
    /// literal text
    MalformedWord = 0x04,
    /// 8-bit bytes outside the words that are not UTF-8: all raw bytes read
    /// in the locale's charset
    RawEightBitText = 0x08,
};
Q_DECLARE_FLAGS(HeaderProblems, HeaderProblem)
Q_DECLARE_OPERATORS_FOR_FLAGS(HeaderProblems)

/** What decodeRFC2047String() found in one header value. @since 1.0 */
struct HeaderDecodeReport
{
    HeaderProblems problems; ///< what was wrong; NoHeaderProblem if nothing
    /// for each decoded word in order (adjacent ones included), the
    /// upper-case charset it was decoded in, named as @p usedCharset names it
    QVector<QByteArray> wordCharsets;
};

/**
 * decodeRFC2047String() that also tells what it met: @p report (if not
 * null) is cleared and then filled. The text and @p usedCharset are the
 * same as without it; without a report nothing of it is worked out.
 * @since 1.0
 */
ZANTH_EXPORT QString decodeRFC2047String(const QByteArray &src, QByteArray *usedCharset,
                                         const QByteArray &defaultCharset, CharsetOption option,
                                         HeaderDecodeReport *report);

/** Decodes the encoded words of @p text, with UTF-8 as the default charset. */
ZANTH_EXPORT QString decodeRFC2047String(const QString &text);

/**
 * Encodes @p text for a header in @p charset.
 *
 * The words from the first to the last one that need encoding (words are
 * separated by spaces) go into one encoded word, Q for ISO 8859 charsets
 * and B for all others; text that needs no encoding is returned as it is.
 * A word needs encoding if it holds a non-ASCII character, a control
 * character other than TAB (CR, LF, NUL, DEL and the like, which must not
 * reach a header raw) or "=?", which a reader would take for the start of
 * an encoded word. Blanks at the start or end of @p text go into the
 * encoded word with the word next to them, since readers drop them
 * otherwise; so decodeRFC2047String() gives back exactly @p text, also
 * from the value without its surrounding blanks.
 * An empty or unknown @p charset means the locale's charset (always UTF-8
 * on Unix under Qt 6); one that is not an RFC 2047 token (blanks,
 * controls, "?", "=", specials) is never written as a label, and UTF-8 is
 * used instead. If the charset
 * cannot represent the text, or does not keep ASCII text as it is (UTF-16,
 * UTF-7), UTF-8 is used instead. The encoded word is not folded and may be
 * longer than 75 characters.
 *
 * Safe to call from several threads at once.
 */
ZANTH_EXPORT QByteArray encodeRFC2047String(const QString &text, const QByteArray &charset);

/** The line break between folded header lines. */
enum class FoldNewline { CRLF, LF };

/**
 * Encodes @p text as a header value ready to be written: the words that
 * need it (non-ASCII, controls, or holding "=?", and the words at either
 * end of @p text when blanks stand beyond them) become RFC 2047 encoded
 * words of at most 75 characters in @p charset, B or Q for each word,
 * whichever is shorter; other words stay as they are. Lines are folded at
 * whitespace with @p newline and a blank so that none is longer than 78
 * characters, the first counting @p offset characters already written
 * before the value ("Subject: " is 9), unless a plain word is longer. Each
 * encoded word holds whole characters (an escape-sequence charset returns
 * to ASCII in each), and whitespace between encoded words is carried inside
 * them, so a decoder gives back exactly @p text. The charset is chosen as
 * for encodeRFC2047String().
 *
 * Safe to call from several threads at once.
 */
ZANTH_EXPORT QByteArray encodeRFC2047Header(const QString &text, const QByteArray &charset, int offset,
                                            FoldNewline newline = FoldNewline::CRLF);

} // namespace Zanth

#endif
