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
 * it. The charset service makes one for the whole process, while the
 * library loads.
 */
class ZANTH_EXPORT VelUsAsciiTextCodec : public QTextCodec
{
public:
    VelUsAsciiTextCodec();
    ~VelUsAsciiTextCodec() override;

    /// "US-ASCII".
    QByteArray name() const override;
    /// The other names Qt finds this codec by ("csASCII", "ascii", ...).
    QList<QByteArray> aliases() const override;
    /// 3, the IANA number of US-ASCII.
    int mibEnum() const override;

protected:
    /// Bytes above 0x7F become "?" (NUL under ConvertInvalidToNull) and count as invalid.
    QString convertToUnicode(const char *chars, int len, ConverterState *state) const override;
    /// Characters above 0x7F become "?" (NUL under ConvertInvalidToNull) and count as invalid.
    QByteArray convertFromUnicode(const QChar *unicode, int len, ConverterState *state) const override;
};

#endif
