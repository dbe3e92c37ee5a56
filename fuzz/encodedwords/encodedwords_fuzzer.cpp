// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodedworddecoder_p.h"
#include "warningbudget.h"
#include "zanthcodecs.h"

#include <QList>
#include <QTextCodec>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

using namespace Zanth;

namespace
{
const char *const defaultCharsets[] = {"UTF-8", "", "ISO-8859-1", "x-unknown", "Shift_JIS", "utf-16"};
const char *const encodeCharsets[] = {"UTF-8",   "ISO-8859-1", "ISO-8859-15", "KOI8-R", "ISO-2022-JP", "Shift_JIS",
                                      "GB18030", "",           "x-nope",      "UTF-16", "UTF-7",       "us-ascii",
                                      "gb2312"};

void fail(const char *what)
{
    qFatal("%s", what);
}

bool isToken(const QByteArray &text)
{
    for (const char c : text) {
        if (c <= ' ' || c >= 0x7F || std::strchr("()<>@,;:\"/[]?.=", c)) {
            return false;
        }
    }
    return true;
}
} // namespace

// First byte: default charset and option for decoding and the charset for
// encoding; the rest is a header value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialised = [] {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        return true;
    }();
    Q_UNUSED(initialised);
    if (size == 0) {
        return 0;
    }
    const WarningBudget budget;
    const uint8_t selector = data[0];
    const QByteArray value(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QByteArray defaultCharset(defaultCharsets[selector % std::size(defaultCharsets)]);
    const CharsetOption option = (selector & 0x80) ? OnlyDefaultCharset : PreferWordCharset;

    QByteArray used;
    const QString decoded = decodeRFC2047String(value, &used, defaultCharset, option);
    // Asking for a report changes nothing.
    HeaderDecodeReport report;
    {
        QByteArray reportUsed;
        if (decodeRFC2047String(value, &reportUsed, defaultCharset, option, &report) != decoded || reportUsed != used) {
            fail("decoding with a report differs");
        }
        for (const QByteArray &name : std::as_const(report.wordCharsets)) {
            if (name.isEmpty() || name != name.toUpper() || !isToken(name)) {
                fail("word charset not an upper-case token");
            }
        }
    }
    // The direct path must give what the codec registry and text codecs give.
    {
        EncodedWords::setDirectDecodingEnabled(false);
        QByteArray registryUsed;
        HeaderDecodeReport registryReport;
        const QString registryDecoded =
            decodeRFC2047String(value, &registryUsed, defaultCharset, option, &registryReport);
        EncodedWords::setDirectDecodingEnabled(true);
        if (registryDecoded != decoded || registryUsed != used) {
            fail("direct decoding differs from decoding through the registry");
        }
        if (registryReport.problems != report.problems || registryReport.wordCharsets != report.wordCharsets) {
            fail("direct decoding reports otherwise than decoding through the registry");
        }
    }
    // A value without "=" has no word: it comes back whole.
    if (!value.contains('=') && !value.isEmpty() && decoded.isEmpty()) {
        fail("plain value lost");
    }
    if (used != used.toUpper()) {
        fail("used charset not upper case");
    }
    // Token characters only: callers write the name back into headers.
    if (!isToken(used)) {
        fail("used charset not a token");
    }
    const QString fromText = decodeRFC2047String(QString::fromUtf8(value));
    // Now and then the value repeated to 4 MiB: a path that is not linear
    // in the length then runs past the fuzzer's timeout.
    if (selector == 0x2A && !value.isEmpty()) {
        const QByteArray large = value.repeated(4 * 1024 * 1024 / value.size() + 1);
        decodeRFC2047String(large, nullptr, defaultCharset, option);
    }

    // The start of the value as a charset, as callers pass on what they read.
    const QByteArray rawCharset = value.left(12);
    if (!rawCharset.isEmpty() && !isToken(rawCharset) && !decoded.contains(QLatin1String("=?"))
        && encodeRFC2047String(decoded, rawCharset).contains("=?" + rawCharset + '?')) {
        fail("charset that is no token written as a label");
    }

    const QByteArray charset(encodeCharsets[(selector >> 3) % std::size(encodeCharsets)]);
    for (const QString &text : {decoded, fromText}) {
        const bool wellFormed = QString::fromUtf8(text.toUtf8()) == text;
        const QByteArray encoded = encodeRFC2047String(text, charset);
        for (const char c : encoded) {
            if (static_cast<uchar>(c) >= 0x7F || (c < 0x20 && c != '\t')) {
                fail("8-bit byte or control in encoded header");
            }
        }
        // The folding encoder: 7-bit, words within their limit, and every
        // text comes back exactly once the lines are unfolded.
        const QByteArray folded =
            encodeRFC2047Header(text, charset, selector % 64, (selector & 1) ? FoldNewline::LF : FoldNewline::CRLF);
        for (const QByteArray &token :
             QByteArray(folded).replace('\r', ' ').replace('\n', ' ').replace('\t', ' ').split(' ')) {
            if (token.startsWith("=?") && token.size() > 75) {
                fail("encoded word longer than 75 characters");
            }
        }
        for (int i = 0; i < folded.size(); ++i) {
            const char c = folded.at(i);
            const bool lineBreak = (c == '\r' && folded.mid(i + 1, 1) == "\n") || c == '\n';
            if (static_cast<uchar>(c) >= 0x7F || (c < 0x20 && c != '\t' && !lineBreak)) {
                fail("8-bit byte or control in folded header");
            }
        }
        if (wellFormed
            && decodeRFC2047String(QByteArray(folded).replace("\r\n", "").replace('\n', "").trimmed(), nullptr,
                                   QByteArrayLiteral("UTF-8"))
                   != text) {
            fail("folded text does not decode back");
        }
        // Every text comes back from its encoding, also to a reader that
        // drops the blanks at the ends of the value.
        if (wellFormed && decodeRFC2047String(encoded.trimmed(), nullptr, QByteArrayLiteral("UTF-8")) != text) {
            fail("encoded text does not decode back");
        }
    }
    return 0;
}
