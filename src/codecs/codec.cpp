// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthcodecs.h"

#include "sizebound.h"

#include <QDebug>

#include <cstring>
#include <limits>

namespace Zanth
{

// Drives encoders and decoders over cursor ranges and whole byte arrays, and holds the state their
// base classes share. The array calls allocate the codec's worst-case size, run the cursor loops
// once and cut the result to what was written. Each call makes its own coder, so no state passes
// from one call to the next. Encoders reach the destination through write(), which parks
// characters in a small buffer once the room is gone, and flushOutputBuffer() delivers them later.
class EncoderPrivate
{
public:
    explicit EncoderPrivate(Codec::NewlineType nl)
        : newline(nl)
    { }

    // Enough for the longest run any encoder produces in one step.
    char outputBuffer[8] = {};
    // Bytes waiting in outputBuffer, 0 to 8, the oldest at index 0.
    quint8 outputBufferFill = 0;
    const Codec::NewlineType newline;
};

class DecoderPrivate
{
public:
    explicit DecoderPrivate(Codec::NewlineType nl)
        : newline(nl)
    { }

    const Codec::NewlineType newline;
    DecodeProblems problems;
};

namespace
{

// A result array of this size can be allocated; a larger or negative bound
// gives no room at all, so the drivers fail cleanly and say so.
int allocatableSize(int bound)
{
    // Beside the data, the allocation holds the array header and a terminating zero byte, and the
    // sum has to fit an int.
    constexpr int largestArray = std::numeric_limits<int>::max() - int(sizeof(QByteArrayData)) - 1;
    return bound >= 0 && bound <= largestArray ? bound : 0;
}

} // namespace

Codec::~Codec() = default;

// The cursors move even when the call fails, but the encoder and whatever it still holds are
// destroyed on return, so a failed call cannot be resumed from them.
bool Codec::encode(const char *&scursor, const char *send, char *&dcursor, const char *dend, NewlineType newline) const
{
    std::unique_ptr<Encoder> encoder(makeEncoder(newline));
    if (!encoder) {
        qWarning() << "makeEncoder failed for" << name();
        return false;
    }

    // False with room left means call again, so an encoder has to make progress each time or this
    // loop never ends. Output that exactly fills the destination still succeeds, as the room is
    // checked only after a false return.
    while (!encoder->encode(scursor, send, dcursor, dend)) {
        if (dcursor == dend) {
            return false;
        }
    }
    while (!encoder->finish(dcursor, dend)) {
        if (dcursor == dend) {
            return false;
        }
    }
    return true;
}

namespace
{

// The decoding half of the cursor driver, over a decoder the caller keeps.
bool runDecoder(Decoder &decoder, const char *&scursor, const char *send, char *&dcursor, const char *dend)
{
    while (!decoder.decode(scursor, send, dcursor, dend)) {
        if (dcursor == dend) {
            return false;
        }
    }
    while (!decoder.finish(dcursor, dend)) {
        if (dcursor == dend) {
            return false;
        }
    }
    return true;
}

} // namespace

bool Codec::decode(const char *&scursor, const char *send, char *&dcursor, const char *dend, NewlineType newline) const
{
    const std::unique_ptr<Decoder> decoder(makeDecoder(newline));
    return runDecoder(*decoder, scursor, send, dcursor, dend);
}

QByteArray Codec::encode(const QByteArray &src, NewlineType newline) const
{
    // A Qt 6 array may be longer than an int counts; its bound is then too
    // large to allocate, and the call fails cleanly.
    QByteArray result(allocatableSize(maxEncodedSizeFor(cappedSizeBound(src.size()), newline)), Qt::Uninitialized);

    const char *scursor = src.constData();
    char *dcursor = result.data();
    // dcursor advances with the output, so the start is kept to compute both the end of the room
    // and the final length.
    const char *dbegin = dcursor;
    if (!encode(scursor, scursor + src.size(), dcursor, dbegin + result.size(), newline)) {
        qCritical() << name() << "codec lies about it's mEncodedSizeFor()";
    }

    // Also reached after a failure: the caller then gets the part written so far, or an empty
    // array if there was no encoder. Cutting here drops the uninitialized tail.
    result.truncate(int(dcursor - dbegin));
    return result;
}

QByteArray Codec::decode(const QByteArray &src, DecodeProblems *problems, NewlineType newline) const
{
    // The same steps as the cursor driver, with the decoder kept to the end
    // to ask it what it met.
    QByteArray result(allocatableSize(maxDecodedSizeFor(cappedSizeBound(src.size()), newline)), Qt::Uninitialized);
    const std::unique_ptr<Decoder> decoder(makeDecoder(newline));

    const char *scursor = src.constData();
    char *dcursor = result.data();
    const char *dbegin = dcursor;
    if (!runDecoder(*decoder, scursor, scursor + src.size(), dcursor, dbegin + result.size())) {
        qCritical() << name() << "codec lies about it's maxDecodedSizeFor()";
    }
    // The caller's flags are replaced, not merged, and are set even when decoding ran out of room.
    if (problems) {
        *problems = decoder->problems();
    }

    result.truncate(int(dcursor - dbegin));
    return result;
}

QByteArray Codec::decode(const QByteArray &src, NewlineType newline) const
{
    QByteArray result(allocatableSize(maxDecodedSizeFor(cappedSizeBound(src.size()), newline)), Qt::Uninitialized);

    const char *scursor = src.constData();
    char *dcursor = result.data();
    const char *dbegin = dcursor;
    if (!decode(scursor, scursor + src.size(), dcursor, dbegin + result.size(), newline)) {
        qCritical() << name() << "codec lies about it's maxDecodedSizeFor()";
    }

    result.truncate(int(dcursor - dbegin));
    return result;
}

Encoder::Encoder(Codec::NewlineType newline)
    : d(new EncoderPrivate(newline))
{ }

Encoder::~Encoder() = default;

// False does not mean the character was lost: with the destination full it is normally kept in the
// buffer, so writing it again would duplicate it. Room in the destination is used without a look
// at the buffer, so earlier leftovers have to be flushed first or new characters overtake them.
bool Encoder::write(char ch, char *&dcursor, const char *dend)
{
    if (dcursor != dend) {
        *dcursor++ = ch;
        return true;
    }

    if (d->outputBufferFill < sizeof(d->outputBuffer)) {
        d->outputBuffer[d->outputBufferFill++] = ch;
        return false;
    }

    qCritical() << "Zanth::Encoder: internal buffer overflow!";
    return false;
}

bool Encoder::flushOutputBuffer(char *&dcursor, const char *dend)
{
    const int room = int(dend - dcursor);
    const int fill = d->outputBufferFill;
    const int n = qMin(room, fill);
    if (n > 0) {
        std::memcpy(dcursor, d->outputBuffer, size_t(n));
        dcursor += n;
        // With 5 bytes waiting and room for 3, three are copied out, the last two move to the
        // front and the result is false. The ranges can overlap, hence memmove.
        std::memmove(d->outputBuffer, d->outputBuffer + n, size_t(fill - n));
    }
    d->outputBufferFill = quint8(fill - qMax(n, 0));
    return d->outputBufferFill == 0;
}

bool Encoder::writeCRLF(char *&dcursor, const char *dend)
{
    if (d->newline == Codec::NewlineCRLF) {
        // The result can be ignored: if CR found no room, neither does LF, which then follows it
        // into the buffer in the right order.
        write('\r', dcursor, dend);
    }
    return write('\n', dcursor, dend);
}

int Encoder::outputBufferFill() const
{
    return d->outputBufferFill;
}

Codec::NewlineType Encoder::newline() const
{
    return d->newline;
}

Decoder::Decoder(Codec::NewlineType newline)
    : d(new DecoderPrivate(newline))
{ }

Decoder::~Decoder() = default;

DecodeProblems Decoder::problems() const
{
    return d->problems;
}

void Decoder::addProblems(DecodeProblems problems)
{
    // Flags only accumulate over a decoder's life, so problems() reports everything noted up to
    // that moment.
    d->problems |= problems;
}

Codec::NewlineType Decoder::newline() const
{
    return d->newline;
}

} // namespace Zanth
