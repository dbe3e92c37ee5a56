// SPDX-License-Identifier: LGPL-2.0-or-later
#include "statemachinemodels.h"

#include "statemachinemodeldata.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace velencodingprober
{

namespace
{

using modeldata::ByteRange;

// Turns the readable ranges and rows into the lookup tables of the StateMachineModel constants,
// all during compilation. pack() expands one charset into a PackedModel, which holds the same
// machine twice, as 4-bit entries and as plain bytes. makeModel() then copies nothing but pointers
// into that object, so the packed objects must live as long as the models. The packing helpers do
// not check their input; they rely on the static assertions next to each pack() call.
constexpr std::uint32_t IndexShift = 3;
// These constants describe one layout and must change together. Entry 13 lies in word 13 >> 3 = 1,
// at position 13 & 7 = 5, so it is shifted by 5 << 2 = 20 bits.
constexpr std::uint32_t ShiftMask = 7;
constexpr std::uint32_t BitShift = 2;
constexpr std::uint32_t UnitMask = 15;
constexpr std::size_t EntriesPerWord = 8;

// Rounds up, so that a partly filled last word is kept: the 20 state entries of Big5 need 3 words,
// and 256 classes need 32.
constexpr std::size_t wordsFor(std::size_t entries)
{
    return (entries + EntriesPerWord - 1) / EntriesPerWord;
}

// Sets an entry by OR, so the entry must still be zero and be written once. The value is not
// masked: one above 15 would spill into the next entry.
template<std::size_t Words>
constexpr void putEntry(std::array<std::uint32_t, Words> &words, std::size_t index, std::uint32_t value)
{
    words[index >> IndexShift] |= value << ((index & ShiftMask) << BitShift);
}

template<std::size_t Ranges>
constexpr std::array<std::uint32_t, wordsFor(256)> packClasses(const ByteRange (&ranges)[Ranges])
{
    // The zero fill is required by the OR in putEntry().
    std::array<std::uint32_t, wordsFor(256)> words {};
    for (const ByteRange &r : ranges) {
        // The counter is wider than a byte on purpose: with last at 0xFF, an 8-bit counter would
        // wrap to 0 and the loop would not end.
        for (unsigned int b = r.first; b <= r.last; ++b) {
            putEntry(words, b, r.byteClass);
        }
    }
    return words;
}

template<std::size_t Rows, std::size_t Classes>
constexpr std::array<std::uint32_t, wordsFor(Rows *Classes)> packStates(const std::uint8_t (&rows)[Rows][Classes])
{
    std::array<std::uint32_t, wordsFor(Rows * Classes)> words {};
    for (std::size_t s = 0; s < Rows; ++s) {
        for (std::size_t c = 0; c < Classes; ++c) {
            // Row-major order, as the reader expects: state 3, class 2 of Big5 is entry 3 * 5 + 2
            // = 17.
            putEntry(words, s * Classes + c, rows[s][c]);
        }
    }
    return words;
}

// Every byte value belongs to exactly one class, and that class exists.
template<std::size_t Ranges>
constexpr bool classifiesEveryByteOnce(const ByteRange (&ranges)[Ranges], std::size_t classCount)
{
    int seen[256] = {};
    for (const ByteRange &r : ranges) {
        // A class at or past classCount would make a lookup read from the next state's row.
        if (r.first > r.last || r.byteClass >= classCount) {
            return false;
        }
        for (unsigned int b = r.first; b <= r.last; ++b) {
            ++seen[b];
        }
    }
    for (int count : seen) {
        // Zero is a gap, whose byte would silently become class 0. Two or more is an overlap,
        // where the packed table would hold both classes ORed together but the byte table the
        // later one.
        if (count != 1) {
            return false;
        }
    }
    return true;
}

// Error (1) and ItsMe (2) absorb every byte; every next state is a row.
template<std::size_t Rows, std::size_t Classes>
constexpr bool isWellFormedStateTable(const std::uint8_t (&rows)[Rows][Classes])
{
    // Row offsets must fit the byte tables.
    if (Rows < 3 || Rows > UnitMask + 1 || Classes > UnitMask + 1 || (Rows - 1) * Classes > 255) {
        // States 0 to 2 have fixed meanings, so three rows are the minimum. States and classes
        // must fit 4 bits, and the last row's offset must fit a byte: for UTF-8 that is 12 * 16 =
        // 192.
        return false;
    }
    for (std::size_t s = 0; s < Rows; ++s) {
        for (std::size_t c = 0; c < Classes; ++c) {
            if (rows[s][c] >= Rows || (s == 1 && rows[s][c] != 1) || (s == 2 && rows[s][c] != 2)) {
                return false;
            }
        }
    }
    return true;
}

// Same expansion as packClasses(), with a whole byte for each class so that a lookup needs no
// shifting.
template<std::size_t Ranges>
constexpr std::array<std::uint8_t, 256> byteClasses(const ByteRange (&ranges)[Ranges])
{
    std::array<std::uint8_t, 256> classes {};
    for (const ByteRange &r : ranges) {
        for (unsigned int b = r.first; b <= r.last; ++b) {
            classes[b] = r.byteClass;
        }
    }
    return classes;
}

// Stores each next state already multiplied by the row width, so a step adds only the class. In
// UTF-8, state 9 with a continuation byte holds 12 * 16 = 192. Start stays 0, but Error becomes
// Classes and ItsMe 2 * Classes, so these values are not plain state numbers.
template<std::size_t Rows, std::size_t Classes>
constexpr std::array<std::uint8_t, Rows * Classes> nextRows(const std::uint8_t (&rows)[Rows][Classes])
{
    std::array<std::uint8_t, Rows * Classes> next {};
    for (std::size_t s = 0; s < Rows; ++s) {
        for (std::size_t c = 0; c < Classes; ++c) {
            // The cast loses nothing once isWellFormedStateTable() holds, since no product exceeds
            // (Rows - 1) * Classes.
            next[s * Classes + c] = static_cast<std::uint8_t>(rows[s][c] * Classes);
        }
    }
    return next;
}

template<std::size_t Classes>
constexpr std::array<std::uint8_t, Classes> classCharLengths(const std::uint32_t (&charLengths)[Classes])
{
    std::array<std::uint8_t, Classes> lengths {};
    for (std::size_t c = 0; c < Classes; ++c) {
        // Narrows to a byte without a check; the lengths in the data go up to 6.
        lengths[c] = static_cast<std::uint8_t>(charLengths[c]);
    }
    return lengths;
}

// Owns the arrays that a model points to. Their sizes depend on the charset, which is why
// StateMachineModel, one type for all charsets, holds pointers instead.
template<std::size_t Rows, std::size_t Classes>
struct PackedModel
{
    std::array<std::uint32_t, wordsFor(256)> classWords;
    std::array<std::uint32_t, wordsFor(Rows *Classes)> stateWords;
    std::array<std::uint8_t, 256> byteClasses;
    std::array<std::uint8_t, Rows * Classes> nextRows;
    std::array<std::uint8_t, Classes> classCharLengths;
};

template<std::size_t Ranges, std::size_t Rows, std::size_t Classes>
constexpr PackedModel<Rows, Classes> pack(const ByteRange (&ranges)[Ranges], const std::uint8_t (&rows)[Rows][Classes],
                                          const std::uint32_t (&charLengths)[Classes])
{
    // The values are matched to the members of PackedModel by position, so the two orders must
    // agree.
    return {packClasses(ranges), packStates(rows), byteClasses(ranges), nextRows(rows), classCharLengths(charLengths)};
}

// Keeps the addresses of packed and charLengths, so both must have static storage; a temporary
// would leave dangling pointers.
template<std::size_t Rows, std::size_t Classes>
constexpr StateMachineModel makeModel(const PackedModel<Rows, Classes> &packed,
                                      const std::uint32_t (&charLengths)[Classes], const char *name)
{
    return {{IndexShift, ShiftMask, BitShift, UnitMask, packed.classWords.data()},
            static_cast<std::uint32_t>(Classes),
            {IndexShift, ShiftMask, BitShift, UnitMask, packed.stateWords.data()},
            charLengths,
            name,
            packed.byteClasses.data(),
            packed.nextRows.data(),
            packed.classCharLengths.data()};
}

// Passing the length table to pack() ties its size to the class count.
#define VEL_PACK_MODEL(id)                                                                                             \
    constexpr auto id##Packed = pack(modeldata::id##Classes, modeldata::id##States, modeldata::id##CharLengths);       \
    static_assert(classifiesEveryByteOnce(modeldata::id##Classes, std::size(modeldata::id##CharLengths)),              \
                  #id ": byte classes must cover every byte once");                                                    \
    static_assert(isWellFormedStateTable(modeldata::id##States), #id ": malformed state table");

// The argument is a name prefix: big5 picks big5Classes, big5States and big5CharLengths and
// defines big5Packed. A new charset needs all three arrays under one prefix.
VEL_PACK_MODEL(big5)
VEL_PACK_MODEL(eucjp)
VEL_PACK_MODEL(euckr)
VEL_PACK_MODEL(gb18030)
VEL_PACK_MODEL(sjis)
VEL_PACK_MODEL(utf8)
VEL_PACK_MODEL(hzgb2312)
VEL_PACK_MODEL(iso2022cn)
VEL_PACK_MODEL(iso2022jp)
VEL_PACK_MODEL(iso2022kr)

#undef VEL_PACK_MODEL

constexpr auto utf16lePacked = pack(modeldata::utf16Classes, modeldata::utf16leStates, modeldata::utf16leCharLengths);
// UTF-16 is written out by hand because both byte orders use utf16Classes, which does not fit the
// macro's naming pattern.
constexpr auto utf16bePacked = pack(modeldata::utf16Classes, modeldata::utf16beStates, modeldata::utf16beCharLengths);
// The 6 is the column count of both UTF-16 state tables.
static_assert(classifiesEveryByteOnce(modeldata::utf16Classes, 6), "utf16: byte classes must cover every byte once");
static_assert(isWellFormedStateTable(modeldata::utf16leStates), "utf16le: malformed state table");
static_assert(isWellFormedStateTable(modeldata::utf16beStates), "utf16be: malformed state table");

} // namespace

// The initializers are constant expressions, so the models are ready before any dynamic
// initialization runs. The extern declarations in the header give these const objects external
// linkage.
const StateMachineModel big5Model = makeModel(big5Packed, modeldata::big5CharLengths, "Big5");
const StateMachineModel eucjpModel = makeModel(eucjpPacked, modeldata::eucjpCharLengths, "EUC-JP");
const StateMachineModel euckrModel = makeModel(euckrPacked, modeldata::euckrCharLengths, "EUC-KR");
const StateMachineModel gb18030Model = makeModel(gb18030Packed, modeldata::gb18030CharLengths, "GB18030");
const StateMachineModel sjisModel = makeModel(sjisPacked, modeldata::sjisCharLengths, "Shift_JIS");
// UnicodeGroupProber returns these name strings as its result, so changing one changes the
// reported charset.
const StateMachineModel utf8Model = makeModel(utf8Packed, modeldata::utf8CharLengths, "UTF-8");
const StateMachineModel utf16leModel = makeModel(utf16lePacked, modeldata::utf16leCharLengths, "UTF-16LE");
const StateMachineModel utf16beModel = makeModel(utf16bePacked, modeldata::utf16beCharLengths, "UTF-16BE");
const StateMachineModel hzgb2312Model = makeModel(hzgb2312Packed, modeldata::hzgb2312CharLengths, "HZ-GB-2312");
const StateMachineModel iso2022cnModel = makeModel(iso2022cnPacked, modeldata::iso2022cnCharLengths, "ISO-2022-CN");
const StateMachineModel iso2022jpModel = makeModel(iso2022jpPacked, modeldata::iso2022jpCharLengths, "ISO-2022-JP");
const StateMachineModel iso2022krModel = makeModel(iso2022krPacked, modeldata::iso2022krCharLengths, "ISO-2022-KR");

} // namespace velencodingprober
