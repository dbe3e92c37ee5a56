// SPDX-License-Identifier: LGPL-2.0-or-later
// The mailbox scanner, list splitter, validator and name extraction as they
// were written before they shared one lexer, each with its own state machine
// over its own code units (the mailbox's output buffers and trimming are
// shared). addresslexerequivalencetest holds the lexer-based ones to them on
// random input: byte for byte, except where the extraction misread syntax
// characters that stand inside quoted strings or comments.
#include "referenceaddressscanners.h"

#include "addresslexer_p.h"
#include "mailboxparts_p.h"
#include "utf8text_p.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace ReferenceAddressScanners
{

using namespace VelEmailAddress;

namespace
{

enum class ScanState { Plain, Comment, Angle };
enum class ValidationState { Plain, Comment, Angle };

QByteArray describe(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        out += c.unicode() >= 0x20 && c.unicode() < 0x7f ? QByteArray(1, char(c.unicode()))
                                                         : "\\u" + QByteArray::number(c.unicode(), 16);
    }
    return out;
}

} // namespace

EmailParseResult scanAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                             QByteArray &comment, bool stopAtComma, int *openQuote, int literalQuote)
{
    if (openQuote) {
        *openQuote = -1;
    }
    if (address.isEmpty()) {
        displayName = QByteArray("", 0);
        addrSpec = QByteArray("", 0);
        comment = QByteArray("", 0);
        return EmptyInput;
    }

    ScanOutputs out(displayName, addrSpec, comment, address.size());
    ScanState state = ScanState::Plain;
    // A comment inside an angle address returns there when it closes.
    ScanState afterComment = ScanState::Plain;
    bool quoted = false;
    int depth = 0;
    bool stoppedAtComma = false;
    bool sawAngle = false;
    int lastOpenQuote = -1; // in the name

    // QByteArray data always ends in a zero byte, so reading one byte past
    // the last one is safe; an embedded zero ends the scan the same way.
    const char *s = address.constData();
    for (char c = *s++; c != '\0' && !stoppedAtComma; c = *s++) {
        // In every state an escape pair is copied as it stands to the part
        // being read.
        if (c == '\\') {
            char *&cursor = state == ScanState::Plain ? out.dn : state == ScanState::Comment ? out.cm : out.as;
            *cursor++ = c;
            c = *s++;
            if (c == '\0') {
                out.finish();
                return TrailingEscape;
            }
            *cursor++ = c;
            continue;
        }
        switch (state) {
        case ScanState::Plain:
            if (c == '"' && s - 1 - address.constData() != literalQuote) {
                quoted = !quoted;
                lastOpenQuote = quoted ? int(s - 1 - address.constData()) : -1;
                *out.dn++ = c;
            } else if (quoted) {
                *out.dn++ = c;
            } else if (c == '(') {
                state = ScanState::Comment;
                afterComment = ScanState::Plain;
                depth = 1;
            } else if (c == ',') {
                if (!stopAtComma) {
                    out.finish();
                    return StrayComma;
                }
                stoppedAtComma = true;
            } else if (c == '<') {
                state = ScanState::Angle;
                sawAngle = true;
            } else {
                *out.dn++ = c;
            }
            break;
        case ScanState::Comment:
            if (c == ')') {
                if (--depth == 0) {
                    *out.cm++ = ' ';
                    state = afterComment;
                } else {
                    *out.cm++ = c;
                }
            } else {
                if (c == '(') {
                    ++depth;
                }
                *out.cm++ = c;
            }
            break;
        case ScanState::Angle:
            if (c == '>' && !quoted) {
                state = ScanState::Plain;
            } else if (c == '(' && !quoted) {
                // Comments are no part of the address, wherever they stand.
                state = ScanState::Comment;
                afterComment = ScanState::Angle;
                depth = 1;
            } else {
                if (c == '"') {
                    quoted = !quoted;
                    lastOpenQuote = -1;
                }
                *out.as++ = c;
            }
            break;
        }
    }
    out.finish();

    if (!stoppedAtComma) {
        if (quoted) {
            if (openQuote) {
                *openQuote = lastOpenQuote;
            }
            return UnterminatedQuote;
        }
        if (state == ScanState::Comment) {
            return ParenthesisMismatch;
        }
        if (state == ScanState::Angle) {
            return UnclosedAngleBracket;
        }
    }

    return finishMailbox(displayName, addrSpec, comment, sawAngle);
}

