// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_IDENTITYCODEC_H
#define ZANTH_TEST_IDENTITYCODEC_H

#include "sizebound.h"
#include "zanthcodecs.h"

#include <QDebug>

#include <cstring>

// A codec whose encoded form is the data itself: the simplest codec the
// drivers can run, for the tests and fuzz targets of the codec framework.
// It is not registered.

/** Copies bytes unchanged; one object serves as encoder and decoder. */
class IdentityEnDecoder : public Zanth::Encoder, public Zanth::Decoder
{
public:
    // Both bases get LF whatever was asked for, as the bytes are copied without a look at line
    // breaks. A request for CRLF is only answered with a warning.
    explicit IdentityEnDecoder(Zanth::Codec::NewlineType newline)
        : Encoder(Zanth::Codec::NewlineLF)
        , Decoder(Zanth::Codec::NewlineLF)
    {
        if (newline == Zanth::Codec::NewlineCRLF) {
            qWarning() << "IdentityEnDecoder: CRLF isn't yet supported!";
        }
    }

    bool encode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override
    {
        return decode(scursor, send, dcursor, dend);
    }
    bool decode(const char *&scursor, const char *send, char *&dcursor, const char *dend) override
    {
        // Copies as much as both sides allow: with six bytes left and room for four, four are
        // copied and both cursors move by four.
        const ptrdiff_t n = qMin(send - scursor, dend - dcursor);
        // Also keeps memcpy() from being called with null pointers, which is undefined even for a
        // size of zero.
        if (n > 0) {
            std::memcpy(dcursor, scursor, size_t(n));
            scursor += n;
            dcursor += n;
        }
        // Depends on the input alone, so a destination filled exactly by the last byte still
        // counts as done.
        return scursor == send;
    }
    // Nothing is ever held back between calls, so there is nothing left to write.
    bool finish(char *&, const char *) override { return true; }
};

// The whole-buffer overrides return their argument without a coder, while the inherited cursor
// drivers work through the IdentityEnDecoder made here. A test of those drivers has to call them
// explicitly.
class IdentityCodec : public Zanth::Codec
{
public:
    int maxEncodedSizeFor(int insize, NewlineType newline = NewlineLF) const override { return bound(insize, newline); }
    int maxDecodedSizeFor(int insize, NewlineType newline = NewlineLF) const override { return bound(insize, newline); }
    Zanth::Encoder *makeEncoder(NewlineType newline = NewlineLF) const override
    {
        return new IdentityEnDecoder(newline);
    }
    Zanth::Decoder *makeDecoder(NewlineType newline = NewlineLF) const override
    {
        return new IdentityEnDecoder(newline);
    }

    using Codec::decode;
    using Codec::encode;
    QByteArray encode(const QByteArray &src, NewlineType newline = NewlineLF) const override
    {
        if (newline == NewlineCRLF) {
            qWarning() << "IdentityCodec::encode(): CRLF not yet supported!";
        }
        return src;
    }
    QByteArray decode(const QByteArray &src, NewlineType newline = NewlineLF) const override
    {
        if (newline == NewlineCRLF) {
            qWarning() << "IdentityCodec::decode(): CRLF not yet supported!";
        }
        return src;
    }

    const char *name() const override { return "x-identity"; }

private:
    static int bound(int insize, NewlineType newline)
    {
        // Widened before doubling: 1500 million bytes would give 3000 million, more than an int
        // holds. The cap then brings the value back into range.
        return Zanth::cappedSizeBound(newline == NewlineCRLF ? 2 * qint64(insize) : insize);
    }
};

#endif
