// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include "zanth_debug.h"

#include <algorithm>

namespace VelEmailAddress
{

namespace
{

// The core of both extraction families; they differ only in whether a comma
// ends the scan and in what the debug message shows.
QByteArray addressFromScan(const QByteArray &input, QString &errorMessage, bool firstOfList)
{
    QByteArray displayName;
    QByteArray addrSpec;
    QByteArray comment;
    const EmailParseResult result = scanAddress(input, displayName, addrSpec, comment, firstOfList);
    if (result == AddressValid) {
        errorMessage = QString();
        return addrSpec;
    }
    if (result != EmptyInput) {
        errorMessage = emailParseResultToString(result);
        if (firstOfList) {
            qCDebug(ZANTH_LOG) << "Input: aStr\nError:" << errorMessage;
        } else {
            qCDebug(ZANTH_LOG) << "Input:" << input << "\nError:" << errorMessage;
        }
    }
    return QByteArray();
}

} // namespace

QByteArray extractEmailAddress(const QByteArray &address, QString &errorMessage)
{
    return addressFromScan(address, errorMessage, false);
}

QByteArray extractEmailAddress(const QByteArray &address)
{
    QString errorMessage;
    return extractEmailAddress(address, errorMessage);
}

QString extractEmailAddress(const QString &address, QString &errorMessage)
{
    const QByteArray result = extractEmailAddress(address.toUtf8(), errorMessage);
    return QString::fromUtf8(result);
}

QString extractEmailAddress(const QString &address)
{
    QString errorMessage;
    return extractEmailAddress(address, errorMessage);
}

QByteArray firstEmailAddress(const QByteArray &addresses, QString &errorMessage)
{
    return addressFromScan(addresses, errorMessage, true);
}

QByteArray firstEmailAddress(const QByteArray &addresses)
{
    QString errorMessage;
    return firstEmailAddress(addresses, errorMessage);
}

QString firstEmailAddress(const QString &addresses, QString &errorMessage)
{
    const QByteArray result = firstEmailAddress(addresses.toUtf8(), errorMessage);
    return QString::fromUtf8(result);
}

QString firstEmailAddress(const QString &addresses)
{
    QString errorMessage;
    return firstEmailAddress(addresses, errorMessage);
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

} // namespace VelEmailAddress
