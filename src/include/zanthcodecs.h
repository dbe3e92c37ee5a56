// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTHCODECS_H
#define ZANTHCODECS_H

#include "zanth_export.h"

#include <QByteArray>
#include <QFlags>
#include <QList>

#include <memory>

namespace Zanth
{

class Encoder;
class Decoder;

/**
 * What a decoder met in its input that the encoding does not allow, and
 * coped with as its codec's documentation says. Decoding never stops for
 * these; the flags tell the caller that the output may not be what the
 * sender meant (a damaged attachment, a truncated body).
 *
 * Which codec can set which flag:
 * | codec | flags |
 * |---|---|
 * | "base64", "b" | InvalidCharacters, DataAfterEnd, TruncatedInput |
 * | "quoted-printable", "q", "x-pell-rfc2231" | MalformedEscape, TruncatedInput |
 * | "x-uuencode" | InvalidCharacters, MalformedLine, DataAfterEnd, TruncatedInput |
 * | base45Decode() | InvalidCharacters, InvalidGroup, TruncatedInput |
 *
 * @since 1.0
 */
enum DecodeProblem {
    NoDecodeProblem = 0,
    /**
     * Characters outside the alphabet were skipped (base64: any byte but
     * the alphabet, "=", CR, LF, blank and tab; uuencode: a byte outside
     * the blank to grave-accent range in a line's data, CR aside) or read
     * as 0 (base45).
     */
    InvalidCharacters = 0x01,
    /** Data after the end of the encoding was ignored: base64 characters after the padding, anything but line breaks
       and blanks after a uuencode "end" line. */
    DataAfterEnd = 0x02,
    /**
     * The input ended before the encoding did: inside a base64 group (a
     * last group without its padding, or a single character that makes no
     * byte), inside an escape ("=" or "=4" at the very end), on a lone
     * base45 character, or before a uuencode "begin" or "end" line.
     */
    TruncatedInput = 0x04,
    /** An escape character ("=", or "%" for RFC 2231) not followed by two hex digits or a soft line break; it came
       out literally. */
    MalformedEscape = 0x08,
    /** A uuencoded line shorter than its length character announces, or one that begins with no length character. */
    MalformedLine = 0x10,
    /** A base45 group whose value is out of range (three characters above 65535, two above 255). */
    InvalidGroup = 0x20,
};
Q_DECLARE_FLAGS(DecodeProblems, DecodeProblem)

/**
 * A stateless description of one transfer encoding.
 *
 * Codecs are shared objects owned by the registry; obtain them with
 * codecForName() and never delete them.
 */
class ZANTH_EXPORT Codec
{
public:
    /** The line-break convention of produced output. */
    enum NewlineType {
        NewlineLF = 0, ///< LF
        NewlineCRLF = 1, ///< CR LF
    };

    /** The shared codec registered under @p name (any case), or null. */
    static Codec *codecForName(const QByteArray &name);
    /** As above; a null @p name counts as an empty one. */
    static Codec *codecForName(const char *name);
    /**
     * The names codecForName() knows, lower case, in the order the codecs
     * are registered: "base64", "quoted-printable", "b", "q", "x-pell-rfc2231",
     * "x-uuencode". Asking for a name from this list never warns.
     * @since 1.0
     */
    static QList<QByteArray> names();

    virtual ~Codec();

    /** An upper bound of the encoded size of @p insize input bytes. */
    virtual int maxEncodedSizeFor(int insize, NewlineType newline = NewlineLF) const = 0;
    /** An upper bound of the decoded size of @p insize input bytes. */
    virtual int maxDecodedSizeFor(int insize, NewlineType newline = NewlineLF) const = 0;

    /** A new encoder owned by the caller, or null if this codec cannot encode. */
    virtual Encoder *makeEncoder(NewlineType newline = NewlineLF) const = 0;
    /** A new decoder owned by the caller; never null. */
    virtual Decoder *makeDecoder(NewlineType newline = NewlineLF) const = 0;

