// SPDX-License-Identifier: LGPL-2.0-or-later
#include "singlebyteslice.h"

#include <QtAlgorithms>
#include <QtGlobal>

namespace velencodingprober
{

namespace
{
// Up to this length, listing the few byte values once costs each row less
// than the kernel's pass over a whole vector (a short word, a document's
// last slice).
constexpr unsigned int ListedUpTo = 16;
} // namespace

// Short slices, or all of them while the kernels are off, are tallied here per byte value; the
// others go to readHighBytes(), which leaves the occurrence list empty. Both ways fill the
// high-byte mask, the presence bits and m_sparse. Only the pointer is kept, so data must outlive
// the use of data().
void SingleByteSlice::read(const char *data, unsigned int length)
{
    // Positions fit two 64-bit words and counts fit an unsigned char only up to this length.
    Q_ASSERT(length <= MaxLength);
    m_data = reinterpret_cast<const unsigned char *>(data);
    m_length = length;
    m_occurrenceCount = 0;
    m_highCount = 0;
    m_counted = length <= ListedUpTo || !SingleByteKernels::enabled();
    if (!m_counted) {
        readHighBytes();
        return;
    }
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned int byte = m_data[i];
        // 0 means not seen yet in this slice, hence the index is stored plus one.
        unsigned int index = m_occurrenceIndex[byte];
        if (!index) {
            m_occurrences[m_occurrenceCount] = {static_cast<unsigned char>(byte), 0};
            m_positions[m_occurrenceCount][0] = 0;
            m_positions[m_occurrenceCount][1] = 0;
            index = ++m_occurrenceCount;
            m_occurrenceIndex[byte] = static_cast<unsigned char>(index);
        }
        ++m_occurrences[index - 1].count;
        // Position 70 sets bit 6 of word 1.
        m_positions[index - 1][i >> 6] |= quint64(1) << (i & 63u);
    }
    quint64 present[2] = {0, 0};
    quint64 high[2] = {0, 0};
    unsigned int highCount = 0;
    for (unsigned int i = 0; i < m_occurrenceCount; ++i) {
        const unsigned int byte = m_occurrences[i].byte;
        // Clearing just the entries used leaves the table all zero for the next slice.
        m_occurrenceIndex[byte] = 0;
        if (byte & 0x80u) {
            present[(byte >> 6) & 1u] |= quint64(1) << (byte & 63u);
            high[0] |= m_positions[i][0];
            high[1] |= m_positions[i][1];
            highCount += m_occurrences[i].count;
        }
    }
    m_highPresent[0] = present[0];
    m_highPresent[1] = present[1];
    m_highMask[0] = high[0];
    m_highMask[1] = high[1];
    // A name-giver steps through a dense slice faster byte by byte.
    m_sparse = highCount * 4 <= length;
    // With 128 bytes, 32 high ones are still sparse and 33 are not; a dense slice leaves
    // m_highCount at 0.
    if (m_sparse) {
        for (unsigned int word = 0; word < 2; ++word) {
            // Each step clears the lowest set bit, so positions come out in ascending order.
            for (quint64 bits = high[word]; bits; bits &= bits - 1) {
                m_highPositions[m_highCount++] = static_cast<unsigned char>(word * 64 + qCountTrailingZeroBits(bits));
            }
        }
    }
}

// Needs m_data, m_length and a zeroed m_highCount, which read() sets first.
void SingleByteSlice::readHighBytes()
{
    SingleByteKernels::prepare(m_data, m_length, m_prepared);
    m_highMask[0] = m_prepared.high[0];
    m_highMask[1] = m_prepared.high[1];
    m_sparse = m_prepared.highCount * 4 <= m_length;
    quint64 present[2] = {0, 0};
    if (m_sparse) {
        for (unsigned int word = 0; word < 2; ++word) {
            for (quint64 bits = m_highMask[word]; bits; bits &= bits - 1) {
                const unsigned int position = word * 64 + unsigned(qCountTrailingZeroBits(bits));
                const unsigned int byte = m_data[position];
                present[(byte >> 6) & 1u] |= quint64(1) << (byte & 63u);
                m_highPositions[m_highCount++] = static_cast<unsigned char>(position);
            }
        }
    } else {
        for (unsigned int i = 0; i < m_length; ++i) {
            const unsigned int byte = m_data[i];
            // byte >> 7 is 0 for ASCII, which so adds nothing without a branch; 0xC5 sets bit 5 of
            // word 1.
            present[(byte >> 6) & 1u] |= quint64(byte >> 7) << (byte & 63u);
        }
    }
    m_highPresent[0] = present[0];
    m_highPresent[1] = present[1];
}

} // namespace velencodingprober
