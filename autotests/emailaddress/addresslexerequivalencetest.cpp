// SPDX-License-Identifier: LGPL-2.0-or-later
// The lexer-based mailbox scanner, list splitter, validator and name
// extraction against the separate scanners they replaced, on random text
// dense in address syntax.
#include "referenceaddressscanners.h"

#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <random>

namespace
{

constexpr int inputCount = 200000;
constexpr int maxLength = 48;

// Syntax characters, blanks, letters, and what UTF-8 conversion can trip
// on: a pair of surrogates, lone ones, a zero, a non-breaking space.
const char16_t alphabet[] = u"\"\"()()<<>>\\\\,,;;::@@..[]  \tabxyz\u00e9\u00a0\u0000\xd83d\xd800\xdc00";
constexpr int alphabetSize = int(sizeof(alphabet) / sizeof(alphabet[0])) - 1;

QString randomText(std::mt19937 &random, int maxLength = ::maxLength)
{
    QString text;
    const int length = int(random() % (maxLength + 1));
    text.reserve(length + 1);
    for (int i = 0; i < length; ++i) {
        const char16_t unit = alphabet[random() % alphabetSize];
        text.append(QChar(unit));
        if (unit == 0xd83d && random() % 4 != 0) {
            text.append(QChar(0xde00));
        }
    }
    return text;
}

QByteArray randomBytes(std::mt19937 &random)
{
    static const char bytes[] = "\"()<>\\,;:@.[] ab\xc3\xa9\xf0\x9f\x98\x80\xff\x80";
    QByteArray data;
    const int length = int(random() % (maxLength + 1));
    for (int i = 0; i < length; ++i) {
        data.append(bytes[random() % (sizeof(bytes) - 1)]);
    }
    return data;
}

// How often each class of difference turns up on random text; stops at
// the first difference no class explains and describes it in @p unexplained.
template<typename Difference>
QMap<Difference, int> differenceCounts(unsigned seed, Difference (*classify)(const QString &, QByteArray &),
                                       QByteArray &unexplained)
{
    std::mt19937 random(seed);
    QMap<Difference, int> counts;
    QByteArray description;
    for (int i = 0; i < inputCount; ++i) {
        const Difference difference = classify(randomText(random), description);
        if (difference == Difference::Unexplained) {
            unexplained = description;
            break;
        }
        ++counts[difference];
    }
    return counts;
}

} // namespace

class AddressLexerEquivalenceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void randomText()
    {
        std::mt19937 random(20261222);
        for (int i = 0; i < inputCount; ++i) {
            const QString input = ::randomText(random);
            const QByteArray difference = ReferenceAddressScanners::differenceFromReference(input);
            if (!difference.isEmpty()) {
                QFAIL(difference.constData());
            }
        }
    }

    // Past the length the scanners narrow on the stack.
    void longRandomText()
    {
        std::mt19937 random(512);
        for (int i = 0; i < inputCount / 100; ++i) {
            QString input = ::randomText(random, 1200);
            if (i % 2 == 0) {
                // ASCII only.
                input.remove(QRegularExpression(QStringLiteral("[^\\x01-\\x7f]")));
            }
            const QByteArray difference = ReferenceAddressScanners::differenceFromReference(input);
            if (!difference.isEmpty()) {
                QFAIL(difference.constData());
            }
            QByteArray description;
            if (ReferenceAddressScanners::extractionDifference(input, description)
                == ReferenceAddressScanners::ExtractionDifference::Unexplained) {
                QFAIL(description.constData());
            }
        }
    }

    // The extraction differs where the old one misread syntax characters
    // that stand as text; every difference must be one of those mends.
    void extraction()
    {
        QByteArray unexplained;
        const auto counts = differenceCounts(15, ReferenceAddressScanners::extractionDifference, unexplained);
        if (!unexplained.isEmpty()) {
            QFAIL(unexplained.constData());
        }
        using D = ReferenceAddressScanners::ExtractionDifference;
        qInfo("%d texts: %d the same, %d syntax in quotes, %d syntax in comments, %d escaped syntax, %d at-sign in "
              "name, %d open quote dropped, %d several",
              inputCount, counts.value(D::None), counts.value(D::SyntaxInQuotes), counts.value(D::SyntaxInComments),
              counts.value(D::EscapedSyntax), counts.value(D::AtSignInName), counts.value(D::OpenQuoteDropped),
              counts.value(D::SeveralOfThese));
    }

    // The splitter differs where the old one lost addresses beside broken
    // syntax or gave entries that are none; every difference is one of
    // those mends.
    void listSplitting()
    {
        QByteArray unexplained;
        const auto counts = differenceCounts(4, ReferenceAddressScanners::listDifference, unexplained);
        if (!unexplained.isEmpty()) {
            QFAIL(unexplained.constData());
        }
        using D = ReferenceAddressScanners::ListDifference;
        qInfo("%d texts: %d the same, %d comments and blanks only, %d stray ')', %d open quote, %d several", inputCount,
              counts.value(D::None), counts.value(D::CommentsAndBlanksOnly), counts.value(D::StrayCloseIsText),
              counts.value(D::OpenQuoteIsText), counts.value(D::SeveralOfThese));
    }

    void randomBytes()
    {
        std::mt19937 random(1222);
        for (int i = 0; i < inputCount; ++i) {
            const QByteArray input = ::randomBytes(random);
            for (const bool stopAtComma : {false, true}) {
                const QByteArray difference = ReferenceAddressScanners::differenceFromReference(input, stopAtComma);
                if (!difference.isEmpty()) {
                    QFAIL(difference.constData());
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(AddressLexerEquivalenceTest)
#include "addresslexerequivalencetest.moc"