    /**
     * Encodes [@p scursor, @p send) into [@p dcursor, @p dend) in one go,
     * including the end of the encoding. Returns false if the destination
     * was too small; the cursors then show how far it got.
     */
    virtual bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend,
                        NewlineType newline = NewlineLF) const;
    /** The decoding counterpart of the cursor encode(). */
    virtual bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend,
                        NewlineType newline = NewlineLF) const;

    /** Encodes a whole buffer; allocates the result once. */
    virtual QByteArray encode(const QByteArray &src, NewlineType newline = NewlineLF) const;
    /** Decodes a whole buffer; allocates the result once. */
    virtual QByteArray decode(const QByteArray &src, NewlineType newline = NewlineLF) const;
    /**
     * As above, and sets @p problems (if not null) to what the decoder met
     * in @p src; NoDecodeProblem for input the encoding allows.
     * @since 1.0
     */
    QByteArray decode(const QByteArray &src, DecodeProblems *problems, NewlineType newline = NewlineLF) const;

    /** The lower-case registry name. */
    virtual const char *name() const = 0;

protected:
    Codec() = default;

private:
    Q_DISABLE_COPY(Codec)
};

class EncoderPrivate;

/**
 * A streaming encoder: reads through a source cursor, writes through a
 * destination cursor, and resumes where it stopped when the destination
 * ran full.
 */
class ZANTH_EXPORT Encoder
{
public:
    virtual ~Encoder();

    /**
     * Consumes input and produces output. Returns true when all input is
     * consumed (or finishing has begun), false when the destination filled
     * up; call again with more space.
     */
    virtual bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) = 0;

    /** Writes the end of the encoding; false means call again with more space. */
    virtual bool finish(char *&dcursor, const char *dend) = 0;

protected:
    /** For subclasses: an encoder writing line breaks as @p newline says. */
    explicit Encoder(Codec::NewlineType newline = Codec::NewlineLF);

    /** Writes @p ch, or keeps it in the overflow buffer if the destination is full. */
    bool write(char ch, char *&dcursor, const char *dend);
    /** Moves buffered characters out; true when none remain. */
    bool flushOutputBuffer(char *&dcursor, const char *dend);
    /** Writes a line break in the convention given at construction. */
    bool writeCRLF(char *&dcursor, const char *dend);

    /** Number of characters waiting in the overflow buffer. */
    int outputBufferFill() const;
    /** The line-break convention given at construction. */
    Codec::NewlineType newline() const;

private:
    Q_DISABLE_COPY(Encoder)
    std::unique_ptr<EncoderPrivate> const d;
};

class DecoderPrivate;

/**
 * A streaming decoder; the decoding counterpart of Encoder.
 *
 * Decoded data is whatever the input encodes, CR, LF, NUL and other
 * control bytes included ("=0D=0A" in quoted-printable, "DQo=" in base64).
 * Callers who put decoded text into a header must encode it again.
 */
class ZANTH_EXPORT Decoder
{
public:
    virtual ~Decoder();

    /** Same contract as Encoder::encode(). */
    virtual bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) = 0;

    /** Writes whatever the end of the data requires; false means call again with more space. */
    virtual bool finish(char *&dcursor, const char *dend) = 0;

    /**
     * What this decoder met in its input since it was made, as far as it
     * has read; the end of the input (TruncatedInput) counts once finish()
     * has returned true. NoDecodeProblem for input the encoding allows.
     * @since 1.0
     */
    DecodeProblems problems() const;

protected:
    /** For subclasses: a decoder for output with @p newline line breaks. */
    explicit Decoder(Codec::NewlineType newline = Codec::NewlineLF);

    /** The line-break convention given at construction. */
    Codec::NewlineType newline() const;
    /** Adds @p problems to what problems() reports. @since 1.0 */
    void addProblems(DecodeProblems problems);

private:
    Q_DISABLE_COPY(Decoder)
    std::unique_ptr<DecoderPrivate> const d;
};

