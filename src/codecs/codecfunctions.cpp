// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthcodecs.h"

namespace Zanth
{

namespace
{

// Offers the transfer encodings as plain functions over whole arrays. Each call ends in
// encodeWith() or decodeWith(), which fetch a codec from the registry by name and run it; the
// codec belongs to the registry and is not deleted here. Decoding asks for LF, and only
// quoted-printable encoding lets the caller choose CRLF.
QByteArray encodeWith(const char *codecName, const QByteArray &in, Codec::NewlineType newline)
{
    return Codec::codecForName(codecName)->encode(in, newline);
}

QByteArray decodeWith(const char *codecName, const QByteArray &in)
{
    return Codec::codecForName(codecName)->decode(in, Codec::NewlineLF);
}

QByteArray decodeWith(const char *codecName, const QByteArray &in, DecodeProblems *problems)
{
    return Codec::codecForName(codecName)->decode(in, problems, Codec::NewlineLF);
}

} // namespace

QByteArray quotedPrintableEncode(const QByteArray &in, bool useCRLF)
{
    return encodeWith("quoted-printable", in, useCRLF ? Codec::NewlineCRLF : Codec::NewlineLF);
}

void quotedPrintableEncode(const QByteArray &in, QByteArray &out, bool useCRLF)
{
    // The new array is complete before the assignment, so `in` and `out` may be the same object.
    out = quotedPrintableEncode(in, useCRLF);
}

QByteArray quotedPrintableDecode(const QByteArray &in)
{
    return decodeWith("quoted-printable", in);
}

void quotedPrintableDecode(const QByteArray &in, QByteArray &out)
{
    out = quotedPrintableDecode(in);
}

QByteArray quotedPrintableDecode(const QByteArray &in, DecodeProblems *problems)
{
    // `problems` may be null, in which case the codec skips the report.
    return decodeWith("quoted-printable", in, problems);
}

QByteArray base64Encode(const QByteArray &in)
{
    return encodeWith("base64", in, Codec::NewlineLF);
}

// The flag has no effect: lines end in LF for true and false alike.
QByteArray base64Encode(const QByteArray &in, bool)
{
    return base64Encode(in);
}

void base64Encode(const QByteArray &in, QByteArray &out, bool)
{
    out = base64Encode(in);
}

QByteArray base64Decode(const QByteArray &in)
{
    return decodeWith("base64", in);
}

void base64Decode(const QByteArray &in, QByteArray &out)
{
    out = base64Decode(in);
}

QByteArray base64Decode(const QByteArray &in, DecodeProblems *problems)
{
    return decodeWith("base64", in, problems);
}

QByteArray uuencode(const QByteArray &in)
{
    // There is no uuencoder: the codec's encode fails and logs why.
    return encodeWith("x-uuencode", in, Codec::NewlineLF);
}

void uuencode(const QByteArray &in, QByteArray &out)
{
    // The failed encode returns an empty array, so whatever `out` held before is replaced by
    // nothing.
    out = uuencode(in);
}

QByteArray uudecode(const QByteArray &in)
{
    return decodeWith("x-uuencode", in);
}

void uudecode(const QByteArray &in, QByteArray &out)
{
    out = uudecode(in);
}

QByteArray uudecode(const QByteArray &in, DecodeProblems *problems)
{
    return decodeWith("x-uuencode", in, problems);
}

} // namespace Zanth
