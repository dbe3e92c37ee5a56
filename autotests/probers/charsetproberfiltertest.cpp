// SPDX-License-Identifier: LGPL-2.0-or-later
#include "oneshotfilters.h"

#include <QTest>

#include <cstdlib>

using namespace velencodingprober;

using Filter = bool (*)(const char *, unsigned int, char **, unsigned int *);

// Checks two byte filters against small inputs with fixed expected output. Each slot pairs with
// its _data function, whose rows supply input and expected, and both go through run(), which turns
// the C-style out parameters into a QByteArray.
class CharSetProberFilterTest : public QObject
{
    Q_OBJECT
private:
    // Returns "<failed>" when the filter reports failure. No row expects that text, so the final
    // comparison fails too.
    static QByteArray run(Filter filter, const QByteArray &input)
    {
        char *out = nullptr;
        // This start value is far larger than the inputs, so a filter that leaves the length
        // unwritten breaks the upper bound checked below.
        unsigned int outLength = 0xdeadbeef;
        const bool ok = filter(input.constData(), static_cast<unsigned int>(input.size()), &out, &outLength);
        // QVERIFY leaves its function with a plain return, which would not compile where a
        // QByteArray is returned. The lambda confines that return, so run() carries on to the
        // free().
        [&] {
            QVERIFY(ok);
            QVERIFY(out);
            QVERIFY(outLength <= static_cast<unsigned int>(input.size()));
        }();
        // Copies the bytes, so the result outlives the buffer freed next.
        const QByteArray result = ok ? QByteArray(out, static_cast<int>(outLength)) : QByteArray("<failed>");
        std::free(out);
        return result;
    }

private Q_SLOTS:
    void keepHighByteSegments_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("ascii words vanish") << QByteArray("abc def") << QByteArray();
        QTest::newRow("digits and punctuation vanish") << QByteArray("12, 34; (56)!") << QByteArray();
        // The comma ends a word that holds a high byte, so the word and one space stay; "bc" has
        // no high byte and goes.
        QTest::newRow("word with high byte, then ascii word") << QByteArray("A\xE9,bc") << QByteArray("A\xE9 ");
        QTest::newRow("ends inside high-byte word") << QByteArray("xy \xE9t\xE9") << QByteArray("\xE9t\xE9");
        QTest::newRow("each word one space") << QByteArray("\xC3\xA9t\xC3\xA9...caf\xC3\xA9, ok \xD0\xB4\xD0\xB0!")
                                             << QByteArray("\xC3\xA9t\xC3\xA9 caf\xC3\xA9 \xD0\xB4\xD0\xB0 ");
        QTest::newRow("high bytes only") << QByteArray("\x80\xFF\xA0") << QByteArray("\x80\xFF\xA0");
        QTest::newRow("delimiters at 5B-60 and 7B-7F")
            << QByteArray("\xE9[\xE9`\xE9{\xE9\x7F\xE9") << QByteArray("\xE9 \xE9 \xE9 \xE9 \xE9");
        // The explicit length 3 is needed because QByteArray would otherwise stop at the NUL.
        QTest::newRow("embedded NUL is a delimiter") << QByteArray("\xE9\0\xE9", 3) << QByteArray("\xE9 \xE9");
    }

    void keepHighByteSegments()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        // The qualified name is required: this slot has the same name and hides the namespace
        // function.
        QCOMPARE(run(&velencodingprober::keepHighByteSegments, input), expected);
    }

    void keepSegmentsOutsideTags_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // The bracket switches the mode before the word it ends is judged: "x" is dropped at '<',
        // while "b" is kept at '>'.
        QTest::newRow("tag keeps its last word") << QByteArray("x<b>y") << QByteArray("b y");
        QTest::newRow("unclosed tag") << QByteArray("<p class") << QByteArray();
        QTest::newRow("punctuation collapses") << QByteArray("Hello, world") << QByteArray("Hello world");
        QTest::newRow("attributes dropped") << QByteArray("<a href=\"x\">caf\xE9</a> ok") << QByteArray("a ok");
        QTest::newRow("high bytes inside tag dropped") << QByteArray("<\xE9\xE9 zz>") << QByteArray("zz ");
        QTest::newRow("trailing delimiter") << QByteArray("na\xEFve.") << QByteArray("na\xEFve ");
        QTest::newRow("gt outside tag is a delimiter") << QByteArray("a>b") << QByteArray("a b");
    }

    void keepSegmentsOutsideTags()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(run(&velencodingprober::keepSegmentsOutsideTags, input), expected);
    }
};

QTEST_GUILESS_MAIN(CharSetProberFilterTest)
#include "charsetproberfiltertest.moc"
