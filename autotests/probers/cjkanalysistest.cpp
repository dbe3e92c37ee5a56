// SPDX-License-Identifier: LGPL-2.0-or-later
#include "chardistribution.h"
#include "frequencyranks.h"
#include "hiraganapairs.h"
#include "jpcntx.h"

#include <QTest>
#include <QTextCodec>

#include <algorithm>
#include <memory>
#include <set>

using namespace velencodingprober;

namespace
{

// Makes the protected order functions reachable.
template<typename Analysis>
struct Exposed : Analysis
{
    using Analysis::charOrder;
};

// Checks the rank tables, the mapping from two bytes to a table index (the order) and the
// confidence figures of the CJK analyses. A Table value ties the helpers together: tableInfo()
// gives the ranks, makeAnalysis() the matching analysis and bytesForOrder() the bytes for an
// index. The confidence test finds a frequent and a rare index with orderWithRank(), turns them
// into bytes and feeds them with feedChars(). Sjis and EucJp share one rank table but differ in
// their bytes, so they are separate values.
enum class Table { EucKr, Gb2312, Big5, Sjis, EucJp };

// The ranks pointer refers to a table owned elsewhere, with size entries indexed by order.
// firstRanks holds the values expected at orders 0 to 7.
struct TableInfo
{
    const std::int16_t *ranks;
    unsigned int size;
    QVector<int> firstRanks;
};

TableInfo tableInfo(Table t)
{
    switch (t) {
    case Table::EucKr:
        return {euckrFrequencyRanks, euckrTableSize, {13, 130, 120, 1396, 481, 1719, 1720, 328}};
    case Table::Gb2312:
        return {gb2312FrequencyRanks, gb2312TableSize, {1671, 749, 1443, 2364, 3924, 3807, 2330, 3921}};
    case Table::Big5:
        return {big5FrequencyRanks, big5TableSize, {1, 1801, 1506, 255, 1431, 198, 9, 82}};
    // Both Japanese values leave the switch for the shared table below, which also gives the
    // function a return on every path.
    case Table::Sjis:
    case Table::EucJp:
        break;
    }
    return {jisFrequencyRanks, jisTableSize, {40, 1, 6, 182, 152, 180, 295, 2127}};
}

// The objects are built as Exposed types on purpose: charOrder() below casts back to exactly these
// types, which would be invalid for a plain analysis object.
std::unique_ptr<CharDistributionAnalysis> makeAnalysis(Table t)
{
    switch (t) {
    case Table::EucKr:
        return std::make_unique<Exposed<EUCKRDistributionAnalysis>>();
    case Table::Gb2312:
        return std::make_unique<Exposed<GB2312DistributionAnalysis>>();
    case Table::Big5:
        return std::make_unique<Exposed<Big5DistributionAnalysis>>();
    case Table::Sjis:
        return std::make_unique<Exposed<SJISDistributionAnalysis>>();
    case Table::EucJp:
        break;
    }
    return std::make_unique<Exposed<EUCJPDistributionAnalysis>>();
}

QByteArray twoBytes(int first, int second)
{
    // The values run up to 0xFE; the cast to char keeps the bit pattern even where char is signed.
    const char bytes[2] = {char(first), char(second)};
    return QByteArray(bytes, 2);
}

// The two bytes of the character with the given order.
QByteArray bytesForOrder(Table t, int order)
{
    // The inverse of the analyses' charOrder(), for orders of 0 and up. The -1 that
    // orderWithRank() can return is not a valid argument.
    int first = 0;
    int second = 0;
    switch (t) {
    case Table::EucKr:
    case Table::Gb2312:
        // A row has 94 trail bytes, 0xA1 to 0xFE. Order 93 gives B0 FE and order 94 starts the
        // next row at B1 A1.
        first = 0xB0 + order / 94;
        second = 0xA1 + order % 94;
        break;
    case Table::Big5:
        // A lead byte covers 157 characters: 63 trails from 0x40 to 0x7E, then 94 from 0xA1. Order
        // 62 gives A4 7E and order 63 jumps to A4 A1.
        first = 0xA4 + order / 157;
        second = order % 157 < 63 ? 0x40 + order % 157 : 0xA1 + order % 157 - 63;
        break;
    case Table::Sjis: {
        // A lead byte covers 188 characters. The first 31 leads are 0x81 to 0x9F; lead 31
        // continues at 0xE0, past the half-width katakana.
        const int lead = order / 188;
        first = lead < 31 ? 0x81 + lead : 0xE0 + lead - 31;
        // Trail 0x7F is not used, so offsets from 63 on move up by one: offset 62 gives 0x7E and
        // offset 63 gives 0x80.
        second = 0x40 + order % 188 + (order % 188 >= 63 ? 1 : 0);
        break;
    }
    case Table::EucJp:
        // Counting starts at row 0xA1, not at the first kanji row as for the Korean and simplified
        // Chinese tables. Order 1410 is 15 * 94 and gives B0 A1.
        first = 0xA1 + order / 94;
        second = 0xA1 + order % 94;
        break;
    }
    return twoBytes(first, second);
}

// The first order whose rank is frequent (below 512) or not.
int orderWithRank(Table t, bool frequent)
{
    const TableInfo info = tableInfo(t);
    for (unsigned int o = 0; o < info.size; ++o) {
        // Rank 0 is the most frequent end of the scale, so a low rank means a common character.
        if ((info.ranks[o] < 512) == frequent) {
            return int(o);
        }
    }
    return -1;
}

// The length is just what handleChar() is told; the array keeps its two bytes. This lets a test
// offer the same character as a one-byte or three-byte one.
void feedChars(CharDistributionAnalysis &a, const QByteArray &bytes, int times, unsigned int length = 2)
{
    for (int i = 0; i < times; ++i) {
        a.handleChar(bytes.constData(), length);
    }
}

} // namespace