/** Quoted-printable encoding of @p in, with CR LF line breaks if @p useCRLF. */
ZANTH_EXPORT QByteArray quotedPrintableEncode(const QByteArray &in, bool useCRLF);
ZANTH_EXPORT void quotedPrintableEncode(const QByteArray &in, QByteArray &out, bool useCRLF);
/**
 * Quoted-printable decoding of @p in; line breaks come out as LF. Like every
 * decoder here, it gives back any byte the input encodes, controls
 * included (see Decoder).
 */
ZANTH_EXPORT QByteArray quotedPrintableDecode(const QByteArray &in);
ZANTH_EXPORT void quotedPrintableDecode(const QByteArray &in, QByteArray &out);
/** As quotedPrintableDecode(in), and sets @p problems (if not null) as Codec::decode() does. @since 1.0 */
ZANTH_EXPORT QByteArray quotedPrintableDecode(const QByteArray &in, DecodeProblems *problems);

/** Base64 of @p in in 76-character lines, each ended by LF. */
ZANTH_EXPORT QByteArray base64Encode(const QByteArray &in);
/** Same as base64Encode(in); @p insertLFs has no effect. */
ZANTH_EXPORT QByteArray base64Encode(const QByteArray &in, bool insertLFs);
ZANTH_EXPORT void base64Encode(const QByteArray &in, QByteArray &out, bool insertLFs);
/**
 * Decodes base64, as the "base64" and "b" codecs do. Nothing is rejected,
 * and readers differ here, so exactly:
 * - Bytes outside the alphabet "A-Z a-z 0-9 + /" (line breaks, blanks,
 *   the "-" and "_" of the URL-safe alphabet, 8-bit bytes) are skipped
 *   wherever they stand: "Zm9v!Ym Fy" gives "foobar".
 * - A "=" ends the data, also in the middle: "Zm9v=YmFy" gives "foo", and
 *   "Zm9vYg==YmFy" gives "foob". Only a second "=" after a group's third
 *   character is taken as padding; the first alphabet character after any
 *   "=" ends decoding ("Zm=9v" gives "f").
 * - An incomplete last group gives the whole bytes it holds ("Zm9" gives
 *   "fo"); a single character left over gives nothing.
 */
ZANTH_EXPORT QByteArray base64Decode(const QByteArray &in);
ZANTH_EXPORT void base64Decode(const QByteArray &in, QByteArray &out);
/** As base64Decode(in), and sets @p problems (if not null) as Codec::decode() does. @since 1.0 */
ZANTH_EXPORT QByteArray base64Decode(const QByteArray &in, DecodeProblems *problems);

/** There is no uuencoder: always an empty array, with a warning and a critical message. */
ZANTH_EXPORT QByteArray uuencode(const QByteArray &in);
ZANTH_EXPORT void uuencode(const QByteArray &in, QByteArray &out);
ZANTH_EXPORT QByteArray uudecode(const QByteArray &in);
ZANTH_EXPORT void uudecode(const QByteArray &in, QByteArray &out);
/** As uudecode(in), and sets @p problems (if not null) as Codec::decode() does. @since 1.0 */
ZANTH_EXPORT QByteArray uudecode(const QByteArray &in, DecodeProblems *problems);

/** Decodes Base45 (RFC 9285). Invalid characters count as 0; the first of a call is logged. */
ZANTH_EXPORT QByteArray base45Decode(const QByteArray &in);
/**
 * As base45Decode(in), and sets @p problems (if not null): InvalidCharacters,
 * InvalidGroup (the group's bytes are written as for any other group) and
 * TruncatedInput (a lone last character, which gives nothing).
 * @since 1.0
 */
ZANTH_EXPORT QByteArray base45Decode(const QByteArray &in, DecodeProblems *problems);

} // namespace Zanth

Q_DECLARE_OPERATORS_FOR_FLAGS(Zanth::DecodeProblems)

// Not needed by the declarations above: the encoded-word functions were
// long reached through this header, and callers may still rely on that.
#include "zanthencodedwords.h"

#endif
