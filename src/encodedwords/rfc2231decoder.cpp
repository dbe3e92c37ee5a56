// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthparameters.h"

#include "encodedwordcharsets.h"
#include "hexdigits.h"
#include "rfc2231names_p.h"
#include "rfc2231segments_p.h"
#include "utf8bytes_p.h"

#include <QTextCodec>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Zanth
{

namespace
{

using Rfc2231::NameIndex;
using Rfc2231::sameName;
using Rfc2231::Segment;
using Rfc2231::SegmentReader;
using Rfc2231::Span;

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

// Splits "name*12*" into its name, number and extended flag. Any other
// suffix after a "*", a number with leading zeros and one too large for an
// int make the attribute @p malformed: it is then a name of its own.
Span parseAttribute(const Span &attribute, Piece &piece, bool &malformed)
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
    const char *const digits = p;
    qint64 number = 0;
    while (p != end && *p >= '0' && *p <= '9') {
        // Past the limit the digits are only skipped, so nothing overflows.
        if (number <= std::numeric_limits<int>::max()) {
            number = number * 10 + (*p - '0');
        }
        ++p;
    }
    const bool wellFormed = p != digits && (p == end || (*p == '*' && p + 1 == end))
                            && number <= std::numeric_limits<int>::max() && (*digits != '0' || p - digits == 1);
    if (!wellFormed) {
        malformed = true;
        return attribute;
    }
    piece.number = int(number);
    piece.extended = p != end;
    return Span {attribute.begin, star};
}

void appendPercentDecoded(Bytes &out, const char *p, const char *end, ParameterProblems &problems)
{
    while (p != end) {
        // Escapes mostly follow each other, as in "%D0%9F".
        const char *percent = *p == '%' ? p : static_cast<const char *>(std::memchr(p, '%', size_t(end - p)));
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

// Values repeat a few charset spellings, and an unknown one is as costly
// to look up again as the first time: both answers are kept, for a few
// names of a length real charset names have, so the memory stays small.
QTextCodec *codecForCharset(const QByteArray &charset, bool &ok)
{
    struct Answer
    {
        QTextCodec *codec;
        bool known;
    };
    static constexpr int longestKeptName = 64;
    static thread_local EncodedWords::RecentCharsetAnswers<Answer, 8> recent;
    const char *const begin = charset.constData();
    const char *const end = begin + charset.size();
    if (const auto *entry = recent.find(begin, end, [](const Answer &) { return true; })) {
        ok = entry->answer.known;
        return entry->answer.codec;
    }
    QTextCodec *codec = EncodedWords::textCodecForName(charset, ok);
    // Null only while the process exits, when nothing should be kept.
    if (codec && charset.size() <= longestKeptName) {
        recent.insert(begin, end, Answer {codec, ok});
    }
    return codec;
}

// Appends what a converter kept back at the end, a cut character or
// escape, as one replacement character: the value ends there.
void flushRemainder(QString &text, const QTextCodec::ConverterState &state)
{
    if (state.remainingChars > 0) {
        text.append(QChar::ReplacementCharacter);
    }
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
            flushRemainder(text, state);
            return text;
        }
        problems |= UnknownCharset;
    }
    // No charset to go by: UTF-8 where the bytes are UTF-8, or mostly so (a
    // sender cut a character or two of a long name), else every byte as the
    // character of its value, so nothing is lost.
    static QTextCodec *const utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0) {
        return text;
    }
    const Utf8Bytes::Tally tally = Utf8Bytes::tally(bytes.constBegin(), bytes.constEnd());
    if (tally.multiByte >= 2 * tally.invalid) {
        problems |= InvalidText;
        flushRemainder(text, state);
        return text;
    }
    // Every byte, a NUL too: Qt 5's QString::fromLatin1(QByteArray) would
    // stop at the first one and drop the rest.
    return QString::fromLatin1(bytes.constData(), int(bytes.size()));
}

bool holdsEncodedWord(const Bytes &bytes)
{
    const char *const end = bytes.constEnd();
    for (const char *p = bytes.constBegin(); p != end;) {
        const char *equals = static_cast<const char *>(std::memchr(p, '=', size_t(end - p)));
        if (!equals || equals + 1 == end) {
            return false;
        }
        if (equals[1] == '?') {
            return true;
        }
        p = equals + 1;
    }
    return false;
}

