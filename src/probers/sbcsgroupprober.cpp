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

// ISO-8859-7 and windows-1253 agree on every Greek letter but one: capital
// alpha with tonos is 0xB6 in the first and 0xA2 in the second, and each
// reads the other's byte as a symbol. Both models share one pair matrix, so
// their confidences agree, and both reach certainty on the same chunk, so
// the name is decided here: by the words that begin with a byte that only
// one of the two reads as a frequent letter followed by another. No such
// word means the text reads the same in both, and ISO-8859-7 is kept.
class GreekNames : public csCharSetProber
{
public:
    const char *charsetName() const override
    {
        return m_win1253Words > m_latin7Words ? Win1253GreekModel.charsetName : Latin7GreekModel.charsetName;
    }
    // Fed the group's filtered words, separated by single spaces.
    ProbingState feed(const char *data, unsigned int length) override
    {
        const unsigned char *latin7 = Latin7GreekModel.charToOrderMap;
        const unsigned char *win1253 = Win1253GreekModel.charToOrderMap;
        for (unsigned int i = 0; i + 1 < length; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            const auto next = static_cast<unsigned char>(data[i + 1]);
            const bool wordStart = i == 0 ? m_afterSpace : data[i - 1] == ' ';
            if (!wordStart || (latin7[byte] <= 63) == (win1253[byte] <= 63)) {
                continue;
            }
            if (latin7[byte] <= 63 && latin7[next] <= 63) {
                ++m_latin7Words;
            } else if (win1253[byte] <= 63 && win1253[next] <= 63) {
                ++m_win1253Words;
            }
        }
        if (length > 0) {
            m_afterSpace = data[length - 1] == ' ';
        }
        return Detecting;
    }
    ProbingState state() const override { return Detecting; }
    void reset() override
    {
        m_latin7Words = 0;
        m_win1253Words = 0;
        m_afterSpace = true;
    }
    float confidence() const override { return 0.0f; }
    void configure() override { }

private:
    unsigned int m_latin7Words = 0;
    unsigned int m_win1253Words = 0;
    bool m_afterSpace = true;
};

ProberGroup makeMembers(GreekNames *greekNames)
{
    auto *latin7 = new csSingleByteCharSetProber(&Latin7GreekModel, false, greekNames);
    auto *win1253 = new csSingleByteCharSetProber(&Win1253GreekModel, false, greekNames);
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
        latin7,
        win1253,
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
    : m_greekNames(new GreekNames)
    , m_group(makeMembers(static_cast<GreekNames *>(m_greekNames.get())))
{
    // Models that share a pair matrix read the same bytes as the same
    // language, so the first of them that is sure enough is not the best
    // fit. The Hebrew probers take their name from the arbiter.
    const int families[ProberGroup::MaxMembers] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 2, -1, -1, -1, -1};
    m_group.setFamilies(families, ProberGroup::MaxMembers);
}

csSBCSGroupProber::~csSBCSGroupProber() = default;

void csSBCSGroupProber::reset()
{
    m_greekNames->reset();
    m_group.reset();
}

ProbingState csSBCSGroupProber::feed(const char *data, unsigned int length)
{
    char *filtered = nullptr;
    unsigned int filteredLength = 0;
    if (!keepHighByteSegments(data, length, &filtered, &filteredLength)) {
        return m_group.state();
    }
    if (filteredLength > 0) {
        m_greekNames->feed(filtered, filteredLength);
        m_group.feedMembers(filtered, filteredLength);
    }
    std::free(filtered);
    return m_group.state();
}

} // namespace velencodingprober
