// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthparameters.h"

#include "encodedwordcharsets.h"
#include "headerchars_p.h"
#include "hexdigits.h"

#include <QTextCodec>

namespace Zanth
{

namespace
{

// RFC 5322's limit on a line, CR LF not counted.
constexpr int maxLineLength = 998;
// RFC 2978's limit on a registered charset name.
constexpr int maxCharsetLength = 40;

// Writes one header parameter in the shortest suitable form: a plain or quoted value for printable
// ASCII, a charset-tagged percent-escaped value for other text, and numbered pieces when the line
// would grow too long. encodeRfc2231Parameter() escapes the value first and records beside it
// where a cut is allowed, and writePieces() then cuts only there. That record, boundary, must hold
// one entry for each escaped byte plus one for the end, so text and boundary have to grow
// together.
bool isPrintableAscii(const QString &value)
{
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            return false;
        }
    }
    return true;
}

// False for empty input, so an empty value is written as "" in quotes and an empty charset or
// language counts as not given.
bool isAttributeText(const QByteArray &bytes)
{
    for (const char ch : bytes) {
        if (!HeaderChars::is(uchar(ch), HeaderChars::Rfc2231Attribute)) {
            return false;
        }
    }
    return !bytes.isEmpty();
}

QByteArray quotedPairs(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            out.append('\\');
        }
        out.append(ch);
    }
    return out;
}

QByteArray quoted(const QByteArray &text)
{
    return '"' + quotedPairs(text) + '"';
}

// Writes @p text (already escaped) as numbered pieces, in quotes if
// @p quote. @p mayEnd(i) tells whether a piece may end before text[i];
// @p first is written before the first piece's text. Null if a piece of
// one unit would not fit in a line of maxLineLength.
template<typename MayEnd>
QByteArray writePieces(const QByteArray &name, const QByteArray &text, const QByteArray &first, bool extended,
                       bool quote, int lineLength, const QByteArray &separator, MayEnd mayEnd)
{
    QByteArray out;
    int position = 0;
    int number = 0;
    while (position < text.size() || number == 0) {
        const QByteArray attribute = name + '*' + QByteArray::number(number) + (extended ? "*=" : "=");
        const QByteArray prefix = number == 0 ? first : QByteArray();
        // " " before, ";" after, and the quotes.
        const int room = lineLength - 2 - attribute.size() - prefix.size() - (quote ? 2 : 0);
        // The longest piece that fits and ends where one may end; at least one unit.
        int end = position;
        for (int c = position + 1; c <= text.size() && (c - position <= room || end == position); ++c) {
            if (c == text.size() || mayEnd(c)) {
                end = c;
            }
        }
        if (2 + attribute.size() + prefix.size() + (quote ? 2 : 0) + (end - position) > maxLineLength) {
            return QByteArray();
        }
        if (number > 0) {
            out.append(separator);
        }
        out.append(attribute);
        out.append(prefix);
        const QByteArray piece = text.mid(position, end - position);
        if (quote) {
            out.append('"');
        }
        out.append(piece);
        if (quote) {
            out.append('"');
        }
        position = end;
        ++number;
        if (end == text.size()) {
            break;
        }
    }
    return out;
}

} // namespace

QByteArray encodeRFC2231Parameter(const QByteArray &name, const QString &value, const QByteArray &charset,
                                  const QByteArray &language, int lineLength, FoldNewline newline)
{
    // Neither can be escaped: written as they are, anything but a token
    // would end the parameter or the header line.
    if (!isAttributeText(name) || (!language.isEmpty() && !isAttributeText(language))) {
        return QByteArray();
    }
    lineLength = qBound(30, lineLength, maxLineLength);
    const QByteArray separator = newline == FoldNewline::CRLF ? QByteArrayLiteral(";\r\n ") : QByteArrayLiteral(";\n ");

    // A plain value holding "=?" would be read as encoded words.
    if (language.isEmpty() && isPrintableAscii(value) && !value.contains(QLatin1String("=?"))) {
        const QByteArray ascii = value.toLatin1();
        const QByteArray written = isAttributeText(ascii) ? ascii : quoted(ascii);
        if (2 + name.size() + written.size() + 1 <= lineLength) {
            return name + '=' + written;
        }
        // Quoted pieces; a backslash and what it escapes stay together.
        QByteArray pairs;
        QVector<bool> boundary;
        pairs.reserve(ascii.size() * 2);
        boundary.reserve(ascii.size() * 2 + 1);
        for (const char ch : ascii) {
            boundary.append(true);
            if (ch == '"' || ch == '\\') {
                pairs.append('\\');
                boundary.append(false);
            }
            pairs.append(ch);
        }
        boundary.append(true);
        return writePieces(name, pairs, QByteArray(), false, true, lineLength, separator,
                           [&](int position) { return boundary.at(position); });
    }

    bool ok = false;
    QTextCodec *codec = nullptr;
    QByteArray label = charset;
    if (isAttributeText(charset) && charset.size() <= maxCharsetLength) {
        codec = EncodedWords::textCodecForName(charset, ok);
    }
    QByteArray bytes;
    if (ok && codec) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        bytes = codec->fromUnicode(value.constData(), value.size(), &state);
        ok = state.invalidChars == 0 && codec->toUnicode(bytes) == value;
    }
    if (!ok || !codec) {
        codec = QTextCodec::codecForMib(106);
        label = QByteArrayLiteral("UTF-8");
        bytes = value.toUtf8();
    }
    const bool utf8 = codec->mibEnum() == 106;

    QByteArray escaped;
    escaped.reserve(bytes.size() * 3);
    // Where a piece may end: not inside an escape, nor inside a UTF-8 character.
    QVector<bool> boundary;
    boundary.reserve(bytes.size() * 3 + 1);
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar ch = uchar(bytes.at(i));
        const bool characterStart = !utf8 || (ch & 0xC0) != 0x80;
        if (HeaderChars::is(ch, HeaderChars::Rfc2231Attribute)) {
            boundary.append(characterStart);
            escaped.append(char(ch));
        } else {
            boundary.append(characterStart);
            boundary.append(false);
            boundary.append(false);
            const char escape[3] = {'%', upperHexDigits[ch >> 4], upperHexDigits[ch & 0xF]};
            escaped.append(escape, 3);
        }
    }
    boundary.append(true);

    const QByteArray prefix = label + '\'' + language + '\'';
    if (2 + name.size() + 2 + prefix.size() + escaped.size() + 1 <= lineLength) {
        return name + "*=" + prefix + escaped;
    }
    return writePieces(name, escaped, prefix, true, false, lineLength, separator,
                       [&](int position) { return boundary.at(position); });
}

} // namespace Zanth
