// SPDX-License-Identifier: LGPL-2.0-or-later
#include "chardistribution.h"
#include "frequencyranks.h"
#include "multibyteprobermaker.h"
#include "multibyterows.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

#include <memory>
#include <vector>

using namespace velencodingprober;

Q_DECLARE_METATYPE(velencodingprober::ProbingState)

namespace
{

// The values index the name arrays in makeProber() and charsetNames(), so a new entry belongs
// before KindCount and needs a name at the same position in both. frequentChar() would otherwise
// treat it as Sjis.
enum Kind { Big5, EucJp, EucKr, Gb18030, Sjis, KindCount };

// Hands the caller a new prober that has read no input. kind is used as an index unchecked, so it
// must lie between 0 and KindCount - 1.
std::unique_ptr<csCharSetProber> makeProber(int kind)
{
    const char *const names[KindCount] = {"Big5", "EUC-JP", "EUC-KR", "gb18030", "Shift_JIS"};
    return makeMultiByteProber(names[kind]);
}

// Returns the state after the last chunk, or the untouched state for empty data. The last chunk is
// cut to what is left: 301 bytes in chunks of 2 make 150 full ones and one of a single byte.
// chunkSize must be positive, or the loop would not advance.
ProbingState feedChunks(csCharSetProber &prober, const QByteArray &data, int chunkSize)
{
    ProbingState state = prober.state();
    for (int i = 0; i < data.size(); i += chunkSize) {
        const int n = qMin(chunkSize, data.size() - i);
        state = prober.feed(data.constData() + i, static_cast<unsigned int>(n));
    }
    return state;
}

ProbingState feed(csCharSetProber &prober, const QByteArray &data)
{
    return prober.feed(data.constData(), static_cast<unsigned int>(data.size()));
}

// Reads a UTF-8 file and encodes it in the wanted charset, so one ja.txt serves both Japanese
// probers. A file that does not open or an unknown codec gives an empty array, which the size
// check in realText() turns into a failure.
QByteArray fixture(const char *file, const char *codecName)
{
    QFile f(QStringLiteral(ZANTH_TEST_DATA_DIR "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    return codec ? codec->fromUnicode(QString::fromUtf8(f.readAll())) : QByteArray();
}

// A character of the language's 512 most frequent ones.
QByteArray frequentChar(int kind)
{
    switch (kind) {
    case Big5:
        return QByteArray("\xA4\x40"); // one
    case EucKr:
        return QByteArray("\xB0\xA1"); // ga
    case Gb18030:
        return QByteArray("\xB5\xC4"); // possessive particle
    case EucJp:
        return QByteArray("\xA4\xCE"); // no
    default:
        return QByteArray("\x82\xCC"); // no
    }
}

} // namespace

class MbcsProberTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frequentCharsAreFrequent()
    {
        // Guards the fixtures below against a change of the statistics.
        QVERIFY(big5FrequencyRanks[0] < 512);
        QVERIFY(euckrFrequencyRanks[0] < 512);
        // The index is row times 94 plus column, counted from 0xB0A1: 94 * 5 + 35 = 505 here, and
        // 94 * 3 + 45 = 327 for the Japanese table, which counts from 0xA1A1.
        QVERIFY(gb2312FrequencyRanks[94 * (0xB5 - 0xB0) + 0xC4 - 0xA1] < 512);
        QVERIFY(jisFrequencyRanks[94 * (0xA4 - 0xA1) + 0xCE - 0xA1] < 512);
    }

    void charsetNames()
    {
        const char *const names[KindCount] = {"Big5", "EUC-JP", "EUC-KR", "gb18030", "Shift_JIS"};
        for (int k = 0; k < KindCount; ++k) {
            QCOMPARE(makeProber(k)->charsetName(), names[k]);
            QCOMPARE(makeProber(k)->state(), Detecting);
        }
    }

    void realText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("korean") << int(EucKr) << fixture("ko.txt", "EUC-KR");
        QTest::newRow("simplified chinese") << int(Gb18030) << fixture("zh_CN.txt", "GB18030");
        QTest::newRow("traditional chinese") << int(Big5) << fixture("zh_TW.txt", "Big5");
        QTest::newRow("japanese euc-jp") << int(EucJp) << fixture("ja.txt", "EUC-JP");
        QTest::newRow("japanese shift_jis") << int(Sjis) << fixture("ja.txt", "Shift_JIS");
    }

