// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthparameters.h"

#include "encodedwordcharsets.h"
#include "headerchars_p.h"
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

// Spans point into the caller's header value or pieces, which outlive the
// decoding; only what is returned is copied, so a parameter costs few
// allocations.
struct Span
{
    const char *begin = nullptr;
    const char *end = nullptr;

    int size() const { return int(end - begin); }
    bool startsWith(char ch) const { return begin != end && *begin == ch; }
    QByteArray toByteArray() const { return QByteArray(begin, size()); }
};

struct Piece
{
    int number = -1; // -1: not numbered
    bool extended = false;
    Span raw; // the value as written
    int next = -1; // the next piece of the same parameter, as written
};

using Pieces = QVarLengthArray<Piece, 16>;
// Decoded bytes of one value; most fit without an allocation.
using Bytes = QVarLengthArray<char, 256>;

using HeaderChars::isAsciiSpace;

Span trimmed(const char *begin, const char *end)
{
    while (begin != end && isAsciiSpace(*begin)) {
        ++begin;
    }
    while (end != begin && isAsciiSpace(end[-1])) {
        --end;
    }
    return Span {begin, end};
}

bool sameName(const Span &a, const Span &b)
{
    return qstrnicmp(a.begin, a.size(), b.begin, b.size()) == 0;
}

// Splits "name*12*" into its name, number and extended flag. A suffix that
// is none of "", "*", "N", "N*" belongs to the name.
Span parseAttribute(const Span &attribute, Piece &piece)
{
    piece.number = -1;
    piece.extended = false;
    const char *const star = static_cast<const char *>(std::memchr(attribute.begin, '*', size_t(attribute.size())));
    if (!star) {
        return attribute;
    }
    const char *p = star + 1;
    const char *const end = attribute.end;
    if (p == end) {
        piece.extended = true;
        return Span {attribute.begin, star};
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
    return Span {attribute.begin, star};
}

void appendPercentDecoded(Bytes &out, const char *p, const char *end, ParameterProblems &problems)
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
void appendPlain(Bytes &out, const Span &raw, ParameterProblems &problems)
{
    if (!raw.startsWith('"')) {
        out.append(raw.begin, raw.size());
        return;
    }
    const char *p = raw.begin + 1;
    const char *const end = raw.end;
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

// Values repeat a few charset spellings; a codec once found stays.
QTextCodec *codecForCharset(const QByteArray &charset, bool &ok)
{
    static thread_local EncodedWords::RecentCharsetAnswers<QTextCodec *> recent;
    const char *const begin = charset.constData();
    const char *const end = begin + charset.size();
    if (const auto *entry = recent.find(begin, end, [](QTextCodec *) { return true; })) {
        ok = true;
        return entry->answer;
    }
    QTextCodec *codec = EncodedWords::textCodecForName(charset, ok);
    if (ok && codec) {
        recent.insert(begin, end, codec);
    }
    return codec;
}

QString toText(const Bytes &bytes, const QByteArray &charset, ParameterProblems &problems)
{
    if (!charset.isEmpty()) {
        bool ok = false;
        QTextCodec *codec = codecForCharset(charset, ok);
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
    static QTextCodec *const utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0) {
        return text;
    }
    // Every byte, a NUL too: Qt 5's QString::fromLatin1(QByteArray) would
    // stop at the first one and drop the rest.
    return QString::fromLatin1(bytes.constData(), int(bytes.size()));
}

// The pieces of one parameter are chained from @p first through Piece::next.
MimeParameter assemble(const QByteArray &name, const Pieces &pieces, int first, ParameterProblems problems)
{
    MimeParameter result;
    result.name = name;

    // RFC 2231 pieces win over a plain value given beside them, which
    // mailers add for readers that know no RFC 2231.
    QVarLengthArray<const Piece *, 8> chosen;
    bool numbered = false;
    bool singleExtended = false;
    for (int i = first; i >= 0; i = pieces[i].next) {
        const Piece &piece = pieces[i];
        numbered = numbered || piece.number >= 0;
        singleExtended = singleExtended || (piece.number < 0 && piece.extended);
    }
    for (int i = first; i >= 0; i = pieces[i].next) {
        const Piece &piece = pieces[i];
        if (numbered ? piece.number >= 0 : piece.extended == singleExtended) {
            chosen.append(&piece);
        }
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Piece *a, const Piece *b) { return a->number < b->number; });

    Bytes bytes;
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
        const char *p = piece->raw.begin;
        const char *const end = piece->raw.end;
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
            Bytes unquoted;
            appendPlain(unquoted, Span {p, end}, problems);
            appendPercentDecoded(bytes, unquoted.constBegin(), unquoted.constEnd(), problems);
        } else {
            appendPercentDecoded(bytes, p, end, problems);
        }
    }
    result.value = toText(bytes, result.charset, problems);
    result.problems = problems;
    return result;
}