QStringList splitAddressList(const QString &aStr, AddressListRest &rest, QList<bool> *inGroupOut)
{
    QStringList list;
    rest = AddressListRest();
    if (inGroupOut) {
        inGroupOut->clear();
    }
    if (aStr.isEmpty()) {
        return list;
    }

    const QChar *text = aStr.constData();
    const int length = aStr.size();
    bool quoted = false;
    int depth = 0;
    int start = 0;
    // Outside quotes and comments: inside an angle address, in one that
    // began with a source route ("<@a,@b:"), where the last angle address
    // of the entry ended, whether an at-sign was seen, inside a group.
    bool inAngle = false;
    bool inRoute = false;
    int angleEnd = -1;
    bool sawAt = false;
    bool inGroup = false;
    bool afterGroup = false;
    const auto appendEntry = [&](int end) {
        // An entry of blanks still counts (as an empty string); one of
        // length zero (two separators in a row) does not.
        if (end > start) {
            list.append(QStringView(text + start, end - start).trimmed().toString());
            if (inGroupOut) {
                inGroupOut->append(inGroup || afterGroup);
            }
        }
    };
    const auto startEntry = [&](int at) {
        start = at;
        inAngle = inRoute = sawAt = false;
        angleEnd = -1;
    };

    for (int i = 0; i < length; ++i) {
        const ushort c = text[i].unicode();
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '"') {
            if (depth == 0) {
                quoted = !quoted;
            }
            continue;
        }
        if (quoted) {
            continue;
        }
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            if (--depth < 0) {
                rest = {start, ParenthesisMismatch};
                return list;
            }
            continue;
        }
        if (depth != 0) {
            continue;
        }
        switch (c) {
        case ',':
        case ';':
            if (!inRoute) {
                appendEntry(i);
                startEntry(i + 1);
                // A semicolon ends a group; outside one it separates entries.
                afterGroup = inGroup && c == ';';
                inGroup = inGroup && c == ',';
            }
            break;
        case '<':
            if (!inAngle) {
                // A second angle address without a separator is a second entry.
                if (angleEnd >= 0) {
                    appendEntry(angleEnd);
                    startEntry(angleEnd);
                }
                inAngle = true;
                inRoute = i + 1 < length && text[i + 1] == QLatin1Char('@');
            }
            break;
        case '>':
            if (inAngle) {
                inAngle = inRoute = false;
                angleEnd = i + 1;
            }
            break;
        case '@':
            sawAt = true;
            break;
        case ':':
            if (inAngle) {
                inRoute = false;
            } else if (!sawAt && angleEnd < 0 && !inGroup) {
                // "name:" opens a group; its name is no address.
                inGroup = true;
                startEntry(i + 1);
            }
            break;
        default:
            break;
        }
    }

    if (depth == 0 && !quoted) {
        appendEntry(length);
    } else {
        rest = {start, quoted ? UnterminatedQuote : ParenthesisMismatch};
    }
    return list;
}

EmailParseResult isValidAddress(const QString &aStr)
{
    if (aStr.isEmpty()) {
        return EmptyInput;
    }

    const QChar at = QLatin1Char('@');
    int atCount = aStr.count(at);
    if (atCount == 0) {
        return NoAtSign;
    }
    int dotCount = aStr.count(QLatin1Char('.'));

    // The counts end up holding the at-signs and dots outside quoted strings.
    ValidationState state = ValidationState::Plain;
    bool quoted = false;
    int depth = 0;
    const QChar *text = aStr.constData();
    const int last = aStr.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const ushort c = text[i].unicode();
        // An escape skips the next character in every state.
        if (c == '\\') {
            if (i == last) {
                return TrailingEscape;
            }
            ++i;
            continue;
        }
        // Outside comments, quoted strings read alike with or without angle
        // brackets around them.
        if (state != ValidationState::Comment) {
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (quoted) {
                if (c == '.') {
                    --dotCount;
                } else if (c == '@') {
                    --atCount;
                }
                continue;
            }
        }
        switch (state) {
        case ValidationState::Plain:
            switch (c) {
            case '(':
                state = ValidationState::Comment;
                depth = 1;
                break;
            case ')':
                return ParenthesisMismatch;
            case ',':
                return StrayComma;
            case ':':
                return IllegalCharacter;
            case '<':
                state = ValidationState::Angle;
                break;
            case '>':
                return ExtraClosingAngleBracket;
            case '@':
                if (i == 0) {
                    return NoLocalPart;
                }
                if (i == last) {
                    return NoDomainPart;
                }
                break;
            case '[':
            case ']':
                return BadDisplayName;
            default:
                break;
            }
            break;
        case ValidationState::Comment:
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) {
                    state = ValidationState::Plain;
                }
            }
            break;
        case ValidationState::Angle:
            if (c == ',') {
                return StrayComma;
            }
            if (c == '>') {
                state = ValidationState::Plain;
            }
            break;
        }
    }

    if (dotCount == 0 && !quoted) {
        return NoDot;
    }
    if (quoted) {
        return UnterminatedQuote;
    }
    if (atCount == 0) {
        return NoAtSign;
    }
    if (state == ValidationState::Comment) {
        return ParenthesisMismatch;
    }
    if (state == ValidationState::Angle) {
        return UnclosedAngleBracket;
    }
    if (atCount > 1) {
        return MultipleAtSigns;
    }
    return AddressValid;
}

