// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_HEADERCHARS_P_H
#define ZANTH_HEADERCHARS_P_H

#include <QtGlobal>

namespace Zanth
{

// Character classes of the header and transfer-encoding rules, one table for
// the codecs and the encoded-word encoder. Bytes 0x80 and above belong to
// no class.
namespace HeaderChars
{

enum Class : quint8 {
    // SP and HTAB: RFC 5322 WSP, RFC 2045 white space. The encoded-word
    // decoder also takes CR, LF, VT and FF between words, on purpose: it
    // reads folded and sloppily written headers.
    Whitespace = 0x01,
    // RFC 2047 section 5 rule (3), what a "Q" word in a phrase may hold
    // plainly: letters, digits, "!", "*", "+", "-" and "/".
    QSafeInPhrase = 0x02,
    // Letters and digits: what encodeRFC2047String leaves plain. Narrower
    // than QSafeInPhrase on purpose: its words go into phrases, comments
    // and unstructured text alike, and no header rule gives letters and
    // digits a meaning of their own.
    QSafeInText = 0x04,
    // RFC 2231 attribute-char: printable US-ASCII except "*", "'", "%" and
    // the RFC 2045 tspecials.
    Rfc2231Attribute = 0x08,
    // RFC 2045 section 6.7 rules (2) and (3): "!" to "~" except "=", and SP
    // and HTAB, which the encoder still escapes at the end of a line.
    QpLiteral = 0x10,
    // RFC 2047 token: printable US-ASCII except SPACE and the especials.
    Rfc2047Token = 0x20,
};

struct Table
{
    quint8 classes[256];

    constexpr Table()
        : classes()
    {
        for (int c = 0; c < 128; ++c) {
            const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            const bool printable = c > ' ' && c < 0x7F;
            quint8 bits = 0;
            if (c == ' ' || c == '\t') {
                bits |= Whitespace | QpLiteral;
            }
            if (alnum || oneOf(c, "!*+-/")) {
                bits |= QSafeInPhrase;
            }
            if (alnum) {
                bits |= QSafeInText;
            }
            if (printable && !oneOf(c, "*'%()<>@,;:\\\"/[]?=")) {
                bits |= Rfc2231Attribute;
            }
            if (printable && c != '=') {
                bits |= QpLiteral;
            }
            if (printable && !oneOf(c, "()<>@,;:\"/[]?.=")) {
                bits |= Rfc2047Token;
            }
            classes[c] = bits;
        }
    }

private:
    static constexpr bool oneOf(int c, const char *set)
    {
        for (; *set; ++set) {
            if (*set == c) {
                return true;
            }
        }
        return false;
    }
};

inline constexpr Table table;

// True if @p ch belongs to every class in @p classes.
constexpr bool is(uchar ch, quint8 classes)
{
    return (table.classes[ch] & classes) == classes;
}

// "A" to "Z" and "a" to "z": the detection engine's byte filters keep them
// with the high bytes around them. Without a branch, for its byte loops.
constexpr bool isAsciiLetter(uchar ch)
{
    return uchar((ch | 0x20) - 'a') < 26;
}

// SP, HTAB, LF, VT, FF and CR (C's isspace() in the C locale): what the
// encoded-word and parameter decoders skip between words and around values.
// Wider than Whitespace on purpose, as they read folded and sloppily
// written headers.
constexpr bool isAsciiSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// SP, HTAB, CR and LF: how transfer encodings are laid out in a body, so
// the base64 and uudecoders skip them without calling them damage.
constexpr bool isBlankOrLineBreak(uchar ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

} // namespace HeaderChars
} // namespace Zanth

#endif
