// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sbcsgroupprober.h"

#include "hebrewprober.h"
#include "sbcharsetprober.h"
#include "unicodegroupprober.h"

#include <cstdlib>

namespace velencodingprober
{

namespace
{
constexpr int HebrewArbiter = 10;

ProberGroup makeMembers()
{
    auto *hebrew = new csHebrewProber;
    auto *logical = new csSingleByteCharSetProber(&Win1255HebrewModel, false, hebrew);
    auto *visual = new csSingleByteCharSetProber(&Win1255HebrewModel, true, hebrew);
    hebrew->setModelProbers(logical, visual);
    csCharSetProber *const members[] = {
        new csSingleByteCharSetProber(&Win1251CyrillicBModel),
        new csSingleByteCharSetProber(&Koi8rCyrillicBModel),
        new csSingleByteCharSetProber(&Latin5CyrillicBModel),
        new csSingleByteCharSetProber(&MacCyrillicBModel),
        new csSingleByteCharSetProber(&Ibm866CyrillicBModel),
        new csSingleByteCharSetProber(&Ibm855CyrillicBModel),
        new csSingleByteCharSetProber(&Latin7GreekModel),
        new csSingleByteCharSetProber(&Win1253GreekModel),
        new csSingleByteCharSetProber(&Latin5CyrillicAModel),
        new csSingleByteCharSetProber(&Win1251CyrillicAModel),
        hebrew,
        logical,
        visual,
        new UnicodeGroupProber,
    };
    static_assert(sizeof(members) / sizeof(members[0]) == ProberGroup::MaxMembers, "fourteen members");
    static_assert(HebrewArbiter == 10, "arbiter position");
    return ProberGroup(members, ProberGroup::MaxMembers, 0);
}
} // namespace

csSBCSGroupProber::csSBCSGroupProber()
    : m_group(makeMembers())
{ }

ProbingState csSBCSGroupProber::feed(const char *data, unsigned int length)
{
    char *filtered = nullptr;
    unsigned int filteredLength = 0;
    if (!keepHighByteSegments(data, length, &filtered, &filteredLength)) {
        return m_group.state();
    }
    if (filteredLength > 0) {
        m_group.feedMembers(filtered, filteredLength);
    }
    std::free(filtered);
    return m_group.state();
}

} // namespace velencodingprober
