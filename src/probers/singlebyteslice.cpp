// SPDX-License-Identifier: LGPL-2.0-or-later
#include "singlebyteslice.h"

#include <QtGlobal>

#include <cstring>

namespace velencodingprober
{

void SingleByteSlice::read(const char *data, unsigned int length, bool hasPrevious, unsigned char previous)
{
    Q_ASSERT(length <= MaxLength);
    m_data = reinterpret_cast<const unsigned char *>(data);
    m_length = length;
    m_pairCount = 0;
    m_occurrenceCount = 0;
    m_highCount = 0;
    unsigned int highCount = 0;
    quint64 present[2] = {0, 0};
    unsigned int i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, m_data + i, 8);
        // The top bits, one per byte, added up in the top byte.
        highCount += unsigned(((word >> 7) & Q_UINT64_C(0x0101010101010101)) * Q_UINT64_C(0x0101010101010101) >> 56);
    }
    for (; i < length; ++i) {
        highCount += m_data[i] >> 7;
    }
    // Each high byte is in up to two pairs; a row steps through a dense
    // slice faster byte by byte.
    m_sparse = highCount * 4 <= length;
    if (!m_sparse) {
        for (i = 0; i < length; ++i) {
            const unsigned int byte = m_data[i];
            present[(byte >> 6) & 1u] |= quint64(byte >> 7) << (byte & 63u);
        }
        m_highPresent[0] = present[0];
        m_highPresent[1] = present[1];
        return;
    }
    unsigned int before = hasPrevious ? previous : 0u;
    // Without a byte before, the first byte is no pair's second.
    bool paired = hasPrevious;
    for (i = 0; i < length; ++i) {
        const unsigned int byte = m_data[i];
        if (byte & 0x80u) {
            m_highPositions[m_highCount++] = static_cast<unsigned char>(i);
        }
        if (paired && ((byte | before) & 0x80u)) {
            m_pairs[m_pairCount++] = {static_cast<unsigned char>(before), static_cast<unsigned char>(byte)};
        }
        const unsigned int index = m_occurrenceIndex[byte];
        if (index) {
            ++m_occurrences[index - 1].count;
        } else {
            m_occurrences[m_occurrenceCount++] = {static_cast<unsigned char>(byte), 1};
            m_occurrenceIndex[byte] = static_cast<unsigned char>(m_occurrenceCount);
        }
        before = byte;
        paired = true;
    }
    for (unsigned int i = 0; i < m_occurrenceCount; ++i) {
        m_occurrenceIndex[m_occurrences[i].byte] = 0;
    }
    for (unsigned int i = 0; i < m_highCount; ++i) {
        const unsigned int byte = m_data[m_highPositions[i]];
        present[(byte >> 6) & 1u] |= quint64(1) << (byte & 63u);
    }
    m_highPresent[0] = present[0];
    m_highPresent[1] = present[1];
}

} // namespace velencodingprober
