// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef UTF8TEXT_P_H
#define UTF8TEXT_P_H

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

namespace VelEmailAddress
{

/**
 * The UTF-8 form of a QString, made once where a QString enters the address
 * scanners. Most header text is short ASCII, which is narrowed into a buffer
 * on the stack; anything else goes through QString::toUtf8().
 */
class Utf8Text
{
public:
    explicit Utf8Text(const QString &text)
    {
        const int size = text.size();
        if (size <= stackSize) {
            m_ascii.resize(size);
            const ushort *units = text.utf16();
            char *out = m_ascii.data();
            ushort seen = 0;
            for (int i = 0; i < size; ++i) {
                seen |= units[i];
                out[i] = char(units[i]);
            }
            if (seen < 0x80) {
                m_begin = m_ascii.constData();
                m_end = m_begin + size;
                return;
            }
        }
        m_utf8 = text.toUtf8();
        m_begin = m_utf8.constData();
        m_end = m_begin + m_utf8.size();
        m_ascii.clear();
    }

    const char *begin() const { return m_begin; }
    const char *end() const { return m_end; }
    /** Whether each byte stands for one QChar, so offsets are the same. */
    bool isAscii() const { return m_utf8.isNull(); }

private:
    static constexpr int stackSize = 512;
    QVarLengthArray<char, stackSize> m_ascii;
    QByteArray m_utf8;
    const char *m_begin = nullptr;
    const char *m_end = nullptr;
};

/**
 * Turns byte offsets into the UTF-8 text of a QString back into QChar
 * offsets into the QString, so that pieces are cut from the QString itself
 * and come out exactly as they stand there. The offsets asked for must not
 * decrease.
 */
class Utf16Offsets
{
public:
    explicit Utf16Offsets(const Utf8Text &text)
        : m_begin(text.begin())
        , m_pos(text.begin())
        , m_ascii(text.isAscii())
    { }

    int at(const char *p)
    {
        if (m_ascii) {
            return int(p - m_begin);
        }
        for (; m_pos < p; ++m_pos) {
            const unsigned char b = static_cast<unsigned char>(*m_pos);
            // A lead byte starts a character; one of four bytes needs a
            // surrogate pair.
            m_units += int((b & 0xc0) != 0x80) + int(b >= 0xf0);
        }
        return m_units;
    }

private:
    const char *const m_begin;
    const char *m_pos;
    int m_units = 0;
    const bool m_ascii;
};

} // namespace VelEmailAddress

#endif
