// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodedwordcharsets.h"
#include "rfc2231names_p.h"
#include "warningbudget.h"
#include "zanthparameters.h"

#include <QList>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Zanth;

namespace
{
const char *const charsets[] = {"UTF-8", "ISO-8859-1", "windows-1251", "ISO-2022-JP", "Shift_JIS", "x-nope", ""};

void fail(const char *what)
{
    qFatal("%s", what);
}

// Qt 5 changes the case of Latin-1 letters too; names fold ASCII only.
QByteArray withAsciiCase(QByteArray text, bool upper)
{
    for (char &ch : text) {
        if (upper ? (ch >= 'a' && ch <= 'z') : (ch >= 'A' && ch <= 'Z')) {
            ch = char(ch ^ 0x20);
        }
    }
    return text;
}

// The name table answers as a scan of every name does, for the attributes
// of the header value as written and in other case.
void checkNameIndex(const QByteArray &header)
{
    using namespace Rfc2231;
    NameIndex index;
    SegmentReader reader(header.constBegin(), header.constEnd());
    while (!reader.atEnd()) {
        const Span name = reader.next().attribute;
        const int found = index.find(name);
        if (found != index.findByScan(name)) {
            fail("name table and scan disagree");
        }
        for (const QByteArray &other :
             {withAsciiCase(name.toByteArray(), true), withAsciiCase(name.toByteArray(), false)}) {
            const Span otherName {other.constBegin(), other.constEnd()};
            if (index.find(otherName) != found || index.findByScan(otherName) != found) {
                fail("name found in one case and not in another");
            }
        }
        if (found < 0 && index.add(name) != index.size() - 1) {
            fail("name added under a wrong index");
        }
    }
}
} // namespace

bool isAttributeToken(const QByteArray &text)
{
    for (const char ch : text) {
        if (uchar(ch) <= ' ' || uchar(ch) >= 0x7F || std::strchr("*'%()<>@,;:\\\"/[]?=", ch)) {
            return false;
        }
    }
    return !text.isEmpty();
}

// First byte: charset and line length for encoding; the rest is a header
// value whose parameters are decoded, and then written under their own
// names and read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const WarningBudget budget;
    const uint8_t selector = data[0];
    const QByteArray header(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QVector<MimeParameter> parameters = decodeRFC2231Parameters(header);
    checkNameIndex(header);
    for (const MimeParameter &p : parameters) {
        // Answers the decoder keeps agree with a lookup of their own.
        bool known = false;
        EncodedWords::textCodecForName(p.charset, known);
        if (!p.charset.isEmpty() && known == p.problems.testFlag(UnknownCharset)) {
            fail("charset answer differs from the lookup");
        }
    }

    const QByteArray charset(charsets[selector % std::size(charsets)]);
    const int lineLength = (selector >> 3) == 31 ? 100000 : 30 + (selector >> 3);
    for (const MimeParameter &p : parameters) {
        const QString value = p.value.left(300);
        const bool writable = isAttributeToken(p.name) && (p.language.isEmpty() || isAttributeToken(p.language));
        const QByteArray encoded = encodeRFC2231Parameter(p.name, value, charset, p.language, lineLength,
                                                          (selector & 4) ? FoldNewline::LF : FoldNewline::CRLF);
        if (encoded.isEmpty()) {
            // Refused: a name or language that cannot be written, or one
            // too long for any piece to fit in a line.
            if (writable && p.name.size() + p.language.size() < 900) {
                fail("writable parameter refused");
            }
            continue;
        }
        if (!writable) {
            fail("name or language that is no token written");
        }
        for (const QByteArray &line : encoded.split('\n')) {
            // A piece holds at least one unit (at most 12 bytes), and the
            // first one also charset and language; "\r" is not counted.
            const int unitLine = 30 + p.name.size() + charset.size() + p.language.size();
            if (line.size() > qMin(998, qMax(qMin(lineLength, 998), unitLine)) + 1) {
                fail("line too long");
            }
        }
        const QVector<MimeParameter> back = decodeRFC2231Parameters("a; " + encoded);
        // Lone surrogates have no encoding; everything else comes back.
        if (QString::fromUtf8(value.toUtf8()) == value
            && (back.size() != 1 || back.first().value != value || back.first().name != p.name)) {
            fail("encoded parameter does not decode back");
        }
    }
    return 0;
}
