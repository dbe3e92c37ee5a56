// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEXTBUFFER_P_H
#define ZANTH_TEXTBUFFER_P_H

#include <QString>

#include <cstring>
#include <limits>

namespace Zanth
{

// UTF-16 text written straight into a string sized ahead, so that the
// pieces of a header value cost no allocation and no append call each.
class TextBuffer
{
public:
    // Room for @p capacity units; more is made when asked for.
    explicit TextBuffer(int capacity)
        : m_text(capacity, Qt::Uninitialized)
    {
        m_begin = m_cursor = m_text.data();
        m_end = m_begin + capacity;
    }

    int size() const { return int(m_cursor - m_begin); }
    const QChar *constData() const { return m_begin; }

    // Where @p count more units may be written; keep them with commit().
    QChar *room(int count)
    {
        if (Q_UNLIKELY(count > m_end - m_cursor)) {
            grow(count);
        }
        return m_cursor;
    }
    void commit(QChar *end) { m_cursor = end; }

    void append(const QChar *text, int count)
    {
        QChar *const at = room(count);
        std::memcpy(static_cast<void *>(at), text, size_t(count) * sizeof(QChar));
        m_cursor = at + count;
    }
    void append(const QString &text) { append(text.constData(), text.size()); }

    // Appends the ASCII bytes of [@p begin, @p end) up to the first byte
    // that is not ASCII; returns where it stopped.
    const char *appendAscii(const char *begin, const char *end)
    {
        QChar *d = room(int(end - begin));
        for (; begin != end && uchar(*begin) < 0x80; ++begin) {
            *d++ = QChar(ushort(uchar(*begin)));
        }
        m_cursor = d;
        return begin;
    }

    // Drops what was written from @p position on.
    void truncate(int position) { m_cursor = m_begin + position; }

    QString take()
    {
        m_text.resize(size());
        return std::move(m_text);
    }

private:
    void grow(int count)
    {
        const int used = size();
        // Doubles, so that many appends take linear time.
        const qint64 needed = qint64(used) + count;
        m_text.resize(int(qMax(needed, qMin<qint64>(2 * qint64(used), std::numeric_limits<int>::max() / 4))));
        m_begin = m_text.data();
        m_cursor = m_begin + used;
        m_end = m_begin + m_text.size();
    }

    QString m_text;
    QChar *m_begin;
    QChar *m_cursor;
    QChar *m_end;
};

} // namespace Zanth

#endif
