// SPDX-License-Identifier: LGPL-2.0-or-later
#include "codingstatemachine.h"
#include "statemachinemodeldata.h"

#include <QTest>

#include <vector>

using namespace velencodingprober;
using modeldata::ByteRange;

namespace
{

// A model in the readable form it is written in, beside its packed form.
struct ReadableModel
{
    const char *name;
    // Not owned. It must stay valid as long as this entry, which allModels() keeps until the
    // program ends.
    const StateMachineModel *packed;
    // Both ends of a range are inclusive, and the first range that matches a byte decides its
    // class.
    std::vector<ByteRange> ranges;
    // Indexed as rows[state][class]; the value is the next state.
    std::vector<std::vector<unsigned int>> rows;
    // Indexed by byte class. Its size also serves as the model's class count.
    std::vector<unsigned int> charLengths;

    // Gives ~0u for a byte that no range covers. packedMatchesReadable() compares that value with
    // the unpacked class, but the other callers use the result as an index, so the ranges have to
    // cover 0 to 255.
    unsigned int classOf(unsigned int byte) const
    {
        for (const ByteRange &r : ranges) {
            if (byte >= r.first && byte <= r.last) {
                return r.byteClass;
            }
        }
        return ~0u;
    }
};

// The array bounds are deduced from the arguments. Classes appears in both rows and lengths, so a
// model whose state rows and length table differ in width does not compile.
template<std::size_t Ranges, std::size_t Rows, std::size_t Classes>
ReadableModel readable(const char *name, const StateMachineModel &packed, const ByteRange (&ranges)[Ranges],
                       const std::uint8_t (&rows)[Rows][Classes], const std::uint32_t (&lengths)[Classes])
{
    ReadableModel m {name, &packed, {ranges, ranges + Ranges}, {}, {lengths, lengths + Classes}};
    for (const auto &row : rows) {
        m.rows.emplace_back(row, row + Classes);
    }
    return m;
}

const std::vector<ReadableModel> &allModels()
{
    using namespace modeldata;
    // Built once, on first use, and not changed afterwards, so references handed out by
    // modelNamed() stay valid.
    static const std::vector<ReadableModel> models = {
        readable("Big5", big5Model, big5Classes, big5States, big5CharLengths),
        readable("EUC-JP", eucjpModel, eucjpClasses, eucjpStates, eucjpCharLengths),
        readable("EUC-KR", euckrModel, euckrClasses, euckrStates, euckrCharLengths),
        readable("GB18030", gb18030Model, gb18030Classes, gb18030States, gb18030CharLengths),
        readable("Shift_JIS", sjisModel, sjisClasses, sjisStates, sjisCharLengths),
        readable("UTF-8", utf8Model, utf8Classes, utf8States, utf8CharLengths),
        readable("UTF-16LE", utf16leModel, utf16Classes, utf16leStates, utf16leCharLengths),
        readable("UTF-16BE", utf16beModel, utf16Classes, utf16beStates, utf16beCharLengths),
        readable("HZ-GB-2312", hzgb2312Model, hzgb2312Classes, hzgb2312States, hzgb2312CharLengths),
        readable("ISO-2022-CN", iso2022cnModel, iso2022cnClasses, iso2022cnStates, iso2022cnCharLengths),
        readable("ISO-2022-JP", iso2022jpModel, iso2022jpClasses, iso2022jpStates, iso2022jpCharLengths),
        readable("ISO-2022-KR", iso2022krModel, iso2022krClasses, iso2022krStates, iso2022krCharLengths),
    };
    return models;
}

const ReadableModel &modelNamed(const QByteArray &name)
{
    for (const ReadableModel &m : allModels()) {
        if (name == m.name) {
            return m;
        }
    }
    // qFatal() ends the program, so no return value is needed for a name that is not in the list.
    qFatal("unknown model");
}

// Shortest byte sequence from Start to every state that bytes can reach.
std::vector<QByteArray> pathsToStates(const ReadableModel &m)
{
    std::vector<QByteArray> paths(m.rows.size());
    std::vector<bool> reached(m.rows.size(), false);
    // Start is marked before the search, so no transition back to it can replace its empty path.
    reached[Start] = true;
    std::vector<unsigned int> queue {Start};
    // Breadth-first search in which the vector is the queue. It grows inside the loop, so it is
    // walked by index; push_back() could invalidate iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const unsigned int s = queue[i];
        for (unsigned int b = 0; b < 256; ++b) {
            const unsigned int next = m.rows[s][m.classOf(b)];
            // States are taken in order of distance from Start, so the first path to arrive is a
            // shortest one and later ones are ignored.
            if (!reached[next]) {
                reached[next] = true;
                paths[next] = paths[s] + char(b);
                queue.push_back(next);
            }
        }
    }
    for (std::size_t s = 0; s < reached.size(); ++s) {
        if (!reached[s]) {
            paths[s] = QByteArray(); // marks an unreachable state
        }
    }
    return paths;
}

} // namespace

