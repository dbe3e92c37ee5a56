// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthencodedwords.h"

#include "encodedwordcharsets.h"
#include "headerconversion.h"
#include "wordtext_p.h"

#include <QStringView>
#include <QTextCodec>

#include <cstring>
#include <limits>

namespace Zanth
{

namespace
{

// Non-ASCII bytes (ESC covers the 7-bit escape-sequence charsets) and
// controls but TAB, which would break the header line or sit in it raw,
// need encoding; so does "?" after "=", which a reader would take for the
// start of an encoded word.
struct EncodingTable
{
    enum Kind : uchar { Plain, Always, AfterEquals };
    uchar kind[256];
    constexpr EncodingTable()
        : kind()
    {
        for (int c = 0; c < 256; ++c) {
            kind[c] = c >= 0x7F || (c < 0x20 && c != '\t') ? Always : Plain;
        }
        kind[uchar('?')] = AfterEquals;
    }
};
constexpr EncodingTable encodingTable;

inline bool needsEncoding(const uchar *b, int i)
{
    const uchar kind = encodingTable.kind[b[i]];
    return kind == EncodingTable::Always || (kind == EncodingTable::AfterEquals && i > 0 && b[i - 1] == '=');
}

inline bool isBlank(uchar ch)
{
    return ch == ' ' || ch == '\t';
}

// The span [start, end) of the converted bytes that goes into the encoded
// word: from the first word that needs encoding to the end of the last one.
// Words are separated by spaces only. Readers drop blanks at either end of
// a value and after the last encoded word, so blanks there go into the word
// along with the word next to them. False if nothing needs encoding.
bool findStretch(const QByteArray &bytes, int &start, int &end)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const int n = bytes.size();
    if (n == 0) {
        return false;
    }
    int first = 0;
    while (first < n && !needsEncoding(b, first)) {
        ++first;
    }
    int last = n - 1;
    if (first == n) {
        first = last = -1;
    } else {
        while (!needsEncoding(b, last)) {
            --last;
        }
    }
    const bool leading = isBlank(b[0]);
    const bool trailing = isBlank(b[n - 1]);
    if (first < 0 && !leading && !trailing) {
        return false;
    }
    if (first < 0) {
        // Only the word next to the blanks: the first or the last one.
        int i = leading ? 0 : n - 1;
        for (; i >= 0 && i < n && isBlank(b[i]); i += leading ? 1 : -1) { }
        first = last = qBound(0, i, n - 1);
    }
    start = 0;
    if (!leading) {
        for (int i = first; i > 0; --i) {
            if (b[i - 1] == ' ') {
                start = i;
                break;
            }
        }
    }
    end = n;
    if (!trailing) {
        const void *space = std::memchr(b + last, ' ', n - last);
        end = space ? int(static_cast<const uchar *>(space) - b) : n;
    }
    return true;
}

bool latin1Equals(const char *bytes, int length, QStringView text)
{
    if (text.size() != length) {
        return false;
    }
    for (int i = 0; i < length; ++i) {
        if (text.at(i).unicode() != static_cast<uchar>(bytes[i])) {
            return false;
        }
    }
    return true;
}

// Whether a reader gets @p text back: the bytes outside the stretch are read
// as ASCII, the stretch with @p codec. Catches codecs that substitute
// characters without counting them, and charsets that do not keep ASCII as
// it is (UTF-16, UTF-7).
bool readsBack(QTextCodec *codec, const QString &text, const QByteArray &bytes, bool hasStretch, int start, int end)
{
    if (!hasStretch) {
        return latin1Equals(bytes.constData(), bytes.size(), text);
    }
    const int suffixLength = bytes.size() - end;
    if (start + suffixLength > text.size()) {
        return false;
    }
    const QStringView view(text);
    if (!latin1Equals(bytes.constData(), start, view.left(start))
        || !latin1Equals(bytes.constData() + end, suffixLength, view.right(suffixLength))) {
        return false;
    }
    return codec->toUnicode(bytes.constData() + start, end - start)
           == view.mid(start, text.size() - start - suffixLength);
}

} // namespace

QByteArray encodeRFC2047String(const QString &text, const QByteArray &charset)
{
    QByteArray label;
    QTextCodec *codec = EncodedWords::encoderCodec(charset, label);

    bool lossless = false;
    QByteArray bytes = EncodedWords::convertForHeader(codec, text.constData(), text.size(), &lossless);
    int start = 0;
    int end = 0;
    bool hasStretch = lossless && findStretch(bytes, start, end);
    // Qt's own UTF-8 and Latin-1 codecs keep ASCII and count every character
    // they cannot convert; others are checked.
    const int mib = codec->mibEnum();
    const bool trusted = mib == 106 || mib == 4;
    if (!lossless
        || (!trusted && (!EncodedWords::keepsAscii(codec) || !readsBack(codec, text, bytes, hasStretch, start, end)))) {
        label = QByteArrayLiteral("UTF-8");
        bytes = EncodedWords::convertForHeader(QTextCodec::codecForMib(106), text.constData(), text.size(), nullptr);
        hasStretch = findStretch(bytes, start, end);
    }
    if (!hasStretch) {
        return bytes;
    }

    const bool useQ = label.contains("8859-");
    const int stretchLength = end - start;
    QByteArray result;
    // In 64 bits: a Q stretch of a few hundred megabytes would overflow int.
    const qint64 expected = qint64(start) + label.size() + 7
                            + (useQ ? 3 * qint64(stretchLength) : (qint64(stretchLength) + 2) / 3 * 4) + bytes.size()
                            - end;
    result.reserve(int(qMin<qint64>(expected, std::numeric_limits<int>::max() / 2)));
    result.append(bytes.constData(), start);
    result.append("=?", 2);
    result.append(label);
    if (useQ) {
        result.append("?Q?", 3);
        appendQWordText(result, bytes.constData() + start, stretchLength);
    } else {
        result.append("?B?", 3);
        appendBWordText(result, bytes.constData() + start, stretchLength);
    }
    result.append("?=", 2);
    result.append(bytes.constData() + end, bytes.size() - end);
    return result;
}

} // namespace Zanth
