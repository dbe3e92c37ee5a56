// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_BASE64SSSE3BLOCK_H
#define ZANTH_BASE64SSSE3BLOCK_H

// The 16-byte block of base64ssse3.cpp, which describes its steps. The
// AVX2 kernels use it too, for the few groups that end a line, so it is
// in a header of its own, with internal linkage like base64blocks.h: each
// kernel file compiles its own copy for its instruction set.
#include "base64blocks.h"

#include <tmmintrin.h>

#include <cstring>

namespace
{

template<typename T>
__m128i table128(const T (&bytes)[16])
{
    return _mm_load_si128(reinterpret_cast<const __m128i *>(bytes));
}

struct Ssse3Block
{
    static constexpr std::size_t groups = 4;
    using Tail = Ssse3Block;

    static void encode(const unsigned char *src, char *dst)
    {
        // Exactly the 12 bytes of the block.
        std::uint32_t last;
        std::memcpy(&last, src + 8, 4);
        __m128i in =
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(src)), _mm_cvtsi32_si128(int(last)));

        in = _mm_shuffle_epi8(in, _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
        const __m128i v02 = _mm_mulhi_epu16(_mm_and_si128(in, _mm_set1_epi32(0x0FC0FC00)), _mm_set1_epi32(0x04000040));
        const __m128i v13 = _mm_mullo_epi16(_mm_and_si128(in, _mm_set1_epi32(0x003F03F0)), _mm_set1_epi32(0x01000010));
        const __m128i values = _mm_or_si128(v02, v13);

        __m128i range = _mm_subs_epu8(values, _mm_set1_epi8(51));
        range = _mm_sub_epi8(range, _mm_cmpgt_epi8(values, _mm_set1_epi8(25)));
        const __m128i offsets = table128(valueToCharOffsets);
        const __m128i out = _mm_add_epi8(values, _mm_shuffle_epi8(offsets, range));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), out);
    }

    static std::uint32_t outside(const char *src)
    {
        const __m128i clash = clashes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src)));
        return ~std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(clash, _mm_setzero_si128()))) & 0xFFFF;
    }

    static void decode(const char *src, unsigned char *dst)
    {
        storeExact(dst, pack(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src))));
    }

    // See decodeLinePair() in base64blocks.h.
    using Flags = __m128i;
    static constexpr std::size_t scratch = 4;

    static Flags decodeFlagged(const char *src, unsigned char *dst)
    {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), pack(in));
        return clashes(in);
    }

    struct Ends
    {
        __m128i second;
        Flags flags;
    };

    static Ends decodeEnds(const char *first, const char *second, unsigned char *firstDst)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(second));
        storeExact(firstDst, pack(a));
        return {pack(b), either(clashes(a), clashes(b))};
    }

    static void storeEnd(const Ends &ends, unsigned char *secondDst)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(secondDst), ends.second);
    }

    // A saturating add, which is not zero once either is, so that the
    // compiler keeps the merges in the order written (an OR it regroups).
    static Flags either(Flags a, Flags b) { return _mm_adds_epu8(a, b); }
    static bool clear(Flags flags) { return _mm_movemask_epi8(_mm_cmpeq_epi8(flags, _mm_setzero_si128())) == 0xFFFF; }

    // Non-zero bytes for the characters outside the alphabet.
    static __m128i clashes(__m128i in)
    {
        const __m128i nibble = _mm_set1_epi8(0x0F);
        return _mm_and_si128(_mm_shuffle_epi8(table128(lowNibbleClashes), _mm_and_si128(in, nibble)),
                             _mm_shuffle_epi8(table128(highNibbleKinds), _mm_and_si128(_mm_srli_epi32(in, 4), nibble)));
    }

    // The 12 bytes of the block in the first 12 of the register.
    static __m128i pack(__m128i in)
    {
        const __m128i highNibble = _mm_and_si128(_mm_srli_epi32(in, 4), _mm_set1_epi8(0x0F));

        const __m128i offsets = table128(charToValueOffsets);
        const __m128i slot = _mm_add_epi8(highNibble, _mm_cmpeq_epi8(in, _mm_set1_epi8('/')));
        const __m128i values = _mm_add_epi8(in, _mm_shuffle_epi8(offsets, slot));

        const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
        const __m128i words = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
        return _mm_shuffle_epi8(words, table128(packLanes));
    }

    static void storeExact(unsigned char *dst, __m128i packed)
    {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), packed);
        const std::uint32_t last = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(packed, 8)));
        std::memcpy(dst + 8, &last, 4);
    }
};

} // namespace

#endif
