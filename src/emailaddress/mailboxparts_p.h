// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef MAILBOXPARTS_P_H
#define MAILBOXPARTS_P_H

#include "velemailaddress.h"

#include <QByteArray>

#include <cstring>

namespace VelEmailAddress
{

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

// The obsolete source route of an angle address ("@a.test,@b.test:") says
// which hosts to pass through, not who receives.
inline void dropRoute(QByteArray &addrSpec)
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

// Trims the parts of a scanned mailbox and takes the display-name text as
// the address when there is no angle address.
inline EmailParseResult finishMailbox(QByteArray &displayName, QByteArray &addrSpec, QByteArray &comment, bool sawAngle)
{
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

// A part of a mailbox read into a buffer of the caller's: finishMailbox()
// on spans, for callers that convert the parts at once and need no byte
// arrays of them.
struct MailboxSpan
{
    const char *begin;
    const char *end;

    bool isEmpty() const { return begin == end; }

    // The blanks QByteArray::trimmed() takes off.
    static bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    void trim()
    {
        while (begin != end && isBlank(*begin)) {
            ++begin;
        }
        while (begin != end && isBlank(end[-1])) {
            --end;
        }
    }
};

// finishMailbox() on spans, with the same results.
inline EmailParseResult finishMailboxSpans(MailboxSpan &displayName, MailboxSpan &addrSpec, MailboxSpan &comment,
                                           bool sawAngle)
{
    displayName.trim();
    comment.trim();
    addrSpec.trim();
    if (sawAngle && !addrSpec.isEmpty() && *addrSpec.begin == '@') {
        // dropRoute()
        const size_t length = size_t(addrSpec.end - addrSpec.begin);
        const char *colon = static_cast<const char *>(std::memchr(addrSpec.begin, ':', length));
        const char *quote = static_cast<const char *>(std::memchr(addrSpec.begin, '"', length));
        if (colon && (!quote || colon < quote)) {
            addrSpec.begin = colon + 1;
            addrSpec.trim();
        }
    }

    if (!addrSpec.isEmpty()) {
        return AddressValid;
    }
    if (displayName.isEmpty()) {
        return NoAddressFound;
    }
    addrSpec = displayName;
    displayName.end = displayName.begin;
    return AddressValid;
}

} // namespace VelEmailAddress

#endif
