// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SBCSGROUPPROBER_H
#define VELENCODINGPROBER_SBCSGROUPPROBER_H

#include "namegiver.h"
#include "probergroup.h"
#include "singlebytekernels.h"
#include "singlebyteslice.h"
#include "streamfilters.h"
#include "velencodingprober.h"

#include <array>
#include <memory>
#include <vector>

namespace velencodingprober
{

class csSingleByteCharSetProber;

// A set of high bytes: bit (byte & 63) of word (byte >> 6 & 1), as in
// SingleByteSlice::highBytesPresent().
using ByteSet = std::array<quint64, 2>;

// How one row's charset reads the high bytes.
struct RowBytes
{
    // Undefined, or a control character: no text of the charset holds
    // them, so a row that meets one is no reading of the text.
    ByteSet impossible = {0, 0};
    ByteSet symbols = {0, 0};
    ByteSet letters = {0, 0}; // the frequent letters of the row's language
    char16_t characters[128] = {}; // of the bytes 0x80 to 0xFF
    RowNibbles nibbles = {}; // how its model counts the bytes
};

// The single-byte language models of the member table side by side, with
// their name-givers, plus the Unicode prober. Only words that contain a high
// byte are fed.
class csSBCSGroupProber : public csCharSetProber
{
public:
    // Universal runs every row of the table; a family only its own rows.
    explicit csSBCSGroupProber(VelEncodingProber::ProberType family = VelEncodingProber::Universal);
    ~csSBCSGroupProber() override;

    // Rows that fit equally well but read some of the text's high bytes
    // differently are told apart by those bytes: the row under which more
    // of them read as letters of its language than as symbols answers,
    // otherwise the earliest.
    const char *charsetName() const override;
    bool nameOpen() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override { return m_group.state(); }
    void reset() override;
    float confidence() const override { return m_group.confidence(); }
    // Of the rows only. A row's charset is its model's (read in visual
    // order, the visual charset); a row that stopped for fitting badly
    // keeps its fit. A row counts 0 where its charset cannot hold a byte of
    // the text, reads all its high bytes as symbols, or reads the bytes
    // that tell it from the answer's worse (the name-givers and tie-breaks
    // decided).
    float confidenceIn(const char *charset) const override;
    void addCharsetNames(std::vector<const char *> &names) const override { m_group.addCharsetNames(names); }

    // For a group that has not found: the share of the answer among the
    // readings of the text's high bytes by the rows that fit exactly as
    // well, 1 when they all read them as it does. A tie between charsets
    // that read the text differently is a guess.
    float answerShareAmongTies() const;
    // The best confidence among the rows of family still in the running,
    // 0 when there are none.
    float familyConfidence(VelEncodingProber::ProberType family) const;
    // For tests: the members in table order, the Unicode prober last.
    const ProberGroup &members() const { return m_group; }
    // The first member whose model (or, for the Unicode member, answer) is
    // charsetName, or null.
    const csCharSetProber *member(const char *charsetName) const;
    // Whether only the name is still open: a row is sure of its language
    // and fits better than any other, and its name-giver, which names from
    // the text alone, has not settled. The rows then no longer count, and
    // only that name-giver reads on until it settles and the group finds.
    bool naming() const { return m_naming != nullptr; }
    int nameGiverCount() const { return m_nameGivers.get_deleter().count; }
    NameGiver *nameGiver(int index) const { return m_nameGivers.get()[index]; }

private:
    int preferredAmongTies(int answer) const;
    bool tiedWith(int row, float fit) const;
    ByteSet tellingBytesAmongTies(float fit) const;
    int tieReading(int row, const ByteSet &telling) const;
    // Whether the row at answer reads more of the text's high bytes as
    // letters of its language, where the row at row reads symbols, than
    // the other way round.
    bool outreadBy(int answer, int row) const;
    // Whether the row's name-giver reads the bytes that tell its charsets
    // apart better as another charset than as the row's.
    bool nameGiverOutreads(int row) const;
    void feedNameGivers(const SingleByteSlice &slice);
    void feedRows(const SingleByteSlice &slice);
    void rejectHopelessRows();
    // At an offset where the group did not settle: settles on a row that
    // is sure of its language and fits best, or that is sure and alone in
    // the race, once its name is settled, or starts naming() until it is.
    void settleWhereOnlyTheNameIsOpen();
    // Those rows, or -1.
    int sureRowAwaitingItsName() const;
    int loneSureLanguage() const;
    void stopRow(int row);
    // Each row follows its name-giver, as the plan wires them.
    void wireNameGivers();

    struct Plan;
    // bytes: per member table row, as Plan::bytes.
    static Plan makePlan(VelEncodingProber::ProberType family, const std::vector<RowBytes> &bytes);
    static const Plan &planFor(VelEncodingProber::ProberType family);
    // The rows and then the Unicode prober in one block, constructed in
    // place: a group is made per document, and one allocation per row
    // showed in short documents.
    struct RowsDeleter
    {
        int count;
        void operator()(csSingleByteCharSetProber *rows) const;
    };
    using Rows = std::unique_ptr<csSingleByteCharSetProber, RowsDeleter>;
    static Rows makeRows(const Plan &plan);
    static ProberGroup makeGroup(const Plan &plan, csSingleByteCharSetProber *rows);
    // The name-givers likewise, in the plan's block, after the pointers to
    // them.
    struct NameGiversDeleter
    {
        int count;
        void operator()(NameGiver **block) const;
    };
    using NameGivers = std::unique_ptr<NameGiver *, NameGiversDeleter>;
    NameGivers makeNameGivers() const;
    csSingleByteCharSetProber *prober(int row) const;

    const Plan &m_plan;
    Rows m_rows; // before m_group, which refers to them
    ProberGroup m_group;
    NameGivers m_nameGivers; // as in m_plan
    NameGiver *m_naming = nullptr; // while naming(), one of m_nameGivers
    int m_namingRow = -1; // the row it names, which answers
    HighByteWordFilter m_filter;
    char m_filtered[streamfilter::outputSize(DecisionInterval)];
    // Filtered bytes fed so far: slices end at fixed offsets of the
    // filtered stream, so pruning does not depend on how the input is cut.
    quint64 m_filteredOffset = 0;
    ByteSet m_highBytesSeen = {0, 0}; // in every slice fed so far
};

} // namespace velencodingprober

#endif