    // Own prober finds, and none of the others does better.
    void realText()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        QVERIFY(text.size() > 800);
        auto own = makeProber(kind);
        QCOMPARE(feed(*own, text), Found);
        for (int k = 0; k < KindCount; ++k) {
            if (k == kind) {
                continue;
            }
            auto other = makeProber(k);
            const ProbingState state = feed(*other, text);
            QVERIFY2(state != Found, other->charsetName());
            // A prober that is still undecided must be strictly less confident than the right one,
            // so a tie fails too.
            QVERIFY2(state == Rejected || other->confidence() < own->confidence(), other->charsetName());
        }
    }

    // Characters split across chunks are accounted exactly once.
    void chunkingDoesNotMatter_data() { realText_data(); }

    void chunkingDoesNotMatter()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        auto whole = makeProber(kind);
        text.truncate(301); // stop before the verdict and cut a character
        feed(*whole, text);
        // Size 1 splits every multi-byte character, while 2, 3 and 7 move the cuts to other
        // places. The result must equal that of a single feed, confidence included.
        for (int chunkSize : {1, 2, 3, 7}) {
            auto chunked = makeProber(kind);
            QCOMPARE(feedChunks(*chunked, text, chunkSize), whole->state());
            QCOMPARE(chunked->confidence(), whole->confidence());
        }
    }

    void characterAcrossChunks()
    {
        const auto prober = makeProber(Big5);
        QCOMPARE(prober->feed("\xA4", 1), Detecting);
        QCOMPARE(prober->confidence(), 0.01f);
        // An empty chunk must not disturb the byte carried over.
        QCOMPARE(prober->feed("\x80", 0), Detecting);
        // 0x40 on its own is plain ASCII; only joined to the kept 0xA4 does it make a character
        // that the statistics count. Had the 0x80 above been read, the prober would have rejected
        // it, as it is neither a Big5 lead nor a trail.
        QCOMPARE(prober->feed("\x40", 1), Detecting);
        // One frequent character: an even chance.
        QCOMPARE(prober->confidence(), 0.5f);
    }

    void enoughData_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("needed"); // characters; the Japanese probers count hiragana pairs
        QTest::newRow("big5") << int(Big5) << 257;
        QTest::newRow("euc-kr") << int(EucKr) << 257;
        QTest::newRow("gb18030") << int(Gb18030) << 257;
        // 102 characters in a row form 101 pairs, the same count that brings Found in
        // eucJpThreeByteCharBreaksHiraganaChain().
        QTest::newRow("euc-jp") << int(EucJp) << 102;
        QTest::newRow("shift_jis") << int(Sjis) << 102;
    }

    void enoughData()
    {
        QFETCH(int, kind);
        QFETCH(int, needed);
        auto prober = makeProber(kind);
        const QByteArray c = frequentChar(kind);
        // The verdict is taken at fixed offsets of the input: the first one
        // after enough characters.
        int fed = 0;
        ProbingState st = Detecting;
        // The limit of four times the needed count ends the loop even if no verdict comes, and the
        // check for Found then fails.
        while (st == Detecting && fed < 4 * needed) {
            st = feed(*prober, c);
            ++fed;
        }
        QCOMPARE(st, Found);
        const unsigned int bytes = unsigned(fed * c.size());
        QCOMPARE(bytes % MemberDecisionInterval, 0u);
        QVERIFY(fed >= needed);
        // At the decision point before this one there were still too few characters, so the
        // verdict did not come late. bytes is a nonzero multiple of the interval here, so the
        // unsigned subtraction cannot wrap.
        QVERIFY(bytes - MemberDecisionInterval < unsigned(needed * c.size()));
        // A verdict from statistics yields to a later impossible byte.
        QCOMPARE(feed(*prober, QByteArray("\xFF")), Rejected);
        QCOMPARE(feed(*prober, c), Rejected);
        prober->reset();
        QCOMPARE(prober->state(), Detecting);
        QCOMPARE(feed(*prober, c), Detecting);
    }

    void rejection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("big5 lead 80") << int(Big5) << QByteArray("ab\x80");
        QTest::newRow("big5 bad trail") << int(Big5) << QByteArray("\xA4\xFF");
        QTest::newRow("euc-kr C9 lead") << int(EucKr) << QByteArray("\xC9\xA1");
        QTest::newRow("euc-kr ascii trail") << int(EucKr) << QByteArray("\xB0\x41");
        QTest::newRow("gb18030 FF") << int(Gb18030) << QByteArray("\xFF");
        // The first three bytes are a valid start; the fourth would have to be a digit from 0x30
        // to 0x39, so 0x41 is what fails.
        QTest::newRow("gb18030 bad 4-byte") << int(Gb18030) << QByteArray("\x81\x30\x81\x41");
        QTest::newRow("euc-jp kana lead with kanji") << int(EucJp) << QByteArray("\x8E\xE0");
        QTest::newRow("euc-jp ESC") << int(EucJp) << QByteArray("\x1B");
        QTest::newRow("shift_jis FD") << int(Sjis) << QByteArray("\xFD");
        QTest::newRow("shift_jis bad trail") << int(Sjis) << QByteArray("\x88\x20");
    }

    void rejection()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        auto prober = makeProber(kind);
        QCOMPARE(feed(*prober, bytes), Rejected);
        // A frequent character cannot undo the rejection. After reset() the same character is
        // accepted, which also shows that no half-read sequence is left over.
        QCOMPARE(feed(*prober, frequentChar(kind)), Rejected);
        prober->reset();
        QCOMPARE(feed(*prober, frequentChar(kind)), Detecting);
    }

    void gb18030FourByteSequenceIsProof()
    {
        const auto prober = makeProber(Gb18030);
        // One complete four-byte sequence decides at once, without waiting for enough characters.
        // Unlike the statistical verdict in enoughData(), this one holds: the 0xFF that follows
        // does not turn it into Rejected.
        QCOMPARE(feed(*prober, QByteArray("abc\x81\x30\x81\x30")), Found);
        QCOMPARE(feed(*prober, QByteArray("\xFF")), Found);
        QCOMPARE(prober->confidence(), 0.01f); // no two-byte character seen
    }

    void japaneseFewPairsUseDistribution_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        // "no" "no" (one pair), then a rare kanji.
        QTest::newRow("euc-jp") << int(EucJp) << QByteArray("\xA4\xCE\xA4\xCE\xEA\xA2");
        // Both rows hold the same characters: 0xEAA2 and 0xE5A0 are both row 74, cell 2 of JIS X
        // 0208.
        QTest::newRow("shift_jis") << int(Sjis) << QByteArray("\x82\xCC\x82\xCC\xE5\xA0");
    }

    void japaneseFewPairsUseDistribution()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        auto prober = makeProber(kind);
        QCOMPARE(feed(*prober, bytes), Detecting);
        // The expected value comes from the distribution analysis run directly on the same three
        // characters, two bytes at a time. With a single pair, the prober must report this value
        // and not one drawn from pairs.
        std::unique_ptr<CharDistributionAnalysis> distribution;
        if (kind == EucJp) {
            distribution = std::make_unique<EUCJPDistributionAnalysis>();
        } else {
            distribution = std::make_unique<SJISDistributionAnalysis>();
        }
        for (int i = 0; i < bytes.size(); i += 2) {
            distribution->handleChar(bytes.constData() + i, 2);
        }
        QVERIFY(distribution->confidence() < 0.99f);
        QCOMPARE(prober->confidence(), distribution->confidence());
    }

    void eucJpThreeByteCharBreaksHiraganaChain()
    {
        // 51 characters give 50 pairs, so the two runs hold 100 together. Were the three-byte
        // character skipped without breaking the chain, its two neighbours would form pair 101 and
        // the first check would see Found.
        const QByteArray no("\xA4\xCE");
        const QByteArray run = no.repeated(51); // 50 pairs
        const QByteArray broken = run + QByteArray("\x8F\xB0\xA1") + run;
        // Padded with ASCII to the first decision point.
        const auto padded = [](const QByteArray &bytes) {
            // Needs an interval of at least the longer input, 102 + 3 + 102 + 2 = 209 bytes; a
            // negative count would add no padding and the input would run past the decision point.
            return bytes + QByteArray(int(MemberDecisionInterval) - bytes.size(), 'x');
        };
        const auto prober = makeProber(EucJp);
        QCOMPARE(feed(*prober, padded(broken)), Detecting); // 100 pairs
        prober->reset();
        QCOMPARE(feed(*prober, padded(broken + no)), Found); // the 101st pair
    }
};

QTEST_GUILESS_MAIN(MbcsProberTest)
#include "mbcsprobertest.moc"
