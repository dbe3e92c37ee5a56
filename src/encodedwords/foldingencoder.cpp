// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthencodedwords.h"

#include "headerchars_p.h"
#include "headerconversion.h"
#include "wordtext_p.h"

#include <QStringView>
#include <QTextCodec>
#include <QVarLengthArray>

namespace Zanth
{

namespace
{

constexpr int maxWordLength = 75; // RFC 2047 section 2
constexpr int maxLineLength = 78; // RFC 5322 section 2.1.1

inline bool isFoldBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Non-ASCII text, controls, and anything a reader could take for an
// encoded word are encoded.
bool needsEncoding(QStringView word)
{
    const QChar *p = word.data();
    for (int i = 0, n = word.size(); i < n; ++i) {
        const ushort c = p[i].unicode();
        if (c < 0x20 || c >= 0x7F || (c == '?' && i > 0 && p[i - 1] == QLatin1Char('='))) {
            return true;
        }
    }
    return false;
}

inline int codePointLength(QStringView text, int i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

inline int qLength(uchar ch)
{
    return ch == ' ' || HeaderChars::is(ch, HeaderChars::QSafeInText) ? 1 : 3;
}

class FoldingWriter
{
public:
    FoldingWriter(QTextCodec *codec, const QByteArray &label, int offset, FoldNewline newline, int textLength)
        : m_codec(codec)
        , m_label(label)
        , m_newline(newline == FoldNewline::CRLF ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n"))
        , m_column(offset)
        , m_overhead(7 + label.size())
        , m_utf8(codec->mibEnum() == 106)
    {
        m_out.reserve(textLength * 2 + 32);
    }

    QByteArray take() { return std::move(m_out); }

    // @p blanks before @p word, both plain ASCII.
    void writePlain(QStringView blanks, QStringView word)
    {
        if (!blanks.isEmpty() && m_lineHasText && m_column + blanks.size() + word.size() > maxLineLength) {
            fold();
        }
        appendAscii(blanks);
        appendAscii(word);
        m_lineHasText = m_lineHasText || !word.isEmpty();
    }

    // Encoded words for @p run, after the plain @p blanks.
    void writeEncoded(QStringView blanks, QStringView run)
    {
        prepareRun(run);
        int position = 0;
        bool first = true;
        while (position < run.size()) {
            const int separator = first ? blanks.size() : 1;
            int room = qMin(maxWordLength, maxLineLength - m_column - separator) - m_overhead;
            // Fold rather than write a word of a character or two; a word
            // alone on its line always has room for one character.
            if (room < 8 && m_lineHasText && separator > 0) {
                fold();
                room = qMin(maxWordLength, maxLineLength - m_column - separator) - m_overhead;
            }
            if (first) {
                appendAscii(blanks);
            } else {
                append(" ", 1);
            }
            position = writeWord(run, position, room);
            first = false;
            m_lineHasText = true;
        }
    }

private:
    void appendAscii(QStringView text)
    {
        for (const QChar c : text) {
            m_out.append(char(c.unicode()));
        }
        m_column += text.size();
    }
    void append(const char *bytes, int length)
    {
        m_out.append(bytes, length);
        m_column += length;
    }

    void fold()
    {
        m_out.append(m_newline);
        m_column = 0;
        m_lineHasText = false;
    }

    // Per code point of the run: where its bytes end. Stateful charsets
    // (escape sequences) are converted again for each word instead.
    void prepareRun(QStringView run)
    {
        m_ends.clear();
        m_bytes.clear();
        m_stateful = false;
        m_nextCodePoint = 0;
        if (m_utf8) {
            m_bytes = run.toUtf8();
            const auto *b = reinterpret_cast<const uchar *>(m_bytes.constData());
            for (int i = 1; i <= m_bytes.size(); ++i) {
                if (i == m_bytes.size() || (b[i] & 0xC0) != 0x80) {
                    m_ends.append(i);
                }
            }
            return;
        }
        for (int i = 0; i < run.size();) {
            const int length = codePointLength(run, i);
            const QByteArray bytes = EncodedWords::convertForHeader(m_codec, run.data() + i, length, nullptr);
            if (bytes.contains('\x1b') || bytes.contains('\x0e') || bytes.contains('\x0f')) {
                m_stateful = true;
                return;
            }
            m_bytes.append(bytes);
            m_ends.append(m_bytes.size());
            i += length;
        }
    }

    // Writes the longest word from @p position that fits @p room characters
    // of encoded text (at least one character); returns where it ended.
    int writeWord(QStringView run, int position, int room)
    {
        QByteArray stateBytes;
        const char *bytes = nullptr;
        int byteCount = 0;
        int end = position;
        // The longest word that fits, and the longest that fits and would
        // need no base64 padding: some readers join the text of adjacent B
        // words and stop at padding in the middle.
        int alignedEnd = position;
        if (m_stateful) {
            QByteArray alignedBytes;
            for (int next = position + codePointLength(run, position);;) {
                QByteArray candidate =
                    EncodedWords::convertForHeader(m_codec, run.data() + position, next - position, nullptr);
                if (end > position && encodedLength(candidate.constData(), candidate.size()) > room) {
                    break;
                }
                if (candidate.size() % 3 == 0) {
                    alignedBytes = candidate;
                    alignedEnd = next;
                }
                stateBytes = std::move(candidate);
                end = next;
                if (next == run.size()) {
                    break;
                }
                next += codePointLength(run, next);
            }
            if (end != run.size() && alignedEnd > position && needsPadding(stateBytes.constData(), stateBytes.size())) {
                stateBytes = std::move(alignedBytes);
                end = alignedEnd;
            }
            bytes = stateBytes.constData();
            byteCount = stateBytes.size();
        } else {
            // Code point index of the run position: the run is walked once.
            const int firstByte = m_nextCodePoint == 0 ? 0 : m_ends.at(m_nextCodePoint - 1);
            int q = 0;
            int k = m_nextCodePoint;
            int lastByte = firstByte;
            int alignedK = k;
            int alignedByte = firstByte;
            while (k < m_ends.size()) {
                int addQ = 0;
                for (int i = lastByte; i < m_ends.at(k); ++i) {
                    addQ += qLength(uchar(m_bytes.at(i)));
                }
                const int n = m_ends.at(k) - firstByte;
                if (k > m_nextCodePoint && qMin(q + addQ, (n + 2) / 3 * 4) > room) {
                    break;
                }
                q += addQ;
                lastByte = m_ends.at(k);
                end += codePointLength(run, end);
                ++k;
                if (n % 3 == 0) {
                    alignedK = k;
                    alignedByte = lastByte;
                    alignedEnd = end;
                }
            }
            if (end != run.size() && alignedK > m_nextCodePoint
                && needsPadding(m_bytes.constData() + firstByte, lastByte - firstByte)) {
                k = alignedK;
                lastByte = alignedByte;
                end = alignedEnd;
            }
            m_nextCodePoint = k;
            bytes = m_bytes.constData() + firstByte;
            byteCount = lastByte - firstByte;
        }
        writeEncodedWord(bytes, byteCount);
        if (end == run.size()) {
            m_nextCodePoint = 0;
        }
        return end;
    }

    static int qTextLength(const char *bytes, int count)
    {
        int q = 0;
        for (int i = 0; i < count; ++i) {
            q += qLength(uchar(bytes[i]));
        }
        return q;
    }

    // A word written in B whose last group is padded.
    static bool needsPadding(const char *bytes, int count)
    {
        return count % 3 != 0 && qTextLength(bytes, count) > (count + 2) / 3 * 4;
    }

    static int encodedLength(const char *bytes, int count)
    {
        return qMin(qTextLength(bytes, count), (count + 2) / 3 * 4);
    }

    void writeEncodedWord(const char *bytes, int count)
    {
        const bool useQ = qTextLength(bytes, count) <= (count + 2) / 3 * 4;
        const int before = m_out.size();
        m_out.append("=?", 2);
        m_out.append(m_label);
        if (useQ) {
            m_out.append("?Q?", 3);
            appendQWordText(m_out, bytes, count);
        } else {
            m_out.append("?B?", 3);
            appendBWordText(m_out, bytes, count);
        }
        m_out.append("?=", 2);
        m_column += m_out.size() - before;
    }

    QTextCodec *m_codec;
    QByteArray m_label;
    QByteArray m_newline;
    QByteArray m_out;
    int m_column;
    int m_overhead;
    bool m_utf8;
    bool m_lineHasText = false;
    bool m_stateful = false;
    QByteArray m_bytes;
    QVarLengthArray<int, 128> m_ends;
    int m_nextCodePoint = 0;
};

// A word of the text with the blanks before it, and whether it is encoded.
struct Word
{
    QStringView blanks;
    QStringView text; // empty only for blanks at the very end
    bool encode = false;
    bool leading = false; // blanks open the text, encoded with the word
    bool isNull() const { return blanks.isNull() && text.isNull(); }
};

// The words of a text one after the other, so that folding takes no memory
// for them: a long text would otherwise need a list of them all.
class WordScanner
{
public:
    explicit WordScanner(QStringView text)
        : m_text(text)
    { }

    // The next word, or a null one past the end.
    Word next()
    {
        const int size = int(m_text.size());
        if (m_position == size) {
            return Word();
        }
        const int blanksStart = m_position;
        const int wordStart = m_blanksEnd >= 0 ? m_blanksEnd : skipBlanks(m_position);
        int wordEnd = wordStart;
        while (wordEnd < size && !isFoldBlank(m_text.at(wordEnd))) {
            ++wordEnd;
        }
        m_blanksEnd = skipBlanks(wordEnd);
        m_position = wordEnd;
        Word word;
        word.blanks = m_text.mid(blanksStart, wordStart - blanksStart);
        word.text = m_text.mid(wordStart, wordEnd - wordStart);
        // Readers drop blanks at either end of a value: blanks there are
        // encoded with the word next to them.
        word.leading = blanksStart == 0 && wordStart > 0;
        const bool beforeTrailingBlanks = wordEnd > wordStart && m_blanksEnd == size && wordEnd < size;
        word.encode = word.leading || beforeTrailingBlanks || needsEncoding(word.text);
        return word;
    }

private:
    int skipBlanks(int from) const
    {
        while (from < m_text.size() && isFoldBlank(m_text.at(from))) {
            ++from;
        }
        return from;
    }

    QStringView m_text;
    int m_position = 0;
    int m_blanksEnd = -1; // where the blanks after the last word end
};

} // namespace

QByteArray encodeRFC2047Header(const QString &text, const QByteArray &charset, int offset, FoldNewline newline)
{
    QByteArray label;
    QTextCodec *codec = EncodedWords::encoderCodec(charset, label);
    // A charset that cannot hold the text, changes it on the way back, or
    // does not keep ASCII as it is gives way to UTF-8.
    if (codec->mibEnum() != 106) {
        bool lossless = false;
        const QByteArray whole = EncodedWords::convertForHeader(codec, text.constData(), text.size(), &lossless);
        // Words of UTF-7 cannot be cut where its characters end either.
        if (!lossless || !EncodedWords::keepsAscii(codec) || codec->toUnicode(whole) != text) {
            codec = QTextCodec::codecForMib(106);
            label = QByteArrayLiteral("UTF-8");
        }
    }

    FoldingWriter writer(codec, label, qMax(0, offset), newline, text.size());
    const QStringView view(text);
    WordScanner words(view);
    for (Word word = words.next(); !word.isNull();) {
        if (!word.encode) {
            writer.writePlain(word.blanks, word.text);
            word = words.next();
            continue;
        }
        // Neighbouring words to encode, and the blanks between them, go
        // into one run; so do blanks at the very end, which a reader drops
        // after the last encoded word.
        const bool withBlanks = word.leading;
        const QStringView blanks = withBlanks ? QStringView() : word.blanks;
        const QChar *const runStart = withBlanks ? word.blanks.data() : word.text.data();
        QStringView last = word.text;
        for (word = words.next(); !word.isNull() && (word.encode || word.text.isEmpty()); word = words.next()) {
            last = word.text;
        }
        writer.writeEncoded(blanks, QStringView(runStart, last.data() + last.size()));
    }
    return writer.take();
}

} // namespace Zanth
