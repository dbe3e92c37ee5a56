// SPDX-License-Identifier: LGPL-2.0-or-later
// Every decoder on arbitrary input, and every encoder's round trip.
#include "codecregistry_p.h"
#include "fuzzsupport.h"
#include "zanthcodecs.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The fuzzer calls this function many times in one process; the static makes the silencing
    // happen on the first call only, and the comma expression supplies its value.
    static const bool initialized = (silenceMessages(), true);
    Q_UNUSED(initialized);
    static const QByteArrayList names = Zanth::CodecRegistry::names();
    // Wraps the fuzzer's buffer without copying it, so input must not outlive this call.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    for (const QByteArray &name : names) {
        const Zanth::Codec *codec = Zanth::Codec::codecForName(name);
        const QByteArray decoded = codec->decode(input);
        // Callers may size a destination by this bound, so it has to hold for malformed input too.
        fuzzCheck(decoded.size() <= codec->maxDecodedSizeFor(input.size()), "decoded size above the bound");
        Zanth::DecodeProblems problems;
        // Asking for the problem flags must not change the decoded bytes.
        fuzzCheck(codec->decode(input, &problems) == decoded, "the reporting decode differs");
    }

    for (const QByteArray &name : names) {
        const Zanth::Codec *codec = Zanth::Codec::codecForName(name);
        // Quoted-printable gives line breaks back as LF: checked below.
        if (name == "quoted-printable" || !std::unique_ptr<Zanth::Encoder>(codec->makeEncoder())) {
            // A null encoder marks a codec that can only decode, so it has no round trip to check.
            // The encoder made for the test is deleted straight away.
            continue;
        }
        for (auto newline : {Zanth::Codec::NewlineLF, Zanth::Codec::NewlineCRLF}) {
            // What the encoder writes is clean input for its decoder.
            Zanth::DecodeProblems problems;
            // The codec name is the failure message, telling which codec broke.
            fuzzCheck(codec->decode(codec->encode(input, newline), &problems) == input, name.constData());
            fuzzCheck(problems == Zanth::NoDecodeProblem, "a problem in encoder output");
        }
    }
    // The expected result for both newline styles: "a\r\nb" becomes "a\nb", while a CR without LF
    // stays. The replacement works on a copy, leaving input as it was.
    const QByteArray lf = QByteArray(input).replace("\r\n", "\n");
    for (bool crlf : {false, true}) {
        Zanth::DecodeProblems problems;
        fuzzCheck(Zanth::quotedPrintableDecode(Zanth::quotedPrintableEncode(input, crlf), &problems) == lf,
                  crlf ? "quoted-printable crlf" : "quoted-printable");
        fuzzCheck(problems == Zanth::NoDecodeProblem, "a problem in quoted-printable encoder output");
    }
    return 0;
}
