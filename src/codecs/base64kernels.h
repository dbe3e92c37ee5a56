// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_BASE64KERNELS_H
#define ZANTH_BASE64KERNELS_H

#include <cstddef>

// Vector kernels for whole base64 groups. The codecs call them only where
// the destination has room for every group passed in; whatever a kernel
// leaves undone takes the scalar step, which stays the reference for all
// results, cursors and state.
namespace Zanth
{
namespace Base64Kernels
{

// Encodes up to `groups` 3-byte groups of `src` into 4 characters each at
// `dst` and returns how many it did, always from the start. Reads and
// writes nothing outside those groups.
using EncodeFn = std::size_t (*)(const unsigned char *src, std::size_t groups, char *dst);

// Encodes `lines` whole lines of the "base64" layout: each a line break (CR
// LF or LF) and 19 groups (57 bytes, 76 characters). Returns `lines`.
using EncodeLinesFn = std::size_t (*)(const unsigned char *src, std::size_t lines, char *dst, bool crlf);

// Decodes 4-character groups of `src` into 3 bytes each at `dst`, up to
// `groups` of them, and returns how many it did. It stops before the first
// group that holds a byte outside the alphabet, and may stop earlier; reads
// only the 4 * `groups` characters and writes only the 3 * `groups` bytes.
// `guess` is where the run may end (the length of the run before); the
// result is the same for any value.
using DecodeFn = std::size_t (*)(const char *src, std::size_t groups, unsigned char *dst, std::size_t guess);

// Decodes whole lines of `lineGroups` groups, each after a LF or CR LF,
// from `src`, which stands on a line break, while the source holds them
// and the destination has room: the characters consumed, and in `written`
// the bytes written. Stops before the first line that is not all
// alphabet (after its groups that are) or not after such a break; reads
// only the `srcSize` characters and writes only the `dstSize` bytes.
using DecodeLinesFn = std::size_t (*)(const char *src, std::size_t srcSize, unsigned char *dst, std::size_t dstSize,
                                      std::size_t lineGroups, std::size_t &written);

struct Kernels
{
    EncodeFn encode;
    EncodeLinesFn encodeLines;
    DecodeFn decode;
    DecodeLinesFn decodeLines;
};

enum class Level { Scalar, Ssse3, Avx2 };

// The best kernels this CPU has, up to the limit; null members for the
// scalar path. The CPU is checked on the first call.
const Kernels &active();

// Lets tests run the lower paths (the scalar one included) on a CPU that
// has better kernels. Level::Avx2, the default, sets no limit.
void setLimit(Level limit);

#ifdef ZANTH_BASE64_X86_KERNELS
// In the files built for their instruction sets.
extern const Kernels ssse3Kernels;
extern const Kernels avx2Kernels;
#endif

} // namespace Base64Kernels
} // namespace Zanth

#endif
