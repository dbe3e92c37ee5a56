// SPDX-License-Identifier: LGPL-2.0-or-later
// The lexer-based mailbox scanner, list splitter and validator against the
// separate scanners they replaced, on random text dense in address syntax.
#include "referenceaddressscanners.h"
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include <QTest>

#include <random>

using namespace VelEmailAddress;

namespace
{

constexpr int inputCount = 200000;
constexpr int maxLength = 48;

// Syntax characters, blanks, letters, and what UTF-8 conversion can trip
// on: a pair of surrogates, lone ones, a zero, a non-breaking space.
const char16_t alphabet[] = u"\"\"()()<<>>\\\\,,;;::@@..[]  \tabxyz\u00e9\u00a0\u0000\xd83d\xd800\xdc00";
constexpr int alphabetSize = int(sizeof(alphabet) / sizeof(alphabet[0])) - 1;

QString randomText(std::mt19937 &random)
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

QByteArray describe(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        out += c.unicode() >= 0x20 && c.unicode() < 0x7f ? QByteArray(1, char(c.unicode()))
                                                         : "\\u" + QByteArray::number(c.unicode(), 16);
    }
    return out;
}

// Empty on agreement, otherwise what differs.
QByteArray compareScan(const QByteArray &input, bool stopAtComma)
{
    QByteArray d1, a1, c1, d2, a2, c2;
    const EmailParseResult expected = ReferenceAddressScanners::scanAddress(input, d1, a1, c1, stopAtComma);
    const EmailParseResult actual = scanAddress(input, d2, a2, c2, stopAtComma);
    if (expected == actual && d1 == d2 && a1 == a2 && c1 == c2) {
        return QByteArray();
    }
    return "scanAddress(" + input.toPercentEncoding() + ", " + (stopAtComma ? "true" : "false")
           + "): " + QByteArray::number(actual) + " [" + d2 + "|" + a2 + "|" + c2 + "], expected "
           + QByteArray::number(expected) + " [" + d1 + "|" + a1 + "|" + c1 + "]";
}

QByteArray compareText(const QString &input)
{
    AddressListRest expectedRest;
    AddressListRest actualRest;
    const QStringList expectedList = ReferenceAddressScanners::splitAddressList(input, expectedRest);
    const QStringList actualList = splitAddressList(input, actualRest);
    if (expectedList != actualList || expectedRest.position != actualRest.position
        || expectedRest.reason != actualRest.reason) {
        return "splitAddressList(" + describe(input) + "): " + describe(actualList.join(QLatin1Char('|'))) + " rest "
               + QByteArray::number(actualRest.position) + ", expected " + describe(expectedList.join(QLatin1Char('|')))
               + " rest " + QByteArray::number(expectedRest.position);
    }
    const EmailParseResult expected = ReferenceAddressScanners::isValidAddress(input);
    const EmailParseResult actual = isValidAddress(input);
    if (expected != actual) {
        return "isValidAddress(" + describe(input) + "): " + QByteArray::number(actual) + ", expected "
               + QByteArray::number(expected);
    }
    for (const bool stopAtComma : {false, true}) {
        const QByteArray difference = compareScan(input.toUtf8(), stopAtComma);
        if (!difference.isEmpty()) {
            return difference;
        }
    }
    return QByteArray();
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
            const QByteArray difference = compareText(input);
            if (!difference.isEmpty()) {
                QFAIL(difference.constData());
            }
        }
    }

    void randomBytes()
    {
        std::mt19937 random(1222);
        for (int i = 0; i < inputCount; ++i) {
            const QByteArray input = ::randomBytes(random);
            for (const bool stopAtComma : {false, true}) {
                const QByteArray difference = compareScan(input, stopAtComma);
                if (!difference.isEmpty()) {
                    QFAIL(difference.constData());
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(AddressLexerEquivalenceTest)
#include "addresslexerequivalencetest.moc"
