// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELUSASCIITEXTCODEC_H
#define VELUSASCIITEXTCODEC_H

#include "zanth_export.h"

#include <QTextCodec>

/**
 * A strict 7-bit US-ASCII text codec. Bytes and characters outside
 * 0x00..0x7F become "?" (or NUL under ConvertInvalidToNull) and are counted
 * as invalid.
 *
 * Like every QTextCodec, an instance registers itself with Qt on
 * construction and is deleted by Qt; create it with new and never delete
 * it. Each VelCharsets object creates one.
 */
class ZANTH_EXPORT VelUsAsciiTextCodec : public QTextCodec
{
public:
    VelUsAsciiTextCodec();
    ~VelUsAsciiTextCodec() override;

    QByteArray name() const override;
    QList<QByteArray> aliases() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char *chars, int len, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *unicode, int len, ConverterState *state) const override;
};

#endif