namespace
{

// Index of the first at-sign outside quotes and parentheses, or -1.
// Parentheses count everywhere, so a stray ")" can hide every at-sign.
// Inside a quoted name a backslash escapes the next character, as in the
// name scans, so an escaped quote does not end the quote.
int freeAtSign(const QString &text)
{
    int depth = 0;
    bool quoted = false;
    const QChar *d = text.constData();
    for (int i = 0, n = text.size(); i < n; ++i) {
        switch (d[i].unicode()) {
        case '(':
            ++depth;
            break;
        case ')':
            --depth;
            break;
        case '"':
            if (depth == 0) {
                quoted = !quoted;
            }
            break;
        case '\\':
            if (depth == 0 && quoted) {
                ++i;
            }
            break;
        case '@':
            if (depth == 0 && !quoted) {
                // The at-sign of a source route ("<@a.test:joe@b.test>") is
                // not the address's own; the address follows the colon.
                int before = i - 1;
                while (before >= 0 && d[before] == QLatin1Char(' ')) {
                    --before;
                }
                const int colon = before >= 0 && d[before] == QLatin1Char('<') ? text.indexOf(QLatin1Char(':'), i) : -1;
                if (colon < 0) {
                    return i;
                }
                i = colon;
            }
            break;
        default:
            break;
        }
    }
    return -1;
}

// Number of backslashes directly before index i.
int backslashesBefore(const QChar *d, int i)
{
    int run = 0;
    while (i - run > 0 && d[i - run - 1] == QLatin1Char('\\')) {
        ++run;
    }
    return run;
}

// Walks left from the at-sign. Characters are collected in reverse order
// and turned round at the end, which keeps the walk linear.
void scanBackwards(const QString &text, int atPos, QString &mail, QString &name)
{
    QString reversedMail;
    QString reversedName;
    bool inComment = false;
    int commentDepth = 0;
    bool inQuote = false;
    bool inQuotedLocalPart = false;
    bool inRoute = false;
    bool pastAngle = false;
    const QChar *d = text.constData();
    for (int i = atPos - 1; i >= 0; --i) {
        const QChar c = d[i];
        const ushort u = c.unicode();
        if (inComment) {
            // Seen from the right, a comment opens with ")" and nests.
            if (u == '(' && --commentDepth == 0) {
                if (!reversedName.isEmpty()) {
                    reversedName += QLatin1Char(' ');
                }
                inComment = false;
            } else {
                if (u == ')') {
                    ++commentDepth;
                }
                reversedName += c;
            }
        } else if (inQuotedLocalPart) {
            // Copied as it stands, blanks included: they belong to the address.
            reversedMail += c;
            if (u == '"' && backslashesBefore(d, i) % 2 == 0) {
                inQuotedLocalPart = false;
            }
        } else if (inQuote) {
            // Seen from the right, a character is escaped when an odd run of
            // backslashes stands before it. The run is taken in one step:
            // each pair stands for one backslash, an unpaired one is dropped.
            const int run = backslashesBefore(d, i);
            if (u == '"' && run % 2 == 0) {
                inQuote = false;
            } else {
                if (u != '\\') {
                    reversedName += c;
                }
                for (int pairs = (u == '\\' ? run + 1 : run) / 2; pairs > 0; --pairs) {
                    reversedName += QLatin1Char('\\');
                }
                i -= run;
            }
        } else if (inRoute) {
            // A source route or a group's name: neither is part of the
            // mailbox. Only the hops of a route ("@a,@b:") hold commas.
            if (u == '<') {
                pastAngle = true;
                inRoute = false;
            } else if (u == ',' && d[i + 1] != QLatin1Char('@')) {
                break;
            }
        } else if (u == ',') {
            break;
        } else if (pastAngle) {
            if (u == '"') {
                inQuote = true;
            } else {
                reversedName += c;
            }
        } else if (u == ')') {
            if (!reversedName.isEmpty()) {
                reversedName += QLatin1Char(' ');
            }
            inComment = true;
            commentDepth = 1;
        } else if (u == '<') {
            pastAngle = true;
        } else if (u == ':') {
            inRoute = true;
        } else if (u == '"' && reversedMail.isEmpty()) {
            reversedMail += c;
            inQuotedLocalPart = true;
        } else if (u != ' ') {
            reversedMail += c;
        }
    }
    std::reverse(reversedMail.begin(), reversedMail.end());
    std::reverse(reversedName.begin(), reversedName.end());
    mail = std::move(reversedMail);
    name = std::move(reversedName);
}

void scanForwards(const QString &text, int atPos, QString &mail, QString &name)
{
    bool inComment = false;
    bool inQuote = false;
    bool pastAngle = false;
    int depth = 0;
    const QChar *d = text.constData();
    for (int i = atPos + 1, n = text.size(); i < n; ++i) {
        const QChar c = d[i];
        const ushort u = c.unicode();
        if (inComment) {
            if (u == ')') {
                if (--depth == 0) {
                    inComment = false;
                    if (!name.isEmpty()) {
                        name += QLatin1Char(' ');
                    }
                } else {
                    name += c;
                }
            } else {
                if (u == '(') {
                    ++depth;
                }
                name += c;
            }
        } else if (inQuote) {
            if (u == '\\') {
                // The backslash is dropped and the next character taken as it is.
                if (++i < n) {
                    name += d[i];
                }
            } else if (u == '"') {
                inQuote = false;
            } else {
                name += c;
            }
        } else if (u == ',') {
            break;
        } else if (pastAngle) {
            if (u == '"') {
                inQuote = true;
            } else {
                name += c;
            }
        } else if (u == '(') {
            if (!name.isEmpty()) {
                name += QLatin1Char(' ');
            }
            inComment = true;
            ++depth;
        } else if (u == '>') {
            pastAngle = true;
        } else if (u != ' ') {
            mail += c;
        }
    }
}

} // namespace

