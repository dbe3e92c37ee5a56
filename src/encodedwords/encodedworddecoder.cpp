// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthencodedwords.h"

#include "base64codec.h"
#include "encodedwordcharsets.h"
#include "encodedworddecoder_p.h"
#include "headerchars_p.h"
#include "hexdigits.h"
#include "quotedprintablecodec.h"
#include "textbuffer_p.h"
#include "utf8bytes_p.h"
#include "zanthcodecs.h"

#include <QTextCodec>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace Zanth
{

namespace
{

using HeaderChars::isAsciiSpace;

bool isAllWhitespace(const char *begin, const char *end)
{
    for (; begin != end; ++begin) {
        if (!isAsciiSpace(*begin)) {
            return false;
        }
    }
    return true;
}

QTextCodec *utf8TextCodec()
{
    static QTextCodec *const codec = QTextCodec::codecForMib(106);
    return codec;
}

// Off only where tests and the fuzzer hold the direct path to the one
// through the codec registry and the text codec.
std::atomic<bool> directDecoding {true};

// Equal arrays, at once when they share their data: charset names mostly do.
inline bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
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

// A charset name by bytes that outlive the call: in the value or the
// caller's default. Kept without a copy, to be compared with the next.
struct NameBytes
{
    const char *data = nullptr;
    int size = -1; // none yet

    bool is(const char *otherData, int otherSize) const
    {
        return size == otherSize && (data == otherData || std::memcmp(data, otherData, size_t(size)) == 0);
    }
};

// State of one decodeRFC2047String() call. Words of one value mostly share
// their encoding and charset, so the last lookups are kept for the call.
struct DecodeContext
{
    DecodeContext(QByteArray *used, const QByteArray &defaultName, CharsetOption opt, HeaderDecodeReport *r)
        : usedCharset(used)
        , defaultCharset(defaultName)
        , option(opt)
        , report(r)
    { }

    QByteArray *usedCharset;
    const QByteArray &defaultCharset;
    CharsetOption option;
    HeaderDecodeReport *report;
    const bool direct = directDecoding.load(std::memory_order_relaxed);

    QByteArray lastEncoding;
    const Codec *lastCodec = nullptr;
    // A failed registry lookup is not repeated within the call.
    bool transferLookupFailed = false;
    bool boundWarned = false;
    NameBytes lastCharset;
    TextCodecLookup lastCharsetLookup;
    // Charsets this call looked up, by their bytes in the value.
    struct Answer
    {
        const char *name;
        int size;
        TextCodecLookup lookup;
    };
    QVarLengthArray<Answer, 4> answered;
    // Lookups of this call that found nothing. Qt takes tens of
    // microseconds for each, so hostile values that name many charsets
    // get a few in full, then only those that may name a codec, then none.
    int failedLookups = 0;
    static constexpr int failedLookupsInFull = 4;
    static constexpr int maxFailedLookups = 32;
    static constexpr int maxAnswered = 16;
    bool defaultLooked = false;
    TextCodecLookup defaultLookup;
    NameBytes lastTaken;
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

    // What the direct path keeps about a charset spelling for the thread:
    // the field as an array that outlives the value, its codec once found
    // (one not known now may be installed later), and the name reported
    // for it with that codec.
    struct SpellingAnswers
    {
        TextCodecLookup lookup;
        const QTextCodec *reportedFor = nullptr;
        QByteArray reported;
    };
    using Spelling = EncodedWords::RecentCharsetAnswers<SpellingAnswers>::Entry;
    // The spelling of the word being parsed, on the direct path.
    Spelling *wordSpelling = nullptr;

    Spelling &spelling(const char *begin, const char *end) const
    {
        static thread_local EncodedWords::RecentCharsetAnswers<SpellingAnswers> recent;
        Spelling *entry = recent.find(begin, end, [](const SpellingAnswers &) { return true; });
        return entry ? *entry : recent.insert(begin, end, SpellingAnswers());
    }

    bool isWordSpelling(const QByteArray &charset) const { return wordSpelling && &charset == &wordSpelling->name; }

    TextCodecLookup lookUpTextCodec(const QByteArray &name) const
    {
        if (isWordSpelling(name) && wordSpelling->answer.lookup.ok) {
            return wordSpelling->answer.lookup;
        }
        TextCodecLookup lookup;
        lookup.codec = EncodedWords::textCodecForName(name, lookup.ok);
        if (isWordSpelling(name) && lookup.ok && lookup.codec) {
            wordSpelling->answer.lookup = lookup;
        }
        return lookup;
    }

    QByteArray usedCharsetName(const QByteArray &charset, const QTextCodec *codec) const
    {
        if (!isWordSpelling(charset)) {
            return EncodedWords::usedCharsetName(charset, codec);
        }
        SpellingAnswers &answers = wordSpelling->answer;
        if (answers.reported.isNull() || answers.reportedFor != codec) {
            answers.reported = EncodedWords::usedCharsetName(charset, codec);
            answers.reportedFor = codec;
        }
        return answers.reported;
    }

    TextCodecLookup defaultTextCodec()
    {
        if (!defaultLooked) {
            defaultLookup = lookUpTextCodec(defaultCharset);
            defaultLooked = true;
        }
        return defaultLookup;
    }

    // @p charset spelled as [@p begin, @p end) of the value.
    TextCodecLookup textCodec(const QByteArray &charset, const char *begin, const char *end)
    {
        const int size = int(end - begin);
        if (lastCharset.is(begin, size)) {
            return lastCharsetLookup;
        }
        const auto known = std::find_if(answered.cbegin(), answered.cend(), [&](const Answer &a) {
            return a.size == size && std::memcmp(a.name, begin, size_t(size)) == 0;
        });
        TextCodecLookup lookup;
        if (known != answered.cend()) {
            lookup = known->lookup;
        } else if (failedLookups < maxFailedLookups
                   && (failedLookups < failedLookupsInFull || EncodedWords::mayNameCodec(begin, end))) {
            lookup = lookUpTextCodec(charset);
            failedLookups += lookup.ok ? 0 : 1;
            if (answered.size() < maxAnswered) {
                answered.append(Answer {begin, size, lookup});
            }
        }
        lastCharset = NameBytes {begin, size};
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

    // The name to report for a word in @p charset, spelled @p bytes; an
    // empty one is the locale's, reported by its codec's name.
    const QByteArray &reportedName(const QByteArray &charset, const NameBytes &bytes, const TextCodecLookup &lookup)
    {
        if (!lastTaken.is(bytes.data, bytes.size)) {
            lastReported = usedCharsetName(charset, lookup.ok ? lookup.codec : nullptr);
            lastTaken = bytes;
        }
        return lastReported;
    }

    void countCharset(const QByteArray &charset, const NameBytes &bytes, const TextCodecLookup &lookup)
    {
        const QByteArray &name = reportedName(charset, bytes, lookup);
        // Mostly the same name again, or the first, which merging would give.
        if (sameBytes(*usedCharset, name) || name.isEmpty()) {
            return;
        }
        if (usedCharset->isEmpty()) {
            *usedCharset = name;
        } else {
            *usedCharset = EncodedWords::mergeUsedCharset(*usedCharset, name);
        }
    }

    void reportProblem(HeaderProblem problem)
    {
        if (report) {
            report->problems |= problem;
        }
    }
};

// RFC 2047 has two encodings. Only their letters reach the codec registry,
// which warns about every name it does not know: a sender's broken words
// would otherwise fill the reader's log.
inline bool isEncodingLetter(char ch)
{
    return ch == 'b' || ch == 'B' || ch == 'q' || ch == 'Q';
}

// The bytes of adjacent words in one charset: on the stack for most values.
// Grows by doubling, so that joining many words takes linear time
// (QVarLengthArray grows to exactly the size asked for).
class WordBytes
{
public:
    WordBytes() = default;
    ~WordBytes()
    {
        if (m_data != m_inline) {
            std::free(m_data);
        }
    }

    int size() const { return m_size; }
    const char *constData() const { return m_data; }
    void clear() { m_size = 0; }

    // Room for @p count more bytes at the end; the caller writes them and
    // keeps what it wrote with setEnd().
    char *appendSpace(int count)
    {
        if (Q_UNLIKELY(count > m_capacity - m_size)) {
            grow(count);
        }
        return m_data + m_size;
    }
    void setEnd(const char *end) { m_size = int(end - m_data); }

private:
    Q_DISABLE_COPY(WordBytes)

    void grow(int count)
    {
        const qint64 needed = qint64(m_size) + count;
        const qint64 capacity =
            qMin<qint64>(qMax<qint64>(needed, 2 * qint64(m_capacity)), std::numeric_limits<int>::max());
        char *const data = static_cast<char *>(std::malloc(size_t(capacity)));
        Q_CHECK_PTR(data);
        std::memcpy(data, m_data, size_t(m_size));
        if (m_data != m_inline) {
            std::free(m_data);
        }
        m_data = data;
        m_capacity = int(capacity);
    }

    char m_inline[512];
    char *m_data = m_inline;
    int m_size = 0;
    int m_capacity = sizeof(m_inline);
};

// One encoded word, parsed and with its codecs looked up.
struct EncodedWord
{
    const char *textBegin = nullptr;
    const char *textEnd = nullptr;
    char encoding = 0; // the letter
    const Codec *codec = nullptr; // only on the path through the registry
    QTextCodec *textCodec = nullptr;
    const char *after = nullptr; // past the closing "?="
};

// Parses one encoded word; @p cursor points just after its "=".
bool parseEncodedWord(const char *cursor, const char *end, EncodedWord &word, DecodeContext &ctx)
{
    const char *pos = cursor;
    if (pos == end || *pos != '?') {
        return false;
    }
    // From here on it looks like a word.
    const auto malformed = [&ctx] {
        ctx.reportProblem(MalformedWord);
        return false;
    };
    if (pos + 1 == end) {
        return malformed();
    }

    // The charset field runs to the next "?". One that is not a token is
    // no word: its bytes would end up in the reported charset, and from
    // there in headers written out.
    const char *charsetBegin = pos + 1;
    const char *charsetEnd = charsetBegin;
    const char *star = nullptr;
    for (; charsetEnd != end && HeaderChars::is(uchar(*charsetEnd), HeaderChars::Rfc2047Token); ++charsetEnd) {
        if (*charsetEnd == '*' && !star) {
            star = charsetEnd;
        }
    }
    if (charsetEnd == end || *charsetEnd != '?') {
        return malformed();
    }
    const char *encodingBegin = charsetEnd + 1;
    // An RFC 2231 language suffix ("utf-8*en") is not part of the charset.
    if (star) {
        charsetEnd = star;
    }
    // Anything but "B" or "Q" is no word, and the registry is not asked.
    const char *encodingEnd = encodingBegin + 1;
    if (encodingEnd >= end || *encodingEnd != '?' || !isEncodingLetter(*encodingBegin)) {
        return malformed();
    }

    const char *textBegin = encodingEnd + 1;
    const char *textEnd = ctx.findClosing(textBegin, end);
    if (!textEnd) {
        return malformed();
    }

    // Both point into the value, which outlives the call. The direct path
    // decodes the two encodings itself.
    const Codec *codec = nullptr;
    if (!ctx.direct) {
        codec = ctx.transferCodec(QByteArray::fromRawData(encodingBegin, int(encodingEnd - encodingBegin)));
        if (!codec) {
            return malformed();
        }
    }

    // The direct path shares a copy kept for the thread.
    QByteArray rawCharset;
    ctx.wordSpelling = ctx.direct ? &ctx.spelling(charsetBegin, charsetEnd) : nullptr;
    if (!ctx.direct) {
        rawCharset = QByteArray::fromRawData(charsetBegin, int(charsetEnd - charsetBegin));
    }
    const QByteArray &wordCharset = ctx.direct ? ctx.wordSpelling->name : rawCharset;
    TextCodecLookup lookup;
    const QByteArray *charsetTaken = &ctx.defaultCharset;
    if (ctx.option == OnlyDefaultCharset || wordCharset.isEmpty()) {
        if (ctx.option != OnlyDefaultCharset) {
            ctx.reportProblem(UnknownWordCharset);
        }
        lookup = ctx.defaultTextCodec();
    } else {
        lookup = ctx.textCodec(wordCharset, charsetBegin, charsetEnd);
        if (lookup.ok) {
            charsetTaken = &wordCharset;
        } else {
            ctx.reportProblem(UnknownWordCharset);
            lookup = ctx.defaultTextCodec();
        }
    }

    // The copy kept for the thread may be replaced within the call; the
    // bytes in the value and the default's are not.
    const NameBytes takenBytes = charsetTaken == &wordCharset
                                     ? NameBytes {charsetBegin, int(charsetEnd - charsetBegin)}
                                     : NameBytes {ctx.defaultCharset.constData(), int(ctx.defaultCharset.size())};
    // Counted even when the word cannot be decoded below.
    if (ctx.usedCharset && !charsetTaken->isEmpty()) {
        ctx.countCharset(*charsetTaken, takenBytes, charsetTaken == &wordCharset ? lookup : ctx.defaultTextCodec());
    }

    if (!lookup.codec || !lookup.ok) {
        return false;
    }
    if (ctx.report) {
        ctx.report->wordCharsets.append(ctx.reportedName(*charsetTaken, takenBytes, lookup));
    }
    word.textBegin = textBegin;
    word.textEnd = textEnd;
    word.encoding = *encodingBegin;
    word.codec = codec;
    word.textCodec = lookup.codec;
    word.after = textEnd + 2;
    return true;
}

// Decodes the text of a "Q" word at @p d as the Q decoder does, and returns
// the end of what it wrote. Letters, "_" and whole escapes are decoded here;
// from the first byte that needs the decoder's states (a broken escape, a
// CR), where the decoder would be in plain text too, it takes over.
char *decodeQWordText(const char *s, const char *end, char *d)
{
    const quint8 *const hex = hexDigitTable.value;
    for (; s != end; ++s) {
        const uchar c = uchar(*s);
        if (c == '=') {
            if (end - s < 3 || ((hex[uchar(s[1])] | hex[uchar(s[2])]) & 0x80)) {
                break;
            }
            *d++ = char(hex[uchar(s[1])] << 4 | hex[uchar(s[2])]);
            s += 2;
        } else if (c == '_') {
            *d++ = ' ';
        } else if (c == '\r') {
            break;
        } else {
            *d++ = char(c);
        }
    }
    if (s != end) {
        // Never more bytes than the text has.
        char *const dend = d + (end - s);
        QuotedPrintableStateMachine machine(true, '=');
        machine.decode(s, end, d, dend);
        machine.finish(d, dend);
    }
    return d;
}

// Decodes the transfer encoding of @p word and appends the bytes to @p bytes.
void appendWordBytes(const EncodedWord &word, WordBytes &bytes, DecodeContext &ctx)
{
    const int encodedLength = int(word.textEnd - word.textBegin);
    const char *scursor = word.textBegin;

    if (ctx.direct) {
        // Decoded "b" and "q" text is never longer than the encoded text, so
        // the machines never run out of room.
        char *dcursor = bytes.appendSpace(encodedLength);
        char *const dend = dcursor + encodedLength;
        if (word.encoding == 'b' || word.encoding == 'B') {
            Base64DecodeMachine().decode(scursor, word.textEnd, dcursor, dend);
        } else {
            dcursor = decodeQWordText(scursor, word.textEnd, dcursor);
        }
        bytes.setEnd(dcursor);
        return;
    }

    const Codec *codec = word.codec;
    int bound = codec->maxDecodedSizeFor(encodedLength, Codec::NewlineLF);
    if (bound < 0) {
        // Overflowing bound of a huge word; decoded B and Q text is never longer.
        bound = encodedLength;
    }
    const std::unique_ptr<Decoder> decoder(codec->makeDecoder(Codec::NewlineLF));
    char *dcursor = bytes.appendSpace(bound);
    char *const dend = dcursor + bound;
    // finish() writes out an escape cut off by the end of the text ("a=" in Q),
    // which would otherwise be lost.
    // A decoder also stops early at data after base64 padding; only a full
    // buffer means the bound was wrong. Reported once per call.
    if ((!decoder->decode(scursor, word.textEnd, dcursor, dend) || !decoder->finish(dcursor, dend)) && dcursor == dend
        && !ctx.boundWarned) {
        ctx.boundWarned = true;
        qWarning("%s codec lies about its maxDecodedSizeFor( %d )\nresult may be truncated", codec->name(),
                 encodedLength);
    }
    bytes.setEnd(dcursor);
}

// Whether the bytes of two words in @p codec can be joined and give the
// same text as each word on its own, where each holds whole characters.
// Not so for escape-sequence charsets (some codecs refuse one word's return
// to ASCII followed directly by the next word's escape) nor for those
// whose words may each start with a byte-order mark.
bool joinsAcrossWords(QTextCodec *codec)
{
    const int mib = codec->mibEnum();
    if (mib == 106 || mib == 4) {
        return true;
    }
    const QByteArray name = codec->name().toUpper();
    for (const char *stateful : {"2022", "UTF-7", "HZ", "UTF-16", "UTF-32", "UCS-2", "UCS-4"}) {
        if (name.contains(stateful)) {
            return false;
        }
    }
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

// Whether the text a codec made of @p bytes, from @p from in @p text,
// held bytes that are no text in its charset. Qt's UTF-8 codec is checked
// by the bytes, as U+FFFD may be text; the other codecs (ICU's do not
// count what they replace) by U+FFFD in the text.
bool hadInvalidText(const QTextCodec *codec, const WordBytes &bytes, const TextBuffer &text, int from)
{
    if (codec->mibEnum() == 106) {
        return !Utf8Bytes::isValid(bytes.constData(), bytes.constData() + bytes.size());
    }
    const QChar *const end = text.constData() + text.size();
    return std::find(text.constData() + from, end, QChar(QChar::ReplacementCharacter)) != end;
}

QString decode(const QByteArray &src, QByteArray *usedCharset, const QByteArray &defaultCharset, CharsetOption option,
               HeaderDecodeReport *report)
{
    if (usedCharset) {
        usedCharset->clear();
    }
    if (report) {
        *report = HeaderDecodeReport();
    }
    if (src.isEmpty()) {
        return QString();
    }

    DecodeContext ctx(usedCharset, defaultCharset, option, report);
    const char *const begin = src.constData();
    const char *const end = begin + src.size();

    // Plain bytes and the text of B and Q words take at most one unit per
    // byte of the value; other charsets make room as they need it.
    TextBuffer result(src.size());
    QVarLengthArray<RawStretch, 8> rawStretches;
    bool anyInvalidUtf8 = false;

    // Bytes between words are kept, except whitespace alone between two
    // decoded words or after the last one at the end of the value.
    auto appendPlain = [&](const char *from, const char *to, bool afterWord) {
        if (from == to || (afterWord && isAllWhitespace(from, to))) {
            return;
        }
        const int position = result.size();
        if (result.appendAscii(from, to) == to) {
            return;
        }
        result.truncate(position);
        anyInvalidUtf8 = anyInvalidUtf8 || !Utf8Bytes::isValid(from, to);
        result.append(QString::fromUtf8(from, int(to - from)));
        rawStretches.append(RawStretch {position, result.size() - position, from, to});
    };

    // Adjacent words in one charset are converted together: mailers cut
    // multi-byte characters between words, and each half alone would be
    // invalid.
    WordBytes pending;
    QTextCodec *pendingCodec = nullptr;
    QTextCodec *joinChecked = nullptr;
    bool joins = false;
    auto flushPending = [&] {
        if (!pendingCodec) {
            return;
        }
        if (ctx.direct && pendingCodec == utf8TextCodec()) {
            // U+FEFF opening UTF-8 words is text, not a byte-order mark.
            bool invalid = false;
            result.commit(Utf8Bytes::toUtf16(pending.constData(), pending.constData() + pending.size(),
                                             result.room(pending.size()), &invalid));
            if (invalid) {
                ctx.reportProblem(InvalidWordText);
            }
        } else {
            // The codec would drop U+FEFF opening UTF-8 words.
            const int textStart = result.size();
            const QChar byteOrderMark(0xFEFF);
            int from = 0;
            while (pendingCodec->mibEnum() == 106 && pending.size() - from >= 3
                   && std::memcmp(pending.constData() + from, "\xEF\xBB\xBF", 3) == 0) {
                result.append(&byteOrderMark, 1);
                from += 3;
            }
            result.append(pendingCodec->toUnicode(pending.constData() + from, pending.size() - from));
            if (report && hadInvalidText(pendingCodec, pending, result, textStart)) {
                report->problems |= InvalidWordText;
            }
        }
        pending.clear();
        pendingCodec = nullptr;
    };

    const char *plainBegin = begin;
    const char *scan = begin;
    bool afterWord = false;
    EncodedWord word;
    while (const char *equals = findByte(scan, end, '=')) {
        if (parseEncodedWord(equals + 1, end, word, ctx)) {
            // Asked last: most values hold one word, or words with text between.
            const auto joinable = [&] {
                if (word.textCodec != joinChecked) {
                    joinChecked = word.textCodec;
                    joins = joinsAcrossWords(word.textCodec);
                }
                return joins;
            };
            if (!afterWord || word.textCodec != pendingCodec || !isAllWhitespace(plainBegin, equals) || !joinable()) {
                flushPending();
                appendPlain(plainBegin, equals, afterWord);
                pendingCodec = word.textCodec;
            }
            appendWordBytes(word, pending, ctx);
            afterWord = true;
            plainBegin = scan = word.after;
        } else {
            // The rest of a broken word is plain text, and may itself hold a word.
            scan = equals + 1;
        }
    }
    flushPending();
    appendPlain(plainBegin, end, afterWord);

    if (!anyInvalidUtf8) {
        return result.take();
    }
    // A raw 8-bit header: its kept bytes are read in the locale's charset.
    // Decoded words are already Unicode and stay as they are.
    ctx.reportProblem(RawEightBitText);
    QTextCodec *locale = QTextCodec::codecForLocale();
    QString reread;
    reread.reserve(result.size());
    int copied = 0;
    for (const RawStretch &s : std::as_const(rawStretches)) {
        reread.append(result.constData() + copied, s.resultPosition - copied);
        reread.append(locale->toUnicode(s.begin, int(s.end - s.begin)));
        copied = s.resultPosition + s.resultLength;
    }
    reread.append(result.constData() + copied, result.size() - copied);
    if (usedCharset) {
        *usedCharset =
            EncodedWords::mergeUsedCharset(*usedCharset, EncodedWords::usedCharsetName(locale->name(), locale));
    }
    return reread;
}

} // namespace

QString decodeRFC2047String(const QByteArray &src, QByteArray *usedCharset, const QByteArray &defaultCharset,
                            CharsetOption option)
{
    return decode(src, usedCharset, defaultCharset, option, nullptr);
}

QString decodeRFC2047String(const QByteArray &src, QByteArray *usedCharset, const QByteArray &defaultCharset,
                            CharsetOption option, HeaderDecodeReport *report)
{
    return decode(src, usedCharset, defaultCharset, option, report);
}

namespace EncodedWords
{
void setDirectDecodingEnabled(bool enabled)
{
    directDecoding.store(enabled, std::memory_order_relaxed);
}
} // namespace EncodedWords

QString decodeRFC2047String(const QString &text)
{
    QByteArray usedCharset;
    return decodeRFC2047String(text.toUtf8(), &usedCharset, QByteArrayLiteral("UTF-8"), PreferWordCharset);
}

} // namespace Zanth
