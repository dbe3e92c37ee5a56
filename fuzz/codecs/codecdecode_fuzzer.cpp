// SPDX-License-Identifier: LGPL-2.0-or-later
// Every decoder on arbitrary input, and every encoder's round trip.
#include "codecregistry_p.h"
#include "fuzzsupport.h"
#include "zanthcodecs.h"

#include <cstdint>
#include <memory>

// Runs one input through each registered codec, first as encoded data, whose decoded size must
// stay within the codec's own bound, then as plain data, which must come back unchanged from
// encoding and decoding with either newline type.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialized = (silenceMessages(), true);
    Q_UNUSED(initialized);
    static const QByteArrayList names = Zanth::CodecRegistry::names();
    // Borrows the fuzzer's buffer without copying it, so this array must not outlive the call.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    for (const QByteArray &name : names) {
        const Zanth::Codec *codec = Zanth::Codec::codecForName(name);
        const QByteArray decoded = codec->decode(input);
        fuzzCheck(decoded.size() <= codec->maxDecodedSizeFor(input.size()), "decoded size above the bound");
    }

    for (const QByteArray &name : names) {
        const Zanth::Codec *codec = Zanth::Codec::codecForName(name);
        // Quoted-printable gives line breaks back as LF: checked below.
        if (name == "quoted-printable" || !std::unique_ptr<Zanth::Encoder>(codec->makeEncoder())) {
            // A null encoder means the codec can only decode, so it has no round trip to check.
            continue;
        }
        for (auto newline : {Zanth::Codec::NewlineLF, Zanth::Codec::NewlineCRLF}) {
            fuzzCheck(codec->decode(codec->encode(input, newline)) == input, name.constData());
        }
    }
    // Both newline types are held to the same LF form: "a\r\nb" must come back as "a\nb", while a
    // lone CR stays.
    const QByteArray lf = QByteArray(input).replace("\r\n", "\n");
    fuzzCheck(Zanth::quotedPrintableDecode(Zanth::quotedPrintableEncode(input, false)) == lf, "quoted-printable");
    fuzzCheck(Zanth::quotedPrintableDecode(Zanth::quotedPrintableEncode(input, true)) == lf, "quoted-printable crlf");
    return 0;
}
