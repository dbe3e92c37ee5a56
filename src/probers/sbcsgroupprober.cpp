// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sbcsgroupprober.h"

#include "hebrewnamegiver.h"
#include "memberblock.h"
#include "sbcharsetprober.h"
#include "singlebyterows.h"
#include "unicodegroupprober.h"

#include <QString>
#include <QTextCodec>
#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

namespace velencodingprober
{

namespace
{
constexpr unsigned int SliceBytes = 128;
static_assert(SliceBytes <= SingleByteSlice::MaxLength, "a slice is read whole");
// A row that has counted this many pairs and fits less than this share of
// the best fit, the best being at least SureEnoughToPrune, is not the
// text's language and stops.
constexpr unsigned int HopelessAfterPairs = 32;
constexpr float HopelessShare = 0.5f;
constexpr float SureEnoughToPrune = 0.8f;
// The best fit is that of a row whose fit is no longer bounded by how few
// pairs it has counted: a sure fit is a sure one from there on (Baltic
// text, say, is plain at the first slice end, where waiting for
// HopelessAfterPairs would take the second).
constexpr unsigned int SureAfterPairs = csSingleByteCharSetProber::MinPairsForCertainty;
// A row that has counted HopelessAfterPairs pairs and fits less than this
// stops whatever the others fit.
constexpr float HopelessFit = 0.1f;
// When the best row is sure, a row that fits far worse stops at the next
// slice end, however few pairs it has counted: the evidence bound on a fit
// of few pairs never reaches below this share of a sure fit (one pair
// leaves it just short of an even chance), so such a row fits badly, and a
// row without a single pair has read none of the text's high bytes as
// letters of its language.
constexpr float FarBehindShare = 0.25f;
// A row that has counted this many characters but not HopelessAfterPairs
// pairs is not the text's language either: text of its language forms
// about a pair per character, not fewer than one per two.
constexpr unsigned int FewPairsAfterCharacters = 64;
// Once every other row has stopped, the row left (or the rows of its
// language that differ from it only in name) decides as soon as it is as
// sure as a row must be to find and has counted this many pairs: there is
// nobody left to compare it with, and languages with few letters beyond
// ASCII (French, Lithuanian) would otherwise read tens of kilobytes before a
// verdict.
constexpr float SureOfLoneLanguage = 0.95f;
constexpr unsigned int LoneLanguagePairs = 256;
} // namespace

// What follows from the member table for one family, worked out once per
// process: the rows, and which rows share which name-giver. (Rows that read
// the same bytes as the same language compete when their group settles.)
struct csSBCSGroupProber::Plan
{
    struct NameGiverRows
    {
        NameGiverFactory factory;
        std::vector<int> rows; // member indexes, in table order
        const void *prepared; // what factory->prepare returned for them
        std::size_t offset; // in the name-givers' block
    };

