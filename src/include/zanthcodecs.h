// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTHCODECS_H
#define ZANTHCODECS_H

#include "zanth_export.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace Zanth
{

class Encoder;
class Decoder;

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

/** A streaming decoder; the decoding counterpart of Encoder. */
class ZANTH_EXPORT Decoder
{
public:
    virtual ~Decoder();

    /** Same contract as Encoder::encode(). */
    virtual bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) = 0;

    /** Writes whatever the end of the data requires; false means call again with more space. */
    virtual bool finish(char *&dcursor, const char *dend) = 0;

protected:
    /** For subclasses: a decoder for output with @p newline line breaks. */
    explicit Decoder(Codec::NewlineType newline = Codec::NewlineLF);

    /** The line-break convention given at construction. */
    Codec::NewlineType newline() const;

private:
    Q_DISABLE_COPY(Decoder)
    std::unique_ptr<DecoderPrivate> const d;
};

/** Quoted-printable encoding of @p in, with CR LF line breaks if @p useCRLF. */
ZANTH_EXPORT QByteArray quotedPrintableEncode(const QByteArray &in, bool useCRLF);
ZANTH_EXPORT void quotedPrintableEncode(const QByteArray &in, QByteArray &out, bool useCRLF);
/** Quoted-printable decoding of @p in; line breaks come out as LF. */
ZANTH_EXPORT QByteArray quotedPrintableDecode(const QByteArray &in);
ZANTH_EXPORT void quotedPrintableDecode(const QByteArray &in, QByteArray &out);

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

/** There is no uuencoder: always an empty array, with a warning and a critical message. */
ZANTH_EXPORT QByteArray uuencode(const QByteArray &in);
ZANTH_EXPORT void uuencode(const QByteArray &in, QByteArray &out);
ZANTH_EXPORT QByteArray uudecode(const QByteArray &in);
ZANTH_EXPORT void uudecode(const QByteArray &in, QByteArray &out);

/** Decodes Base45 (RFC 9285). Invalid characters count as 0; the first of a call is logged. */
ZANTH_EXPORT QByteArray base45Decode(const QByteArray &in);

} // namespace Zanth

// Not needed by the declarations above: the encoded-word functions were
// long reached through this header, and callers may still rely on that.
#include "zanthencodedwords.h"

#endif
