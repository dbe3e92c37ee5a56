// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_H
#define VELENCODINGPROBER_H

#include "zanth_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class VelEncodingProberPrivate;

/**
 * Guesses the charset of raw text.
 *
 * Create it with a prober type (a family of charsets, or Universal for all
 * of them), feed it the bytes of one document in one or more chunks and ask
 * for encoding() and confidence(). The returned name can be passed to
 * VelCharsets::codecForName().
 *
 * @code
 * VelEncodingProber prober(VelEncodingProber::Universal);
 * prober.feed(data);
 * if (prober.confidence() > 0.5f)
 *     codec = VelCharsets::charsets()->codecForName(QString::fromLatin1(prober.encoding()));
 * @endcode
 *
 * The bytes may arrive in chunks of any size, down to single bytes: after
 * the last chunk, encoding(), confidence() and state() are those of one
 * call with the whole text. A byte-order mark is recognised at the start of
 * the stream even when it is cut across chunks. Identified is reported only
 * once the answer can no longer change; the prober takes such verdicts at
 * fixed offsets of the stream (every 512 bytes), so it stops early on
 * large bodies whatever the chunking.
 *
 * A prober belongs to one thread at a time.
 */
class ZANTH_EXPORT VelEncodingProber
{
public:
    /**
     * The family of charsets to look for. Universal looks for all of them;
     * a family looks for its own charsets (and UTF-8 and UTF-16) only.
     * The values are fixed, so that stored ones keep their meaning; 12 to
     * 14 name no family. (The fixed underlying type keeps values outside
     * the list well defined: they select no detector.)
     */
    enum ProberType : int {
        Disabled = 0, ///< no detector: feed() changes nothing
        Universal = 1,
        Arabic = 2,
        Baltic = 3,
        CentralEuropean = 4,
        ChineseSimplified = 5, ///< GB18030 and Big5, like ChineseTraditional
        ChineseTraditional = 6,
        Cyrillic = 7,
        Greek = 8,
        Hebrew = 9,
        Japanese = 10,
        Korean = 11,
        Thai = 15,
        Turkish = 16,
        Unicode = 17, ///< UTF-8 and UTF-16 only
        WesternEuropean = 18,
    };

    /** The verdict so far. */
    enum ProberState : int {
        Identified = 0, ///< the charset is known
        Excluded, ///< every charset the prober knows was ruled out
        Probing, ///< undecided; more data may help
    };

    /** A prober looking for the charsets of @p type. */
    explicit VelEncodingProber(ProberType type = Universal);
    ~VelEncodingProber();
    VelEncodingProber(const VelEncodingProber &) = delete;
    VelEncodingProber &operator=(const VelEncodingProber &) = delete;

    /// Starts over with a fresh detector for @p type.
    void setProberType(ProberType type);
    /// The family chosen at construction or by setProberType().
    ProberType proberType() const;

    /**
     * Makes the prober accept data again after Identified or Excluded and
     * look for a byte-order mark in the next chunk. The detector keeps what
     * it has seen; use setProberType() to start from scratch.
     */
    void reset();

    /**
     * The charset the document declares (a MIME charset parameter, an HTML
     * meta tag), as evidence beside the bytes. Names are read as
     * VelCharsets::codecForNameOrNull() reads them, so case and spelling
     * variants count alike. Returns false, and keeps no label, when
     * @p label names no charset; an empty label clears it.
     *
     * encoding() is then the declared charset whenever every byte read so
     * far is valid in it and the engine's own answer does not clearly
     * point elsewhere. A multi-byte charset that the engine looks for is
     * valid as long as the engine's prober of it has met no byte sequence
     * that the charset cannot hold; others as long as their codec decodes
     * the bytes without errors. The engine's answer is taken when it is
     * valid UTF-8 holding multi-byte characters; when it is another charset
     * at a confidence above 0.8 and the engine's confidence in the declared
     * charset itself (its model of that charset, none where the bytes that
     * tell look-alike charsets apart read better as another) is more than
     * 0.03 lower; or when it is above 0.5 and the declared charset's own
     * confidence is below 0.8 times it, or at 0.5 where a single-byte
     * declared charset reads the text's non-ASCII bytes as nothing but
     * symbols, or meets one it leaves undefined. Otherwise it is the declared
     * charset: look-alike charsets and languages that share their letters
     * fit a short text almost alike, and the label decides between them.
     * declaredCharsetUsed() tells which. confidence() and state() stay the
     * engine's.
     *
     * Labels that mail writes for a larger charset count as that charset
     * where the bytes need it:
     *
     * | declared | answered as |
     * |---|---|
     * | ISO-8859-1, US-ASCII | windows-1252 when bytes 0x80-0x9F occur (US-ASCII: any byte above 0x7F) |
     * | GB2312 | GB18030 when the bytes are not GB2312 |
     * | EUC-KR, ks_c_5601-1987 | windows-949 when the bytes are not EUC-KR |
     * | TIS-620 | windows-874 when bytes 0x80-0x9F occur |
     * | ISO-8859-8 | ISO-8859-8-I when the engine reads the text as logical Hebrew and fits visual order worse |
     *
     * At 512, 1024, 2048, ... bytes (each offset twice the last) where the
     * engine answers the declared charset itself above 0.8 after non-ASCII
     * bytes, and no look-alike charset (one that reads most bytes alike,
     * such as windows-1253 beside ISO-8859-7) may still take that answer,
     * the prober is Identified and stops reading. Once it stopped, early or on the
     * engine's own verdict, a label with a superset is answered as the
     * superset, which the bytes it did not read may need.
     *
     * Set the label before the first chunk; it stays through reset() and
     * setProberType(). A label set after bytes were fed is kept for the next
     * stream started with setProberType() and not used before. Without a
     * label the prober answers exactly as it always did.
     *
     * @since 1.0
     */
    bool setDeclaredCharset(const QByteArray &label);
    /// The declared charset as resolved (the codec's name), or empty.
    /// @since 1.0
    QByteArray declaredCharset() const;
    /**
     * Whether encoding() is the declared charset (or its superset) rather
     * than the engine's own answer. False without a label, after a
     * byte-order mark and when the bytes rule the label out.
     * @since 1.0
     */
    bool declaredCharsetUsed() const;