bool extractEmailAddressAndName(const QString &aStr, QString &mail, QString &name)
{
    name = QString();
    mail = QString();

    const int atPos = freeAtSign(aStr);
    if (atPos > 0) {
        scanBackwards(aStr, atPos, mail, name);
        mail = std::move(mail).simplified();
        name = std::move(name).simplified();
        if (mail.isEmpty()) {
            return false;
        }
        mail += QLatin1Char('@');
        scanForwards(aStr, atPos, mail, name);
    } else {
        // No usable at-sign: whatever precedes an angle address is the name.
        int splitIndex = 0;
        if (!aStr.isEmpty() && aStr.at(0) != QLatin1Char('<')) {
            splitIndex = aStr.indexOf(QLatin1Char('<'));
            if (splitIndex < 0) {
                splitIndex = aStr.size();
            }
            name = aStr.left(splitIndex);
        }
        mail = aStr.mid(splitIndex + 1);
        if (mail.endsWith(QLatin1Char('>'))) {
            mail.chop(1);
        }
    }

    mail = std::move(mail).simplified();
    name = std::move(name).simplified();
    return !mail.isEmpty() && !name.isEmpty();
}

QByteArray differenceFromReference(const QByteArray &input, bool stopAtComma)
{
    QByteArray d1, a1, c1, d2, a2, c2;
    int openQuote = -1;
    const EmailParseResult expected = ReferenceAddressScanners::scanAddress(input, d1, a1, c1, stopAtComma, &openQuote);
    const EmailParseResult actual = VelEmailAddress::scanAddress(input, d2, a2, c2, stopAtComma);
    if (expected == actual && d1 == d2 && a1 == a2 && c1 == c2) {
        return QByteArray();
    }
    if (openQuote >= 0) {
        // The quote in the name never closed, read as text.
        QByteArray d, a, c;
        if (ReferenceAddressScanners::scanAddress(input, d, a, c, stopAtComma, nullptr, openQuote) == actual && d == d2
            && a == a2 && c == c2) {
            return QByteArray();
        }
    }
    return "scanAddress(" + input.toPercentEncoding() + ", " + (stopAtComma ? "true" : "false")
           + "): " + QByteArray::number(actual) + " [" + d2 + "|" + a2 + "|" + c2 + "], expected "
           + QByteArray::number(expected) + " [" + d1 + "|" + a1 + "|" + c1 + "]";
}

