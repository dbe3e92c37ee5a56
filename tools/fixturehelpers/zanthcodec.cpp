// SPDX-License-Identifier: LGPL-2.0-or-later
// Encodes or decodes stdin with one of our codecs, for fixture generation
// only:  zanthcodec encode|decode <codec name> [crlf] < in > out
#include <zanthcodecs.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s encode|decode <codec> [crlf]\n", argv[0]);
        return 2;
    }
    const Zanth::Codec *codec = Zanth::Codec::codecForName(argv[2]);
    if (!codec) {
        return 2;
    }
    QByteArray input;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) {
        input.append(buf, int(n));
    }
    const auto newline =
        argc > 3 && std::strcmp(argv[3], "crlf") == 0 ? Zanth::Codec::NewlineCRLF : Zanth::Codec::NewlineLF;
    const QByteArray output =
        std::strcmp(argv[1], "encode") == 0 ? codec->encode(input, newline) : codec->decode(input, newline);
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    return 0;
}
