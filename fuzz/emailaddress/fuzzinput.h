// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZ_ADDRESS_INPUT_H
#define ZANTH_FUZZ_ADDRESS_INPUT_H

#include <QString>

#include <cstddef>
#include <cstdint>

// The first byte picks how the rest becomes text: as UTF-8, or as raw
// UTF-16 code units so that lone surrogates and NULs reach the functions.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return QString();
    }
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const int length = int(size - 1);
    if (data[0] & 1) {
        QString text(length / 2, Qt::Uninitialized);
        for (int i = 0; i < length / 2; ++i) {
            text[i] = QChar(ushort(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8)));
        }
        return text;
    }
    return QString::fromUtf8(bytes, length);
}

#endif
