// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthencodedwords.h"

#include "encodedwordcharsets.h"
#include "headerconversion.h"
#include "qwordtext_p.h"

#include <QStringView>
#include <QTextCodec>

#include <cstring>
#include <limits>

namespace Zanth
{

namespace
{

inline bool needsEncoding(uchar ch)
{
    // ESC covers the 7-bit escape-sequence charsets.
    return ch >= 0x80 || ch == 0x1B;
}

// The span [start, end) of the converted bytes that goes into the encoded
// word: from the first word that needs encoding to the end of the last one.
// Words are separated by spaces only. False if no byte needs encoding.
bool findStretch(const QByteArray &bytes, int &start, int &end)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const int n = bytes.size();
    start = 0;
    int i = 0;
    for (; i < n; ++i) {
        if (b[i] == ' ') {
            start = i + 1;
        } else if (needsEncoding(b[i])) {
            break;
        }
    }
    if (i == n) {
        return false;
    }
    auto spaceFrom = [&](int pos) {
        const void *space = std::memchr(b + pos, ' ', n - pos);
        return space ? int(static_cast<const uchar *>(space) - b) : n;
    };
    end = spaceFrom(start);
    for (int j = end; j < n; ++j) {
        if (needsEncoding(b[j])) {
            end = spaceFrom(j);
            j = end;
        }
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
    if (!lossless || (!trusted && !readsBack(codec, text, bytes, hasStretch, start, end))) {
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
        result.append(QByteArray::fromRawData(bytes.constData() + start, stretchLength).toBase64());
    }
    result.append("?=", 2);
    result.append(bytes.constData() + end, bytes.size() - end);
    return result;
}

} // namespace Zanth
