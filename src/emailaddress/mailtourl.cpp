// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include "zanthencodedwords.h"

#include <QUrl>

namespace VelEmailAddress
{

// Non-ASCII text is first turned into RFC 2047 encoded words, so the path set below is plain
// ASCII.
QUrl encodeMailtoUrl(const QString &mailbox)
{
    const QByteArray encoded = Zanth::encodeRFC2047String(mailbox, QByteArrayLiteral("utf-8"));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Percent-encoding is left to QUrl.
    url.setPath(QString::fromLatin1(encoded.constData(), int(qstrnlen(encoded.constData(), uint(encoded.size())))),
                QUrl::DecodedMode);
    return url;
}

QString decodeMailtoUrl(const QUrl &mailtoUrl)
{
    // Percent-encoding has to come off first: a word's opening "=?" stands as "=%3F" in the URL,
    // which the decoder would not recognise.
    return Zanth::decodeRFC2047String(mailtoUrl.path(QUrl::FullyDecoded));
}

} // namespace VelEmailAddress
