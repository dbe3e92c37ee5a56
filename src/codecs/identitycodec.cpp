// SPDX-License-Identifier: LGPL-2.0-or-later
#include "identitycodec.h"

#include "sizebound.h"

#include <QDebug>

#include <cstring>

namespace Zanth
{

// Passes data through unchanged, whole as a QByteArray or piecewise through one coder class that
// serves both directions. Asking for CRLF logs a warning and still copies the bytes as they are,
// though the size bounds double.
int IdentityCodec::maxEncodedSizeFor(int insize, NewlineType newline) const
{
    // Widened before doubling: 1500000000 gives 3000000000, which an int can't hold, so the cap
    // must see the 64-bit value.
    return cappedSizeBound(newline == NewlineCRLF ? 2 * qint64(insize) : insize);
}

int IdentityCodec::maxDecodedSizeFor(int insize, NewlineType newline) const
{
    return cappedSizeBound(newline == NewlineCRLF ? 2 * qint64(insize) : insize);
}

Encoder *IdentityCodec::makeEncoder(NewlineType newline) const
{
    return new IdentityEnDecoder(newline);
}

Decoder *IdentityCodec::makeDecoder(NewlineType newline) const
{
    return new IdentityEnDecoder(newline);
}

QByteArray IdentityCodec::encode(const QByteArray &src, NewlineType newline) const
{
    if (newline == NewlineCRLF) {
        qWarning() << "IdentityCodec::encode(): CRLF not yet supported!";
    }
    return src;
}

QByteArray IdentityCodec::decode(const QByteArray &src, NewlineType newline) const
{
    if (newline == NewlineCRLF) {
        qWarning() << "IdentityCodec::decode(): CRLF not yet supported!";
    }
    return src;
}

IdentityEnDecoder::IdentityEnDecoder(Codec::NewlineType newline)
    : Encoder(Codec::NewlineLF)
    , Decoder(Codec::NewlineLF)
{
    if (newline == Codec::NewlineCRLF) {
        qWarning() << "IdentityEnDecoder: CRLF isn't yet supported!";
    }
}

bool IdentityEnDecoder::decode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    // The smaller side sets the amount: with 10 bytes left and room for 4, both cursors move by 4
    // and the result is false until later calls take the other 6.
    const ptrdiff_t n = qMin(send - scursor, dend - dcursor);
    if (n > 0) {
        std::memcpy(dcursor, scursor, size_t(n));
        scursor += n;
        dcursor += n;
    }
    return scursor == send;
}

bool IdentityEnDecoder::encode(const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    return decode(scursor, send, dcursor, dend);
}

bool IdentityEnDecoder::finish(char *&, const char *)
{
    // No bytes are held back between calls, so nothing is left to flush.
    return true;
}

} // namespace Zanth