QByteArray differenceFromReference(const QString &input)
{
    QByteArray description;
    if (listDifference(input, description) == ListDifference::Unexplained) {
        return description;
    }
    const EmailParseResult expected = ReferenceAddressScanners::isValidAddress(input);
    const EmailParseResult actual = VelEmailAddress::isValidAddress(input);
    if (expected != actual) {
        return "isValidAddress(" + describe(input) + "): " + QByteArray::number(actual) + ", expected "
               + QByteArray::number(expected);
    }
    for (const bool stopAtComma : {false, true}) {
        const QByteArray difference = differenceFromReference(input.toUtf8(), stopAtComma);
        if (!difference.isEmpty()) {
            return difference;
        }
    }
    return QByteArray();
}

namespace
{

enum TextKind { InQuotes = 1, InComments = 2, Escaped = 4, AtInName = 8, OpenQuote = 16 };
constexpr int allTextKinds = 31;

bool isSyntax(QChar c)
{
    return c.unicode() < 0x80 && std::strchr("\"()<>\\,;:@[]", char(c.unicode())) && c.unicode() != 0;
}

// Characters of no meaning to any scanner, one for each syntax character,
// chosen among those the input does not hold so that they can be put back.
class Placeholders
{
public:
    explicit Placeholders(const QString &input)
    {
        std::vector<bool> present(0x10000);
        for (const QChar c : input) {
            present[c.unicode()] = true;
        }
        int candidate = 0xe000;
        for (int c = 0; c < 0x80; ++c) {
            if (!isSyntax(QChar(c))) {
                continue;
            }
            while (present[candidate] || QChar(candidate).isSpace() || QChar(candidate).isSurrogate()) {
                candidate = candidate == 0xfffd ? 0x100 : candidate + 1;
            }
            m_of[c] = QChar(candidate);
            m_back.insert(candidate, QChar(c));
            candidate = candidate == 0xfffd ? 0x100 : candidate + 1;
        }
    }

    QChar of(QChar syntax) const { return m_of[syntax.unicode()]; }

    QString restored(QString text) const
    {
        for (QChar &c : text) {
            c = m_back.value(c.unicode(), c);
        }
        return text;
    }

private:
    QChar m_of[0x80];
    QHash<ushort, QChar> m_back;
};

// The quote that opens a quoted string never closed, if the text ends in
// one: a pointer into @p utf8 and its QChar offset.
std::pair<const char *, int> openQuoteOf(const Utf8Text &utf8)
{
    Utf16Offsets offsets(utf8);
    AddressLexer lexer(utf8.begin(), utf8.end(), 0, AddressLexer::CommentsInAngles);
    std::pair<const char *, int> open {nullptr, -1};
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        if (kind == AddressLexer::Quote && lexer.quoted()) {
            open = {lexer.tokenStart(), offsets.at(lexer.tokenStart())};
        }
    }
    return lexer.quoted() ? open : std::pair<const char *, int> {nullptr, -1};
}

