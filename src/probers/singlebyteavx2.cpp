// SPDX-License-Identifier: LGPL-2.0-or-later
// Built with AVX2 and POPCNT; called only once the CPU is known to have them.
#include "singlebytekernels.h"

#include <immintrin.h>

#include <cstring>

namespace velencodingprober
{
namespace SingleByteKernels
{

namespace
{
// Tests up to 128 slice bytes against a row's byte sets, 32 at a time, by table shuffles that
// yield one bit per byte. A slice is prepared once, and the prepared form then serves the counting
// for each row, so preparation has to come first. Both 128-bit lanes of a table hold the same 16
// entries, because the byte shuffle looks up only within its own lane. Bytes past the slice's
// length go through the same steps and are dropped by the valid masks at the end.
struct Tables
{
    __m256i low;
    __m256i high;
};

Tables tables(const NibbleSet &set)
{
    // The loads are unaligned because NibbleSet promises no 16-byte alignment.
    return {_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(set.low))),
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(set.high)))};
}

// Bit i: byte i of the 32 is in the set. The low nibble picks a byte of
// high-nibble bits from the table of its byte's half, the high nibble the
// bit in it.
quint32 members(__m256i bytes, __m256i lowNibbles, __m256i nibbleBits, const Tables &set)
{
    // The blend goes by each byte's top bit, so bytes from 0x80 take the high table. Byte 0xE9
    // looks up high[9] and is in the set if bit 6 (value 64) is set there, for high nibble 14.
    const __m256i row =
        _mm256_blendv_epi8(_mm256_shuffle_epi8(set.low, lowNibbles), _mm256_shuffle_epi8(set.high, lowNibbles), bytes);
    const __m256i hit = _mm256_cmpeq_epi8(_mm256_and_si256(row, nibbleBits), nibbleBits);
    return quint32(_mm256_movemask_epi8(hit));
}

__m256i load(const unsigned char *data)
{
    // An aligned load, which faults on other addresses; the arrays of PreparedBytes are aligned to
    // 32 for it.
    return _mm256_load_si256(reinterpret_cast<const __m256i *>(data));
}
} // namespace

void prepareAvx2(const unsigned char *data, unsigned int length, PreparedBytes &prepared)
{
    // Only length bytes are written, and more than 128 would overrun the array. The rest keeps its
    // old content.
    std::memcpy(prepared.bytes, data, length);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    // Entry n is 1 << (n & 7), so high nibbles 8 to 15 reuse the bits of 0 to 7; the byte's top
    // bit tells the halves apart.
    const __m256i bitOfNibble = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8,
                                                 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    prepared.highCount = 0;
    for (unsigned int word = 0; word < 2; ++word) {
        quint64 high = 0;
        for (unsigned int half = 0; half < 2; ++half) {
            const unsigned int at = word * 64 + half * 32;
            const __m256i bytes = load(prepared.bytes + at);
            _mm256_store_si256(reinterpret_cast<__m256i *>(prepared.lowNibbles + at), _mm256_and_si256(bytes, nibble));
            // The shift works on 16-bit units, so the mask must clear the bits that come in from
            // the neighbouring byte.
            _mm256_store_si256(reinterpret_cast<__m256i *>(prepared.nibbleBits + at),
                               _mm256_shuffle_epi8(bitOfNibble, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble)));
            // The cast to quint32 comes before the widening, or a set top bit would be
            // sign-extended over the upper half of the word.
            high |= quint64(quint32(_mm256_movemask_epi8(bytes))) << (32 * half);
        }
        const unsigned int inWord = length > word * 64 ? length - word * 64 : 0;
        // A full word is handled apart, since a shift by 64 is undefined. Length 70 gives all ones
        // for word 0 and, with 6 bytes left, 0x3F for word 1.
        prepared.valid[word] = inWord >= 64 ? ~quint64(0) : (quint64(1) << inWord) - 1;
        prepared.high[word] = high & prepared.valid[word];
        prepared.highCount += unsigned(_mm_popcnt_u64(prepared.high[word]));
    }
}

void countBytesAvx2(const PreparedBytes &prepared, const RowNibbles &sets, SliceByteCounts &counts)
{
    const Tables frequent = tables(sets.frequent);
    const Tables other = tables(sets.otherCounted);
    unsigned int frequentHigh = 0;
    unsigned int otherCounted = 0;
    for (unsigned int word = 0; word < 2; ++word) {
        quint64 frequentBits = 0;
        quint64 otherBits = 0;
        for (unsigned int half = 0; half < 2; ++half) {
            const unsigned int at = word * 64 + half * 32;
            const __m256i bytes = load(prepared.bytes + at);
            const __m256i lowNibbles = load(prepared.lowNibbles + at);
            const __m256i nibbleBits = load(prepared.nibbleBits + at);
            frequentBits |= quint64(members(bytes, lowNibbles, nibbleBits, frequent)) << (32 * half);
            otherBits |= quint64(members(bytes, lowNibbles, nibbleBits, other)) << (32 * half);
        }
        frequentBits &= prepared.valid[word];
        counts.frequent[word] = frequentBits;
        // The frequent set may also hold bytes below 0x80, so the high ones are counted
        // separately, while the mask keeps the positions of both.
        frequentHigh += unsigned(_mm_popcnt_u64(frequentBits & prepared.high[word]));
        otherCounted += unsigned(_mm_popcnt_u64(otherBits & prepared.valid[word]));
    }
    counts.frequentHigh = frequentHigh;
    counts.otherCounted = otherCounted;
}

} // namespace SingleByteKernels
} // namespace velencodingprober
