// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_SAMPLETEXT_H
#define ZANTH_TEST_SAMPLETEXT_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextCodec>

// The single-byte sample of a language ("ru", "el", ...) from the test
// data; empty if there is none.
inline QString sample(const char *lang)
{
    QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/singlebyte/%1.txt").arg(QLatin1String(lang)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// @p text in @p charset; empty if Qt does not know the charset.
inline QByteArray encoded(const QString &text, const char *charset)
{
    QTextCodec *codec = QTextCodec::codecForName(charset);
    return codec ? codec->fromUnicode(text) : QByteArray();
}

#endif
