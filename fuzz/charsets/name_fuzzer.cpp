// SPDX-License-Identifier: LGPL-2.0-or-later
// Charset names as they arrive in headers: any bytes, any length.
#include "velcharsets.h"
#include "warningbudget.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    VelCharsets *charsets = VelCharsets::charsets();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    for (const QString &name : {QString::fromLatin1(bytes), QString::fromUtf8(bytes)}) {
        bool ok = false;
        QTextCodec *codec = charsets->codecForName(name, ok);
        if (!codec) {
            abort();
        }
        if (!ok && codec != QTextCodec::codecForName("ISO-8859-1")) {
            abort();
        }
        // Answered from the cache with the same codec the second time.
        bool again = false;
        if (charsets->codecForName(name, again) != codec || again != ok) {
            abort();
        }
        charsets->descriptionForEncoding(name);
        charsets->encodingForName(name);
    }
    charsets->codecForNameOrNull(bytes);
    return 0;
}
