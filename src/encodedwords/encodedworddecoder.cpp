// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthencodedwords.h"

#include "encodedwordcharsets.h"
#include "zanthcodecs.h"

#include <QTextCodec>
#include <QVarLengthArray>

#include <cstring>
#include <memory>

namespace Zanth
{

namespace
{

inline bool isHeaderWhitespace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool isAllWhitespace(const char *begin, const char *end)
{
    for (; begin != end; ++begin) {
        if (!isHeaderWhitespace(*begin)) {
            return false;
        }
    }
    return true;
}

bool isAscii(const char *begin, const char *end)
{
    for (; begin != end; ++begin) {
        if (static_cast<uchar>(*begin) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const char *begin, const char *end)
{
    const auto *p = reinterpret_cast<const uchar *>(begin);
    const auto *e = reinterpret_cast<const uchar *>(end);
    while (p < e) {
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        uint min;
        uint cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            min = 0x80;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (e - p <= extra) {
            return false;
        }
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        p += extra + 1;
    }
    return true;
}

const char *findByte(const char *begin, const char *end, char ch)
{
    return static_cast<const char *>(std::memchr(begin, ch, end - begin));
}

struct DecodeContext
{
    QByteArray *usedCharset;
    const QByteArray &defaultCharset;
    CharsetOption option;
};

// Parses and decodes one encoded word. @p cursor points just after its "=";
// on success it is moved past the closing "?=".
bool decodeEncodedWord(const char *&cursor, const char *end, QString &text, const DecodeContext &ctx)
{
    const char *pos = cursor;
    if (pos == end || *pos != '?' || pos + 1 == end) {
        return false;
    }

    const char *charsetBegin = pos + 1;
    const char *charsetEnd = findByte(charsetBegin, end, '?');
    if (!charsetEnd) {
        return false;
    }
    // An RFC 2231 language suffix ("utf-8*en") is not part of the charset.
    if (const char *star = findByte(charsetBegin, charsetEnd, '*')) {
        charsetEnd = star;
    }
    const char *encodingBegin = findByte(charsetBegin, end, '?') + 1;
    const char *encodingEnd = findByte(encodingBegin, end, '?');
    if (!encodingEnd) {
        return false;
    }

    const char *textBegin = encodingEnd + 1;
    const char *textEnd = textBegin;
    for (;;) {
        textEnd = findByte(textEnd, end, '?');
        if (!textEnd || textEnd + 1 == end) {
            return false;
        }
        if (textEnd[1] == '=') {
            break;
        }
        ++textEnd;
    }

    const Codec *codec = Codec::codecForName(QByteArray::fromRawData(encodingBegin, int(encodingEnd - encodingBegin)));
    if (!codec) {
        return false;
    }

    const QByteArray wordCharset(charsetBegin, int(charsetEnd - charsetBegin));
    bool ok = false;
    QTextCodec *textCodec = nullptr;
    const QByteArray *charsetTaken = &ctx.defaultCharset;
    if (ctx.option == OnlyDefaultCharset || wordCharset.isEmpty()) {
        textCodec = EncodedWords::textCodecForName(ctx.defaultCharset, ok);
    } else {
        textCodec = EncodedWords::textCodecForName(wordCharset, ok);
        if (ok) {
            charsetTaken = &wordCharset;
        } else {
            textCodec = EncodedWords::textCodecForName(ctx.defaultCharset, ok);
        }
    }

    // Counted even when the word cannot be decoded below.
    if (ctx.usedCharset && !charsetTaken->isEmpty()) {
        *ctx.usedCharset =
            EncodedWords::mergeUsedCharset(*ctx.usedCharset, EncodedWords::internCharsetName(*charsetTaken));
    }

    if (!textCodec || !ok) {
        return false;
    }

    const int encodedLength = int(textEnd - textBegin);
    int bound = codec->maxDecodedSizeFor(encodedLength, Codec::NewlineLF);
    if (bound < 0) {
        // Overflowing bound of a huge word; decoded B and Q text is never longer.
        bound = encodedLength;
    }
    QVarLengthArray<char, 512> buffer(bound);
    const std::unique_ptr<Decoder> decoder(codec->makeDecoder(Codec::NewlineLF));
    const char *scursor = textBegin;
    char *dcursor = buffer.data();
    char *const dend = buffer.data() + bound;
    // finish() writes out an escape cut off by the end of the text ("a=" in Q),
    // which would otherwise be lost.
    if (!decoder->decode(scursor, textEnd, dcursor, dend) || !decoder->finish(dcursor, dend)) {
        qWarning("%s codec lies about its maxDecodedSizeFor( %d )\nresult may be truncated", codec->name(),
                 encodedLength);
    }

    text = textCodec->toUnicode(buffer.data(), int(dcursor - buffer.data()));
    cursor = textEnd + 2;
    return true;
}

// A stretch of the value that was kept as it was and holds 8-bit bytes.
struct RawStretch
{
    int resultPosition;
    int resultLength;
    const char *begin;
    const char *end;
};

} // namespace

QString decodeRFC2047String(const QByteArray &src, QByteArray *usedCharset, const QByteArray &defaultCharset,
                            CharsetOption option)
{
    if (usedCharset) {
        usedCharset->clear();
    }
    if (src.isEmpty()) {
        return QString();
    }

    const DecodeContext ctx {usedCharset, defaultCharset, option};
    const char *const begin = src.constData();
    const char *const end = begin + src.size();

    QString result;
    result.reserve(src.size());
    QVarLengthArray<RawStretch, 8> rawStretches;
    bool anyInvalidUtf8 = false;

    // Bytes between words are kept, except whitespace alone between two
    // decoded words or after the last one at the end of the value.
    auto appendPlain = [&](const char *from, const char *to, bool afterWord) {
        if (from == to || (afterWord && isAllWhitespace(from, to))) {
            return;
        }
        if (isAscii(from, to)) {
            result.append(QLatin1String(from, int(to - from)));
            return;
        }
        anyInvalidUtf8 = anyInvalidUtf8 || !isValidUtf8(from, to);
        const int position = result.size();
        result.append(QString::fromUtf8(from, int(to - from)));
        rawStretches.append(RawStretch {position, result.size() - position, from, to});
    };

    const char *plainBegin = begin;
    const char *scan = begin;
    bool afterWord = false;
    QString wordText;
    while (const char *equals = findByte(scan, end, '=')) {
        const char *cursor = equals + 1;
        if (decodeEncodedWord(cursor, end, wordText, ctx)) {
            appendPlain(plainBegin, equals, afterWord);
            result.append(wordText);
            afterWord = true;
            plainBegin = scan = cursor;
        } else {
            // The rest of a broken word is plain text, and may itself hold a word.
            scan = equals + 1;
        }
    }
    appendPlain(plainBegin, end, afterWord);

    if (anyInvalidUtf8) {
        // A raw 8-bit header: its kept bytes are read in the locale's charset.
        // Decoded words are already Unicode and stay as they are.
        QTextCodec *locale = QTextCodec::codecForLocale();
        for (int i = rawStretches.size() - 1; i >= 0; --i) {
            const RawStretch &s = rawStretches.at(i);
            result.replace(s.resultPosition, s.resultLength, locale->toUnicode(s.begin, int(s.end - s.begin)));
        }
        if (usedCharset) {
            *usedCharset =
                EncodedWords::mergeUsedCharset(*usedCharset, EncodedWords::internCharsetName(locale->name()));
        }
    }
    return result;
}

QString decodeRFC2047String(const QString &text)
{
    QByteArray usedCharset;
    return decodeRFC2047String(text.toUtf8(), &usedCharset, QByteArrayLiteral("UTF-8"), PreferWordCharset);
}

} // namespace Zanth
