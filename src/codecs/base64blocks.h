// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_BASE64BLOCKS_H
#define ZANTH_BASE64BLOCKS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// The block loop of the vector kernels, shared by every instruction set.
// A Block codes `Block::groups` groups at a time:
//   Block::encode(src, dst) reads 3 * groups bytes, writes 4 * groups;
//   Block::outside(src) reads 4 * groups characters and returns a mask with
//   bit i set for each character i outside the alphabet;
//   Block::decode(src, dst) decodes 4 * groups alphabet characters into
//   3 * groups bytes;
//   Block::Tail is the block for the groups that end a line;
//   and the members that decode lines of mail and PEM, which
//   decodeLinePair() describes.
// Groups code independently, so a run that does not fill its last block
// ends with a block that overlaps the one before: it writes the same
// output again rather than leaving the tail to the scalar step.
//
// Only included by the kernel files, each compiled for its own instruction
// set: everything here has internal linkage so that no copy built for one
// set is shared with code built for another.
namespace
{

// Encoding: the offset from a 6-bit value to its character, by range: 0
// for 0-25, 1 for 26-51, 2-11 for the digits, 12 for 62 and 13 for 63.
alignas(16) constexpr signed char valueToCharOffsets[16] = {'A',      'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                                            '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                                            '+' - 62, '/' - 63, 0,        0};

// Decoding: one bit per kind of high nibble: bit 0 for none of the
// alphabet (0, 1, 8-15), bit 1 for "+/", bit 2 for digits, bit 3 for "A-O"
// and "a-o", bit 4 for "P-Z" and "p-z". A low nibble sets the bits of the kinds it does not
// make an alphabet character with, so a character is in the alphabet when
// the bits of its two nibbles share none.
alignas(16) constexpr unsigned char highNibbleKinds[16] = {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x08, 0x10,
                                                           0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
alignas(16) constexpr unsigned char lowNibbleClashes[16] = {0x0B, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03,
                                                            0x03, 0x03, 0x07, 0x15, 0x17, 0x17, 0x17, 0x15};

// The offset from an alphabet character to its value by high nibble; "/"
// shares its nibble with "+" and looks one slot lower.
alignas(16) constexpr signed char charToValueOffsets[16] = {
    0, 63 - '/', 62 - '+', 52 - '0', -'A', -'A', 26 - 'a', 26 - 'a', 0, 0, 0, 0, 0, 0, 0, 0};

// The three bytes of each 32-bit lane a << 18 | b << 12 | c << 6 | d, in
// memory order, packed into the first 12 bytes.
alignas(16) constexpr signed char packLanes[16] = {2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1};

template<typename Block>
std::size_t encodeGroups(const unsigned char *src, std::size_t groups, char *dst)
{
    constexpr std::size_t n = Block::groups;
    if (groups < n) {
        return 0;
    }
    std::size_t done = 0;
    for (; done + n <= groups; done += n) {
        Block::encode(src + 3 * done, dst + 4 * done);
    }
    if (done < groups) {
        Block::encode(src + 3 * (groups - n), dst + 4 * (groups - n));
    }
    return groups;
}

template<typename Block>
std::size_t encodeLines(const unsigned char *src, std::size_t lines, char *dst, bool crlf)
{
    for (std::size_t line = 0; line < lines; ++line) {
        if (crlf) {
            *dst++ = '\r';
        }
        *dst++ = '\n';
        encodeGroups<Block>(src, 19, dst);
        src += 57;
        dst += 76;
    }
    return lines;
}

// Block::outside for a single character.
inline bool outsideAlphabet(unsigned char ch)
{
    return (lowNibbleClashes[ch & 0x0F] & highNibbleKinds[ch >> 4]) != 0;
}

// Groups [0, end) hold alphabet characters only and [0, done) are decoded.
template<typename Block>
std::size_t endRunAt(const char *src, std::size_t end, std::size_t done, unsigned char *dst)
{
    if (end <= done || end < Block::groups) {
        return done;
    }
    Block::decode(src + 4 * (end - Block::groups), dst + 3 * (end - Block::groups));
    return end;
}

template<typename Block>
std::size_t decodeRun(const char *src, std::size_t groups, unsigned char *dst)
{
    constexpr std::size_t n = Block::groups;
    if (groups < n) {
        return 0;
    }
    std::size_t done = 0;
    for (; done + n <= groups; done += n) {
        const std::uint32_t outside = Block::outside(src + 4 * done);
        if (outside != 0) {
            return endRunAt<Block>(src, done + unsigned(__builtin_ctz(outside)) / 4, done, dst);
        }
        Block::decode(src + 4 * done, dst + 3 * done);
    }
    if (done == groups) {
        return done;
    }
    const std::size_t start = groups - n;
    const std::uint32_t outside = Block::outside(src + 4 * start);
    if (outside == 0) {
        Block::decode(src + 4 * start, dst + 3 * start);
        return groups;
    }
    return endRunAt<Block>(src, start + unsigned(__builtin_ctz(outside)) / 4, done, dst);
}

template<typename Block>
std::size_t decodeGroups(const char *src, std::size_t groups, unsigned char *dst, std::size_t guess)
{
    // When the group after the guess holds a byte outside the alphabet (the
    // line break of a body whose lines are all alike), the run ends there at
    // the latest: knowing that, the last block overlaps instead of taking
    // one more block to find the end.
    if (guess != 0 && guess < groups && outsideAlphabet(static_cast<unsigned char>(src[4 * guess]))) {
        groups = guess;
    }
    return decodeRun<Block>(src, groups, dst);
}

// A line of LineGroups groups (at least one block) if all of it is
// alphabet, block by block; groups left over at the end take one block
// that overlaps the one before: a Block::Tail if it holds them (a
// narrower block costs less), else a whole Block. False if any character
// is outside the alphabet; the blocks before it may have been written,
// which the caller writes again.
template<typename Block, std::size_t LineGroups>
bool decodeWholeLine(const char *src, unsigned char *dst)
{
    using Tail = typename Block::Tail;
    constexpr std::size_t n = Block::groups;
    static_assert(LineGroups >= n, "a line holds at least one block");
    constexpr std::size_t blocks = LineGroups / n;
    constexpr std::size_t left = LineGroups % n;
    constexpr bool narrowTail = left != 0 && left <= Tail::groups;
    for (std::size_t b = 0; b < blocks; ++b) {
        if (Block::outside(src + 4 * n * b) != 0) {
            return false;
        }
        Block::decode(src + 4 * n * b, dst + 3 * n * b);
    }
    if (narrowTail) {
        if (Tail::outside(src + 4 * (LineGroups - Tail::groups)) != 0) {
            return false;
        }
        Tail::decode(src + 4 * (LineGroups - Tail::groups), dst + 3 * (LineGroups - Tail::groups));
    } else if (left != 0) {
        if (Block::outside(src + 4 * (LineGroups - n)) != 0) {
            return false;
        }
        Block::decode(src + 4 * (LineGroups - n), dst + 3 * (LineGroups - n));
    }
    return true;
}

// The whole line at once for the widths mail (76 characters) and PEM (64)
// use; any other width, or a line with a byte outside the alphabet, as a
// run that may end early.
template<typename Block>
std::size_t decodeLine(const char *src, std::size_t lineGroups, unsigned char *dst)
{
    switch (lineGroups) {
    case 19:
        if (decodeWholeLine<Block, 19>(src, dst)) {
            return 19;
        }
        break;
    case 16:
        if (decodeWholeLine<Block, 16>(src, dst)) {
            return 16;
        }
        break;
    default:
        break;
    }
    return decodeRun<Block>(src, lineGroups, dst);
}

// A line of LineGroups groups, whole blocks, as decodeLinePair() decodes
// each of its lines (and inlined for the same reason).
template<typename Block, std::size_t LineGroups>
[[gnu::always_inline]] inline bool decodeLineOfBlocks(const char *src, unsigned char *dst)
{
    constexpr std::size_t n = Block::groups;
    static_assert(LineGroups % n == 0, "a line of whole blocks");
    typename Block::Flags flags = Block::decodeFlagged(src, dst);
    for (std::size_t b = 1; b < LineGroups / n; ++b) {
        flags = Block::either(flags, Block::decodeFlagged(src + 4 * n * b, dst + 3 * n * b));
    }
    return Block::clear(flags);
}

// Two lines of LineGroups groups, at `first` and `second`, into 3 *
// LineGroups bytes each, the second's right after the first's, with
// Block::scratch bytes of no meaning written after them; true if all
// characters are alphabet. The blocks are decoded before they are checked,
// and checked once for both lines, so that a line costs no branch of its
// own; a pair that fails has written only bytes that the caller writes
// again.
//   Block::decodeFlagged(src, dst) decodes a block as Block::decode does,
//   writing Block::scratch bytes after it, and returns flags of the
//   characters outside the alphabet, merged by Block::either() and found
//   none by Block::clear();
//   Block::decodeEnds(first, second, firstDst) decodes the last four
//   groups of both lines and stores the first's exactly; it returns the
//   second's for Block::storeEnd(ends, secondDst), which writes scratch
//   after them, and their flags in `flags`.
// A line of 76 leaves three groups after its blocks, for which both lines
// share one block where a block holds eight. The second's end is stored
// after its blocks, whose scratch it overwrites.
// Always inline: called, it would load the blocks' constants again on each
// call, and gcc does not inline it by itself.
template<typename Block, std::size_t LineGroups>
[[gnu::always_inline]] inline bool decodeLinePair(const char *first, const char *second, unsigned char *dst)
{
    constexpr std::size_t n = Block::groups;
    constexpr std::size_t blocks = LineGroups / n;
    constexpr std::size_t end = LineGroups - 4;
    static_assert(blocks >= 1 && LineGroups % n != 0 && LineGroups % n <= 4, "a line is whole blocks and an end");
    unsigned char *const secondDst = dst + 3 * LineGroups;
    typename Block::Flags flags = Block::decodeFlagged(first, dst);
    for (std::size_t b = 1; b < blocks; ++b) {
        flags = Block::either(flags, Block::decodeFlagged(first + 4 * n * b, dst + 3 * n * b));
    }
    const typename Block::Ends ends = Block::decodeEnds(first + 4 * end, second + 4 * end, dst + 3 * end);
    for (std::size_t b = 0; b < blocks; ++b) {
        flags = Block::either(flags, Block::decodeFlagged(second + 4 * n * b, secondDst + 3 * n * b));
    }
    Block::storeEnd(ends, secondDst + 3 * end);
    return Block::clear(Block::either(flags, ends.flags));
}

// The length of the line break (LF or CR LF) at `src`, 0 for none.
inline std::size_t lineBreakAt(const char *src, std::size_t size)
{
    if (size >= 1 && src[0] == '\n') {
        return 1;
    }
    if (size >= 2 && src[0] == '\r' && src[1] == '\n') {
        return 2;
    }
    return 0;
}

// 1 for a line break of BreakLength at `src`, else 0: a number, for the
// branch-free sum of decodeAlikeLinesAfter().
template<std::size_t BreakLength>
unsigned isLineBreak(const char *src)
{
    if constexpr (BreakLength == 1) {
        return src[0] == '\n';
    } else {
        return std::memcmp(src, "\r\n", 2) == 0;
    }
}

// Lines of LineGroups groups, each after a line break of BreakLength, from
// `src` up to `send`: one at a time when they are whole blocks, else two at
// a time, while the destination holds them and the scratch after them.
// Each step decodes before it checks the line breaks and the characters,
// and takes one branch on all; it stops before a step that fails. Returns
// where it stopped, with `dst` moved past the bytes written.
template<typename Block, std::size_t LineGroups, std::size_t BreakLength>
const char *decodeAlikeLinesAfter(const char *src, const char *send, unsigned char *&dst, const unsigned char *dend)
{
    constexpr bool inPairs = LineGroups % Block::groups != 0;
    constexpr std::ptrdiff_t lineStride = BreakLength + 4 * LineGroups;
    constexpr std::ptrdiff_t stepChars = (inPairs ? 2 : 1) * lineStride;
    constexpr std::ptrdiff_t stepBytes = (inPairs ? 6 : 3) * std::ptrdiff_t(LineGroups);
    // A copy: a store to the destination might change `dst` itself, as far
    // as the compiler knows, which would make it read it again after each.
    unsigned char *out = dst;
    while (dend - out >= stepBytes + std::ptrdiff_t(Block::scratch) && send - src >= stepChars) {
        // Breaks and alphabet found; a sum rather than && so that the
        // decoding does not wait for the breaks.
        unsigned found;
        if constexpr (inPairs) {
            found =
                isLineBreak<BreakLength>(src) + isLineBreak<BreakLength>(src + lineStride)
                + unsigned(decodeLinePair<Block, LineGroups>(src + BreakLength, src + lineStride + BreakLength, out));
        } else {
            found =
                isLineBreak<BreakLength>(src) + unsigned(decodeLineOfBlocks<Block, LineGroups>(src + BreakLength, out));
        }
        if (found != (inPairs ? 3 : 2)) {
            break;
        }
        src += stepChars;
        out += stepBytes;
    }
    dst = out;
    return src;
}

// As decodeAlikeLinesAfter(), for lines after the line break at `src`, LF
// or CR LF.
template<typename Block, std::size_t LineGroups>
const char *decodeAlikeLines(const char *src, const char *send, unsigned char *&dst, const unsigned char *dend)
{
    switch (lineBreakAt(src, std::size_t(send - src))) {
    case 1:
        return decodeAlikeLinesAfter<Block, LineGroups, 1>(src, send, dst, dend);
    case 2:
        return decodeAlikeLinesAfter<Block, LineGroups, 2>(src, send, dst, dend);
    default:
        return src;
    }
}

// Lines of `lineGroups` groups, each after a line break (LF or CR LF),
// from `src`, which stands on a line break. A line is taken only whole and
// only with room for all of it; the first line break that is not LF or CR
// LF, or a line that holds a byte outside the alphabet, ends the call after
// the groups before it. Returns the characters consumed; `written` is the
// bytes written.
template<typename Block>
std::size_t decodeLines(const char *src, std::size_t srcSize, unsigned char *dst, std::size_t dstSize,
                        std::size_t lineGroups, std::size_t &written)
{
    const std::size_t lineChars = 4 * lineGroups;
    const std::size_t lineBytes = 3 * lineGroups;
    std::size_t read = 0;
    // Not `written` itself: the stores to `dst` might change it, as far as
    // the compiler knows, which would make it read it again after each.
    std::size_t out = 0;
    written = 0;
    if (lineGroups < Block::groups) {
        return 0;
    }
    for (;;) {
        // The widths of mail and PEM while the lines are alike, then one
        // line as a run that may end early.
        if (lineGroups == 19 || lineGroups == 16) {
            unsigned char *d = dst + out;
            const char *const s = lineGroups == 19
                                      ? decodeAlikeLines<Block, 19>(src + read, src + srcSize, d, dst + dstSize)
                                      : decodeAlikeLines<Block, 16>(src + read, src + srcSize, d, dst + dstSize);
            read = std::size_t(s - src);
            out = std::size_t(d - dst);
        }
        const std::size_t lineBreak = lineBreakAt(src + read, srcSize - read);
        if (lineBreak == 0 || srcSize - read - lineBreak < lineChars || dstSize - out < lineBytes) {
            break;
        }
        const std::size_t done = decodeLine<Block>(src + read + lineBreak, lineGroups, dst + out);
        if (done == 0) {
            break;
        }
        read += lineBreak + 4 * done;
        out += 3 * done;
        if (done != lineGroups) {
            break;
        }
    }
    written = out;
    return read;
}

} // namespace

#endif
