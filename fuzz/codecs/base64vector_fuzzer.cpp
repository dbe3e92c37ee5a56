// SPDX-License-Identifier: LGPL-2.0-or-later
// The vector base64 kernels against the scalar step: two coders of the
// same kind take the same calls, one on the scalar path, the other with the
// best kernels of this CPU or the SSSE3 ones, on the same chunks of input
// and destinations of the same sizes (empty ones included). Every call must
// return the same, move both cursors alike and write the same bytes; so
// must finish.
//
// The first byte picks "base64" or "b", the direction, the newline type,
// whether the input bytes are mapped into the alphabet (most of them, so
// that long runs reach the kernels, with the bytes the decoder treats
// specially among them), whether such input is cut into lines of equal
// length with LF or CR LF after each, as mail and PEM carry it, and the
// SSSE3 kernels instead of the best; the next two seed the chunk and
// destination sizes (and the line length); the rest is the input.
#include "base64kernels.h"
#include "fuzzsupport.h"
#include "zanthcodecs.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

Zanth::Base64Kernels::Level vectorLevel = Zanth::Base64Kernels::Level::Avx2;

class Sizes
{
public:
    explicit Sizes(uint32_t seed)
        : m_state(seed | 1)
    { }
    int next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        switch (m_state & 7) {
        case 0:
            return 0;
        case 1:
        case 2:
            return 1 + int((m_state >> 8) % 8);
        case 3:
        case 4:
            return 1 + int((m_state >> 8) % 100);
        default:
            return int((m_state >> 8) % 2000);
        }
    }

private:
    uint32_t m_state;
};

QByteArray mostlyAlphabet(const uint8_t *data, size_t size)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static const char special[] = "=\n\r \t\x80\xff\x7f.-_*\x01==\n";
    QByteArray result(int(size), Qt::Uninitialized);
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        result[int(i)] = b < 0xF0 ? alphabet[b % 64] : special[b & 0x0F];
    }
    return result;
}

// Lines of `width` characters, each followed by `lineBreak`.
QByteArray inLines(const QByteArray &text, int width, const char *lineBreak)
{
    QByteArray result;
    for (int pos = 0; pos < text.size(); pos += width) {
        result.append(text.mid(pos, width)).append(lineBreak);
    }
    return result;
}

// One call on each side; aborts on any difference. Returns the common
// result, with `s` moved as both moved it.
template<typename Call>
bool lockstep(const char *&s, int destinationSize, Call &&call)
{
    std::unique_ptr<char[]> scalarOut(new char[size_t(destinationSize) + 1]);
    std::unique_ptr<char[]> vectorOut(new char[size_t(destinationSize) + 1]);
    const char *scalarS = s;
    const char *vectorS = s;
    char *scalarD = scalarOut.get();
    char *vectorD = vectorOut.get();

    Zanth::Base64Kernels::setLimit(Zanth::Base64Kernels::Level::Scalar);
    const bool scalarResult = call(true, scalarS, scalarD, scalarOut.get() + destinationSize);
    Zanth::Base64Kernels::setLimit(vectorLevel);
    const bool vectorResult = call(false, vectorS, vectorD, vectorOut.get() + destinationSize);

    fuzzCheck(scalarResult == vectorResult, "the paths return differently");
    fuzzCheck(scalarS == vectorS, "the paths consume differently");
    const ptrdiff_t written = scalarD - scalarOut.get();
    fuzzCheck(written == vectorD - vectorOut.get(), "the paths write different amounts");
    fuzzCheck(std::memcmp(scalarOut.get(), vectorOut.get(), size_t(written)) == 0, "the paths write different bytes");
    s = scalarS;
    return scalarResult;
}

template<typename Coder, typename Step>
void run(Coder &scalar, Coder &vector, const QByteArray &input, Sizes &sizes, Step &&step)
{
    auto coder = [&](bool isScalar) -> Coder & { return isScalar ? scalar : vector; };
    const char *s = input.constData();
    const char *const end = s + input.size();
    int idle = 0;
    while (s != end && idle < 32) {
        const char *const chunkEnd = s + qMin<ptrdiff_t>(sizes.next(), end - s);
        const char *const before = s;
        const bool done = lockstep(s, sizes.next(), [&](bool isScalar, const char *&sc, char *&dc, const char *de) {
            return step(coder(isScalar), sc, chunkEnd, dc, de);
        });
        if (done && s != chunkEnd) {
            break; // the data ended
        }
        idle = s == before ? idle + 1 : 0;
    }
    for (int calls = 0; calls < 64; ++calls) {
        const char *none = nullptr;
        if (lockstep(none, sizes.next(), [&](bool isScalar, const char *&, char *&dc, const char *de) {
                return coder(isScalar).finish(dc, de);
            })) {
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialized = (silenceMessages(), true);
    Q_UNUSED(initialized);
    if (size < 3) {
        return 0;
    }
    const Zanth::Codec *codec = Zanth::Codec::codecForName(data[0] & 1 ? "b" : "base64");
    const bool encoding = data[0] & 2;
    const auto newline = data[0] & 4 ? Zanth::Codec::NewlineCRLF : Zanth::Codec::NewlineLF;
    QByteArray input = data[0] & 8 ? mostlyAlphabet(data + 3, size - 3)
                                   : QByteArray(reinterpret_cast<const char *>(data) + 3, int(size - 3));
    if (data[0] & 32) {
        // 64 and 76 characters most often, as PEM and mail write them.
        static const int widths[] = {64, 76, 4, 32, 36, 60, 68, 80, 100, 128};
        input = inLines(input, widths[data[1] % 10], data[0] & 64 ? "\r\n" : "\n");
    }
    vectorLevel = data[0] & 16 ? Zanth::Base64Kernels::Level::Ssse3 : Zanth::Base64Kernels::Level::Avx2;
    Sizes sizes((uint32_t(data[1]) << 8 | data[2]) * 2654435761u);

    if (encoding) {
        const std::unique_ptr<Zanth::Encoder> scalar(codec->makeEncoder(newline));
        const std::unique_ptr<Zanth::Encoder> vector(codec->makeEncoder(newline));
        run(*scalar, *vector, input, sizes,
            [](Zanth::Encoder &e, const char *&s, const char *se, char *&d, const char *de) {
                return e.encode(s, se, d, de);
            });
    } else {
        const std::unique_ptr<Zanth::Decoder> scalar(codec->makeDecoder(newline));
        const std::unique_ptr<Zanth::Decoder> vector(codec->makeDecoder(newline));
        run(*scalar, *vector, input, sizes,
            [](Zanth::Decoder &e, const char *&s, const char *se, char *&d, const char *de) {
                return e.decode(s, se, d, de);
            });
        fuzzCheck(scalar->problems() == vector->problems(), "the paths report different problems");
    }
    return 0;
}
