// SPDX-License-Identifier: LGPL-2.0-or-later
#include "mbcsgroupprober.h"

#include "big5prober.h"
#include "eucjpprober.h"
#include "euckrprober.h"
#include "gb18030prober.h"
#include "sjisprober.h"
#include "unicodegroupprober.h"

#include <cstdlib>
#include <cstring>

namespace velencodingprober
{

namespace
{
// Every multi-byte group has the Unicode prober first.
constexpr int UnicodeMember = 0;

template<int N>
MultiByteGroup makeGroup(csCharSetProber *const (&members)[N], int fallback)
{
    return MultiByteGroup(members, N, fallback);
}

MultiByteGroup allMultiByte()
{
    csCharSetProber *const members[] = {
        new UnicodeGroupProber, new csSJISProber,  new csEUCJPProber,
        new csGB18030Prober,    new csEUCKRProber, new csBig5Prober,
    };
    return makeGroup(members, 0);
}

MultiByteGroup chinese()
{
    csCharSetProber *const members[] = {new UnicodeGroupProber, new csGB18030Prober, new csBig5Prober};
    return makeGroup(members, 1);
}

MultiByteGroup japanese()
{
    csCharSetProber *const members[] = {new UnicodeGroupProber, new csSJISProber, new csEUCJPProber};
    return makeGroup(members, 1);
}
} // namespace

ProbingState MultiByteGroup::feedFiltered(const char *data, unsigned int length)
{
    // No text in the East Asian charsets holds a NUL byte; UTF-16 text
    // does. Without this, chance byte runs of UTF-16 could prove a member.
    if (length > 0 && std::memchr(data, 0, length)) {
        rejectAllBut(UnicodeMember);
    }
    unsigned int filteredLength = 0;
    char *filtered = keepHighBytes(data, length, &filteredLength);
    if (!filtered) {
        return state();
    }
    // The Unicode member needs the chunk intact: UTF-16 text lives in
    // its ASCII-range bytes, which the filter drops.
    const ProbingState st = feedMembers(filtered, filteredLength, UnicodeMember, data, length);
    std::free(filtered);
    return st;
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

} // namespace velencodingprober
