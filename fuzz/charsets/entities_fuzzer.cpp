// SPDX-License-Identifier: LGPL-2.0-or-later
// Character references in hostile text: the input is read both as UTF-8 and
// as raw UTF-16 so that unpaired surrogates and odd code units occur too.
#include "velcharsets.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace
{

void check(const QString &text)
{
    const QString resolved = VelCharsets::resolveEntities(text);
    // Every replacement shortens the text.
    if (resolved.size() > text.size()) {
        abort();
    }
    if (!text.contains(QLatin1Char('&')) && resolved != text) {
        abort();
    }

    int len = -1;
    const QChar ch = VelCharsets::fromEntity(text, len);
    if (len < 0 || len > 8 || len > text.size() || ch.isNull() != (len == 0)) {
        abort();
    }
    if (!ch.isNull() && VelCharsets::fromEntity(text.left(len)) != ch) {
        abort();
    }
    VelCharsets::fromEntity(text);

    if (!text.isEmpty()) {
        const QChar first = text.at(0);
        if (!first.isNull() && VelCharsets::resolveEntities(VelCharsets::toEntity(first)) != QString(first)) {
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    check(QString::fromUtf8(bytes, int(size)));
    check(QString(reinterpret_cast<const QChar *>(data), int(size / 2)));
    return 0;
}
