// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SINGLEBYTESLICE_H
#define VELENCODINGPROBER_SINGLEBYTESLICE_H

#include <QtGlobal>

namespace velencodingprober
{

// One slice of the single-byte group's filtered stream, read once for all
// its rows and name-givers: every row and every name-giver only looks at the
// bytes of 0x80 and above, the pairs they form and how often each byte
// occurs, and most of a slice is ASCII that each of them would otherwise
// step through on its own.
class SingleByteSlice
{
public:
    static constexpr unsigned int MaxLength = 128;

    // length is at most MaxLength. previous is the stream's byte before
    // data, if there is one.
    void read(const char *data, unsigned int length, bool hasPrevious, unsigned char previous);

    const unsigned char *data() const { return m_data; }
    unsigned int length() const { return m_length; }

    // Whether the slice is mostly ASCII: only then are the pairs and counts
    // below worked out, and worth reading instead of the bytes.
    bool sparse() const { return m_sparse; }

    // The pairs of consecutive bytes of the stream that end in the slice
    // and hold a byte of 0x80 or above, in stream order (sparse slices).
    struct Pair
    {
        unsigned char first;
        unsigned char second;
    };
    const Pair *pairs() const { return m_pairs; }
    unsigned int pairCount() const { return m_pairCount; }

    // Each byte value that occurs in the slice, once, with its count
    // (sparse slices).
    struct Occurrence
    {
        unsigned char byte;
        unsigned char count;
    };
    const Occurrence *occurrences() const { return m_occurrences; }
    unsigned int occurrenceCount() const { return m_occurrenceCount; }

    // Which bytes of 0x80 and above occur in the slice (every slice): bit
    // (byte & 63) of word (byte >> 6 & 1).
    const quint64 *highBytesPresent() const { return m_highPresent; }

    // Where the bytes of 0x80 and above are, in order (sparse slices).
    const unsigned char *highPositions() const { return m_highPositions; }
    unsigned int highCount() const { return m_highCount; }

private:
    const unsigned char *m_data = nullptr;
    unsigned int m_length = 0;
    bool m_sparse = false;
    Pair m_pairs[MaxLength];
    unsigned int m_pairCount = 0;
    Occurrence m_occurrences[MaxLength];
    unsigned int m_occurrenceCount = 0;
    quint64 m_highPresent[2] = {};
    unsigned char m_highPositions[MaxLength];
    unsigned int m_highCount = 0;
    // Per byte value, 1 + its index in m_occurrences while a slice is
    // read; all zero in between.
    unsigned char m_occurrenceIndex[256] = {};
};

} // namespace velencodingprober

#endif
