// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "zanthencodedwords.h"

#include <QRegularExpression>
#include <QUrl>

#include <cstring>
#include <utility>

namespace VelEmailAddress
{

namespace
{

// Removes U+202A, U+202B, U+202D and U+202E wherever they stand. A name made up of nothing else
// becomes empty, and normalizedAddress() then goes on as if there were no name.
QString stripDirectionalControls(const QString &str)
{
    QString result = str;
    result.remove(QChar(0x202D)); // left-to-right override
    result.remove(QChar(0x202E)); // right-to-left override
    result.remove(QChar(0x202A)); // left-to-right embedding
    result.remove(QChar(0x202B)); // right-to-left embedding
    return result;
}

inline bool isLineBreak(QChar c)
{
    return c.unicode() <= '\r' && (c.unicode() == '\r' || c.unicode() == '\n');
}

// Header values for writing hold no line break: one in a folded header
// (followed by a blank) is unfolded, any other becomes a space.
void removeLineBreaks(QString &str)
{
    const QChar *const begin = str.constData();
    const int n = str.size();
    int first = 0;
    while (first < n && !isLineBreak(begin[first])) {
        ++first;
    }
    if (first == n) {
        return;
    }
    QString result;
    result.reserve(n);
    result.append(begin, first);
    for (int i = first; i < n; ++i) {
        const QChar c = str.at(i);
        if (!isLineBreak(c)) {
            result += c;
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < n && str.at(i + 1) == QLatin1Char('\n')) {
            ++i;
        }
        const bool folded = i + 1 < n && (str.at(i + 1) == QLatin1Char(' ') || str.at(i + 1) == QLatin1Char('\t'));
        if (!folded) {
            result += QLatin1Char(' ');
        }
    }
    str = std::move(result);
}

// Escapes double quotes for use inside a quoted string; existing escape
// pairs pass through untouched so that quoting twice changes nothing, and a
// backslash at the end is doubled.
QString escapeForQuotedString(QStringView input)
{
    QString result;
    if (input.isEmpty()) {
        return result;
    }
    result.reserve(input.size() * 2);
    for (int i = 0, n = input.size(); i < n; ++i) {
        const QChar c = input[i];
        if (c == QLatin1Char('\\')) {
            result += c;
            // A backslash at the end would escape the closing quote.
            result += ++i < n ? input[i] : c;
        } else if (c == QLatin1Char('"')) {
            result += QLatin1String("\\\"");
        } else {
            result += c;
        }
    }
    return result;
}

// Whether a quoted string in @p name is left open, so that written as it
// stands it would swallow the address after it.
bool hasOpenQuote(const QString &name)
{
    bool open = false;
    for (int i = 0, n = name.size(); i < n; ++i) {
        if (name.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (name.at(i) == QLatin1Char('"')) {
            open = !open;
        }
    }
    return open;
}

QString quoted(QStringView inner)
{
    return QLatin1Char('"') + escapeForQuotedString(inner) + QLatin1Char('"');
}

const QRegularExpression &needsQuotingPattern()
{
    // Matches a character that is not a space, an ASCII letter or digit, or within U+0080 to
    // U+FFFF. "Jane Doe" has none, "Doe, Jane" matches at the comma, and code points above U+FFFF
    // match too.
    static const QRegularExpression pattern(QStringLiteral("[^ 0-9A-Za-z\\x{0080}-\\x{FFFF}]"));
    return pattern;
}

// The matcher refuses ill-formed UTF-16 outright, which would let a name
// with a lone surrogate and a comma go out unquoted. Lone surrogates are
// matched as U+FFFD, which needs no quoting by itself.
bool needsQuoting(const QString &str)
{
    if (QStringView(str).isValidUtf16()) {
        return needsQuotingPattern().match(str).hasMatch();
    }
    QString wellFormed = str;
    for (int i = 0, n = wellFormed.size(); i < n; ++i) {
        const QChar c = wellFormed.at(i);
        // A proper pair is skipped whole, so the next branch sees only surrogates without a
        // partner. The copy serves the match alone; quoteNameIfNecessary() quotes the original
        // string.
        if (c.isHighSurrogate() && i + 1 < n && wellFormed.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            wellFormed[i] = QChar::ReplacementCharacter;
        }
    }
    return needsQuotingPattern().match(wellFormed).hasMatch();
}

QString decodeEncodedWords(const QByteArray &text)
{
    QByteArray usedCharset;
    QString decoded = Zanth::decodeRFC2047String(text, &usedCharset, QByteArray(), Zanth::PreferWordCharset);
    // An encoded NUL ends the text: it has no place in a header.
    const int nul = decoded.indexOf(QChar(0));
    if (nul >= 0) {
        decoded.truncate(nul);
    }
    return decoded;
}

// quoteNameIfNecessary() of a name already without line breaks.
QString quoteName(const QString &str)
{
    if (str.isEmpty()) {
        return str;
    }
    const QChar quote = QLatin1Char('"');
    if (str.startsWith(quote) && str.endsWith(quote)) {
        // Already quoted: re-escape the inside rather than quote again.
        const QStringView inner = str.size() > 2 ? QStringView(str).mid(1, str.size() - 2) : QStringView();
        return quoted(inner);
    }
    if (needsQuoting(str)) {
        return quoted(str);
    }
    return str;
}

// normalizedAddress() of parts without line breaks and directional controls.
QString assembled(const QString &name, const QString &addrSpec, const QString &comment)
{
    if (!name.isEmpty()) {
        const bool openQuote = hasOpenQuote(name);
        if (!comment.isEmpty()) {
            return (openQuote ? quoted(name) : name) + QLatin1String(" (") + comment + QLatin1String(") <") + addrSpec
                   + QLatin1Char('>');
        }
        const QString quotedName = name.startsWith(QLatin1Char('"')) && !openQuote ? name : quoteName(name);
        return quotedName + QLatin1String(" <") + addrSpec + QLatin1Char('>');
    }
    if (!comment.isEmpty()) {
        return quoteName(comment) + QLatin1String(" <") + addrSpec + QLatin1Char('>');
    }
    return addrSpec;
}

// Whether both of Qt's ACE conversions give @p domain back as it is, which
// holds for most domains and costs far less to see than a conversion: labels
// of 1 to 63 lower-case letters, digits and inner hyphens, none with the
// hyphens of an ACE label ("xn--") in its third and fourth places, and at
// most 253 bytes in all. Anything else goes to Qt.
bool isPlainAsciiDomain(QStringView domain)
{
    const int n = int(domain.size());
    if (n == 0 || n > 253) {
        return false;
    }
    int labelStart = 0;
    for (int i = 0; i <= n; ++i) {
        const char16_t c = i < n ? domain[i].unicode() : u'.';
        if (c == u'.') {
            const int length = i - labelStart;
            if (length == 0 || length > 63 || domain[i - 1] == QLatin1Char('-')
                || (length >= 4 && domain[labelStart + 2] == QLatin1Char('-')
                    && domain[labelStart + 3] == QLatin1Char('-'))) {
                return false;
            }
            labelStart = i + 1;
        } else if (c == u'-') {
            if (i == labelStart) {
                return false;
            }
        } else if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) {
            return false;
        }
    }
    return true;
}

enum class NormalizeMode { DecodeIdn, EncodeIdn };

QString normalizeAddresses(const QString &str, NormalizeMode mode)
{
    if (str.isEmpty()) {
        return str;
    }

    const QStringList addresses = splitAddressList(str);
    QStringList normalized;
    normalized.reserve(addresses.size());
    QByteArray displayName;
    QByteArray addrSpec;
    QByteArray comment;
    for (const QString &address : addresses) {
        if (address.isEmpty()) {
            continue;
        }
        const QByteArray utf8 = address.toUtf8();
        if (scanAddress(utf8, displayName, addrSpec, comment, false) != AddressValid) {
            continue;
        }
        // Only a line break in the entry, or one decoded from an encoded
        // word ("=?"), can reach the parts.
        const auto holds = [&utf8](char c) { return std::memchr(utf8.constData(), c, size_t(utf8.size())); };
        const bool mayBreak = holds('\n') || holds('\r') || (mode == NormalizeMode::DecodeIdn && holds('='));
        QString name;
        QString note;
        QString mail = QString::fromUtf8(addrSpec);
        if (mode == NormalizeMode::DecodeIdn) {
            name = decodeEncodedWords(displayName);
            note = decodeEncodedWords(comment);
            mail = fromIdn(mail);
        } else {
            name = QString::fromUtf8(displayName);
            note = QString::fromUtf8(comment);
            mail = toIdn(mail);
        }
        if (mayBreak) {
            normalized.append(normalizedAddress(name, mail, note));
        } else {
            normalized.append(assembled(stripDirectionalControls(name), mail, note));
        }
    }
    return normalized.join(QLatin1String(", "));
}

} // namespace

bool compareEmail(const QString &email1, const QString &email2, bool matchName)
{
    QString mail1;
    QString name1;
    QString mail2;
    QString name2;
    extractEmailAddressAndName(email1, mail1, name1);
    extractEmailAddressAndName(email2, mail2, name2);
    return mail1 == mail2 && (!matchName || name1 == name2);
}

QString normalizedAddress(const QString &displayName, const QString &addrSpecText, const QString &commentText)
{
    QString name = stripDirectionalControls(displayName);
    QString addrSpec = addrSpecText;
    QString comment = commentText;
    removeLineBreaks(name);
    removeLineBreaks(addrSpec);
    removeLineBreaks(comment);
    return assembled(name, addrSpec, comment);
}

QString quoteNameIfNecessary(const QString &text)
{
    QString str = text;
    removeLineBreaks(str);
    return quoteName(str);
}

QString fromIdn(const QString &addrSpec)
{
    const int atPos = addrSpec.lastIndexOf(QLatin1Char('@'));
    if (atPos < 0) {
        return addrSpec;
    }
    const QStringView domain = QStringView(addrSpec).mid(atPos + 1);
    if (isPlainAsciiDomain(domain)) {
        return addrSpec;
    }
    const QString decoded = QUrl::fromAce(domain.toLatin1());
    if (decoded.isEmpty()) {
        // A domain the decoder rejects is kept as it was, not dropped.
        return addrSpec;
    }
    return addrSpec.left(atPos + 1) + decoded;
}

QString toIdn(const QString &addrSpec)
{
    const int atPos = addrSpec.lastIndexOf(QLatin1Char('@'));
    if (atPos < 0) {
        return addrSpec;
    }
    if (isPlainAsciiDomain(QStringView(addrSpec).mid(atPos + 1))) {
        return addrSpec;
    }
    const QByteArray ace = QUrl::toAce(addrSpec.mid(atPos + 1));
    const QString domain = QString::fromLatin1(ace.constData(), int(qstrnlen(ace.constData(), uint(ace.size()))));
    if (domain.isEmpty()) {
        return addrSpec;
    }
    return addrSpec.left(atPos + 1) + domain;
}

QString normalizeAddressesAndDecodeIdn(const QString &str)
{
    return normalizeAddresses(str, NormalizeMode::DecodeIdn);
}

QString normalizeAddressesAndEncodeIdn(const QString &str)
{
    return normalizeAddresses(str, NormalizeMode::EncodeIdn);
}

} // namespace VelEmailAddress
