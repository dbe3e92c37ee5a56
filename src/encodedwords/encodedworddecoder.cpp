// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthencodedwords.h"

#include "encodedwordcharsets.h"
#include "zanthcodecs.h"

#include <QTextCodec>
#include <QVarLengthArray>

#include <algorithm>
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

struct TextCodecLookup
{
    QTextCodec *codec = nullptr;
    bool ok = false;
};

// State of one decodeRFC2047String() call. Words of one value mostly share
// their encoding and charset, so the last lookups are kept for the call.
struct DecodeContext
{
    DecodeContext(QByteArray *used, const QByteArray &defaultName, CharsetOption opt)
        : usedCharset(used)
        , defaultCharset(defaultName)
        , option(opt)
    { }

    QByteArray *usedCharset;
    const QByteArray &defaultCharset;
    CharsetOption option;

    QByteArray lastEncoding;
    const Codec *lastCodec = nullptr;
    // A failed registry lookup is not repeated within the call.
    bool transferLookupFailed = false;
    bool boundWarned = false;
    QByteArray lastCharset;
    TextCodecLookup lastCharsetLookup;
    // Unknown charsets of this call; their bytes belong to the value.
    QVarLengthArray<QByteArray, 4> unknownCharsets;
    bool defaultLooked = false;
    TextCodecLookup defaultLookup;
    QByteArray lastTaken;
    QByteArray lastReported;
    const char *closingSearchedFrom = nullptr;
    const char *closingAt = nullptr;

    const Codec *transferCodec(const QByteArray &encoding)
    {
        if (lastCodec && encoding == lastEncoding) {
            return lastCodec;
        }
        if (transferLookupFailed) {
            return nullptr;
        }
        const Codec *codec = Codec::codecForName(encoding);
        if (!codec) {
            transferLookupFailed = true;
            return nullptr;
        }
        lastCodec = codec;
        lastEncoding = encoding;
        return codec;
    }

    TextCodecLookup defaultTextCodec()
    {
        if (!defaultLooked) {
            defaultLookup.codec = EncodedWords::textCodecForName(defaultCharset, defaultLookup.ok);
            defaultLooked = true;
        }
        return defaultLookup;
    }

    TextCodecLookup textCodec(const QByteArray &charset)
    {
        if (!lastCharset.isNull() && charset == lastCharset) {
            return lastCharsetLookup;
        }
        TextCodecLookup lookup;
        if (std::find(unknownCharsets.cbegin(), unknownCharsets.cend(), charset) != unknownCharsets.cend()) {
            return lookup;
        }
        lookup.codec = EncodedWords::textCodecForName(charset, lookup.ok);
        if (!lookup.ok && unknownCharsets.size() < 16) {
            unknownCharsets.append(charset);
        }
        lastCharset = charset;
        lastCharsetLookup = lookup;
        return lookup;
    }

    // The first "?=" at or after @p from, or null. Broken words make the
    // scanner ask again and again from nearby positions; the last answer is
    // reused, so hostile values take linear time.
    const char *findClosing(const char *from, const char *end)
    {
        if (closingSearchedFrom && from >= closingSearchedFrom && (!closingAt || from <= closingAt)) {
            return closingAt;
        }
        closingSearchedFrom = from;
        closingAt = nullptr;
        for (const char *q = from; (q = findByte(q, end, '?')) && q + 1 != end; ++q) {
            if (q[1] == '=') {
                closingAt = q;
                break;
            }
        }
        return closingAt;
    }

    void countCharset(const QByteArray &charset, const TextCodecLookup &lookup)
    {
        if (lastReported.isNull() || charset != lastTaken) {
            lastReported = EncodedWords::usedCharsetName(charset, lookup.ok ? lookup.codec : nullptr);
            lastTaken = charset;
        }
        *usedCharset = EncodedWords::mergeUsedCharset(*usedCharset, lastReported);
    }
};

// RFC 2047 has two encodings. Only their letters reach the codec registry,
// which warns about every name it does not know: a sender's broken words
// would otherwise fill the reader's log.
inline bool isEncodingLetter(char ch)
{
    return ch == 'b' || ch == 'B' || ch == 'q' || ch == 'Q';
}

using WordBytes = QVarLengthArray<char, 512>;