// Checks the state machine models from two sides. The packed tables are compared with the readable
// ones entry by entry, then CodingStateMachine is run over the same models, first from each state
// that bytes can reach and then with chosen sequences. The readable form is the reference
// throughout, and modelNamed() finds it from the name in the data row.
class CodingStateMachineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void packedMatchesReadable_data()
    {
        QTest::addColumn<QByteArray>("model");
        for (const ReadableModel &m : allModels()) {
            QTest::newRow(m.name) << QByteArray(m.name);
        }
    }

    // Checks the tables alone, without a CodingStateMachine. The class count is compared before
    // the loops that use it as a bound and as the row width.
    void packedMatchesReadable()
    {
        QFETCH(QByteArray, model);
        const ReadableModel &m = modelNamed(model);
        const StateMachineModel &p = *m.packed;
        QCOMPARE(QByteArray(p.name), model);
        QCOMPARE(p.classCount, static_cast<std::uint32_t>(m.charLengths.size()));
        // The four values fit together: 3 and 7 split an index into a group and one of eight
        // places, and places lie 1 << 2 = 4 bits apart, the width that mask 15 covers. Index 13 is
        // group 1, place 5, bit offset 20.
        for (const PackedTable *t : {&p.classTable, &p.stateTable}) {
            QCOMPARE(t->indexShift, 3u);
            QCOMPARE(t->shiftMask, 7u);
            QCOMPARE(t->bitShift, 2u);
            QCOMPARE(t->unitMask, 15u);
        }
        for (unsigned int b = 0; b < 256; ++b) {
            QCOMPARE(p.classTable.unpack(b), m.classOf(b));
        }
        for (unsigned int s = 0; s < m.rows.size(); ++s) {
            for (unsigned int c = 0; c < p.classCount; ++c) {
                // State rows lie one after another in a single table. With 5 classes, state 2 and
                // class 3 would be entry 2 * 5 + 3 = 13.
                QCOMPARE(p.stateTable.unpack(s * p.classCount + c), m.rows[s][c]);
            }
        }
        for (unsigned int c = 0; c < p.classCount; ++c) {
            QCOMPARE(p.charLengthTable[c], m.charLengths[c]);
        }
    }

    // Drives a machine to every reachable state and tries every byte there.
    void machineWalksEveryByte_data() { packedMatchesReadable_data(); }

    void machineWalksEveryByte()
    {
        QFETCH(QByteArray, model);
        const ReadableModel &m = modelNamed(model);
        const std::vector<QByteArray> paths = pathsToStates(m);
        CodingStateMachine machine(m.packed);
        QCOMPARE(QByteArray(machine.charsetName()), model);
        for (unsigned int s = 0; s < m.rows.size(); ++s) {
            // An empty path means unreachable for every state but Start, whose own path is empty
            // as well.
            if (s != Start && paths[s].isEmpty()) {
                continue;
            }
            for (unsigned int b = 0; b < 256; ++b) {
                // One machine serves the whole walk, so it has to go back to Start before each
                // path is replayed.
                machine.reset();
                unsigned int state = Start;
                for (char c : paths[s]) {
                    state = machine.nextState(c);
                }
                // Confirms that the path led to the intended state; otherwise the next comparison
                // would look at the wrong row.
                QCOMPARE(state, s);
                const unsigned int byteClass = m.classOf(b);
                // Read after the path has been replayed, because reset() does not clear the
                // length.
                const unsigned int lengthBefore = machine.currentCharLength();
                QCOMPARE(static_cast<unsigned int>(machine.nextState(char(b))), m.rows[s][byteClass]);
                // Only a first byte sets the character length.
                QCOMPARE(machine.currentCharLength(), s == Start ? m.charLengths[byteClass] : lengthBefore);
            }
        }
    }

    // In finalState, 0 is Start, 1 is Error and 2 is ItsMe; higher numbers are a model's own
    // intermediate states. charLength is what the latest first byte set, so it can be nonzero even
    // when the sequence ends in Error.
    void sequences_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<unsigned int>("finalState");
        QTest::addColumn<unsigned int>("charLength");

        // The sequence stops inside a character: the length 2 is known from the lead byte, while
        // state 12 still waits for the second byte.
        QTest::newRow("utf8 lead byte") << QByteArray("UTF-8") << QByteArray("\xC3") << 12u << 2u;
        QTest::newRow("utf8 two bytes") << QByteArray("UTF-8") << QByteArray("\xC3\xA9") << 0u << 2u;
        QTest::newRow("utf8 four bytes") << QByteArray("UTF-8") << QByteArray("\xF0\x9F\x98\x80") << 0u << 4u;
        QTest::newRow("utf8 plane 2") << QByteArray("UTF-8") << QByteArray("\xF0\xA0\x80\x80") << 0u << 4u;
        // After F0 the second byte must be at least 90, as smaller ones encode values below
        // U+10000. The length stays 4 because F0 had already set it.
        QTest::newRow("utf8 F0 overlong") << QByteArray("UTF-8") << QByteArray("\xF0\x80") << 1u << 4u;
        QTest::newRow("utf8 F0 overlong 88") << QByteArray("UTF-8") << QByteArray("\xF0\x88") << 1u << 4u;
        QTest::newRow("utf8 last code point") << QByteArray("UTF-8") << QByteArray("\xF4\x8F\xBF\xBF") << 0u << 4u;
        // F4 8F is the highest valid start; F4 90 would begin U+110000.
        QTest::newRow("utf8 past U+10FFFF") << QByteArray("UTF-8") << QByteArray("\xF4\x90") << 1u << 4u;
        QTest::newRow("utf8 F5") << QByteArray("UTF-8") << QByteArray("\xF5") << 1u << 0u;
        QTest::newRow("utf8 five bytes") << QByteArray("UTF-8") << QByteArray("\xF8") << 1u << 0u;
        QTest::newRow("utf8 C0") << QByteArray("UTF-8") << QByteArray("\xC0") << 1u << 0u;
        QTest::newRow("utf8 C1") << QByteArray("UTF-8") << QByteArray("\xC1") << 1u << 0u;
        QTest::newRow("utf8 lone continuation") << QByteArray("UTF-8") << QByteArray("\x80") << 1u << 0u;
        // ED A0 80 would encode U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("utf8 surrogate") << QByteArray("UTF-8") << QByteArray("\xED\xA0\x80") << 1u << 3u;
        // 'a' completes a character with length 1, so ESC is a first byte again and replaces the
        // length with 0.
        QTest::newRow("utf8 ESC") << QByteArray("UTF-8") << QByteArray("a\x1B") << 1u << 0u;
        QTest::newRow("utf8 SO") << QByteArray("UTF-8") << QByteArray("\x0E") << 1u << 0u;
        QTest::newRow("utf8 SI") << QByteArray("UTF-8") << QByteArray("\x0F") << 1u << 0u;
        // FF FE is the little-endian byte order mark and proves the model at once; the reversed
        // pair in the next row is an error.
        QTest::newRow("utf16le FF FE") << QByteArray("UTF-16LE") << QByteArray("\xFF\xFE") << 2u << 2u;
        QTest::newRow("utf16le FE FF") << QByteArray("UTF-16LE") << QByteArray("\xFE\xFF") << 1u << 2u;
        QTest::newRow("utf16be FE FF") << QByteArray("UTF-16BE") << QByteArray("\xFE\xFF") << 2u << 2u;
        QTest::newRow("utf16be FF FE") << QByteArray("UTF-16BE") << QByteArray("\xFF\xFE") << 1u << 2u;
        // The length is 2 even for a four-byte character: it comes from the first byte, and 81
        // also starts the two-byte form tested below.
        QTest::newRow("gb18030 four bytes") << QByteArray("GB18030") << QByteArray("\x81\x30\x81\x30") << 2u << 2u;
        QTest::newRow("gb18030 three of four") << QByteArray("GB18030") << QByteArray("\x81\x30\x81") << 5u << 2u;
        QTest::newRow("gb18030 two bytes") << QByteArray("GB18030") << QByteArray("\x81\x40") << 0u << 2u;
        QTest::newRow("big5 A4 40") << QByteArray("Big5") << QByteArray("\xA4\x40") << 0u << 2u;
        QTest::newRow("big5 A4 FF") << QByteArray("Big5") << QByteArray("\xA4\xFF") << 1u << 2u;
        QTest::newRow("euc-jp three bytes") << QByteArray("EUC-JP") << QByteArray("\x8F\xA1\xA1") << 0u << 3u;
        QTest::newRow("euc-kr hangul") << QByteArray("EUC-KR") << QByteArray("\xB0\xA1") << 0u << 2u;
        QTest::newRow("sjis kanji") << QByteArray("Shift_JIS") << QByteArray("\x88\x9F") << 0u << 2u;
        QTest::newRow("sjis half-width kana") << QByteArray("Shift_JIS") << QByteArray("\xB1") << 0u << 1u;
        QTest::newRow("hz") << QByteArray("HZ-GB-2312") << QByteArray("~{AB~}") << 2u << 0u;
        // An escaped tilde returns to Start: it is valid, but does not prove the encoding as the
        // "~{" sequence above does.
        QTest::newRow("hz escaped tilde") << QByteArray("HZ-GB-2312") << QByteArray("~~") << 0u << 0u;
        QTest::newRow("iso-2022-jp") << QByteArray("ISO-2022-JP") << QByteArray("\x1B$B") << 2u << 0u;
        QTest::newRow("iso-2022-jp ascii") << QByteArray("ISO-2022-JP") << QByteArray("\x1B(B") << 2u << 0u;
        QTest::newRow("iso-2022-kr") << QByteArray("ISO-2022-KR") << QByteArray("\x1B$)C") << 2u << 0u;
        // No byte carries the classes that would lead on to ItsMe here.
        QTest::newRow("iso-2022-cn stuck") << QByteArray("ISO-2022-CN") << QByteArray("\x1B)C") << 5u << 0u;
        // Continues the sequence from the row above: one more byte turns waiting state 5 into
        // Error.
        QTest::newRow("iso-2022-cn then error") << QByteArray("ISO-2022-CN") << QByteArray("\x1B)CA") << 1u << 0u;
        QTest::newRow("iso-2022-cn ESC $") << QByteArray("ISO-2022-CN") << QByteArray("\x1B$") << 1u << 0u;
    }

    // Only the state after the last byte is compared, so a row says nothing about the states
    // passed on the way.
    void sequences()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, bytes);
        QFETCH(unsigned int, finalState);
        QFETCH(unsigned int, charLength);
        CodingStateMachine machine(modelNamed(model).packed);
        unsigned int state = Start;
        for (char c : bytes) {
            state = machine.nextState(c);
        }
        QCOMPARE(state, finalState);
        QCOMPARE(machine.currentCharLength(), charLength);
    }

    // No row other than that of ItsMe itself may lead to ItsMe. A machine begins at Start, so it
    // can then never enter ItsMe, however much valid UTF-8 it reads.
    void utf8NeverProves()
    {
        const ReadableModel &m = modelNamed("UTF-8");
        for (unsigned int s = 0; s < m.rows.size(); ++s) {
            for (unsigned int next : m.rows[s]) {
                QVERIFY(s == ItsMe || next != ItsMe);
            }
        }
    }

    // Follows one Big5 machine: A4 opens a two-byte character, FF breaks it, and the valid 'A'
    // after that still gives Error, so only reset() leaves that state.
    void resetLeavesErrorButKeepsLength()
    {
        CodingStateMachine machine(&big5Model);
        QCOMPARE(machine.nextState('\xA4'), CodingState(3));
        QCOMPARE(machine.nextState('\xFF'), Error);
        QCOMPARE(machine.nextState('A'), Error);
        machine.reset();
        // The 2 set by A4 survives both the error and reset(). It changes only when 'A' is read as
        // a first byte, which gives 1.
        QCOMPARE(machine.currentCharLength(), 2u);
        QCOMPARE(machine.nextState('A'), Start);
        QCOMPARE(machine.currentCharLength(), 1u);
    }
};

QTEST_GUILESS_MAIN(CodingStateMachineTest)
#include "codingstatemachinetest.moc"
