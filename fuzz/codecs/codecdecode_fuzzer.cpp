// SPDX-License-Identifier: LGPL-2.0-or-later
// Every decoder on arbitrary input, and every encoder's round trip.
#include "fuzzsupport.h"
#include "zanthcodecs.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialized = (silenceMessages(), true);
    Q_UNUSED(initialized);
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    for (const char *name : {"base64", "b", "quoted-printable", "q", "x-pell-rfc2231", "x-uuencode"}) {
        const Zanth::Codec *codec = Zanth::Codec::codecForName(name);
        const QByteArray decoded = codec->decode(input);
        fuzzCheck(decoded.size() <= codec->maxDecodedSizeFor(input.size()), "decoded size above the bound");
    }

    for (const char *name : {"base64", "b", "q", "x-pell-rfc2231"}) {
        const Zanth::Codec *codec = Zanth::Codec::codecForName(name);
        for (auto newline : {Zanth::Codec::NewlineLF, Zanth::Codec::NewlineCRLF}) {
            fuzzCheck(codec->decode(codec->encode(input, newline)) == input, name);
        }
    }
    // Quoted-printable gives line breaks back as LF.
    const QByteArray lf = QByteArray(input).replace("\r\n", "\n");
    fuzzCheck(Zanth::quotedPrintableDecode(Zanth::quotedPrintableEncode(input, false)) == lf, "quoted-printable");
    fuzzCheck(Zanth::quotedPrintableDecode(Zanth::quotedPrintableEncode(input, true)) == lf, "quoted-printable crlf");
    return 0;
}