// The value in encoded words, as some mailers write a plain value that is
// no ASCII: when the text around the words is ASCII or UTF-8, which the
// encoded-word decoder reads as this decoder would. Null if no word
// decodes.
QString encodedWordText(const Bytes &bytes)
{
    if (!holdsEncodedWord(bytes) || !Utf8Bytes::isValid(bytes.constBegin(), bytes.constEnd())) {
        return QString();
    }
    QByteArray used;
    const QString text = decodeRFC2047String(QByteArray(bytes.constData(), bytes.size()), &used);
    return used.isEmpty() ? QString() : text;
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
    // Pieces mostly come in order; stable_sort would allocate a buffer even then.
    const auto byNumber = [](const Piece *a, const Piece *b) { return a->number < b->number; };
    if (!std::is_sorted(chosen.begin(), chosen.end(), byNumber)) {
        std::stable_sort(chosen.begin(), chosen.end(), byNumber);
    }

    Bytes bytes;
    qint64 expected = 0;
    bool anyExtended = false;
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
            expected = qint64(piece->number) + 1;
        }
        previous = piece;
        if (!piece->extended) {
            appendPlain(bytes, piece->raw, problems);
            continue;
        }
        anyExtended = true;
        // Quotes are not allowed around an extended value, but some
        // mailers write them; the text inside is the value.
        Bytes unquoted;
        const char *p = piece->raw.begin;
        const char *end = piece->raw.end;
        if (piece->raw.startsWith('"')) {
            appendPlain(unquoted, piece->raw, problems);
            p = unquoted.constBegin();
            end = unquoted.constEnd();
        }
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
        appendPercentDecoded(bytes, p, end, problems);
    }
    if (!anyExtended) {
        const QString decoded = encodedWordText(bytes);
        if (!decoded.isNull()) {
            result.value = decoded;
            result.problems = problems | EncodedWordValue;
            return result;
        }
    }
    result.value = toText(bytes, result.charset, problems);
    result.problems = problems;
    return result;
}

// The parameters met so far, found by name regardless of case.
class Groups
{
public:
    struct Group
    {
        int first = -1;
        int last = -1;
        ParameterProblems problems;
    };

    int find(const Span &name) const { return m_names.find(name); }

    int add(const Span &name)
    {
        m_groups.append(Group {});
        return m_names.add(name);
    }

    // As its first piece spells it.
    const Span &name(int index) const { return m_names.name(index); }
    Group &operator[](int index) { return m_groups[index]; }

private:
    NameIndex m_names;
    QVarLengthArray<Group, 16> m_groups;
};

} // namespace

MimeParameter decodeRFC2231Parameter(const QByteArray &name, const QVector<QPair<QByteArray, QByteArray>> &pieces)
{
    const Span wanted {name.constBegin(), name.constEnd()};
    Pieces matching;
    ParameterProblems problems;
    for (const auto &entry : pieces) {
        Piece piece;
        bool malformed = false;
        if (!sameName(parseAttribute(Span {entry.first.constBegin(), entry.first.constEnd()}, piece, malformed),
                      wanted)) {
            continue;
        }
        if (malformed) {
            problems |= MalformedPiece;
        }
        piece.raw = SegmentReader(entry.second.constBegin(), entry.second.constEnd()).value().value;
        if (piece.extended && piece.raw.startsWith('"')) {
            problems |= MalformedPiece;
        }
        if (!matching.isEmpty()) {
            matching.last().next = matching.size();
        }
        matching.append(piece);
    }
    return assemble(name, matching, matching.isEmpty() ? -1 : 0, problems);
}

QVector<MimeParameter> decodeRFC2231Parameters(const QByteArray &header)
{
    Pieces pieces;
    Groups groups;
    // Each output entry: a group's index, or -1 for a segment without "=".
    QVarLengthArray<int, 16> order;
    QVarLengthArray<Span, 4> junk;

    SegmentReader reader(header.constBegin(), header.constEnd());
    bool first = true;
    while (!reader.atEnd()) {
        const Segment segment = reader.next();
        const bool wasFirst = first;
        first = false;
        if (!segment.hasEquals) {
            // The disposition or media type before the parameters, or junk.
            if (segment.attribute.size() > 0 && !wasFirst) {
                order.append(-1);
                junk.append(segment.attribute);
            }
            continue;
        }
        Piece piece;
        bool malformed = false;
        const Span name = parseAttribute(segment.attribute, piece, malformed);
        piece.raw = segment.value;
        int index = groups.find(name);
        if (index < 0) {
            index = groups.add(name);
            order.append(index);
        }
        Groups::Group &group = groups[index];
        if (malformed || segment.unclosedQuote || (piece.extended && piece.raw.startsWith('"'))) {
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
            result.append(assemble(groups.name(index).toByteArray(), pieces, group.first, group.problems));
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