    /// Feeds the next chunk of raw bytes and returns the verdict so far.
    ProberState feed(const QByteArray &data);
    /// \overload
    ProberState feed(const char *data, int length);
    /// The verdict so far.
    ProberState state() const;

    /**
     * The most likely charset name; "UTF-8" when nothing better is known.
     * After a byte-order mark at the start of the stream, the mark's
     * charset: "UTF-8", "UTF-16BE", "UTF-16LE", "UTF-32BE", "UTF-32LE", or
     * "X-ISO-10646-UCS-4-2143" for the mark 00 00 FF FE, a rare UCS-4 byte
     * order that no codec reads (codecForName() does not resolve it).
     */
    QByteArray encoding() const;
    /**
     * How sure the prober is of encoding(), from 0 to 1. Measured on held-out
     * text of every charset the engine names (200 bytes to 10 KB):
     *
     * - 0.9 or more: the answer reads the text right (the same text as its
     *   true charset) in more than 99.5 % of cases. 0.99 stands for a
     *   verdict: a byte-order mark, an escape sequence, or statistics that
     *   settled. Plain 7-bit text is "UTF-8" at 0.99.
     *   A "windows-1252" answer gets there when a Western European
     *   language model fits the text as well as its letters read as
     *   plausible Western words (most texts from 1 KB on).
     * - 0.5 to 0.9: right in about 95 % of cases; short texts, and
     *   "windows-1252" at 0.5 when no Western model is sure of it (few
     *   accented letters side by side, or a language without a model).
     * - 0.2 to 0.5: a guess: right nine times in ten from 1 KB on, little
     *   more than half the time in 200 bytes; text in a family the engine
     *   has no model for ends here or lower.
     * - On mostly-ASCII mail with one to a hundred non-ASCII words, answers
     *   at 0.9 or more are wrong in under 1 % of cases, and those below
     *   0.7 are guesses, right about four times in five.
     * - 0.2 exactly: nothing fit, or no data yet. The answer is then "UTF-8"
     *   while the bytes read as UTF-8 and "windows-1252", which reads every
     *   byte, otherwise.
     *
     * Whatever the answer, the confidence is bounded by the evidence seen:
     * the first piece of evidence that tells the answer from the others (a
     * multi-byte UTF-8 character, a frequent character of an East Asian
     * charset's own rows, a pair of bytes of a single-byte language model)
     * allows at most 0.5, and every further one halves the remaining
     * doubt. A multi-byte character thus gives at most 0.5 and two at most
     * 0.75; a single-byte model counts a letter among ASCII ones twice, but
     * one or two non-ASCII characters never reach 0.99, whatever their
     * charset. Text whose only non-ASCII characters are the full-width
     * punctuation and Latin letters that all East Asian charsets share
     * gets at most 0.8: "gb18030" where the charsets read those bytes
     * alike, else the charset that reads them as punctuation.
     *
     * An answer other than one named by a byte-order mark always decodes
     * the bytes the prober has read: a multi-byte answer holds them in
     * valid sequences (one may be cut at the end), a single-byte one reads
     * every byte.
     */
    float confidence() const;

    /**
     * Every name encoding() can answer for @p type, taken from the tables
     * the detector is built on: the engine's charsets, then those of the
     * byte-order marks. Each resolves through VelCharsets::codecForName()
     * but "X-ISO-10646-UCS-4-2143" (see encoding()). Disabled and values
     * without a detector give "UTF-8" alone.
     * @since 1.0
     */
    static QList<QByteArray> detectableCharsets(ProberType type = Universal);

    /// The prober type whose translated name is @p name; Universal if none.
    static ProberType proberTypeForName(const QString &name);
    /// The translated display name of @p type; a null string for types
    /// without a name.
    static QString nameForProberType(ProberType type);

private:
    std::unique_ptr<VelEncodingProberPrivate> const d;
};

#endif
