// SPDX-License-Identifier: LGPL-2.0-or-later
// Feeds arbitrary bytes to the universal VelEncodingProber and traps when
// its answer does not read the bytes it has seen: a multi-byte answer must
// hold every byte in valid sequences (one may be cut at the end), a
// single-byte answer must read every byte as a character. Input that starts
// with a byte-order mark is left out, the mark names the charset; so is
// input that could still begin one, which the prober holds back. The first
// byte picks a declared charset, or none.
#include "declaredlabels.h"
#include "velencodingprober.h"

#include <QTextCodec>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
bool startsWithMark(const uint8_t *data, size_t size)
{
    const auto starts = [&](const char *mark, size_t length) {
        return std::memcmp(data, mark, size < length ? size : length) == 0;
    };
    return starts("\xEF\xBB\xBF", 3) || starts("\xFE\xFF", 2) || starts("\xFF\xFE", 2) || starts("\x00\x00\xFE\xFF", 4)
           || starts("\x00\x00\xFF\xFE", 4);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (startsWithMark(data, size)) {
        return 0;
    }
    const char *text = reinterpret_cast<const char *>(data);
    // A declared charset changes the answer, never the invariant.
    VelEncodingProber prober(VelEncodingProber::Universal);
    if (size > 0) {
        prober.setDeclaredCharset(declaredLabel(data[0]));
    }
    // A settled answer ignores the rest of the input; it settles only at
    // multiples of 512 bytes, so feeding that much at a time checks exactly
    // the bytes it has seen.
    for (size_t seen = 0; seen < size && prober.state() == VelEncodingProber::Probing;) {
        const size_t piece = size - seen < 512 ? size - seen : 512;
        prober.feed(text + seen, static_cast<int>(piece));
        seen += piece;
        QTextCodec *codec = QTextCodec::codecForName(prober.encoding());
        if (!codec) {
            __builtin_trap();
        }
        QTextCodec::ConverterState state;
        codec->toUnicode(text, static_cast<int>(seen), &state);
        if (state.invalidChars != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