// Replaces the syntax characters that the lexer reads as text of the kinds
// asked for. Inside a quoted string a backslash and the quote it escapes
// stay, since both scanners read those; elsewhere a backslash pair is
// replaced whole. At-signs in a name are those outside quoted strings,
// comments and angle brackets before an angle address that holds one, after
// the last comma. With OpenQuote the quote never closed is read as text
// first, and taken out at the end.
QString neutralized(const QString &input, int kinds, const Placeholders &placeholders)
{
    QString out = input;
    const Utf8Text utf8(input);
    const std::pair<const char *, int> openQuote =
        kinds & OpenQuote ? openQuoteOf(utf8) : std::pair<const char *, int> {nullptr, -1};
    Utf16Offsets offsets(utf8);
    AddressLexer lexer(utf8.begin(), utf8.end(), CommaByte | AtByte, AddressLexer::CommentsInAngles);
    lexer.setStrayQuote(openQuote.first);
    const auto replace = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            if (isSyntax(out[i])) {
                out[i] = placeholders.of(out[i]);
            }
        }
    };
    std::vector<int> atSignsBeforeAngle;
    bool inAngleAfterAtSigns = false;
    for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
        const int from = offsets.at(lexer.tokenStart());
        const int to = offsets.at(lexer.position());
        int context = 0;
        if (lexer.inComment() && kind != AddressLexer::CommentOpen) {
            context = InComments;
        } else if (lexer.quoted() && kind != AddressLexer::Quote) {
            context = InQuotes;
        }
        if (kind == AddressLexer::Escape) {
            if (context == InQuotes) {
                if (kinds & InQuotes && out[from + 1] != QLatin1Char('"') && out[from + 1] != QLatin1Char('\\')) {
                    replace(from + 1, to);
                }
            } else if (kinds & (context ? context : Escaped)) {
                replace(from, to);
            }
        } else if ((kind == AddressLexer::QuotedText || kind == AddressLexer::CommentText) && (kinds & context)) {
            replace(from, to);
        } else if (kind == AddressLexer::AngleOpen) {
            inAngleAfterAtSigns = !atSignsBeforeAngle.empty();
        } else if (kind == AddressLexer::AngleClose) {
            inAngleAfterAtSigns = false;
            atSignsBeforeAngle.clear();
        } else if (kind == AddressLexer::Mark && lexer.byte() == ',' && !lexer.inAngle()) {
            atSignsBeforeAngle.clear();
        } else if (kind == AddressLexer::Mark && lexer.byte() == '@') {
            if (!lexer.inAngle()) {
                atSignsBeforeAngle.push_back(from);
            } else if (inAngleAfterAtSigns && (kinds & AtInName)) {
                for (const int at : atSignsBeforeAngle) {
                    out[at] = placeholders.of(QLatin1Char('@'));
                }
                atSignsBeforeAngle.clear();
                inAngleAfterAtSigns = false;
            }
        }
    }
    if (openQuote.second >= 0) {
        out.remove(openQuote.second, 1);
    }
    return out;
}

// Whether an entry holds comments and blanks only, and a comment.
bool onlyComments(const QString &entry)
{
    int depth = 0;
    bool sawComment = false;
    for (int i = 0, n = entry.size(); i < n; ++i) {
        const QChar c = entry.at(i);
        if (c == QLatin1Char('\\')) {
            if (depth == 0) {
                return false;
            }
            ++i;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            sawComment = true;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0) {
                return false;
            }
            --depth;
        } else if (depth == 0 && !c.isSpace()) {
            return false;
        }
    }
    return sawComment;
}

struct Extraction
{
    bool found;
    QString mail;
    QString name;
    bool operator==(const Extraction &other) const
    {
        return found == other.found && mail == other.mail && name == other.name;
    }
};

Extraction reference(const QString &input, const Placeholders *placeholders = nullptr)
{
    Extraction e;
    e.found = ReferenceAddressScanners::extractEmailAddressAndName(input, e.mail, e.name);
    if (placeholders) {
        e.mail = placeholders->restored(e.mail);
        e.name = placeholders->restored(e.name);
    }
    return e;
}

QByteArray describe(const Extraction &e)
{
    return (e.found ? "true [" : "false [") + describe(e.mail) + "|" + describe(e.name) + "]";
}

} // namespace