// This specialises a Qt template, so it has to stand outside the anonymous namespace. Without it
// Table could not be a test data column.
Q_DECLARE_METATYPE(Table)

class CjkAnalysisTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frequencyTables_data()
    {
        QTest::addColumn<Table>("table");
        QTest::addColumn<unsigned int>("size");
        QTest::newRow("korean") << Table::EucKr << 2352u;
        // 40 rows of 94 characters, so order 3760 is the first one outside the table.
        QTest::newRow("simplified chinese") << Table::Gb2312 << 3760u;
        QTest::newRow("traditional chinese") << Table::Big5 << 5376u;
        QTest::newRow("japanese") << Table::EucJp << 4368u;
    }

    void frequencyTables()
    {
        QFETCH(Table, table);
        QFETCH(unsigned int, size);
        const TableInfo info = tableInfo(table);
        QCOMPARE(info.size, size);
        std::set<int> ranks;
        int frequent = 0;
        for (unsigned int o = 0; o < info.size; ++o) {
            QVERIFY(info.ranks[o] >= 0);
            // insert() reports false in second when the rank was there already.
            QVERIFY2(ranks.insert(info.ranks[o]).second, "ranks must be distinct");
            frequent += info.ranks[o] < 512;
        }
        // With distinct ranks of 0 or more, exactly 512 values below 512 means that each rank from
        // 0 to 511 occurs once.
        QCOMPARE(frequent, 512);
        // The analysis keeps a bit per character in place of the ranks.
        const auto analysis = makeAnalysis(table);
        for (unsigned int o = 0; o < info.size; ++o) {
            // The bits and the ranks are separate data, so changing one without the other fails
            // here.
            QCOMPARE(analysis->isFrequent(o), info.ranks[o] < 512);
        }
        for (int o = 0; o < info.firstRanks.size(); ++o) {
            QCOMPARE(int(info.ranks[o]), info.firstRanks[o]);
        }
    }

    void hiraganaPairTable()
    {
        int perCategory[6] = {};
        for (const auto &row : hiraganaPairCategory) {
            for (std::uint8_t category : row) {
                // Checked before the value is used as an index: perCategory has room for 0 to 5.
                QVERIFY(category <= 5);
                ++perCategory[category];
            }
        }
        // The counts add up to 6889, which is 83 * 83: one cell for each ordered pair of hiragana.
        // A changed cell shifts two of the counts.
        const int expected[6] = {2490, 769, 622, 1649, 1001, 358};
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(perCategory[c], expected[c]);
        }
        // Row 0 is compared cell by cell, since the totals above would not notice two cells
        // trading places. contextConfidence() relies on this row being almost all 0.
        for (int col = 0; col < hiraganaCount; ++col) {
            const int want = col == 3 ? 2 : (col == 39 || col == 67 || col == 71 || col == 82) ? 1 : 0;
            QCOMPARE(int(hiraganaPairCategory[0][col]), want);
        }
        // Statistics from real text: "ha" followed by "i" is common, a small
        // "a" after "n" is not.
        QVERIFY(hiraganaPairCategory[0x306F - 0x3041][0x3044 - 0x3041] >= 3);
        // Row and column are code points minus 0x3041, with the first character of the pair as the
        // row. Here that is row 82, column 0; the pair above is row 46, column 3.
        QCOMPARE(int(hiraganaPairCategory[0x3093 - 0x3041][0x3041 - 0x3041]), 0);
    }

    void charOrder_data()
    {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("order");
        QTest::newRow("euc-kr first") << Table::EucKr << QByteArray("\xB0\xA1") << 0;
        // (0xC8 - 0xB0) * 94 + (0xFE - 0xA1) = 24 * 94 + 93 = 2349.
        QTest::newRow("euc-kr last hangul") << Table::EucKr << QByteArray("\xC8\xFE") << 2349;
        QTest::newRow("euc-kr symbol row") << Table::EucKr << QByteArray("\xA1\xA1") << -1;
        // The Korean order does not check the trail byte: 0x41 - 0xA1 is -96. A negative order
        // other than -1 is therefore possible, and callers must test for below 0.
        QTest::newRow("euc-kr low trail") << Table::EucKr << QByteArray("\xB0\x41") << -96;
        QTest::newRow("gb2312 first") << Table::Gb2312 << QByteArray("\xB0\xA1") << 0;
        // (0xD8 - 0xB0) * 94 = 3760, equal to the table size. A valid order may thus lie past the
        // table, and looking it up needs a bound check.
        QTest::newRow("gb2312 level two") << Table::Gb2312 << QByteArray("\xD8\xA1") << 3760;
        // Unlike the Korean case, a trail byte below 0xA1 gives a plain -1.
        QTest::newRow("gb18030 low trail") << Table::Gb2312 << QByteArray("\xB0\x40") << -1;
        QTest::newRow("big5 first") << Table::Big5 << QByteArray("\xA4\x40") << 0;
        QTest::newRow("big5 last low trail") << Table::Big5 << QByteArray("\xA4\x7E") << 62;
        QTest::newRow("big5 first high trail") << Table::Big5 << QByteArray("\xA4\xA1") << 63;
        QTest::newRow("big5 second row") << Table::Big5 << QByteArray("\xA5\x40") << 157;
        QTest::newRow("big5 symbols") << Table::Big5 << QByteArray("\xA3\x40") << -1;
        QTest::newRow("sjis first") << Table::Sjis << QByteArray("\x81\x40") << 0;
        QTest::newRow("sjis skips 7F") << Table::Sjis << QByteArray("\x81\x80") << 63;
        // 0x9F - 0x40 is 95, less one for the unused 0x7F. One Shift_JIS lead byte holds two rows
        // of 94, so this is the start of the second.
        QTest::newRow("sjis second row") << Table::Sjis << QByteArray("\x81\x9F") << 94;
        QTest::newRow("sjis E0") << Table::Sjis << QByteArray("\xE0\x40") << 188 * 31;
        QTest::newRow("sjis half-width") << Table::Sjis << QByteArray("\xB1\x40") << -1;
        QTest::newRow("euc-jp first") << Table::EucJp << QByteArray("\xA1\xA1") << 0;
        QTest::newRow("euc-jp kanji") << Table::EucJp << QByteArray("\xB0\xA1") << 1410;
        QTest::newRow("euc-jp kana lead") << Table::EucJp << QByteArray("\x8E\xB1") << -1;
    }

    void charOrder()
    {
        QFETCH(Table, table);
        QFETCH(QByteArray, bytes);
        QFETCH(int, order);
        auto analysis = makeAnalysis(table);
        int actual = 0;
        switch (table) {
        case Table::EucKr:
            // The cast must name the type that makeAnalysis() built for the same table value, so
            // the two switches have to change together.
            actual = static_cast<Exposed<EUCKRDistributionAnalysis> &>(*analysis).charOrder(bytes.constData());
            break;
        case Table::Gb2312:
            actual = static_cast<Exposed<GB2312DistributionAnalysis> &>(*analysis).charOrder(bytes.constData());
            break;
        case Table::Big5:
            actual = static_cast<Exposed<Big5DistributionAnalysis> &>(*analysis).charOrder(bytes.constData());
            break;
        case Table::Sjis:
            actual = static_cast<Exposed<SJISDistributionAnalysis> &>(*analysis).charOrder(bytes.constData());
            break;
        case Table::EucJp:
            actual = static_cast<Exposed<EUCJPDistributionAnalysis> &>(*analysis).charOrder(bytes.constData());
            break;
        }
        QCOMPARE(actual, order);
    }

    // Both Japanese analyses share one table, so a character must get the
    // same order in either charset.
    void japaneseOrdersAgree()
    {
        QTextCodec *euc = QTextCodec::codecForName("EUC-JP");
        QTextCodec *sjis = QTextCodec::codecForName("Shift_JIS");
        // Both codecs come from Qt and either lookup may give null, so this check precedes their
        // first use.
        QVERIFY(euc && sjis);
        Exposed<EUCJPDistributionAnalysis> eucAnalysis;
        Exposed<SJISDistributionAnalysis> sjisAnalysis;
        int compared = 0;
        for (int first = 0xA1; first <= 0xF4; ++first) {
            for (int second = 0xA1; second <= 0xFE; ++second) {
                const QByteArray eucBytes = twoBytes(first, second);
                // With this flag a malformed pair turns into a null character instead of a
                // replacement character, and invalidChars counts it. Both signs are tested below.
                QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
                const QString ch = euc->toUnicode(eucBytes.constData(), 2, &state);
                if (state.invalidChars || ch.size() != 1 || ch.at(0).isNull()) {
                    continue;
                }
                // Characters with two codes (vendor rows) are skipped.
                const QByteArray sjisBytes = sjis->fromUnicode(ch);
                if (sjisBytes.size() != 2 || euc->fromUnicode(ch) != eucBytes) {
                    continue;
                }
                // For example EUC-JP B0 A1 is Shift_JIS 88 9F. The first gives 15 * 94 = 1410, the
                // second 7 * 188 + 94 = 1410.
                QCOMPARE(sjisAnalysis.charOrder(sjisBytes.constData()), eucAnalysis.charOrder(eucBytes.constData()));
                ++compared;
            }
        }
        // Guards against a loop that skips nearly everything and so passes without comparing. 84 *
        // 94 = 7896 byte pairs are tried.
        QVERIFY(compared > 6000);
    }

    void distributionConfidence_data()
    {
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("frequent");
        QTest::addColumn<int>("rare");
        QTest::addColumn<float>("confidence");
        // No data gives 0.01, while data without a frequent character gives 0, two rows below.
        QTest::newRow("no data") << Table::EucKr << 0 << 0 << 0.01f;
        QTest::newRow("all frequent") << Table::Big5 << 5 << 0 << 0.99f;
        QTest::newRow("none frequent") << Table::Gb2312 << 0 << 5 << 0.0f;
        // The rows at 0.5 fit frequent / (rare * ratio) with a ratio per language. Korean: 3 / (1
        // * 6). Simplified Chinese: 9 / (20 * 0.9). Traditional Chinese: 3 / (8 * 0.75). Japanese:
        // 3 / (2 * 3).
        QTest::newRow("korean ratio") << Table::EucKr << 3 << 1 << 0.5f;
        QTest::newRow("simplified ratio") << Table::Gb2312 << 9 << 20 << 0.5f;
        QTest::newRow("traditional ratio") << Table::Big5 << 3 << 8 << 0.5f;
        QTest::newRow("japanese ratio") << Table::EucJp << 3 << 2 << 0.5f;
        QTest::newRow("shift_jis ratio") << Table::Sjis << 3 << 2 << 0.5f;
        // By the same sum 12 / (1 * 6) is 2, which is cut to 0.99. With no rare character at all
        // there is nothing to divide by, and the result is 0.99 too.
        QTest::newRow("capped") << Table::EucKr << 12 << 1 << 0.99f;
    }

    void distributionConfidence()
    {
        QFETCH(Table, table);
        QFETCH(int, frequent);
        QFETCH(int, rare);
        QFETCH(float, confidence);
        auto analysis = makeAnalysis(table);
        // The same character is fed over and over: the analysis counts occurrences, not distinct
        // characters.
        feedChars(*analysis, bytesForOrder(table, orderWithRank(table, true)), frequent);
        feedChars(*analysis, bytesForOrder(table, orderWithRank(table, false)), rare);
        // Neither single-byte nor three-byte characters count.
        feedChars(*analysis, bytesForOrder(table, orderWithRank(table, true)), 3, 1);
        feedChars(*analysis, bytesForOrder(table, orderWithRank(table, true)), 3, 3);
        // The six characters of other lengths must be missing from the total as well as from the
        // confidence.
        QCOMPARE(analysis->totalCount(), unsigned(frequent + rare));
        QCOMPARE(analysis->confidence(), confidence);
        analysis->reset();
        QCOMPARE(analysis->confidence(), 0.01f);
    }

    void orderBeyondTableIsNeverFrequent()
    {
        EUCKRDistributionAnalysis analysis;
        // The order is 78 * 94 + 93 = 7425, far beyond the 2352 entries. The character still
        // counts towards the total, so the confidence is 0 and not the 0.01 for no data.
        analysis.handleChar("\xFE\xFE", 2); // hanja, past the Hangul rows
        QCOMPARE(analysis.totalCount(), 1u);
        QCOMPARE(analysis.confidence(), 0.0f);
    }

    void contextOrder_data()
    {
        QTest::addColumn<bool>("sjis");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("order");
        QTest::newRow("sjis small a") << true << QByteArray("\x82\x9F") << 0;
        // 0xF1 - 0x9F is 82, and so is 0xF3 - 0xA1 for EUC-JP. Both charsets thus give the row and
        // column numbers used by hiraganaPairCategory, and characters other than hiragana give -1.
        QTest::newRow("sjis n") << true << QByteArray("\x82\xF1") << 82;
        QTest::newRow("sjis past n") << true << QByteArray("\x82\xF2") << -1;
        QTest::newRow("sjis katakana") << true << QByteArray("\x83\x41") << -1;
        QTest::newRow("euc-jp small a") << false << QByteArray("\xA4\xA1") << 0;
        QTest::newRow("euc-jp n") << false << QByteArray("\xA4\xF3") << 82;
        QTest::newRow("euc-jp past n") << false << QByteArray("\xA4\xF4") << -1;
        QTest::newRow("euc-jp katakana") << false << QByteArray("\xA5\xA2") << -1;
    }

    void contextOrder()
    {
        QFETCH(bool, sjis);
        QFETCH(QByteArray, bytes);
        QFETCH(int, order);
        if (sjis) {
            QCOMPARE(Exposed<SJISContextAnalysis>().charOrder(bytes.constData()), order);
        } else {
            QCOMPARE(Exposed<EUCJPContextAnalysis>().charOrder(bytes.constData()), order);
        }
    }

    void contextConfidence()
    {
        // A hiragana that follows itself plausibly, and an implausible pair.
        int same = -1;
        // Any hiragana with a non-zero category after itself will do, so repeating one character
        // yields a run of plausible pairs.
        for (int o = 0; o < hiraganaCount && same < 0; ++o) {
            if (hiraganaPairCategory[o][o] != 0) {
                same = o;
            }
        }
        QVERIFY(same >= 0);
        const QByteArray sameChar = twoBytes(0xA4, 0xA1 + same);
        const QByteArray smallA("\xA4\xA1"); // row 0: all pairs but five are 0
        const QByteArray ka("\xA4\xAB");
        // Both operands are char, so the difference is 10 whether char is signed or not. Column 10
        // is not among the five non-zero ones in row 0.
        QCOMPARE(int(hiraganaPairCategory[0][ka.at(1) - char(0xA1)]), 0);

        EUCJPContextAnalysis analysis;
        auto hiragana = [&](const QByteArray &c) { analysis.handleChar(c.constData(), 2); };
        auto other = [&] { analysis.handleChar("A", 1); };

        // The first character has no predecessor, so five characters make four pairs. That is
        // still too few for a verdict, and the confidence is -1.
        for (int i = 0; i < 5; ++i) {
            hiragana(sameChar); // 4 pairs after the fifth
        }
        QCOMPARE(analysis.pairCount(), 4u);
        QCOMPARE(analysis.confidence(), -1.0f);
        // The chain goes on from the last character, so these five add five pairs, nine in all.
        for (int i = 0; i < 5; ++i) {
            hiragana(sameChar);
        }
        other(); // breaks the chain: no pair with the next one
        // After the break this one starts a new chain and adds no pair; the next adds the tenth,
        // of category 0.
        hiragana(smallA);
        hiragana(ka);
        QCOMPARE(analysis.pairCount(), 10u);
        // Nine of the ten pairs have a category other than 0.
        QCOMPARE(analysis.confidence(), 0.9f);

        analysis.reset();
        QCOMPARE(analysis.confidence(), -1.0f);
        // reset() must also forget the last character: if it were kept, these 1002 characters
        // would make 1002 pairs instead of 1001.
        for (int i = 0; i < 1002; ++i) {
            hiragana(sameChar);
        }
        QCOMPARE(analysis.pairCount(), 1001u);
        // Past 1000 pairs the analysis stops counting, so the implausible pair that follows
        // changes neither the count nor the confidence.
        hiragana(smallA);
        hiragana(ka);
        QCOMPARE(analysis.pairCount(), 1001u);
        QCOMPARE(analysis.confidence(), 1.0f);
    }
};

QTEST_GUILESS_MAIN(CjkAnalysisTest)
#include "cjkanalysistest.moc"
