// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SINGLEBYTESLICE_H
#define VELENCODINGPROBER_SINGLEBYTESLICE_H

#include "singlebytekernels.h"

#include <QtGlobal>

namespace velencodingprober
{

// One slice of the single-byte group's filtered stream, read once for all
// its rows and name-givers: every row only looks at how often each byte
// occurs and at the pairs of the bytes it counts, and every name-giver only
// at the bytes of 0x80 and above, which each of them would otherwise find
// by stepping through the slice on its own.
class SingleByteSlice
{
public:
    static constexpr unsigned int MaxLength = 128;

    // length is at most MaxLength.
    void read(const char *data, unsigned int length);

    const unsigned char *data() const { return m_data; }
    unsigned int length() const { return m_length; }

    // Whether the byte values are listed below; otherwise the vector
    // kernels count for the rows, from prepared().
    bool counted() const { return m_counted; }
    const SingleByteKernels::PreparedBytes &prepared() const { return m_prepared; }

    // Whether the slice is mostly ASCII: only then are the high bytes'
    // positions listed, and worth visiting instead of every byte.
    bool sparse() const { return m_sparse; }

    // Each byte value that occurs in the slice, once, with its count
    // (counted slices).
    struct Occurrence
    {
        unsigned char byte;
        unsigned char count;
    };
    const Occurrence *occurrences() const { return m_occurrences; }
    unsigned int occurrenceCount() const { return m_occurrenceCount; }

    // Where in the slice the byte of occurrence index stands (counted slices):
    // bit (position & 63) of word (position >> 6). A row ORs together the
    // places of the bytes it counts and so finds its pairs without stepping
    // through the slice.
    using Positions = quint64[2];
    const Positions &positions(unsigned int index) const { return m_positions[index]; }
    // The same for every byte of 0x80 and above (every slice).
    const Positions &highByteMask() const { return m_highMask; }

    // Which bytes of 0x80 and above occur in the slice (every slice): bit
    // (byte & 63) of word (byte >> 6 & 1).
    const quint64 *highBytesPresent() const { return m_highPresent; }

    // Where the bytes of 0x80 and above are, in order (sparse slices).
    const unsigned char *highPositions() const { return m_highPositions; }
    unsigned int highCount() const { return m_highCount; }

private:
    // For the vector kernels: the padded copy and the high bytes.
    void readHighBytes();

    const unsigned char *m_data = nullptr;
    unsigned int m_length = 0;
    bool m_sparse = false;
    bool m_counted = true;
    SingleByteKernels::PreparedBytes m_prepared;
    Occurrence m_occurrences[MaxLength];
    unsigned int m_occurrenceCount = 0;
    Positions m_positions[MaxLength];
    Positions m_highMask = {};
    quint64 m_highPresent[2] = {};
    unsigned char m_highPositions[MaxLength];
    unsigned int m_highCount = 0;
    // Per byte value, 1 + its index in m_occurrences while a slice is
    // read; all zero in between.
    unsigned char m_occurrenceIndex[256] = {};
};

} // namespace velencodingprober

#endif