    std::vector<const SingleByteRow *> rows; // the first members
    // Per row, which high bytes its charset reads how (bits as in
    // SingleByteSlice::highBytesPresent()).
    std::vector<RowBytes> bytes;
    std::vector<NameGiverRows> nameGivers;
    std::size_t nameGiverBytes = 0; // the block, with its table of pointers
};

namespace
{
constexpr unsigned char FrequentLimit = 63; // orders covered by the pair matrix

bool sameLanguage(const SingleByteRow *a, const SingleByteRow *b)
{
    return a->model->pairMatrix == b->model->pairMatrix;
}

void setBit(ByteSet &bits, unsigned int byte)
{
    bits[(byte >> 6) & 1u] |= quint64(1) << (byte & 63u);
}

int bitCount(const ByteSet &bits)
{
    return int(qPopulationCount(bits[0]) + qPopulationCount(bits[1]));
}

ByteSet intersection(const ByteSet &a, const ByteSet &b)
{
    return {a[0] & b[0], a[1] & b[1]};
}

ByteSet combined(const ByteSet &a, const ByteSet &b)
{
    return {a[0] | b[0], a[1] | b[1]};
}

RowBytes rowBytes(const LanguageModel *model)
{
    RowBytes bytes;
    bytes.nibbles = csSingleByteCharSetProber::nibblesOf(model);
    QTextCodec *codec = QTextCodec::codecForName(model->charsetName);
    if (!codec) {
        return bytes;
    }
    for (unsigned int b = 0x80; b <= 0xFF; ++b) {
        const char byte = char(b);
        const QString text = codec->toUnicode(&byte, 1);
        const QChar c = text.size() == 1 ? text.at(0) : QChar(0xFFFD);
        bytes.characters[b - 0x80] = c.unicode();
        if (c.unicode() == 0xFFFD || c.category() == QChar::Other_Control) {
            setBit(bytes.impossible, b);
        } else if (c.isSymbol()) {
            setBit(bytes.symbols, b);
        } else if (c.isLetter() && model->charToOrderMap[b] <= FrequentLimit) {
            setBit(bytes.letters, b);
        }
    }
    return bytes;
}
} // namespace

csSBCSGroupProber::Plan csSBCSGroupProber::makePlan(VelEncodingProber::ProberType family,
                                                    const std::vector<RowBytes> &bytes)
{
    Plan plan;
    for (int i = 0; i < SingleByteRowCount; ++i) {
        if (family == VelEncodingProber::Universal || SingleByteRows[i].family == family) {
            plan.rows.push_back(&SingleByteRows[i]);
            plan.bytes.push_back(bytes[size_t(i)]);
        }
    }
    const int rowCount = int(plan.rows.size());
    // One name-giver per language and kind, for the rows that name it.
    std::vector<bool> wired(rowCount, false);
    for (int i = 0; i < rowCount; ++i) {
        if (wired[i] || !plan.rows[i]->nameGiver) {
            continue;
        }
        Plan::NameGiverRows nameGiver {plan.rows[i]->nameGiver, {}, nullptr, 0};
        for (int j = i; j < rowCount; ++j) {
            if (plan.rows[j]->nameGiver == nameGiver.factory && sameLanguage(plan.rows[i], plan.rows[j])) {
                wired[j] = true;
                nameGiver.rows.push_back(j);
            }
        }
        plan.nameGivers.push_back(std::move(nameGiver));
    }
    std::size_t offset = memberSlotSize(plan.nameGivers.size() * sizeof(NameGiver *));
    std::vector<NamedRow> named;
    for (Plan::NameGiverRows &nameGiver : plan.nameGivers) {
        named.clear();
        for (int row : nameGiver.rows) {
            named.push_back({plan.rows[row]->model, plan.rows[row]->reversed, nullptr});
        }
        if (nameGiver.factory->prepare) {
            nameGiver.prepared = nameGiver.factory->prepare(named.data(), int(named.size()));
        }
        nameGiver.offset = offset;
        offset += memberSlotSize(nameGiver.factory->size);
    }
    plan.nameGiverBytes = offset;
    return plan;
}

const csSBCSGroupProber::Plan &csSBCSGroupProber::planFor(VelEncodingProber::ProberType family)
{
    static const std::vector<Plan> plans = [] {
        std::vector<RowBytes> bytes;
        for (int i = 0; i < SingleByteRowCount; ++i) {
            bytes.push_back(rowBytes(SingleByteRows[i].model));
        }
        std::vector<Plan> all;
        for (int type = 0; type <= VelEncodingProber::WesternEuropean; ++type) {
            all.push_back(makePlan(static_cast<VelEncodingProber::ProberType>(type), bytes));
        }
        return all;
    }();
    const int index = int(family);
    return plans[index >= 0 && index < int(plans.size()) ? index : int(VelEncodingProber::Universal)];
}

namespace
{
// The Unicode prober follows the rows in their block.
std::size_t unicodeMemberOffset(int rowCount)
{
    return memberSlotSize(sizeof(csSingleByteCharSetProber) * size_t(rowCount));
}

UnicodeGroupProber *unicodeMemberOf(csSingleByteCharSetProber *rows, int rowCount)
{
    return reinterpret_cast<UnicodeGroupProber *>(reinterpret_cast<unsigned char *>(rows)
                                                  + unicodeMemberOffset(rowCount));
}
} // namespace

void csSBCSGroupProber::RowsDeleter::operator()(csSingleByteCharSetProber *rows) const
{
    for (int i = 0; i < count; ++i) {
        rows[i].~csSingleByteCharSetProber();
    }
    unicodeMemberOf(rows, count)->~UnicodeGroupProber();
    ::operator delete(rows);
}

csSBCSGroupProber::Rows csSBCSGroupProber::makeRows(const Plan &plan)
{
    const int count = int(plan.rows.size());
    void *block = ::operator new(unicodeMemberOffset(count) + sizeof(UnicodeGroupProber));
    auto *rows = static_cast<csSingleByteCharSetProber *>(block);
    for (int i = 0; i < count; ++i) {
        new (rows + i) csSingleByteCharSetProber(plan.rows[i]->model, plan.rows[i]->reversed);
        rows[i].setNibbles(&plan.bytes[size_t(i)].nibbles);
    }
    // It sees words picked out of the text, whose byte parity means
    // nothing to UTF-16.
    new (unicodeMemberOf(rows, count)) UnicodeGroupProber(false);
    return Rows(rows, RowsDeleter {count});
}

ProberGroup csSBCSGroupProber::makeGroup(const Plan &plan, csSingleByteCharSetProber *rows)
{
    const int rowCount = int(plan.rows.size());
    // On the stack, as a rule: the table has fewer rows.
    csCharSetProber *few[96];
    std::vector<csCharSetProber *> many;
    csCharSetProber **members = few;
    if (size_t(rowCount) + 1 > std::size(few)) {
        many.resize(size_t(rowCount) + 1);
        members = many.data();
    }
    for (int i = 0; i < rowCount; ++i) {
        members[i] = rows + i;
    }
    members[rowCount] = unicodeMemberOf(rows, rowCount);
    // Every member belongs to the block.
    return ProberGroup(members, rowCount + 1, 0, rowCount + 1);
}

csSBCSGroupProber::csSBCSGroupProber(VelEncodingProber::ProberType family)
    : m_plan(planFor(family))
    , m_rows(makeRows(m_plan))
    , m_group(makeGroup(m_plan, m_rows.get()))
    , m_nameGivers(makeNameGivers())
{
    wireNameGivers();
}

void csSBCSGroupProber::NameGiversDeleter::operator()(NameGiver **block) const
{
    for (int i = 0; i < count; ++i) {
        block[i]->~NameGiver();
    }
    ::operator delete(block);
}

csSBCSGroupProber::NameGivers csSBCSGroupProber::makeNameGivers() const
{
    const int count = int(m_plan.nameGivers.size());
    if (count == 0) {
        return NameGivers(nullptr, NameGiversDeleter {0});
    }
    auto *block = static_cast<unsigned char *>(::operator new(m_plan.nameGiverBytes));
    auto **nameGivers = reinterpret_cast<NameGiver **>(block);
    // A name-giver decides between a few rows: on the stack, as a rule.
    NamedRow few[8];
    std::vector<NamedRow> many;
    for (int i = 0; i < count; ++i) {
        const Plan::NameGiverRows &rows = m_plan.nameGivers[size_t(i)];
        NamedRow *named = few;
        if (rows.rows.size() > std::size(few)) {
            many.resize(rows.rows.size());
            named = many.data();
        }
        int namedCount = 0;
        for (int row : rows.rows) {
            named[namedCount++] = {m_plan.rows[row]->model, m_plan.rows[row]->reversed, prober(row)};
        }
        nameGivers[i] = rows.factory->construct(block + rows.offset, named, namedCount, rows.prepared);
    }
    return NameGivers(nameGivers, NameGiversDeleter {count});
}

void csSBCSGroupProber::wireNameGivers()
{
    for (int i = 0; i < nameGiverCount(); ++i) {
        for (int row : m_plan.nameGivers[size_t(i)].rows) {
            prober(row)->setNameGiver(nameGiver(i));
        }
    }
}

csSBCSGroupProber::~csSBCSGroupProber() = default;

csSingleByteCharSetProber *csSBCSGroupProber::prober(int row) const
{
    return static_cast<csSingleByteCharSetProber *>(m_group.member(row));
}

const csCharSetProber *csSBCSGroupProber::member(const char *charsetName) const
{
    // A row is addressed by its model's charset, whatever its name-giver
    // answers at the moment.
    const int rowCount = int(m_plan.rows.size());
    for (int i = 0; i < m_group.count(); ++i) {
        const char *name = i < rowCount ? m_plan.rows[i]->model->charsetName : m_group.member(i)->charsetName();
        if (std::strcmp(name, charsetName) == 0) {
            return m_group.member(i);
        }
    }
    return nullptr;
}

const char *csSBCSGroupProber::charsetName() const
{
    return m_group.member(preferredAmongTies(m_group.answeringMember()))->charsetName();
}

bool csSBCSGroupProber::nameOpen() const
{
    const int row = preferredAmongTies(m_group.answeringMember());
    if (row >= int(m_plan.rows.size())) {
        return false;
    }
    const NameGiver *names = prober(row)->nameGiver();
    return names && !names->settled();
}

bool csSBCSGroupProber::tiedWith(int row, float fit) const
{
    return m_group.isActive(row) && m_group.member(row)->confidence() == fit;
}

// The bytes of the text that one of the tied rows reads as a letter of its
// language and another as a symbol: only they tell the rows apart.
ByteSet csSBCSGroupProber::tellingBytesAmongTies(float fit) const
{
    ByteSet letters = {0, 0};
    ByteSet symbols = {0, 0};
    for (int i = 0; i < int(m_plan.rows.size()); ++i) {
        if (tiedWith(i, fit)) {
            letters = combined(letters, m_plan.bytes[size_t(i)].letters);
            symbols = combined(symbols, m_plan.bytes[size_t(i)].symbols);
        }
    }
    return intersection(m_highBytesSeen, intersection(letters, symbols));
}

int csSBCSGroupProber::tieReading(int row, const ByteSet &telling) const
{
    const RowBytes &bytes = m_plan.bytes[size_t(row)];
    return bitCount(intersection(telling, bytes.letters)) - bitCount(intersection(telling, bytes.symbols));
}

int csSBCSGroupProber::preferredAmongTies(int answer) const
{
    const int rowCount = int(m_plan.rows.size());
    if (answer >= rowCount || !m_group.isActive(answer)) {
        return answer;
    }
    const float fit = m_group.member(answer)->confidence();
    const ByteSet telling = tellingBytesAmongTies(fit);
    if (bitCount(telling) == 0) {
        return answer;
    }
    int preferred = answer;
    int preferredReading = tieReading(answer, telling);
    for (int i = 0; i < rowCount; ++i) {
        if (i != answer && tiedWith(i, fit) && tieReading(i, telling) > preferredReading) {
            preferred = i;
            preferredReading = tieReading(i, telling);
        }
    }
    return preferred;
}

float csSBCSGroupProber::answerShareAmongTies() const
{
    const int best = m_group.answeringMember();
    const int rowCount = int(m_plan.rows.size());
    if (m_group.state() != Detecting || best >= rowCount || !m_group.isActive(best)) {
        return 1.0f;
    }
    const float fit = m_group.member(best)->confidence();
    // The rows tied with the best, and the bytes that tell them apart, as
    // preferredAmongTies() finds them: the answer reads the most of them as
    // letters, and the rows that read fewer so are no rivals.
    int answer = best;
    int tied[64]; // more rows than the table has
    int tiedCount = 0;
    ByteSet letters = m_plan.bytes[size_t(answer)].letters;
    ByteSet symbols = m_plan.bytes[size_t(answer)].symbols;
    for (int i = 0; i < rowCount; ++i) {
        if (i != answer && tiedCount < int(std::size(tied)) && tiedWith(i, fit)) {
            tied[tiedCount++] = i;
            letters = combined(letters, m_plan.bytes[size_t(i)].letters);
            symbols = combined(symbols, m_plan.bytes[size_t(i)].symbols);
        }
    }
    if (tiedCount == 0) {
        return 1.0f;
    }
    const ByteSet telling = intersection(m_highBytesSeen, intersection(letters, symbols));
    int answerReading = tieReading(answer, telling);
    for (int t = 0; t < tiedCount; ++t) {
        if (tieReading(tied[t], telling) > answerReading) {
            answer = tied[t];
            answerReading = tieReading(answer, telling);
        }
    }
    unsigned char seen[128]; // the high bytes of the text, less 0x80
    int seenCount = 0;
    for (unsigned int word = 0; word < 2; ++word) {
        for (quint64 bits = m_highBytesSeen[word]; bits; bits &= bits - 1) {
            seen[seenCount++] = static_cast<unsigned char>(word * 64 + qCountTrailingZeroBits(bits));
        }
    }
    const auto readsAlike = [&](int a, int b) {
        // Rows of one name-giver answer the same name.
        if (prober(a)->nameGiver() && prober(a)->nameGiver() == prober(b)->nameGiver()) {
            return true;
        }
        for (int k = 0; k < seenCount; ++k) {
            if (m_plan.bytes[size_t(a)].characters[seen[k]] != m_plan.bytes[size_t(b)].characters[seen[k]]) {
                return false;
            }
        }
        return true;
    };
    int readings[8] = {answer};
    int readingCount = 1;
    for (int t = 0; t < tiedCount && readingCount < int(std::size(readings)); ++t) {
        const int i = tied[t] == answer ? best : tied[t];
        if (tieReading(i, telling) < answerReading) {
            continue;
        }
        bool known = false;
        for (int r = 0; r < readingCount && !known; ++r) {
            known = readsAlike(readings[r], i);
        }
        if (!known) {
            readings[readingCount++] = i;
        }
    }
    return 1.0f / float(readingCount);
}

float csSBCSGroupProber::familyConfidence(VelEncodingProber::ProberType family) const
{
    float best = 0.0f;
    for (int i = 0; i < int(m_plan.rows.size()); ++i) {
        if (m_plan.rows[i]->family == family && m_group.isActive(i)) {
            best = std::max(best, m_group.member(i)->confidence());
        }
    }
    return best;
}

float csSBCSGroupProber::confidenceIn(const char *charset) const
{
    // The Unicode member reads words picked out of the text: it has no say.
    const int rowCount = int(m_plan.rows.size());
    const auto named = [&](int i) {
        const SingleByteRow *row = m_plan.rows[size_t(i)];
        const char *name = row->reversed ? VisualHebrewName : row->model->charsetName;
        return name[0] == charset[0] && std::strcmp(name, charset) == 0;
    };
    // The rows of the charset last asked about on this thread, which the
    // name comparisons found: a declared charset asks about the same one.
    struct RowsOf
    {
        const Plan *plan = nullptr;
        char charset[32] = {};
        quint64 rows = 0;
    };
    thread_local RowsOf lastAsked;
    RowsOf &last = lastAsked;
    const bool fewRows = rowCount <= 64;
    if (fewRows && (last.plan != &m_plan || std::strcmp(last.charset, charset) != 0)) {
        last.rows = 0;
        for (int i = 0; i < rowCount; ++i) {
            last.rows |= named(i) ? quint64(1) << i : 0;
        }
        const bool fits = std::strlen(charset) < sizeof(last.charset);
        last.plan = fits ? &m_plan : nullptr;
        std::strcpy(last.charset, fits ? charset : "");
    }
    const quint64 rows = last.rows;
    float best = NotAMember;
    for (int i = 0; i < rowCount; ++i) {
        if (fewRows ? !(rows & (quint64(1) << i)) : !named(i)) {
            continue;
        }
        const RowBytes &bytes = m_plan.bytes[size_t(i)];
        // A byte the charset cannot hold, or nothing but symbols where the
        // text has high bytes.
        const ByteSet unread = combined(bytes.impossible, bytes.symbols);
        bool outread = bitCount(intersection(m_highBytesSeen, bytes.impossible)) > 0
                       || (bitCount(m_highBytesSeen) > 0 && intersection(m_highBytesSeen, unread) == m_highBytesSeen);
        if (!outread && m_group.isActive(i)) {
            outread = outreadBy(preferredAmongTies(m_group.answeringMember()), i) || nameGiverOutreads(i);
        }
        best = std::max(best, outread ? 0.0f : m_group.member(i)->confidence());
    }
    return best;
}

bool csSBCSGroupProber::outreadBy(int answer, int row) const
{
    if (answer == row || answer >= int(m_plan.rows.size()) || !m_group.isActive(answer)) {
        return false;
    }
    // The bytes of the text that one of the two reads as a letter of its
    // language and the other as a symbol.
    const RowBytes &answered = m_plan.bytes[size_t(answer)];
    const RowBytes &other = m_plan.bytes[size_t(row)];
    const ByteSet telling = intersection(m_highBytesSeen, intersection(combined(answered.letters, other.letters),
                                                                       combined(answered.symbols, other.symbols)));
    const auto reading = [&](const RowBytes &bytes) {
        return bitCount(intersection(telling, bytes.letters)) - bitCount(intersection(telling, bytes.symbols));
    };
    return reading(answered) > reading(other);
}

bool csSBCSGroupProber::nameGiverOutreads(int row) const
{
    for (int i = 0; i < nameGiverCount(); ++i) {
        const std::vector<int> &rows = m_plan.nameGivers[size_t(i)].rows;
        if (std::find(rows.begin(), rows.end(), row) != rows.end()) {
            const SingleByteRow *named = m_plan.rows[size_t(row)];
            return nameGiver(i)->outreads(named->reversed ? VisualHebrewName : named->model->charsetName);
        }
    }
    return false;
}

void csSBCSGroupProber::reset()
{
    for (int i = 0; i < nameGiverCount(); ++i) {
        nameGiver(i)->reset();
    }
    m_group.reset();
    m_naming = nullptr;
    // Rows that stopped gave up their name-giver.
    wireNameGivers();
    m_filter.reset();
    m_filteredOffset = 0;
    m_highBytesSeen = {0, 0};
}

ProbingState csSBCSGroupProber::feed(const char *data, unsigned int length)
{
    const auto feedPiece = [this](const char *piece, unsigned int pieceLength) {
        const unsigned int filteredLength = m_filter.filter(piece, pieceLength, m_filtered);
        if (m_naming) {
            m_naming->feed(m_filtered, filteredLength);
            return;
        }
        // The rows go through the stream a slice at a time, so that the rows
        // of languages the text plainly is not in stop early. A slice cut
        // by the end of a call is completed by the next one. (The slice's
        // tables live on the stack: in the group they would push it past
        // the sizes that the allocator hands out fast.)
        SingleByteSlice slice;
        for (unsigned int offset = 0; offset < filteredLength;) {
            const unsigned int room = SliceBytes - unsigned(m_filteredOffset % SliceBytes);
            const unsigned int sliceLength = std::min(room, filteredLength - offset);
            slice.read(m_filtered + offset, sliceLength);
            feedRows(slice);
            offset += sliceLength;
            m_filteredOffset += sliceLength;
            if (m_filteredOffset % SliceBytes == 0) {
                rejectHopelessRows();
            }
            // Only now: the rows' verdicts do not depend on their
            // name-givers, and those of rows that just stopped need not
            // read the slice.
            feedNameGivers(slice);
        }
    };
    return m_group.feedStream(data, length, feedPiece, [this] { settleWhereOnlyTheNameIsOpen(); });
}

int csSBCSGroupProber::sureRowAwaitingItsName() const
{
    const int rowCount = int(m_plan.rows.size());
    int sure = -1;
    float sureFit = 0.0f;
    for (int i = 0; i < rowCount; ++i) {
        if (m_group.isActive(i) && prober(i)->languageFound() && (sure == -1 || prober(i)->confidence() > sureFit)) {
            sure = i;
            sureFit = prober(i)->confidence();
        }
    }
    if (sure == -1) {
        return -1;
    }
    const NameGiver *names = prober(sure)->nameGiver();
    if (!names || names->settled()) {
        return -1;
    }
    // Any member that fits as well must be sure and named by the same
    // name-giver, or the fits still decide.
    for (int i = 0; i < m_group.count(); ++i) {
        if (i == sure || !m_group.isActive(i) || m_group.member(i)->confidence() < sureFit) {
            continue;
        }
        if (i == rowCount || prober(i)->nameGiver() != names || !prober(i)->languageFound()) {
            return -1;
        }
    }
    return sure;
}

int csSBCSGroupProber::loneSureLanguage() const
{
    const int rowCount = int(m_plan.rows.size());
    if (m_group.isActive(rowCount)) {
        return -1;
    }
    // The rows left must differ from each other only in name (checked
    // first: it rules out most offsets without a fit worked out).
    const NameGiver *names = nullptr;
    int left = 0;
    for (int i = 0; i < rowCount; ++i) {
        if (m_group.isActive(i)) {
            if (left++ == 0) {
                names = prober(i)->nameGiver();
            } else if (!names || prober(i)->nameGiver() != names) {
                return -1;
            }
        }
    }
    int best = -1;
    float bestFit = 0.0f;
    for (int i = 0; i < rowCount; ++i) {
        if (m_group.isActive(i) && (best == -1 || prober(i)->confidence() > bestFit)) {
            best = i;
            bestFit = prober(i)->confidence();
        }
    }
    if (best == -1 || bestFit <= SureOfLoneLanguage || prober(best)->pairCount() < LoneLanguagePairs) {
        return -1;
    }
    return best;
}

void csSBCSGroupProber::settleWhereOnlyTheNameIsOpen()
{
    if (m_naming) {
        if (m_naming->settled()) {
            m_group.settleOn(m_namingRow);
        }
        return;
    }
    int row = sureRowAwaitingItsName();
    if (row == -1) {
        row = loneSureLanguage();
    }
    if (row == -1) {
        return;
    }
    const NameGiver *names = prober(row)->nameGiver();
    if (!names || names->settled()) {
        m_group.settleOn(row);
        return;
    }
    if (!names->namesFromTextAlone()) {
        return;
    }
    for (int i = 0; i < nameGiverCount(); ++i) {
        if (nameGiver(i) == names) {
            m_naming = nameGiver(i);
            m_namingRow = row;
        }
    }
}

void csSBCSGroupProber::stopRow(int row)
{
    m_group.reject(row);
    // Its name-giver no longer follows it (and stops reading once none of
    // its rows is left): the model names it.
    prober(row)->setNameGiver(nullptr);
}

void csSBCSGroupProber::feedRows(const SingleByteSlice &slice)
{
    const int rowCount = int(m_plan.rows.size());
    const char *data = reinterpret_cast<const char *>(slice.data());
    const quint64 *present = slice.highBytesPresent();
    for (int i = 0; i < rowCount && m_group.state() == Detecting; ++i) {
        if (!m_group.isActive(i)) {
            continue;
        }
        const ByteSet &impossible = m_plan.bytes[size_t(i)].impossible;
        if ((present[0] & impossible[0]) | (present[1] & impossible[1])) {
            stopRow(i);
            continue;
        }
        csSingleByteCharSetProber *row = prober(i);
        // A dense slice goes byte by byte inside feedSlice().
        if (row->feedSlice(slice) == Rejected) {
            stopRow(i);
        }
    }
    m_group.feedMember(rowCount, data, slice.length());
    m_highBytesSeen[0] |= present[0];
    m_highBytesSeen[1] |= present[1];
}

void csSBCSGroupProber::feedNameGivers(const SingleByteSlice &slice)
{
    // A name-giver follows its rows: once they all rejected, the name no
    // longer matters.
    for (int i = 0; i < nameGiverCount(); ++i) {
        for (int row : m_plan.nameGivers[size_t(i)].rows) {
            if (m_group.isActive(row)) {
                nameGiver(i)->feedSlice(slice);
                break;
            }
        }
    }
}

void csSBCSGroupProber::rejectHopelessRows()
{
    const int rowCount = int(m_plan.rows.size());
    // The Unicode member, last, is sure only of text that holds enough
    // valid sequences.
    float best = m_group.isActive(rowCount) ? m_group.member(rowCount)->confidence() : 0.0f;
    for (int i = 0; i < rowCount; ++i) {
        const auto *row = static_cast<const csSingleByteCharSetProber *>(m_group.member(i));
        if (m_group.isActive(i) && row->pairCount() >= SureAfterPairs) {
            best = std::max(best, row->confidence());
        }
    }
    if (best < SureEnoughToPrune) {
        // Text of no row's language (East Asian text, say): the rows that
        // plainly do not fit, or hardly form pairs, stop all the same.
        for (int i = 0; i < rowCount; ++i) {
            const auto *row = static_cast<const csSingleByteCharSetProber *>(m_group.member(i));
            const bool fewPairs =
                row->characterCount() >= FewPairsAfterCharacters && row->pairCount() < HopelessAfterPairs;
            if (m_group.isActive(i)
                && (fewPairs || (row->pairCount() >= HopelessAfterPairs && row->confidence() < HopelessFit))) {
                stopRow(i);
            }
        }
        return;
    }
    for (int i = 0; i < rowCount; ++i) {
        const auto *row = static_cast<const csSingleByteCharSetProber *>(m_group.member(i));
        if (!m_group.isActive(i)) {
            continue;
        }
        // Text of the row's language forms pairs at almost every letter.
        const bool fewPairs = row->characterCount() >= FewPairsAfterCharacters && row->pairCount() < HopelessAfterPairs;
        if (fewPairs) {
            stopRow(i);
            continue;
        }
        const float fit = row->confidence();
        const bool behind = row->pairCount() >= HopelessAfterPairs && fit < best * HopelessShare;
        if (behind || fit < best * FarBehindShare) {
            stopRow(i);
        }
    }
}

} // namespace velencodingprober
