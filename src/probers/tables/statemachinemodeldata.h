// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_STATEMACHINEMODELDATA_H
#define VELENCODINGPROBER_STATEMACHINEMODELDATA_H

// The coding state machine models in readable form: byte-class ranges,
// character length per class and the full state table, one row per state.
// statemachinemodels.cpp packs them into 4-bit tables at compile time and
// checks them (every byte classified once, rows 1 and 2 absorbing, every
// next state a row of the table).
//
// States: 0 Start (between characters), 1 Error, 2 ItsMe, 3+ intermediate.

#include <cstdint>

namespace velencodingprober
{
namespace modeldata
{

// Describes, as plain data, the state machines that check byte streams against multi-byte and
// escape-based encodings. Byte ranges turn a byte into a class, and the table entry at [current
// state][class] is the next state. The same class indexes the encoding's character lengths. The
// three arrays of an encoding therefore depend on each other: a new or renumbered class needs a
// matching column and a matching length. The multi-byte machines return to Start after a complete
// character, while the escape-based ones look for a telling sequence that ends in ItsMe.
struct ByteRange
{
    std::uint8_t first;
    std::uint8_t last; // inclusive
    // Column in the state table and index into the length array, so it must be smaller than the
    // size of both.
    std::uint8_t byteClass;
};

// clang-format off

// ---- Big5 ----
inline constexpr ByteRange big5Classes[] = {
    {0x0E, 0x0F, 0}, {0x1B, 0x1B, 0}, {0xFF, 0xFF, 0},
    {0x00, 0x0D, 1}, {0x10, 0x1A, 1}, {0x1C, 0x3F, 1}, {0x7F, 0x7F, 1},
    {0x40, 0x7E, 2},
    {0xA1, 0xFE, 3},
    {0x80, 0xA0, 4},
};
// Class 3 leads two-byte characters. A length of 0 belongs to classes that cannot start a
// character: row 0 sends them to Error.
inline constexpr std::uint32_t big5CharLengths[] = {0, 1, 1, 2, 0};
// A4 40 is class 3, then 2, and runs 0, 3, 0. Bytes 80 to A0 (class 4) are accepted as second byte
// but not as first, and A4 20 ends in Error.
inline constexpr std::uint8_t big5States[][5] = {
    /* 0 */ {1, 0, 0, 3, 1},
    /* 1 */ {1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2},
    /* 3 */ {1, 1, 0, 0, 0},
};

// ---- EUC-JP ----
inline constexpr ByteRange eucjpClasses[] = {
    {0xE0, 0xFE, 0},
    {0x8E, 0x8E, 1},
    {0xA1, 0xDF, 2},
    {0x8F, 0x8F, 3},
    {0x00, 0x0D, 4}, {0x10, 0x1A, 4}, {0x1C, 0x7F, 4},
    {0x0E, 0x0F, 5}, {0x1B, 0x1B, 5}, {0x80, 0x8D, 5}, {0x90, 0xA0, 5}, {0xFF, 0xFF, 5},
};
// Only 8F (class 3) leads three bytes; 8E and the bytes from A1 to FE lead two.
inline constexpr std::uint32_t eucjpCharLengths[] = {2, 2, 2, 3, 1, 0};
// State 3 waits for the last byte, A1 to FE. State 4 follows 8E and takes only A1 to DF. State 5
// follows 8F and needs one more byte before state 3: 8F B0 A1 runs 0, 5, 3, 0.
inline constexpr std::uint8_t eucjpStates[][6] = {
    /* 0 */ {3, 4, 3, 5, 0, 1},
    /* 1 */ {1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2},
    /* 3 */ {0, 1, 0, 1, 1, 1},
    /* 4 */ {1, 1, 0, 1, 1, 1},
    /* 5 */ {3, 1, 3, 1, 1, 1},
};

// ---- EUC-KR ----
inline constexpr ByteRange euckrClasses[] = {
    {0x0E, 0x0F, 0}, {0x1B, 0x1B, 0}, {0x80, 0xA0, 0}, {0xFF, 0xFF, 0},
    {0x00, 0x0D, 1}, {0x10, 0x1A, 1}, {0x1C, 0x7F, 1},
    {0xA1, 0xAC, 2}, {0xB0, 0xC8, 2}, {0xCA, 0xFE, 2},
    {0xAD, 0xAF, 3}, {0xC9, 0xC9, 3},
};
// Class 3 has length 0 because AD to AF and C9 are not accepted as a first byte.
inline constexpr std::uint32_t euckrCharLengths[] = {0, 1, 2, 0};
// The split of classes 2 and 3 matters only in row 0: B0 C9 runs 0, 3, 0, but C9 B0 fails at its
// first byte.
inline constexpr std::uint8_t euckrStates[][4] = {
    /* 0 */ {1, 0, 3, 1},
    /* 1 */ {1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2},
    /* 3 */ {1, 1, 0, 0},
};

// ---- GB18030 ----
inline constexpr ByteRange gb18030Classes[] = {
    {0x0E, 0x0F, 0}, {0x1B, 0x1B, 0}, {0xFF, 0xFF, 0},
    {0x00, 0x0D, 1}, {0x10, 0x1A, 1}, {0x1C, 0x2F, 1}, {0x3A, 0x3F, 1},
    {0x40, 0x7E, 2},
    {0x30, 0x39, 3},
    {0x7F, 0x7F, 4},
    {0x80, 0x80, 5},
    {0x81, 0xFE, 6},
};
// Class 6 leads both two-byte and four-byte sequences; the first byte alone cannot tell them
// apart, and the length given is 2.
inline constexpr std::uint32_t gb18030CharLengths[] = {0, 1, 1, 1, 1, 1, 2};
// In state 3 a digit 30 to 39 as second byte opens the four-byte form. 81 30 81 30 runs 0, 3, 4,
// 5, 2: one complete four-byte sequence settles the matter instead of returning to Start. A
// two-byte character such as B0 A1 runs 0, 3, 0.
inline constexpr std::uint8_t gb18030States[][7] = {
    /* 0 */ {1, 0, 0, 0, 0, 0, 3},
    /* 1 */ {1, 1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2, 2},
    /* 3 */ {1, 1, 0, 4, 1, 0, 0},
    /* 4 */ {1, 1, 1, 1, 1, 1, 5},
    /* 5 */ {1, 1, 1, 2, 1, 1, 1},
};

// ---- Shift_JIS (class 5 has no byte) ----
inline constexpr ByteRange sjisClasses[] = {
    {0x0E, 0x0F, 0}, {0x1B, 0x1B, 0}, {0xFD, 0xFF, 0},
    {0x00, 0x0D, 1}, {0x10, 0x1A, 1}, {0x1C, 0x3F, 1}, {0x7F, 0x7F, 1},
    {0x40, 0x7E, 2}, {0xA0, 0xDF, 2},
    {0x80, 0x9F, 3}, {0xE0, 0xEC, 3},
    {0xED, 0xFC, 4},
};
// A0 to DF are complete characters of one byte and can also be second bytes, just like 40 to 7E,
// so they share class 2.
inline constexpr std::uint32_t sjisCharLengths[] = {0, 1, 1, 2, 0, 0};
// Class 4 (ED to FC) is taken as second byte only: 83 41 runs 0, 3, 0, while ED 40 fails at ED.
inline constexpr std::uint8_t sjisStates[][6] = {
    /* 0 */ {1, 0, 0, 3, 1, 1},
    /* 1 */ {1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2},
    /* 3 */ {1, 1, 0, 0, 0, 0},
};

// ---- UTF-8 ----
// Only what RFC 3629 allows: no overlong forms, no surrogates, nothing past
// U+10FFFF, so that text the machine accepts every decoder reads.
inline constexpr ByteRange utf8Classes[] = {
    {0x0E, 0x0F, 0}, {0x1B, 0x1B, 0}, {0xC0, 0xC1, 0}, {0xF5, 0xFF, 0},
    {0x00, 0x0D, 1}, {0x10, 0x1A, 1}, {0x1C, 0x7F, 1},
    {0x80, 0x83, 2},
    {0x84, 0x87, 3},
    {0x88, 0x8F, 4},
    {0xA0, 0xBF, 5},
    {0xC2, 0xDF, 6},
    {0xE0, 0xE0, 7},
    {0xE1, 0xEC, 8}, {0xEE, 0xEF, 8},
    {0xED, 0xED, 9},
    {0xF0, 0xF0, 10},
    {0xF1, 0xF3, 11},
    {0x90, 0x9F, 12},
    {0xF4, 0xF4, 13},
};
// Continuation bytes (classes 2 to 5 and 12) have length 0, as they cannot start a character. No
// byte has class 14 or 15; these entries fill up the 16 columns.
inline constexpr std::uint32_t utf8CharLengths[] = {0, 1, 0, 0, 0, 0, 2, 3, 3, 3, 4, 4, 0, 4, 0, 0};
// States 12, 9 and 7 wait for one, two and three continuation bytes of any value; 3, 8, 10 and 11
// limit the second byte after a particular lead. The continuation bytes have five classes so that
// these limits can be told apart. E2 82 AC runs 0, 9, 12, 0 and F0 9F 98 80 runs 0, 8, 9, 12, 0.
// ED A0, the beginning of a surrogate, goes to 11 and then to Error.
inline constexpr std::uint8_t utf8States[][16] = {
    //         0  1   2   3   4   5   6   7  8   9 10 11  12 13 14 15
    /*  0 */ {1, 0,  1,  1,  1,  1, 12, 10, 9, 11, 8, 7,  1, 3, 1, 1},
    /*  1 */ {1, 1,  1,  1,  1,  1,  1,  1, 1,  1, 1, 1,  1, 1, 1, 1},
    /*  2 */ {2, 2,  2,  2,  2,  2,  2,  2, 2,  2, 2, 2,  2, 2, 2, 2},
    /*  3 */ {1, 1,  9,  9,  9,  1,  1,  1, 1,  1, 1, 1,  1, 1, 1, 1}, // F4: 80-8F follow
    /*  4 */ {1, 1,  1,  1,  1,  1,  1,  1, 1,  1, 1, 1,  1, 1, 1, 1}, // unused
    /*  5 */ {1, 1,  1,  1,  1,  1,  1,  1, 1,  1, 1, 1,  1, 1, 1, 1}, // unused
    /*  6 */ {1, 1,  1,  1,  1,  1,  1,  1, 1,  1, 1, 1,  1, 1, 1, 1}, // unused
    /*  7 */ {1, 1,  9,  9,  9,  9,  1,  1, 1,  1, 1, 1,  9, 1, 1, 1}, // F1-F3: three follow
    /*  8 */ {1, 1,  1,  1,  1,  9,  1,  1, 1,  1, 1, 1,  9, 1, 1, 1}, // F0: 90-BF follow
    /*  9 */ {1, 1, 12, 12, 12, 12,  1,  1, 1,  1, 1, 1, 12, 1, 1, 1},
    /* 10 */ {1, 1,  1,  1,  1, 12,  1,  1, 1,  1, 1, 1,  1, 1, 1, 1}, // E0: A0-BF follow
    /* 11 */ {1, 1, 12, 12, 12,  1,  1,  1, 1,  1, 1, 1, 12, 1, 1, 1}, // ED: 80-9F follow
    /* 12 */ {1, 1,  0,  0,  0,  0,  1,  1, 1,  1, 1, 1,  0, 1, 1, 1},
};

// ---- UTF-16LE and UTF-16BE share their byte classes ----
inline constexpr ByteRange utf16Classes[] = {
    {0x00, 0x09, 0}, {0x0B, 0x0C, 0}, {0x0E, 0x1A, 0}, {0x1C, 0x28, 0}, {0x2E, 0xFD, 0},
    {0x0A, 0x0A, 1},
    {0x0D, 0x0D, 2},
    {0x1B, 0x1B, 3}, {0x29, 0x2D, 3},
    {0xFE, 0xFE, 4},
    {0xFF, 0xFF, 5},
};
inline constexpr std::uint32_t utf16leCharLengths[] = {2, 2, 2, 2, 2, 2};
// No row leads back to Start, so the byte order mark FF FE (0, 3, 2) counts only at the very
// beginning. After that state 5 stands between code units: 41 00 runs 0, 6, 5. State 7 follows a
// low byte 0D and rejects 0A, so the single-byte line end 0D 0A fails there while 0D 00 passes.
inline constexpr std::uint8_t utf16leStates[][6] = {
    /* 0 */ {6, 6, 7, 6, 4, 3},
    /* 1 */ {1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2},
    /* 3 */ {5, 5, 5, 1, 2, 1},
    /* 4 */ {5, 5, 5, 1, 5, 1},
    /* 5 */ {6, 6, 7, 6, 8, 8},
    /* 6 */ {5, 5, 5, 1, 5, 5},
    /* 7 */ {5, 1, 1, 1, 5, 5},
    /* 8 */ {5, 5, 5, 1, 5, 1},
};
// Class 3 has no length because 1B and 29 to 2D are rejected as the high byte, which comes first
// here.
inline constexpr std::uint32_t utf16beCharLengths[] = {2, 2, 2, 0, 2, 2};
// FE FF runs 0, 4, 2, again only at the beginning, as later rows send FE to 5. State 6 stands
// between code units: 00 41 runs 0, 5, 6. States 3 and 8 follow a high byte FF and reject FE and
// FF, so the little-endian mark FF FE ends in Error.
inline constexpr std::uint8_t utf16beStates[][6] = {
    /* 0 */ {5, 7, 7, 1, 4, 3},
    /* 1 */ {1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2},
    /* 3 */ {6, 6, 6, 6, 1, 1},
    /* 4 */ {6, 6, 6, 6, 6, 2},
    /* 5 */ {6, 6, 6, 6, 6, 6},
    /* 6 */ {5, 7, 7, 1, 5, 8},
    /* 7 */ {6, 6, 1, 6, 6, 6},
    /* 8 */ {6, 6, 6, 6, 1, 1},
};

// ---- HZ-GB-2312 (class 3 has no byte) ----
inline constexpr ByteRange hzgb2312Classes[] = {
    {0x01, 0x1A, 0}, {0x1C, 0x7A, 0}, {0x7C, 0x7C, 0}, {0x7F, 0x7F, 0},
    {0x00, 0x00, 1}, {0x1B, 0x1B, 1}, {0x80, 0xFF, 1},
    {0x7E, 0x7E, 2},
    {0x7B, 0x7B, 4},
    {0x7D, 0x7D, 5},
};
// No class has a character length: this machine is followed for its escape sequences.
inline constexpr std::uint32_t hzgb2312CharLengths[] = {0, 0, 0, 0, 0, 0};
// States 4 and 5 alternate over the two bytes of a character, so a ~ opens the closing escape only
// in state 4; as second byte it is data. ~{VP~} runs 0, 3, 4, 5, 4, 6, 2. A doubled ~~ returns to
// Start, and a byte from 80 up is an Error until ItsMe is reached.
inline constexpr std::uint8_t hzgb2312States[][6] = {
    /* 0 */ {0, 1, 3, 0, 0, 0},
    /* 1 */ {1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2},
    /* 3 */ {1, 1, 0, 0, 4, 1},
    /* 4 */ {5, 1, 6, 1, 5, 5},
    /* 5 */ {4, 1, 4, 1, 4, 4},
    /* 6 */ {4, 1, 4, 1, 4, 2},
};

// ---- ISO-2022-CN (classes 5 to 8 have no byte, so states 5 and 6 never
// reach ItsMe) ----
inline constexpr ByteRange iso2022cnClasses[] = {
    {0x01, 0x1A, 0}, {0x1C, 0x28, 0}, {0x2A, 0x42, 0}, {0x44, 0x7F, 0},
    {0x1B, 0x1B, 1},
    {0x00, 0x00, 2}, {0x80, 0xFF, 2},
    {0x29, 0x29, 3},
    {0x43, 0x43, 4},
};
// Nine entries to match the nine columns, although only classes 0 to 4 have bytes.
inline constexpr std::uint32_t iso2022cnCharLengths[] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr std::uint8_t iso2022cnStates[][9] = {
    /* 0 */ {0, 3, 1, 0, 0, 0, 0, 0, 0},
    /* 1 */ {1, 1, 1, 1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2, 2, 2, 2},
    /* 3 */ {1, 1, 1, 4, 1, 1, 1, 1, 2},
    /* 4 */ {1, 1, 1, 1, 5, 6, 1, 1, 1},
    /* 5 */ {1, 1, 1, 1, 1, 1, 2, 1, 1},
    /* 6 */ {1, 1, 1, 1, 1, 1, 1, 2, 1},
};

// ---- ISO-2022-JP ----
inline constexpr ByteRange iso2022jpClasses[] = {
    {0x01, 0x0D, 0}, {0x10, 0x1A, 0}, {0x1C, 0x23, 0}, {0x25, 0x27, 0}, {0x29, 0x3F, 0},
    {0x41, 0x41, 0}, {0x43, 0x43, 0}, {0x45, 0x48, 0}, {0x4B, 0x7F, 0},
    {0x1B, 0x1B, 1},
    {0x00, 0x00, 2}, {0x0E, 0x0F, 2}, {0x80, 0xFF, 2},
    {0x28, 0x28, 3},
    {0x42, 0x42, 4},
    {0x4A, 0x4A, 5},
    {0x40, 0x40, 6},
    {0x24, 0x24, 7},
    {0x44, 0x44, 8},
    {0x49, 0x49, 9},
};
inline constexpr std::uint32_t iso2022jpCharLengths[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Reaches ItsMe on 1B 24 followed by 40 or 42, on 1B 28 followed by 42, 49 or 4A, and on 1B 24 28
// 44, which runs 0, 3, 4, 6, 2. Outside an escape, 24 and 28 are ordinary text and stay in Start.
// 0E and 0F are an Error here, unlike in the ISO-2022-KR table, where they are class 0.
inline constexpr std::uint8_t iso2022jpStates[][10] = {
    /* 0 */ {0, 3, 1, 0, 0, 0, 0, 0, 0, 0},
    /* 1 */ {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    /* 3 */ {1, 1, 1, 5, 1, 1, 1, 4, 1, 1},
    /* 4 */ {1, 1, 1, 6, 2, 1, 2, 1, 1, 1},
    /* 5 */ {1, 1, 1, 1, 2, 2, 1, 1, 1, 2},
    /* 6 */ {1, 1, 1, 1, 1, 1, 1, 1, 2, 1},
};

// ---- ISO-2022-KR ----
inline constexpr ByteRange iso2022krClasses[] = {
    {0x01, 0x1A, 0}, {0x1C, 0x23, 0}, {0x25, 0x28, 0}, {0x2A, 0x42, 0}, {0x44, 0x7F, 0},
    {0x1B, 0x1B, 1},
    {0x00, 0x00, 2}, {0x80, 0xFF, 2},
    {0x24, 0x24, 3},
    {0x29, 0x29, 4},
    {0x43, 0x43, 5},
};
inline constexpr std::uint32_t iso2022krCharLengths[] = {0, 0, 0, 0, 0, 0};
// The one sequence that counts is 1B 24 29 43, which runs 0, 3, 4, 5, 2; any other byte after 1B
// or within the sequence is an Error.
inline constexpr std::uint8_t iso2022krStates[][6] = {
    /* 0 */ {0, 3, 1, 0, 0, 0},
    /* 1 */ {1, 1, 1, 1, 1, 1},
    /* 2 */ {2, 2, 2, 2, 2, 2},
    /* 3 */ {1, 1, 1, 4, 1, 1},
    /* 4 */ {1, 1, 1, 1, 5, 1},
    /* 5 */ {1, 1, 1, 1, 1, 2},
};

// clang-format on

} // namespace modeldata
} // namespace velencodingprober

#endif
