// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include <QStringView>

namespace VelEmailAddress
{

namespace
{

enum class ScanState { Plain, Comment, Angle };

// The three outputs are written through raw cursors into buffers sized for
// the whole input (no part can grow beyond it), then cut to length.
struct ScanOutputs
{
    QByteArray &displayName;
    QByteArray &addrSpec;
    QByteArray &comment;
    char *dn;
    char *as;
    char *cm;

    ScanOutputs(QByteArray &d, QByteArray &a, QByteArray &c, int capacity)
        : displayName(d)
        , addrSpec(a)
        , comment(c)
    {
        displayName.resize(capacity);
        addrSpec.resize(capacity);
        comment.resize(capacity);
        dn = displayName.data();
        as = addrSpec.data();
        cm = comment.data();
    }

    void finish()
    {
        displayName.resize(int(dn - displayName.constData()));
        addrSpec.resize(int(as - addrSpec.constData()));
        comment.resize(int(cm - comment.constData()));
    }
};

// The characters splitAddressList() acts on; all others are skipped at once.
constexpr quint64 listSpecialBit(char c)
{
    return quint64(1) << (uchar(c) & 63);
}
constexpr quint64 listSpecialsLow = listSpecialBit('"') | listSpecialBit('(') | listSpecialBit(')')
                                    | listSpecialBit(',') | listSpecialBit(':') | listSpecialBit(';')
                                    | listSpecialBit('<') | listSpecialBit('>');
constexpr quint64 listSpecialsHigh = listSpecialBit('@') | listSpecialBit('\\');

inline bool isListSpecial(ushort c)
{
    return c < 64 ? (listSpecialsLow >> c) & 1 : c < 128 && ((listSpecialsHigh >> (c - 64)) & 1);
}

// The obsolete source route of an angle address ("@a.test,@b.test:") says
// which hosts to pass through, not who receives.
void dropRoute(QByteArray &addrSpec)
{
    if (!addrSpec.startsWith('@')) {
        return;
    }
    const int colon = addrSpec.indexOf(':');
    const int quote = addrSpec.indexOf('"');
    if (colon > 0 && (quote < 0 || colon < quote)) {
        addrSpec.remove(0, colon + 1);
        addrSpec = std::move(addrSpec).trimmed();
    }
}

} // namespace

EmailParseResult scanAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                             QByteArray &comment, bool stopAtComma)
{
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
            if (c == '"') {
                quoted = !quoted;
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
                }
                *out.as++ = c;
            }
            break;
        }
    }
    out.finish();

    if (!stoppedAtComma) {
        if (quoted) {
            return UnterminatedQuote;
        }
        if (state == ScanState::Comment) {
            return ParenthesisMismatch;
        }
        if (state == ScanState::Angle) {
            return UnclosedAngleBracket;
        }
    }

    displayName = std::move(displayName).trimmed();
    comment = std::move(comment).trimmed();
    addrSpec = std::move(addrSpec).trimmed();
    if (sawAngle) {
        dropRoute(addrSpec);
    }

    if (!addrSpec.isEmpty()) {
        return AddressValid;
    }
    if (displayName.isEmpty()) {
        return NoAddressFound;
    }
    // Without an angle address the display-name text is the address.
    addrSpec.swap(displayName);
    return AddressValid;
}

EmailParseResult splitAddress(const QByteArray &address, QByteArray &displayName, QByteArray &addrSpec,
                              QByteArray &comment)
{
    return scanAddress(address, displayName, addrSpec, comment, false);
}

EmailParseResult splitAddress(const QString &address, QString &displayName, QString &addrSpec, QString &comment)
{
    QByteArray d;
    QByteArray a;
    QByteArray c;
    const EmailParseResult result = scanAddress(address.toUtf8(), d, a, c, false);
    if (result == AddressValid) {
        displayName = QString::fromUtf8(d);
        addrSpec = QString::fromUtf8(a);
        comment = QString::fromUtf8(c);
    }
    return result;
}

QStringList splitAddressList(const QString &aStr, AddressListRest &rest)
{
    QStringList list;
    rest = AddressListRest();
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
    const auto appendEntry = [&](int end) {
        // An entry of blanks still counts (as an empty string); one of
        // length zero (two separators in a row) does not.
        if (end > start) {
            list.append(QStringView(text + start, end - start).trimmed().toString());
        }
    };
    const auto startEntry = [&](int at) {
        start = at;
        inAngle = inRoute = sawAt = false;
        angleEnd = -1;
    };

    for (int i = 0; i < length; ++i) {
        const ushort c = text[i].unicode();
        if (!isListSpecial(c)) {
            continue;
        }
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

QStringList splitAddressList(const QString &aStr)
{
    AddressListRest rest;
    return splitAddressList(aStr, rest);
}

} // namespace VelEmailAddress