ExtractionDifference extractionDifference(const QString &input, QByteArray &description)
{
    Extraction actual;
    actual.found = VelEmailAddress::extractEmailAddressAndName(input, actual.mail, actual.name);
    const Extraction expected = reference(input);
    description = "extractEmailAddressAndName(" + describe(input) + "): " + describe(actual) + ", reference "
                  + describe(expected);
    if (actual == expected) {
        return ExtractionDifference::None;
    }
    const Placeholders placeholders(input);
    description += ", reference with every such character replaced "
                   + describe(reference(neutralized(input, allTextKinds, placeholders), &placeholders));
    const std::pair<int, ExtractionDifference> classes[] = {
        {InQuotes, ExtractionDifference::SyntaxInQuotes},    {InComments, ExtractionDifference::SyntaxInComments},
        {Escaped, ExtractionDifference::EscapedSyntax},      {AtInName, ExtractionDifference::AtSignInName},
        {OpenQuote, ExtractionDifference::OpenQuoteDropped},
    };
    for (const auto &[kinds, difference] : classes) {
        const QString plain = neutralized(input, kinds, placeholders);
        if (plain != input && reference(plain, &placeholders) == actual) {
            return difference;
        }
    }
    for (int kinds = 1; kinds <= allTextKinds; ++kinds) {
        if ((kinds & (kinds - 1)) == 0) {
            continue; // one class alone, tried above
        }
        const QString plain = neutralized(input, kinds, placeholders);
        if (plain != input && reference(plain, &placeholders) == actual) {
            return ExtractionDifference::SeveralOfThese;
        }
    }
    return ExtractionDifference::Unexplained;
}

ListDifference listDifference(const QString &input, QByteArray &description)
{
    AddressListNotes notes;
    const QStringList actual = VelEmailAddress::splitAddressList(input, notes);
    // The library drops the same rest (a comment never closed) or none.
    const auto sameRest = [&](const AddressListRest &rest) {
        return rest.position == notes.droppedFrom && (rest.position < 0 || rest.reason == ParenthesisMismatch);
    };
    AddressListRest rest;
    const QStringList expected = ReferenceAddressScanners::splitAddressList(input, rest);
    description = "splitAddressList(" + describe(input) + "): " + describe(actual.join(QLatin1Char('|'))) + " rest "
                  + QByteArray::number(notes.droppedFrom) + ", expected " + describe(expected.join(QLatin1Char('|')))
                  + " rest " + QByteArray::number(rest.position);
    if (expected == actual && sameRest(rest)) {
        return ListDifference::None;
    }

    // Where the stray ")" are depends on whether the open quote is text.
    const Placeholders placeholders(input);
    const Utf8Text utf8(input);
    const std::pair<const char *, int> openQuote = openQuoteOf(utf8);
    const auto strayCloses = [&](const char *strayQuote) {
        std::vector<int> at;
        Utf16Offsets offsets(utf8);
        AddressLexer lexer(utf8.begin(), utf8.end(), 0, AddressLexer::CommentsInAngles);
        lexer.setStrayQuote(strayQuote);
        for (AddressLexer::Kind kind = lexer.next(); kind != AddressLexer::End; kind = lexer.next()) {
            if (kind == AddressLexer::StrayCommentClose) {
                at.push_back(offsets.at(lexer.tokenStart()));
            }
        }
        return at;
    };
    enum { StrayClose = 1, QuoteAsText = 2, Filtered = 4 };
    for (const int kinds : {0, int(StrayClose), int(QuoteAsText), StrayClose | QuoteAsText}) {
        if ((kinds & QuoteAsText) && openQuote.second < 0) {
            continue;
        }
        QString text = input;
        if (kinds & StrayClose) {
            for (const int at : strayCloses(kinds & QuoteAsText ? openQuote.first : nullptr)) {
                text[at] = placeholders.of(QLatin1Char(')'));
            }
        }
        if (kinds & QuoteAsText) {
            text[openQuote.second] = placeholders.of(QLatin1Char('"'));
        }
        AddressListRest textRest;
        QList<bool> inGroup;
        const QStringList list = ReferenceAddressScanners::splitAddressList(text, textRest, &inGroup);
        QStringList kept;
        int classes = kinds;
        for (int i = 0; i < list.size(); ++i) {
            if (onlyComments(list.at(i)) || (list.at(i).isEmpty() && inGroup.at(i))) {
                classes |= Filtered;
            } else {
                kept.append(placeholders.restored(list.at(i)));
            }
        }
        if (kept == actual && sameRest(textRest)) {
            switch (classes) {
            case Filtered:
                return ListDifference::CommentsAndBlanksOnly;
            case StrayClose:
                return ListDifference::StrayCloseIsText;
            case QuoteAsText:
                return ListDifference::OpenQuoteIsText;
            default:
                return ListDifference::SeveralOfThese;
            }
        }
    }
    return ListDifference::Unexplained;
}

} // namespace ReferenceAddressScanners