// Parses one encoded word and decodes its transfer encoding into @p bytes,
// with the text codec they are in. @p cursor points just after its "="; on
// success it is moved past the closing "?=".
bool decodeEncodedWord(const char *&cursor, const char *end, WordBytes &bytes, QTextCodec *&textCodecOut,
                       DecodeContext &ctx)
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
    // A charset field that is not a token is no word: its bytes would end
    // up in the reported charset, and from there in headers written out.
    if (charsetEnd != charsetBegin && !EncodedWords::isToken(charsetBegin, charsetEnd)) {
        return false;
    }
    const char *encodingBegin = charsetEnd + 1;
    // An RFC 2231 language suffix ("utf-8*en") is not part of the charset.
    if (const char *star = findByte(charsetBegin, charsetEnd, '*')) {
        charsetEnd = star;
    }
    // Anything but "B" or "Q" is no word, and the registry is not asked.
    const char *encodingEnd = encodingBegin + 1;
    if (encodingEnd >= end || *encodingEnd != '?' || !isEncodingLetter(*encodingBegin)) {
        return false;
    }

    const char *textBegin = encodingEnd + 1;
    const char *textEnd = ctx.findClosing(textBegin, end);
    if (!textEnd) {
        return false;
    }

    // Both point into the value, which outlives the call.
    const Codec *codec = ctx.transferCodec(QByteArray::fromRawData(encodingBegin, int(encodingEnd - encodingBegin)));
    if (!codec) {
        return false;
    }

    const QByteArray wordCharset = QByteArray::fromRawData(charsetBegin, int(charsetEnd - charsetBegin));
    TextCodecLookup lookup;
    const QByteArray *charsetTaken = &ctx.defaultCharset;
    if (ctx.option == OnlyDefaultCharset || wordCharset.isEmpty()) {
        lookup = ctx.defaultTextCodec();
    } else {
        lookup = ctx.textCodec(wordCharset);
        if (lookup.ok) {
            charsetTaken = &wordCharset;
        } else {
            lookup = ctx.defaultTextCodec();
        }
    }
    QTextCodec *const textCodec = lookup.codec;
    const bool ok = lookup.ok;

    // Counted even when the word cannot be decoded below.
    if (ctx.usedCharset && !charsetTaken->isEmpty()) {
        ctx.countCharset(*charsetTaken, charsetTaken == &wordCharset ? lookup : ctx.defaultTextCodec());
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
    bytes.resize(bound);
    const std::unique_ptr<Decoder> decoder(codec->makeDecoder(Codec::NewlineLF));
    const char *scursor = textBegin;
    char *dcursor = bytes.data();
    char *const dend = bytes.data() + bound;
    // finish() writes out an escape cut off by the end of the text ("a=" in Q),
    // which would otherwise be lost.
    // A decoder also stops early at data after base64 padding; only a full
    // buffer means the bound was wrong. Reported once per call.
    if ((!decoder->decode(scursor, textEnd, dcursor, dend) || !decoder->finish(dcursor, dend)) && dcursor == dend
        && !ctx.boundWarned) {
        ctx.boundWarned = true;
        qWarning("%s codec lies about its maxDecodedSizeFor( %d )\nresult may be truncated", codec->name(),
                 encodedLength);
    }

    bytes.resize(int(dcursor - bytes.data()));
    textCodecOut = textCodec;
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

    DecodeContext ctx(usedCharset, defaultCharset, option);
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

    // Adjacent words in one charset are converted together: mailers cut
    // multi-byte characters between words, and each half alone would be
    // invalid.
    WordBytes pending;
    QTextCodec *pendingCodec = nullptr;
    auto flushPending = [&] {
        if (pendingCodec) {
            result.append(pendingCodec->toUnicode(pending.constData(), pending.size()));
            pending.clear();
            pendingCodec = nullptr;
        }
    };

    const char *plainBegin = begin;
    const char *scan = begin;
    bool afterWord = false;
    WordBytes wordBytes;
    QTextCodec *wordCodec = nullptr;
    while (const char *equals = findByte(scan, end, '=')) {
        const char *cursor = equals + 1;
        if (decodeEncodedWord(cursor, end, wordBytes, wordCodec, ctx)) {
            if (!afterWord || wordCodec != pendingCodec || !isAllWhitespace(plainBegin, equals)) {
                flushPending();
                appendPlain(plainBegin, equals, afterWord);
                pendingCodec = wordCodec;
            }
            pending.append(wordBytes.constData(), wordBytes.size());
            afterWord = true;
            plainBegin = scan = cursor;
        } else {
            // The rest of a broken word is plain text, and may itself hold a word.
            scan = equals + 1;
        }
    }
    flushPending();
    appendPlain(plainBegin, end, afterWord);

    if (anyInvalidUtf8) {
        // A raw 8-bit header: its kept bytes are read in the locale's charset.
        // Decoded words are already Unicode and stay as they are.
        QTextCodec *locale = QTextCodec::codecForLocale();
        QString reread;
        reread.reserve(result.size());
        int copied = 0;
        for (const RawStretch &s : qAsConst(rawStretches)) {
            reread.append(result.constData() + copied, s.resultPosition - copied);
            reread.append(locale->toUnicode(s.begin, int(s.end - s.begin)));
            copied = s.resultPosition + s.resultLength;
        }
        reread.append(result.constData() + copied, result.size() - copied);
        result = reread;
        if (usedCharset) {
            *usedCharset =
                EncodedWords::mergeUsedCharset(*usedCharset, EncodedWords::usedCharsetName(locale->name(), locale));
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
