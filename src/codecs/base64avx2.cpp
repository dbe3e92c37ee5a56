// SPDX-License-Identifier: LGPL-2.0-or-later
// base64 groups with AVX2, eight groups (24 bytes, 32 characters) a step.
//
// The technique follows Wojciech Muła and Daniel Lemire, "Faster Base64
// Encoding and Decoding Using AVX2 Instructions" (ACM TWEB, 2018) and
// Muła's articles on SIMD base64: encoding spreads each group over a
// 32-bit lane, cuts out the four 6-bit values with two multiplies and maps
// them to characters by adding an offset picked by their range; decoding
// classifies each character by its two nibbles (a character is in the
// alphabet when the bit sets looked up for them share no bit), adds an
// offset picked by the high nibble and packs the values with two
// multiply-adds and a byte shuffle. base64ssse3.cpp does the same with
// 16-byte registers.
//
// This file is compiled with -mavx2 and only called after a CPU check.
#include "base64blocks.h"
#include "base64kernels.h"
#include "base64ssse3block.h"

#include <immintrin.h>

namespace
{

// A 16-byte table in both lanes, as a constant of its own: broadcasting it
// from the 16-byte one in the loop costs a shuffle per use where the
// compiler runs short of registers and makes the constant again.
template<typename T>
struct LaneTable
{
    alignas(32) T bytes[32];
};

template<typename T>
constexpr LaneTable<T> inBothLanes(const T (&bytes)[16])
{
    LaneTable<T> result {};
    for (int i = 0; i < 32; ++i) {
        result.bytes[i] = bytes[i % 16];
    }
    return result;
}

constexpr LaneTable<signed char> valueToCharOffsets256 = inBothLanes(valueToCharOffsets);
constexpr LaneTable<unsigned char> highNibbleKinds256 = inBothLanes(highNibbleKinds);
constexpr LaneTable<unsigned char> lowNibbleClashes256 = inBothLanes(lowNibbleClashes);
constexpr LaneTable<signed char> charToValueOffsets256 = inBothLanes(charToValueOffsets);
constexpr LaneTable<signed char> packLanes256 = inBothLanes(packLanes);

template<typename T>
__m256i table(const LaneTable<T> &table)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i *>(table.bytes));
}

struct Avx2Block
{
    static constexpr std::size_t groups = 8;
    // The last groups of a line, when they do not fill a block.
    using Tail = Ssse3Block;

    static void encode(const unsigned char *src, char *dst)
    {
        // Low lane: bytes 0-11; high lane: bytes 12-23, loaded from 8 so
        // that no byte past the 24 is read.
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + 8));
        __m256i in = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);

        // Each 32-bit lane gets the bytes b1 b0 b2 b1 of its group.
        in = _mm256_shuffle_epi8(in, _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, //
                                                      5, 4, 6, 5, 8, 7, 9, 8, 11, 10, 12, 11, 14, 13, 15, 14));
        // Values 0 and 2 by a high multiply, 1 and 3 by a low one, each
        // ending up in its own byte.
        const __m256i v02 =
            _mm256_mulhi_epu16(_mm256_and_si256(in, _mm256_set1_epi32(0x0FC0FC00)), _mm256_set1_epi32(0x04000040));
        const __m256i v13 =
            _mm256_mullo_epi16(_mm256_and_si256(in, _mm256_set1_epi32(0x003F03F0)), _mm256_set1_epi32(0x01000010));
        const __m256i values = _mm256_or_si256(v02, v13);

        // The range of each value picks the offset to its character.
        __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
        range = _mm256_sub_epi8(range, _mm256_cmpgt_epi8(values, _mm256_set1_epi8(25)));
        const __m256i offsets = table(valueToCharOffsets256);
        const __m256i out = _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, range));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst), out);
    }

    static std::uint32_t outside(const char *src)
    {
        const __m256i clash = clashes(load(src));
        return ~std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(clash, _mm256_setzero_si256())));
    }

    static void decode(const char *src, unsigned char *dst)
    {
        // The 12 bytes of each lane side by side.
        const __m256i packed = _mm256_permutevar8x32_epi32(pack(load(src)), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + 16), _mm256_extracti128_si256(packed, 1));
    }

    // See decodeLinePair() in base64blocks.h.
    using Flags = __m256i;
    static constexpr std::size_t scratch = 4;

    static Flags decodeFlagged(const char *src, unsigned char *dst)
    {
        // Each lane's 12 bytes stored where they go, the high lane's over
        // the scratch of the low one: no shuffle across lanes.
        const __m256i in = load(src);
        const __m256i packed = pack(in);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), _mm256_castsi256_si128(packed));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + 12), _mm256_extracti128_si256(packed, 1));
        return clashes(in);
    }

    // The ends of two lines in the two lanes of one block.
    struct Ends
    {
        __m128i second;
        Flags flags;
    };

    static Ends decodeEnds(const char *first, const char *second, unsigned char *firstDst)
    {
        const __m256i in =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(first))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(second)), 1);
        const __m256i packed = pack(in);
        Ssse3Block::storeExact(firstDst, _mm256_castsi256_si128(packed));
        return {_mm256_extracti128_si256(packed, 1), clashes(in)};
    }

    static void storeEnd(const Ends &ends, unsigned char *secondDst)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(secondDst), ends.second);
    }

    // A saturating add, which is not zero once either is, rather than an
    // OR, which the compiler regroups so that more flags wait in registers.
    static Flags either(Flags a, Flags b) { return _mm256_adds_epu8(a, b); }
    static bool clear(Flags flags) { return _mm256_testz_si256(flags, flags) != 0; }

private:
    static __m256i load(const char *src) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src)); }

    // Non-zero bytes for the characters outside the alphabet.
    static __m256i clashes(__m256i in)
    {
        const __m256i nibble = _mm256_set1_epi8(0x0F);
        return _mm256_and_si256(
            _mm256_shuffle_epi8(table(lowNibbleClashes256), _mm256_and_si256(in, nibble)),
            _mm256_shuffle_epi8(table(highNibbleKinds256), _mm256_and_si256(_mm256_srli_epi32(in, 4), nibble)));
    }

    // The 12 bytes of each lane in the first 12 of the lane.
    static __m256i pack(__m256i in)
    {
        const __m256i highNibble = _mm256_and_si256(_mm256_srli_epi32(in, 4), _mm256_set1_epi8(0x0F));

        const __m256i offsets = table(charToValueOffsets256);
        const __m256i slot = _mm256_add_epi8(highNibble, _mm256_cmpeq_epi8(in, _mm256_set1_epi8('/')));
        const __m256i values = _mm256_add_epi8(in, _mm256_shuffle_epi8(offsets, slot));

        // a b c d -> (a << 6 | b), (c << 6 | d) -> a << 18 | b << 12 | c << 6 | d,
        // then the three bytes of each lane in memory order.
        const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
        const __m256i words = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        return _mm256_shuffle_epi8(words, table(packLanes256));
    }
};

} // namespace

const Zanth::Base64Kernels::Kernels Zanth::Base64Kernels::avx2Kernels = {
    encodeGroups<Avx2Block>, encodeLines<Avx2Block>, decodeGroups<Avx2Block>, decodeLines<Avx2Block>};
