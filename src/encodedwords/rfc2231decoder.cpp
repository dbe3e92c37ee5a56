// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthparameters.h"

#include "encodedwordcharsets.h"
#include "hexdigits.h"

#include <QHash>
#include <QTextCodec>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace Zanth
{

namespace
{

struct Piece
{
    int number = -1; // -1: not numbered
    bool extended = false;
    QByteArray raw; // the value as written
};

inline bool isBlank(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

QByteArray trimmed(const char *begin, const char *end)
{
    while (begin != end && isBlank(*begin)) {
        ++begin;
    }
    while (end != begin && isBlank(end[-1])) {
        --end;
    }
    return QByteArray(begin, int(end - begin));
}

// Splits "name*12*" into its name, number and extended flag. A suffix that
// is none of "", "*", "N", "N*" belongs to the name.
QByteArray parseAttribute(const QByteArray &attribute, Piece &piece)
{
    piece.number = -1;
    piece.extended = false;
    const int star = attribute.indexOf('*');
    if (star < 0) {
        return attribute;
    }
    const char *p = attribute.constData() + star + 1;
    const char *const end = attribute.constData() + attribute.size();
    if (p == end) {
        piece.extended = true;
        return attribute.left(star);
    }
    qint64 number = 0;
    const char *digits = p;
    while (p != end && *p >= '0' && *p <= '9' && number < 100000) {
        number = number * 10 + (*p++ - '0');
    }
    if (p == digits || number >= 100000) {
        return attribute;
    }
    if (p != end && !(*p == '*' && p + 1 == end)) {
        return attribute;
    }
    piece.number = int(number);
    piece.extended = p != end;
    return attribute.left(star);
}

void appendPercentDecoded(QByteArray &out, const char *p, const char *end, ParameterProblems &problems)
{
    while (p != end) {
        const char *percent = static_cast<const char *>(std::memchr(p, '%', size_t(end - p)));
        if (!percent) {
            out.append(p, int(end - p));
            return;
        }
        out.append(p, int(percent - p));
        const int high = end - percent > 2 ? hexDigitValue(uchar(percent[1])) : -1;
        const int low = high >= 0 ? hexDigitValue(uchar(percent[2])) : -1;
        if (low < 0) {
            problems |= BadEscape;
            out.append('%');
            p = percent + 1;
        } else {
            out.append(char(high * 16 + low));
            p = percent + 3;
        }
    }
}

// A value as written: a quoted string loses its quotes and escapes.
void appendPlain(QByteArray &out, const QByteArray &raw, ParameterProblems &problems)
{
    if (!raw.startsWith('"')) {
        out.append(raw);
        return;
    }
    const char *p = raw.constData() + 1;
    const char *const end = raw.constData() + raw.size();
    for (; p != end; ++p) {
        if (*p == '\\' && p + 1 != end) {
            out.append(*++p);
        } else if (*p == '"') {
            if (p + 1 != end) {
                // Text after the closing quote is kept, but it should not be there.
                problems |= MalformedPiece;
                out.append(p + 1, int(end - p - 1));
            }
            return;
        } else {
            out.append(*p);
        }
    }
    problems |= MalformedPiece;
}

QString toText(const QByteArray &bytes, const QByteArray &charset, ParameterProblems &problems)
{
    if (!charset.isEmpty()) {
        bool ok = false;
        QTextCodec *codec = EncodedWords::textCodecForName(charset, ok);
        if (ok && codec) {
            QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
            QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
            if (state.invalidChars > 0 || state.remainingChars > 0) {
                problems |= InvalidText;
            }
            return text;
        }
        problems |= UnknownCharset;
    }
    // No charset to go by: UTF-8 where the bytes are UTF-8, else every byte
    // as the character of its value, so nothing is lost.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0) {
        return text;
    }
    return QString::fromLatin1(bytes);
}

MimeParameter assemble(const QByteArray &name, QVector<Piece> &pieces, ParameterProblems problems)
{
    MimeParameter result;
    result.name = name;

    // RFC 2231 pieces win over a plain value given beside them, which
    // mailers add for readers that know no RFC 2231.
    QVarLengthArray<Piece *, 8> chosen;
    bool numbered = false;
    bool singleExtended = false;
    for (Piece &piece : pieces) {
        numbered = numbered || piece.number >= 0;
        singleExtended = singleExtended || (piece.number < 0 && piece.extended);
    }
    for (Piece &piece : pieces) {
        if (numbered ? piece.number >= 0 : piece.extended == singleExtended) {
            chosen.append(&piece);
        }
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Piece *a, const Piece *b) { return a->number < b->number; });

    QByteArray bytes;
    int expected = 0;
    const Piece *previous = nullptr;
    for (const Piece *piece : qAsConst(chosen)) {
        if (previous && piece->number == previous->number) {
            problems |= DuplicatePiece;
            continue;
        }
        if (numbered) {
            if (piece->number != expected) {
                problems |= expected == 0 ? MissingFirstPiece : MissingPiece;
            }
            expected = piece->number + 1;
        }
        previous = piece;
        if (!piece->extended) {
            appendPlain(bytes, piece->raw, problems);
            continue;
        }
        const char *p = piece->raw.constData();
        const char *const end = p + piece->raw.size();
        if (piece->number <= 0) {
            // charset'language'value
            const char *quote1 = static_cast<const char *>(std::memchr(p, '\'', size_t(end - p)));
            const char *quote2 =
                quote1 ? static_cast<const char *>(std::memchr(quote1 + 1, '\'', size_t(end - quote1 - 1))) : nullptr;
            if (quote2) {
                result.charset = QByteArray(p, int(quote1 - p));
                result.language = QByteArray(quote1 + 1, int(quote2 - quote1 - 1));
                p = quote2 + 1;
            } else {
                problems |= MalformedPiece;
            }
        }
        if (p != end && *p == '"') {
            // Not allowed in an extended piece, but written by some mailers.
            QByteArray unquoted;
            appendPlain(unquoted, QByteArray::fromRawData(p, int(end - p)), problems);
            appendPercentDecoded(bytes, unquoted.constBegin(), unquoted.constEnd(), problems);
        } else {
            appendPercentDecoded(bytes, p, end, problems);
        }
    }
    result.value = toText(bytes, result.charset, problems);
    result.problems = problems;
    return result;
}

} // namespace

