// SPDX-License-Identifier: LGPL-2.0-or-later
#include "warningbudget.h"
#include "zanthparameters.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

using namespace Zanth;

namespace
{
const char *const charsets[] = {"UTF-8", "ISO-8859-1", "windows-1251", "ISO-2022-JP", "Shift_JIS", "x-nope", ""};

void fail(const char *what)
{
    qFatal("%s", what);
}
} // namespace

// First byte: charset and line length for encoding; the rest is a header
// value whose parameters are decoded, and then written and read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const WarningBudget budget;
    const uint8_t selector = data[0];
    const QByteArray header(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QVector<MimeParameter> parameters = decodeRfc2231Parameters(header);

    const QByteArray charset(charsets[selector % std::size(charsets)]);
    const int lineLength = 30 + (selector >> 3);
    for (const MimeParameter &p : parameters) {
        const QString value = p.value.left(300);
        const QByteArray encoded = encodeRfc2231Parameter("name", value, charset, p.language, lineLength,
                                                          (selector & 4) ? FoldNewline::LF : FoldNewline::CRLF);
        for (const QByteArray &line : encoded.split('\n')) {
            // A piece holds at least one unit (at most 12 bytes), and the
            // first one also charset and language; "\r" is not counted.
            if (line.size() > qMax(lineLength, 40 + charset.size() + p.language.size()) + 1) {
                fail("line too long");
            }
        }
        const QVector<MimeParameter> back = decodeRfc2231Parameters("a; " + encoded);
        // Lone surrogates have no encoding; everything else comes back.
        if (QString::fromUtf8(value.toUtf8()) == value && (back.size() != 1 || back.first().value != value)) {
            fail("encoded parameter does not decode back");
        }
    }
    return 0;
}
