// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sbcharsetprober.h"
#include "hebrewnamegiver.h"
#include "sampletext.h"
#include "singlebyterows.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>
#include <QVector>

using namespace velencodingprober;

// Tests how a single-byte prober rates text by its pairs of neighbouring letters, and how an
// arbiter chooses between two Hebrew charset names. A model maps each byte to an order, and two
// orders below 64 pick a category from 0 to 3 in its pair matrix; the helpers repeat this lookup
// to find bytes with known pairs. Cases built on such bytes feed a fresh prober and compare its
// state and confidence. The metatype lets a model pointer travel as a test data column.
Q_DECLARE_METATYPE(const LanguageModel *)

namespace
{
// Every model of the member table, once.
QVector<const LanguageModel *> allModels()
{
    QVector<const LanguageModel *> models;
    for (int i = 0; i < SingleByteRowCount; ++i) {
        // Rows are told apart by model address, so a model used in several rows is taken once.
        if (!models.contains(SingleByteRows[i].model)) {
            models.append(SingleByteRows[i].model);
        }
    }
    return models;
}

float confidenceOf(const LanguageModel *model, const QByteArray &bytes, bool reversed = false)
{
    csSingleByteCharSetProber prober(model, reversed);
    prober.feed(bytes.constData(), bytes.size());
    return prober.confidence();
}

unsigned char orderOf(const LanguageModel *model, unsigned char byte)
{
    // The parameter type matters: as a plain char, a byte such as 0xCF could be negative and index
    // before the table.
    return model->charToOrderMap[byte];
}

unsigned char category(const LanguageModel *model, unsigned char first, unsigned char second)
{
    // Both orders must be below 64, or the index leaves its row or the 4096 entries; orders 1 and
    // 2 give 1 * 64 + 2 = 66. Callers check this first.
    return model->pairMatrix[orderOf(model, first) * 64 + orderOf(model, second)];
}

// A high byte whose letter forms a category-3 pair with itself.
char selfPairingByte(const LanguageModel *model)
{
    for (int b = 0x80; b < 0x100; ++b) {
        // The order is tested first, since category() would read past the matrix for an order such
        // as 253.
        if (orderOf(model, b) <= 63 && category(model, b, b) == 3) {
            return char(b);
        }
    }
    // 0 stands for no such byte; it cannot be mistaken for a result, as the search starts at 0x80.
    return 0;
}
} // namespace

class SingleByteProberTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelTables_data()
    {
        QTest::addColumn<const LanguageModel *>("model");
        for (const LanguageModel *model : allModels()) {
            QTest::newRow(model->charsetName) << model;
        }
    }

    // The generated tables keep the fixed rules of every map and matrix.
    void modelTables()
    {
        QFETCH(const LanguageModel *, model);
        const unsigned char *map = model->charToOrderMap;
        for (int b = 0; b < 0x80; ++b) {
            const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
            // Line breaks come first because they are below 0x20 as well. -1 marks a letter: its
            // order differs between models, so only a range is checked.
            const int expected = (b == 0x0A || b == 0x0D) ? 254
                                 : b < 0x20               ? 255
                                 : (b >= '0' && b <= '9') ? 252
                                 : letter                 ? -1
                                                          : 253;
            if (expected >= 0) {
                QCOMPARE(int(map[b]), expected);
            } else {
                QVERIFY2(map[b] >= 1 && map[b] <= 249, qPrintable(QString::number(b)));
            }
        }
        int three = 0;
        int two = 0;
        for (int i = 0; i < 4096; ++i) {
            QVERIFY(model->pairMatrix[i] <= 3);
            three += model->pairMatrix[i] == 3;
            two += model->pairMatrix[i] == 2;
        }
        // The counts hold for every model: of the 64 * 64 pairs, 512 are in category 3 and between
        // 257 and 512 in category 2.
        QCOMPARE(three, 512);
        QVERIFY(two > 256 && two <= 512);
    }

    void koi8rTellingRows()
    {
        const unsigned char *map = Koi8rCyrillicBModel.charToOrderMap;
        // In KOI8-R these three bytes are the small Russian letters o, e and a.
        QCOMPARE(int(map[0xCF]), 1);
        QCOMPARE(int(map[0xC5]), 2);
        QCOMPARE(int(map[0xC1]), 3);
        QCOMPARE(int(map[0xDF]), 54);
        QCOMPARE(int(map[0xFF]), 70);
        QCOMPARE(int(map[0xA3]), 68);
        for (int b = 0xC0; b <= 0xFF; ++b) {
            QVERIFY(map[b] >= 1 && map[b] <= 70);
        }
        // The remaining bytes are numbered upwards in byte order: 0x80 to 0xBF without 0xA3 are 63
        // bytes, so the orders run from 191 to 253 and the counter ends at 254.
        int expected = 191;
        for (int b = 0x80; b < 0xC0; ++b) {
            if (b != 0xA3) {
                QCOMPARE(int(map[b]), expected++);
            }
        }
        QCOMPARE(expected, 254);
    }

    void recognisesItsLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<const LanguageModel *>("model");
        for (const LanguageModel *model : {&Win1251CyrillicBModel, &Koi8rCyrillicBModel, &Latin5CyrillicBModel,
                                           &MacCyrillicBModel, &Ibm866CyrillicBModel, &Ibm855CyrillicBModel}) {
            QTest::newRow(model->charsetName) << QStringLiteral("ru") << model;
        }
        QTest::newRow("ISO-8859-7") << QStringLiteral("el") << &Latin7GreekModel;
        QTest::newRow("windows-1253") << QStringLiteral("el") << &Win1253GreekModel;
        QTest::newRow("bg ISO-8859-5") << QStringLiteral("bg") << &Latin5CyrillicAModel;
        QTest::newRow("bg windows-1251") << QStringLiteral("bg") << &Win1251CyrillicAModel;
        QTest::newRow("windows-1255") << QStringLiteral("he") << &Win1255HebrewModel;
        QTest::newRow("windows-1258") << QStringLiteral("vi") << &Win1258VietnameseModel;
    }

    // Real text scores high in its own model and no higher in any model of
    // another charset (the two Greek charsets differ in a handful of bytes
    // only, so they can tie).
    void recognisesItsLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(const LanguageModel *, model);
        const QByteArray bytes = encoded(sample(qPrintable(lang)), model->charsetName);
        // Also catches a missing sample file or a charset Qt does not know, both of which give
        // empty bytes.
        QVERIFY(bytes.size() > 600);
        const float own = confidenceOf(model, bytes);
        QVERIFY2(own > 0.6f, qPrintable(QString::number(own)));
        for (const LanguageModel *other : allModels()) {
            // Models of the same charset are left out, even for another language, since they would
            // lead to the same charset name.
            if (qstrcmp(other->charsetName, model->charsetName) != 0) {
                QVERIFY2(confidenceOf(other, bytes) <= own, other->charsetName);
            }
        }
    }

    void asciiFormsNoPairs()
    {
        csSingleByteCharSetProber prober(&Win1251CyrillicBModel);
        // 4500 bytes, well past the decision point at 1280: without a pair the prober does not
        // settle however long the text is.
        const QByteArray text = QByteArrayLiteral("Plain ASCII text, 12345; no Cyrillic at all. ").repeated(100);
        QCOMPARE(prober.feed(text.constData(), text.size()), Detecting);
        QCOMPARE(prober.confidence(), 0.01f);
    }

    // The verdict is taken at fixed offsets of the input, the first one
    // after more than 128 pairs, however the input was cut.
    void settlesOnlyAfterMoreThan128Pairs_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::newRow("whole") << 600;
        QTest::newRow("single bytes") << 1;
        QTest::newRow("odd chunks") << 77;
    }

    void settlesOnlyAfterMoreThan128Pairs()
    {
        QFETCH(int, chunk);
        const char letter = selfPairingByte(&Win1251CyrillicBModel);
        QVERIFY(letter);
        csSingleByteCharSetProber prober(&Win1251CyrillicBModel);
        // 129 letters are 128 pairs, each of the top category, and the
        // spaces after them (no letter, no pair) reach the decision point at
        // 256 bytes; two more letters make the 129th pair before the next
        // one, at 512 bytes.
        const QByteArray text =
            QByteArray(129, letter) + QByteArray(127, ' ') + QByteArray(2, letter) + QByteArray(253, ' ');
        QCOMPARE(text.size(), 511);
        for (int i = 0; i < text.size(); i += chunk) {
            QCOMPARE(prober.feed(text.constData() + i, std::min(chunk, int(text.size()) - i)), Detecting);
        }
        QCOMPARE(prober.confidence(), 0.99f);
        QCOMPARE(prober.feed(" ", 1), Found);
        // Settled: a reset starts over, and the first letter forms no pair.
        prober.reset();
        QCOMPARE(prober.state(), Detecting);
        QCOMPARE(prober.feed(&letter, 1), Detecting);
        QCOMPARE(prober.confidence(), 0.01f);
    }

    // A closer fit never reports a lower confidence than a looser one.
    void confidenceIsMonotonic()
    {
        const LanguageModel *model = &Win1251CyrillicBModel;
        const char x = selfPairingByte(model);
        char y = 0;
        for (int b = 0x80; b < 0x100 && !y; ++b) {
            // y must miss the top category on both sides of x, as the test text contains x y and y
            // x.
            if (orderOf(model, b) <= 63 && category(model, x, b) != 3 && category(model, b, x) != 3) {
                y = char(b);
            }
        }
        QVERIFY(x && y);
        csSingleByteCharSetProber perfect(model);
        // 68 letters give 67 pairs, as many as the imperfect text has, so only the share of good
        // pairs differs.
        const QByteArray allGood(68, x);
        perfect.feed(allGood.constData(), allGood.size());
        // 65 top-category pairs and 2 others: a share of 0.97.
        csSingleByteCharSetProber imperfect(model);
        const QByteArray mostlyGood = QByteArray(66, x) + y + x;
        imperfect.feed(mostlyGood.constData(), mostlyGood.size());
        QCOMPARE(perfect.confidence(), 0.99f);
        QVERIFY2(imperfect.confidence() <= perfect.confidence(), qPrintable(QString::number(imperfect.confidence())));
    }

    void nonLettersBreakThePairChain_data()
    {
        // One separator from each class of the order map: 252 for digits, 254 for line breaks, 253
        // for other signs.
        QTest::addColumn<char>("separator");
        QTest::newRow("digit") << '7';
        QTest::newRow("CR") << '\r';
        QTest::newRow("space") << ' ';
    }

    void nonLettersBreakThePairChain()
    {
        QFETCH(char, separator);
        const char letter = selfPairingByte(&Win1251CyrillicBModel);
        csSingleByteCharSetProber prober(&Win1251CyrillicBModel);
        const char bytes[] = {letter, separator, letter, separator, letter};
        prober.feed(bytes, sizeof(bytes));
        QCOMPARE(prober.confidence(), 0.01f);
        // The prober keeps the last letter between calls, so the pair forms across two chunks.
        prober.feed(&letter, 1); // one pair now: the last two letters
        QCOMPARE(prober.confidence(), 0.49f); // a perfect fit, but one pair proves nothing
    }

    // Reversed reading rates the pair (second, first): visual Hebrew text
    // scores in the reversed prober as logical text does in the normal one.
    void reversedReadsPairsBackwards()
    {
        QByteArray logical = encoded(sample("he"), "windows-1255");
        QByteArray visual;
        for (const QByteArray &line : logical.split('\n')) {
            // Each line is turned round on its own, so the letters a b become b a, which the
            // reversed prober rates as (a, b) again. The one extra line break at the end adds no
            // pair.
            QByteArray reversedLine(line.size(), 0);
            std::reverse_copy(line.begin(), line.end(), reversedLine.begin());
            visual += reversedLine + '\n';
        }
        const float normalOnLogical = confidenceOf(&Win1255HebrewModel, logical);
        QVERIFY(normalOnLogical > 0.6f);
        QCOMPARE(confidenceOf(&Win1255HebrewModel, visual, true), normalOnLogical);
    }

    void hebrewArbiter_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        // 0xE0 alef, 0xEA final kaf, 0xEB kaf
        const QByteArray logicalWord = QByteArray("\xE0\xEA ", 3); // ends in a final letter
        const QByteArray visualWord = QByteArray("\xE0\xEB ", 3); // ends in a non-final letter
        QTest::newRow("no evidence") << QByteArray() << QByteArray("windows-1255");
        QTest::newRow("one visual word") << visualWord << QByteArray("ISO-8859-8");
        QTest::newRow("one logical word") << logicalWord << QByteArray("windows-1255");
        QTest::newRow("five logical, one visual") << logicalWord.repeated(6) + visualWord << QByteArray("windows-1255");
        QTest::newRow("five visual") << visualWord.repeated(5) << QByteArray("ISO-8859-8");
        // A final letter belongs at the end of a word, so finding it first means the letters are
        // stored backwards.
        QTest::newRow("word starting with a final letter") << QByteArray(" \xEA\xE0 ", 4) << QByteArray("ISO-8859-8");
        // A single letter is both start and end of its word and tells nothing about the direction.
        QTest::newRow("one-letter words count nothing")
            << QByteArray(" \xEA \xEB \xEA ", 7) << QByteArray("windows-1255");
        // Were normal tsadi counted, the two words ending in 0xF6 would outvote the one ending in
        // 0xF5.
        QTest::newRow("final tsadi counts, normal tsadi not")
            << QByteArray("\xE0\xF6 \xE0\xF6 \xE0\xF5 ", 9) << QByteArray("windows-1255");
    }

    void hebrewArbiter()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        csSingleByteCharSetProber logical(&Win1255HebrewModel, false);
        csSingleByteCharSetProber visual(&Win1255HebrewModel, true);
        HebrewNameGiver arbiter(&logical, &visual);
        logical.setNameGiver(&arbiter);
        // Only the arbiter is fed: the two probers stay without data, so the letters at the word
        // edges decide.
        arbiter.feed(text.constData(), text.size());
        QCOMPARE(QByteArray(arbiter.charsetName()), expected);
        QCOMPARE(QByteArray(logical.charsetName()), expected);
        arbiter.reset();
        QCOMPARE(QByteArray(arbiter.charsetName()), QByteArray("windows-1255"));
    }

    void hebrewArbiterFollowsModelsWithoutFinalLetters()
    {
        const QByteArray logicalText = encoded(sample("he"), "windows-1255");
        csSingleByteCharSetProber logical(&Win1255HebrewModel, false);
        csSingleByteCharSetProber visual(&Win1255HebrewModel, true);
        HebrewNameGiver arbiter(&logical, &visual);
        // Only the models see the text: the decision rests on their confidences.
        logical.feed(logicalText.constData(), logicalText.size());
        visual.feed(logicalText.constData(), logicalText.size());
        QCOMPARE(QByteArray(arbiter.charsetName()), QByteArray("windows-1255"));
        // Without its text the logical prober falls behind the visual one, and the arbiter, which
        // weighs them anew when asked, changes its answer.
        logical.reset();
        QCOMPARE(QByteArray(arbiter.charsetName()), QByteArray("ISO-8859-8"));
    }
};

QTEST_GUILESS_MAIN(SingleByteProberTest)
#include "sbcharsetprobertest.moc"