MimeParameter decodeRfc2231Parameter(const QByteArray &name, const QVector<QPair<QByteArray, QByteArray>> &pieces)
{
    QVector<Piece> matching;
    ParameterProblems problems;
    for (const auto &entry : pieces) {
        Piece piece;
        if (parseAttribute(entry.first, piece).compare(name, Qt::CaseInsensitive) == 0) {
            piece.raw = entry.second;
            if (piece.extended && piece.raw.startsWith('"')) {
                problems |= MalformedPiece;
            }
            matching.append(piece);
        }
    }
    return assemble(name, matching, problems);
}

QVector<MimeParameter> decodeRfc2231Parameters(const QByteArray &header)
{
    struct Group
    {
        QByteArray name;
        QVector<Piece> pieces;
        ParameterProblems problems;
    };
    QVector<Group> groups;
    QHash<QByteArray, int> groupByName;
    // Each output entry: a group's index, or -1 for a segment without "=".
    QVector<int> order;
    QVector<QByteArray> junk;

    const char *p = header.constData();
    const char *const end = p + header.size();
    bool first = true;
    while (p != end) {
        // One "attribute=value" up to the next ";" outside quotes.
        const char *segment = p;
        const char *equals = nullptr;
        bool quoted = false;
        bool valueStarted = false;
        const char *q = p;
        for (; q != end; ++q) {
            const char ch = *q;
            if (quoted) {
                if (ch == '\\' && q + 1 != end) {
                    ++q;
                } else if (ch == '"') {
                    quoted = false;
                }
            } else if (ch == ';') {
                break;
            } else if (!equals && ch == '=') {
                equals = q;
            } else if (equals && ch == '"' && !valueStarted) {
                quoted = true;
            }
            if (equals && q != equals && !isBlank(ch)) {
                valueStarted = true;
            }
        }
        p = q == end ? end : q + 1;
        const QByteArray attributeText = trimmed(segment, equals ? equals : q);
        const bool wasFirst = first;
        first = false;
        if (!equals) {
            // The disposition or media type before the parameters, or junk.
            if (!attributeText.isEmpty() && !wasFirst) {
                order.append(-1);
                junk.append(attributeText);
            }
            continue;
        }
        Piece piece;
        const QByteArray name = parseAttribute(attributeText, piece);
        piece.raw = trimmed(equals + 1, q);
        // Names compare case-insensitively; a hash keeps long lists linear.
        const QByteArray key = name.toLower();
        const auto found = groupByName.constFind(key);
        Group *group;
        if (found == groupByName.constEnd()) {
            groupByName.insert(key, groups.size());
            order.append(groups.size());
            groups.append(Group {name, {}, {}});
            group = &groups.last();
        } else {
            group = &groups[found.value()];
        }
        if (quoted || (piece.extended && piece.raw.startsWith('"'))) {
            group->problems |= MalformedPiece;
        }
        group->pieces.append(piece);
    }

    QVector<MimeParameter> result;
    result.reserve(order.size());
    int nextJunk = 0;
    for (const int index : qAsConst(order)) {
        if (index >= 0) {
            Group &group = groups[index];
            result.append(assemble(group.name, group.pieces, group.problems));
        } else {
            MimeParameter parameter;
            parameter.name = junk.at(nextJunk++);
            parameter.problems = MalformedPiece;
            result.append(parameter);
        }
    }
    return result;
}

} // namespace Zanth
