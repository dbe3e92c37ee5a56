// SPDX-License-Identifier: LGPL-2.0-or-later
// The header decoder's own UTF-8 conversion against Qt's UTF-8 text codec:
// the same text for any bytes, malformed and cut-off sequences included,
// and a byte replaced exactly when the bytes are not strict UTF-8.
#include "utf8bytes_p.h"

#include <QTextCodec>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTextCodec *const codec = QTextCodec::codecForMib(106);
    const auto *bytes = reinterpret_cast<const char *>(data);
    // A leading "x": the codec would drop a byte-order mark opening the
    // bytes, which the conversion keeps as text.
    const QByteArray prefixed = QByteArray("x") + QByteArray::fromRawData(bytes, int(size));
    const QString expected = codec->toUnicode(prefixed).mid(1);

    QString converted(int(size), Qt::Uninitialized);
    bool invalid = false;
    QChar *const end = Zanth::Utf8Bytes::toUtf16(bytes, bytes + size, converted.data(), &invalid);
    converted.resize(int(end - converted.constData()));
    if (converted != expected) {
        qFatal("UTF-8 conversion differs from the text codec");
    }
    if (invalid == Zanth::Utf8Bytes::isValid(bytes, bytes + size)) {
        qFatal("UTF-8 conversion tells a replaced byte wrongly");
    }
    return 0;
}
