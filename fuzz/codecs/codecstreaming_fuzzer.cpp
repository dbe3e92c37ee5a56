// SPDX-License-Identifier: LGPL-2.0-or-later
// Streaming equals whole-buffer: the first bytes pick a codec, a direction,
// a newline type and the seed of the chunk and destination sizes; the rest
// is the input. Any difference aborts.
#include "codecregistry_p.h"
#include "fuzzsupport.h"
#include "identitycodec.h"
#include "streamingdriver.h"
#include "zanthcodecs.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialized = (silenceMessages(), true);
    Q_UNUSED(initialized);
    if (size < 3) {
        return 0;
    }
    static const QByteArrayList names = Zanth::CodecRegistry::names();
    static IdentityCodec identity;

    // One choice past the registered codecs picks the identity codec.
    const int choice = data[0] % (names.size() + 1);
    const Zanth::Codec *codec = choice < names.size() ? Zanth::Codec::codecForName(names.at(choice)) : &identity;
    const std::unique_ptr<Zanth::Encoder> probe(codec->makeEncoder());
    const bool encoding = (data[1] & 1) && probe;
    // Decoders run with LF only: with CR LF they double their bound.
    const auto newline = encoding && (data[1] & 2) ? Zanth::Codec::NewlineCRLF : Zanth::Codec::NewlineLF;
    ChunkSizes sizes(uint32_t(data[2]) * 2654435761u);
    const QByteArray input(reinterpret_cast<const char *>(data) + 3, int(size - 3));

    StreamingDriver driver([&] { return sizes.next(true); }, [&] { return sizes.next(false); });
    QByteArray streamed;
    if (encoding) {
        fuzzCheck(driver.encode(codec, newline, input, streamed), "the coder stopped making progress");
        fuzzCheck(streamed == codec->encode(input, newline), "streamed output differs from the whole-buffer output");
        return 0;
    }
    Zanth::DecodeProblems wholeProblems;
    const QByteArray whole = codec->decode(input, &wholeProblems, newline);
    fuzzCheck(whole == codec->decode(input, newline), "the reporting decode differs");
    const std::unique_ptr<Zanth::Decoder> decoder(codec->makeDecoder(newline));
    const bool ok = driver.run(
        input,
        [&](const char *&s, const char *send, char *&d, const char *dend) { return decoder->decode(s, send, d, dend); },
        [&](char *&d, const char *dend) { return decoder->finish(d, dend); }, streamed);
    fuzzCheck(ok, "the coder stopped making progress");
    fuzzCheck(streamed == whole, "streamed output differs from the whole-buffer output");
    fuzzCheck(decoder->problems() == wholeProblems, "streamed problems differ from the whole-buffer ones");
    return 0;
}