// The parameters met so far, found by name regardless of case. Short lists
// are scanned; past a few names a hash keeps long lists linear.
class Groups
{
public:
    struct Group
    {
        Span name; // as its first piece spells it
        int first = -1;
        int last = -1;
        ParameterProblems problems;
    };

    int find(const Span &name) const
    {
        if (!m_byName.isEmpty()) {
            return m_byName.value(lowerKey(name), -1);
        }
        for (int i = 0; i < m_groups.size(); ++i) {
            if (sameName(m_groups[i].name, name)) {
                return i;
            }
        }
        return -1;
    }

    int add(const Span &name)
    {
        const int index = m_groups.size();
        m_groups.append(Group {name, -1, -1, {}});
        if (!m_byName.isEmpty()) {
            m_byName.insert(lowerKey(name), index);
        } else if (m_groups.size() > scannedGroups) {
            for (int i = 0; i < m_groups.size(); ++i) {
                m_byName.insert(lowerKey(m_groups[i].name), i);
            }
        }
        return index;
    }

    Group &operator[](int index) { return m_groups[index]; }

private:
    static constexpr int scannedGroups = 16;

    static QByteArray lowerKey(const Span &name) { return name.toByteArray().toLower(); }

    QVarLengthArray<Group, scannedGroups> m_groups;
    QHash<QByteArray, int> m_byName;
};

} // namespace

MimeParameter decodeRfc2231Parameter(const QByteArray &name, const QVector<QPair<QByteArray, QByteArray>> &pieces)
{
    const Span wanted {name.constBegin(), name.constEnd()};
    Pieces matching;
    ParameterProblems problems;
    for (const auto &entry : pieces) {
        Piece piece;
        if (sameName(parseAttribute(Span {entry.first.constBegin(), entry.first.constEnd()}, piece), wanted)) {
            piece.raw = Span {entry.second.constBegin(), entry.second.constEnd()};
            if (piece.extended && piece.raw.startsWith('"')) {
                problems |= MalformedPiece;
            }
            if (!matching.isEmpty()) {
                matching.last().next = matching.size();
            }
            matching.append(piece);
        }
    }
    return assemble(name, matching, matching.isEmpty() ? -1 : 0, problems);
}

QVector<MimeParameter> decodeRfc2231Parameters(const QByteArray &header)
{
    Pieces pieces;
    Groups groups;
    // Each output entry: a group's index, or -1 for a segment without "=".
    QVarLengthArray<int, 16> order;
    QVarLengthArray<Span, 4> junk;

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
            if (equals && q != equals && !isAsciiSpace(ch)) {
                valueStarted = true;
            }
        }
        p = q == end ? end : q + 1;
        const Span attributeText = trimmed(segment, equals ? equals : q);
        const bool wasFirst = first;
        first = false;
        if (!equals) {
            // The disposition or media type before the parameters, or junk.
            if (attributeText.size() > 0 && !wasFirst) {
                order.append(-1);
                junk.append(attributeText);
            }
            continue;
        }
        Piece piece;
        const Span name = parseAttribute(attributeText, piece);
        piece.raw = trimmed(equals + 1, q);
        int index = groups.find(name);
        if (index < 0) {
            index = groups.add(name);
            order.append(index);
        }
        Groups::Group &group = groups[index];
        if (quoted || (piece.extended && piece.raw.startsWith('"'))) {
            group.problems |= MalformedPiece;
        }
        const int pieceIndex = pieces.size();
        pieces.append(piece);
        if (group.last >= 0) {
            pieces[group.last].next = pieceIndex;
        } else {
            group.first = pieceIndex;
        }
        group.last = pieceIndex;
    }

    QVector<MimeParameter> result;
    result.reserve(order.size());
    int nextJunk = 0;
    for (const int index : qAsConst(order)) {
        if (index >= 0) {
            const Groups::Group &group = groups[index];
            result.append(assemble(group.name.toByteArray(), pieces, group.first, group.problems));
        } else {
            MimeParameter parameter;
            parameter.name = junk.at(nextJunk++).toByteArray();
            parameter.problems = MalformedPiece;
            result.append(parameter);
        }
    }
    return result;
}

} // namespace Zanth
