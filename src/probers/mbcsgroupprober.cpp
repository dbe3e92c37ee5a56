// SPDX-License-Identifier: LGPL-2.0-or-later
#include "mbcsgroupprober.h"

#include "memberblock.h"
#include "multibyterows.h"
#include "unicodegroupprober.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>

namespace velencodingprober
{

namespace
{
// Every multi-byte group has the Unicode prober first.
constexpr int UnicodeMember = 0;
// Table rows sit behind the Unicode member, so the i-th chosen row is member FirstRow + i; as a
// fallback, FirstRow means the first chosen row.
constexpr int FirstRow = 1;

// The Unicode prober and the rows of the given families (Universal: every
// row), in table order, in one block. Without evidence the group answers
// the fallback.
MultiByteGroup groupOf(std::initializer_list<VelEncodingProber::ProberType> families, int fallback)
{
    const MultiByteRow *rows[MaxMultiByteRows];
    int rowCount = 0;
    // This sizing pass must add up the same slots that the construction pass below steps through,
    // or the last member would run past the block.
    std::size_t bytes = memberSlotSize(sizeof(UnicodeGroupProber));
    for (int i = 0; i < MultiByteRowCount; ++i) {
        for (VelEncodingProber::ProberType family : families) {
            if (family == VelEncodingProber::Universal || MultiByteRows[i].family == family) {
                rows[rowCount++] = &MultiByteRows[i];
                bytes += memberSlotSize(MultiByteRows[i].size);
                // Stops at the first matching family, so a row is taken once and rows cannot
                // outgrow the table.
                break;
            }
        }
    }
    auto *block = static_cast<unsigned char *>(::operator new(bytes));
    csCharSetProber *members[1 + MaxMultiByteRows];
    members[UnicodeMember] = new (block) UnicodeGroupProber;
    std::size_t offset = memberSlotSize(sizeof(UnicodeGroupProber));
    for (int i = 0; i < rowCount; ++i) {
        // Each member starts on a slot boundary: where the alignment is 16, a 100-byte prober
        // moves offset on by 112.
        members[FirstRow + i] = rows[i]->construct(block + offset, rows[i]->charsetName);
        offset += memberSlotSize(rows[i]->size);
    }
    // Built straight into the caller's object, as ProberGroup cannot be copied; a second owner
    // would free block twice.
    return MultiByteGroup(members, FirstRow + rowCount, fallback, block);
}

MultiByteGroup allMultiByte()
{
    return groupOf({VelEncodingProber::Universal}, UnicodeMember);
}

MultiByteGroup chinese()
{
    // The row order comes from the table, not from this list, so FirstRow is gb18030 here.
    return groupOf({VelEncodingProber::ChineseSimplified, VelEncodingProber::ChineseTraditional}, FirstRow);
}

MultiByteGroup japanese()
{
    return groupOf({VelEncodingProber::Japanese}, FirstRow);
}

MultiByteGroup korean()
{
    return groupOf({VelEncodingProber::Korean}, FirstRow);
}
} // namespace

// Passing count as firstOwned leaves the base class nothing to delete: the members were made by
// placement new and have no allocation of their own.
MultiByteGroup::MultiByteGroup(csCharSetProber *const *members, int count, int fallback, void *block)
    : ProberGroup(members, count, fallback, count)
    , m_block(block)
{ }

MultiByteGroup::~MultiByteGroup()
{
    // Runs before the base destructor, whose own loop then starts at count() and never touches the
    // destroyed members.
    for (int i = 0; i < count(); ++i) {
        member(i)->~csCharSetProber();
    }
    ::operator delete(m_block);
}

void MultiByteGroup::reset()
{
    ProberGroup::reset();
    m_filter.reset();
}

ProbingState MultiByteGroup::feedFiltered(const char *data, unsigned int length)
{
    // Pieces end at the DecisionInterval offsets, so none is longer than the input that m_filtered
    // is sized for.
    return feedStream(data, length, [this](const char *piece, unsigned int pieceLength) {
        // No text in the East Asian charsets holds a NUL byte; UTF-16 text
        // does. Without this, chance byte runs of UTF-16 could prove a
        // member.
        const auto *nul = static_cast<const char *>(std::memchr(piece, 0, pieceLength));
        // With the first NUL at offset 4 of a 10-byte piece, four bytes go to every active member
        // and the other six, NUL included, to the Unicode member alone.
        if (!nul) {
            feedPiece(piece, pieceLength);
            return;
        }
        feedPiece(piece, static_cast<unsigned int>(nul - piece));
        // Lasts until reset(). If the Unicode member has already rejected, this rejects the whole
        // group and the rest of the piece reaches nobody.
        rejectAllBut(UnicodeMember);
        feedPiece(nul, static_cast<unsigned int>(piece + pieceLength - nul));
    });
}

void MultiByteGroup::feedPiece(const char *data, unsigned int length)
{
    // The Unicode member needs the bytes intact: UTF-16 text lives in its
    // ASCII-range bytes, which the filter drops.
    const unsigned int filteredLength = m_filter.filter(data, length, m_filtered);
    feedMembers(m_filtered, filteredLength, UnicodeMember, data, length);
}

const csCharSetProber *MultiByteGroupProber::validUtf8() const
{
    // The name is compared because this member also answers for UTF-16, which must compete like
    // any other member.
    const csCharSetProber *unicode = m_group.member(UnicodeMember);
    if (!m_group.isActive(UnicodeMember) || unicode->confidence() <= 0.0f
        || std::strcmp(unicode->charsetName(), "UTF-8") != 0) {
        return nullptr;
    }
    return unicode;
}

bool MultiByteGroupProber::mayBeUtf8() const
{
    // The cast holds because groupOf() constructs a UnicodeGroupProber at this index for every
    // group.
    return m_group.isActive(UnicodeMember)
           && static_cast<const UnicodeGroupProber *>(m_group.member(UnicodeMember))->mayBeUtf8();
}

const char *MultiByteGroupProber::charsetName() const
{
    const csCharSetProber *utf8 = validUtf8();
    return utf8 ? utf8->charsetName() : m_group.charsetName();
}

float MultiByteGroupProber::confidence() const
{
    // Asks the same question as charsetName(), so name and confidence describe one answer: with
    // Big5 at 0.8 and valid UTF-8 at 0.6, they are UTF-8 and 0.6.
    const csCharSetProber *utf8 = validUtf8();
    return utf8 ? utf8->confidence() : m_group.confidence();
}

csMBCSGroupProber::csMBCSGroupProber()
    : MultiByteGroupProber(&allMultiByte)
{ }

ChineseGroupProber::ChineseGroupProber()
    : MultiByteGroupProber(&chinese)
{ }

JapaneseGroupProber::JapaneseGroupProber()
    : MultiByteGroupProber(&japanese)
{ }

KoreanGroupProber::KoreanGroupProber()
    : MultiByteGroupProber(&korean)
{ }

} // namespace velencodingprober
