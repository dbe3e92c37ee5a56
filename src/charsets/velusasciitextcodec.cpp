// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velusasciitextcodec.h"

// Converts between US-ASCII and UTF-16 one unit at a time, so output is as long as input and
// position i maps to position i. The codec holds no data of its own; what a conversion reports
// goes into the caller's optional state. The name, aliases and MIB number identify it to Qt's
// codec lookup.
VelUsAsciiTextCodec::VelUsAsciiTextCodec() = default;

VelUsAsciiTextCodec::~VelUsAsciiTextCodec() = default;

QByteArray VelUsAsciiTextCodec::name() const
{
    return QByteArrayLiteral("US-ASCII");
}

QList<QByteArray> VelUsAsciiTextCodec::aliases() const
{
    return {
        QByteArrayLiteral("iso-ir-6"),       QByteArrayLiteral("ANSI_X3.4-1968"),
        QByteArrayLiteral("ANSI_X3.4-1986"), QByteArrayLiteral("ISO_646.irv:1991"),
        QByteArrayLiteral("ISO646-US"),      QByteArrayLiteral("us"),
        QByteArrayLiteral("IBM367"),         QByteArrayLiteral("cp367"),
        QByteArrayLiteral("csASCII"),        QByteArrayLiteral("ibm-367"),
        QByteArrayLiteral("ASCII"),          QByteArrayLiteral("iso_646.irv:1983"),
        QByteArrayLiteral("ascii7"),         QByteArrayLiteral("646"),
        QByteArrayLiteral("windows-20127"),
    };
}

int VelUsAsciiTextCodec::mibEnum() const
{
    // The number IANA registers for US-ASCII.
    return 3;
}

// Chunks convert independently: no bytes are carried over between calls,
// so only the invalid count of the state is touched.
QString VelUsAsciiTextCodec::convertToUnicode(const char *chars, int len, ConverterState *state) const
{
    const bool toNull = state && (state->flags & ConvertInvalidToNull);
    const ushort replacement = toNull ? 0 : '?';
    // A negative length gives an empty string; otherwise the loop writes each element left
    // uninitialized here.
    QString result(qMax(len, 0), Qt::Uninitialized);
    QChar *out = result.data();
    int invalid = 0;
    for (int i = 0; i < len; ++i) {
        // Where char is signed, byte 0xE9 would be -23 and pass the test below as ASCII.
        const uchar c = static_cast<uchar>(chars[i]);
        if (c < 0x80) {
            out[i] = QChar(ushort(c));
        } else {
            out[i] = QChar(replacement);
            ++invalid;
        }
    }
    if (state) {
        // Added rather than assigned, so the count runs on over the chunks sharing a state.
        state->invalidChars += invalid;
    }
    return result;
}

QByteArray VelUsAsciiTextCodec::convertFromUnicode(const QChar *unicode, int len, ConverterState *state) const
{
    const bool toNull = state && (state->flags & ConvertInvalidToNull);
    const char replacement = toNull ? '\0' : '?';
    QByteArray result(qMax(len, 0), Qt::Uninitialized);
    char *out = result.data();
    int invalid = 0;
    for (int i = 0; i < len; ++i) {
        const ushort u = unicode[i].unicode();
        if (u < 0x80) {
            out[i] = char(u);
        } else {
            out[i] = replacement;
            ++invalid;
        }
    }
    if (state) {
        state->invalidChars += invalid;
    }
    return result;
}
