// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SINGLEBYTEKERNELS_H
#define VELENCODINGPROBER_SINGLEBYTEKERNELS_H

#include <QtGlobal>

namespace velencodingprober
{

// A set of byte values as the vector kernel looks it up: for each low
// nibble, one bit per high nibble 0 to 7 (low) and 8 to 15 (high).
struct NibbleSet
{
    unsigned char low[16];
    unsigned char high[16];
};

// The bytes a row counts, by how its model ranks them: the frequent
// letters (the pair matrix) and the other counted characters.
struct RowNibbles
{
    NibbleSet frequent;
    NibbleSet otherCounted;
};

// What a row counts of a slice, from its bytes.
struct SliceByteCounts
{
    quint64 frequent[2]; // bit i: byte i is frequent
    unsigned int frequentHigh; // frequent bytes of 0x80 and above
    unsigned int otherCounted;
};

namespace SingleByteKernels
{
// Whether the vector kernels run on this CPU and are not switched off.
bool enabled();
// For tests: off, the slices and rows take the scalar path.
void setEnabled(bool enabled);

// A slice's bytes as the kernel looks them up, worked out once for all
// rows: each byte's low nibble, the bit of its high nibble, and which of
// the first length bytes are high.
struct PreparedBytes
{
    alignas(32) unsigned char lowNibbles[128];
    alignas(32) unsigned char nibbleBits[128];
    alignas(32) unsigned char bytes[128];
    quint64 valid[2];
    quint64 high[2];
    unsigned int highCount;
};

// data holds length bytes, at most 128.
void prepare(const unsigned char *data, unsigned int length, PreparedBytes &prepared);
void countBytes(const PreparedBytes &prepared, const RowNibbles &sets, SliceByteCounts &counts);
} // namespace SingleByteKernels

} // namespace velencodingprober

#endif
