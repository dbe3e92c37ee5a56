// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_STREAMINGDRIVER_H
#define ZANTH_TEST_STREAMINGDRIVER_H

#include "zanthcodecs.h"

#include <QByteArray>

#include <functional>
#include <memory>

// Feeds an encoder or decoder its input in chunks and gives it destination
// ranges of the sizes that the two callbacks choose, the way a caller with a
// small buffer would, and collects the output. Each destination is a fresh
// heap block of exactly the chosen size, so that a write past its end shows
// up under AddressSanitizer.
class StreamingDriver
{
public:
    using Step = std::function<bool(const char *&, const char *, char *&, const char *)>;
    using Finish = std::function<bool(char *&, const char *)>;
    using Size = std::function<int()>;

    StreamingDriver(Size chunkSize, Size destinationSize)
        : m_chunkSize(std::move(chunkSize))
        , m_destinationSize(std::move(destinationSize))
    { }

    // False if the coder stopped making progress (a bug: it must either
    // consume, produce, or report completion).
    bool run(const QByteArray &input, const Step &step, const Finish &finish, QByteArray &output)
    {
        output.clear();
        const char *s = input.constData();
        const char *const end = s + input.size();
        int idleCalls = 0;
        bool ended = false;
        while (!ended && s != end) {
            const char *const chunkEnd = s + qMin<ptrdiff_t>(qMax(m_chunkSize(), 0), end - s);
            for (;;) {
                const char *const before = s;
                const int written =
                    call(output, [&](char *&d, const char *dend) { return step(s, chunkEnd, d, dend); });
                if (written < 0) {
                    // Done: the whole chunk is consumed, or the data ended.
                    ended = s != chunkEnd;
                    break;
                }
                idleCalls = (written == 0 && s == before) ? idleCalls + 1 : 0;
                if (idleCalls > 16) {
                    return false;
                }
            }
        }
        idleCalls = 0;
        for (;;) {
            const int written = call(output, [&](char *&d, const char *dend) { return finish(d, dend); });
            if (written < 0) {
                return true;
            }
            idleCalls = written == 0 ? idleCalls + 1 : 0;
            if (idleCalls > 16) {
                return false;
            }
        }
    }

    bool encode(const Zanth::Codec *codec, Zanth::Codec::NewlineType newline, const QByteArray &input,
                QByteArray &output)
    {
        std::unique_ptr<Zanth::Encoder> enc(codec->makeEncoder(newline));
        return enc
               && run(
                   input,
                   [&](const char *&s, const char *send, char *&d, const char *dend) {
                       return enc->encode(s, send, d, dend);
                   },
                   [&](char *&d, const char *dend) { return enc->finish(d, dend); }, output);
    }

    bool decode(const Zanth::Codec *codec, Zanth::Codec::NewlineType newline, const QByteArray &input,
                QByteArray &output)
    {
        std::unique_ptr<Zanth::Decoder> dec(codec->makeDecoder(newline));
        return run(
            input,
            [&](const char *&s, const char *send, char *&d, const char *dend) { return dec->decode(s, send, d, dend); },
            [&](char *&d, const char *dend) { return dec->finish(d, dend); }, output);
    }

private:
    // One call with a fresh destination; the number of bytes written, or -1
    // when the call reported completion.
    template<typename Call>
    int call(QByteArray &output, Call &&fn)
    {
        const int size = qMax(m_destinationSize(), 1);
        std::unique_ptr<char[]> buffer(new char[size_t(size)]);
        char *d = buffer.get();
        const bool done = fn(d, buffer.get() + size);
        const int written = int(d - buffer.get());
        output.append(buffer.get(), written);
        return done ? -1 : written;
    }

    Size m_chunkSize;
    Size m_destinationSize;
};

#endif
