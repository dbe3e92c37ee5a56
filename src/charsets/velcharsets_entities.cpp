// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"
#include "velcharsets_entities_generated.h"

#include <QStringView>

#include <cstring>

using namespace VelEntityTables;

namespace
{

// Perfect hash over the names: one pass over at most 8 bytes, one slot
// read and one comparison.
ushort findEntity(const uchar *name, int length)
{
    if (length < entityMinLength || length > entityMaxLength) {
        return 0;
    }
    uint hash = uint(length) + entityCharValues[name[0]] + entityCharValues[uchar(name[1] + 1)];
    for (int i = 2; i < length; ++i) {
        hash += entityCharValues[name[i]];
    }
    if (hash >= uint(entitySlotCount) || entitySlotTable[hash] < 0) {
        return 0;
    }
    const EntityRow &row = entityTable[entitySlotTable[hash]];
    if (std::memcmp(row.name, name, size_t(length)) != 0 || row.name[length] != '\0') {
        return 0;
    }
    return row.code;
}

QChar entityCharacter(QStringView str)
{
    const int size = int(str.size());
    if (size == 0) {
        return QChar(0);
    }
    const int skip = str.front() == QLatin1Char('&') ? 1 : 0;
    if (skip < size && str.at(skip) == QLatin1Char('#') && size - skip >= 2) {
        const QChar marker = str.at(skip + 1);
        const bool hex = marker == QLatin1Char('x') || marker == QLatin1Char('X');
        bool ok = false;
        const int value = hex ? str.mid(skip + 2).toInt(&ok, 16) : str.mid(skip + 1).toInt(&ok, 10);
        // A QChar cannot hold more than 16 bits; truncating would turn a
        // reference such as "&#65601;" into an unrelated character.
        if (!ok || value < 0 || value > 0xffff) {
            return QChar(0);
        }
        return QChar(ushort(value));
    }

    if (size > entityMaxLength) {
        return QChar(0);
    }
    uchar latin1[entityMaxLength];
    for (int i = 0; i < size; ++i) {
        const ushort u = str.at(i).unicode();
        latin1[i] = u > 0xff ? uchar('?') : uchar(u);
    }
    return QChar(findEntity(latin1, size));
}

} // namespace

QChar VelCharsets::fromEntity(const QString &str)
{
    return entityCharacter(str);
}

QChar VelCharsets::fromEntity(const QString &str, int &len)
{
    for (len = qMin(int(str.size()), entityMaxLength); len > 0; --len) {
        const QChar ch = entityCharacter(QStringView(str).left(len));
        if (!ch.isNull()) {
            return ch;
        }
    }
    len = 0;
    return QChar(0);
}

QString VelCharsets::toEntity(const QChar &ch)
{
    return QString::asprintf("&#x%x;", uint(ch.unicode()));
}

QString VelCharsets::resolveEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&'))) {
        return text;
    }

    // Every replacement is shorter than what it replaces, so the result is
    // written in place over a copy and only ever shrinks.
    QString result(text.size(), Qt::Uninitialized);
    const QChar *in = text.constData();
    const QChar *const end = in + text.size();
    QChar *const begin = result.data();
    QChar *out = begin;
    QChar *ampersand = nullptr;

    while (in != end) {
        if (!ampersand) {
            // Plain text up to the next "&" is copied in one go.
            const qsizetype run = QStringView(in, end - in).indexOf(QLatin1Char('&'));
            const qsizetype length = run < 0 ? end - in : run;
            std::memcpy(out, in, size_t(length) * sizeof(QChar));
            out += length;
            in += length;
            if (in == end) {
                break;
            }
            ampersand = out;
            *out++ = *in++;
            continue;
        }
        const QChar c = *in++;
        if (c == QLatin1Char('&')) {
            ampersand = out;
        } else if (c == QLatin1Char(';')) {
            QChar *const name = ampersand + 1;
            const QChar resolved = name == out ? QChar(0) : entityCharacter(QStringView(name, out - name));
            if (!resolved.isNull()) {
                // The "&" becomes the character; the name and ";" are dropped.
                *ampersand = resolved;
                out = name;
                ampersand = nullptr;
                continue;
            }
            ampersand = nullptr;
        }
        *out++ = c;
    }
    result.resize(int(out - begin));
    return result;
}
