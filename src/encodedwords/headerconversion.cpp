// SPDX-License-Identifier: LGPL-2.0-or-later
#include "headerconversion.h"

#include "encodedwordcharsets.h"

#include <QString>
#include <QTextCodec>

namespace Zanth
{
namespace EncodedWords
{

namespace
{
QByteArray convertOnce(QTextCodec *codec, const QChar *text, int length, bool *lossless)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QByteArray bytes = codec->fromUnicode(text, length, &state);
    if (lossless) {
        *lossless = state.invalidChars == 0;
    }
    return bytes;
}
} // namespace

QTextCodec *encoderCodec(const QByteArray &charset, QByteArray &label)
{
    if (!charset.isEmpty() && !isToken(charset.constBegin(), charset.constEnd())) {
        // Never written as a label: it could end the word or the header.
        label = QByteArrayLiteral("UTF-8");
        return QTextCodec::codecForMib(106);
    }
    bool ok = false;
    QTextCodec *codec = textCodecForName(charset, ok);
    if (!ok || !codec) {
        codec = QTextCodec::codecForLocale();
        label = codec->name();
    } else {
        label = charset.isEmpty() ? codec->name() : charset;
    }
    return codec;
}

QByteArray convertForHeader(QTextCodec *codec, const QChar *text, int length, bool *lossless)
{
    QByteArray bytes = convertOnce(codec, text, length, lossless);
    if (bytes.contains('\x1b') || bytes.contains('\x0e')) {
        // Some codecs of escape-sequence charsets do not return to ASCII at
        // the end of a conversion; a final ASCII character makes them, and
        // is then taken off again.
        QString terminated;
        terminated.reserve(length + 1);
        terminated.append(text, length);
        terminated.append(QLatin1Char('.'));
        bytes = convertOnce(codec, terminated.constData(), terminated.size(), lossless);
        if (bytes.endsWith('.')) {
            bytes.chop(1);
        }
    }
    return bytes;
}

bool keepsAscii(QTextCodec *codec)
{
    // UTF-7 changes "+" and "~" and keeps letters.
    static const QString ascii = QStringLiteral("+-~\\ a");
    return convertForHeader(codec, ascii.constData(), ascii.size(), nullptr) == ascii.toLatin1();
}

} // namespace EncodedWords
} // namespace Zanth
