// SPDX-License-Identifier: LGPL-2.0-or-later
#include "messagecapture.h"
#include "zanthcodecs.h"

#include <QLoggingCategory>
#include <QTest>

using namespace Zanth;

// Checks base45Decode() for its bytes and for the warnings it logs. Each decode() row pairs an
// input with the expected output and the exact log lines, which MessageCapture collects during the
// call. Invalid characters do not stop decoding: they count as zero, and the first one is
// reported.
class Base45Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("warnings");

        const QString warning = QStringLiteral("warning orv.zanth: invalid base45 character: %1");
        QTest::newRow("ietf!") << QByteArray("QED8WEX0") << QByteArray("ietf!") << QStringList();
        // Characters weigh 1, 45 and 2025. "B" is 11 and "8" is 8, so 11 + 495 + 16200 = 16706, or
        // 0x4142.
        QTest::newRow("AB") << QByteArray("BB8") << QByteArray("AB") << QStringList();
        QTest::newRow("Hello!!") << QByteArray("%69 VD92EX0") << QByteArray("Hello!!") << QStringList();
        QTest::newRow("lone trailing character") << QByteArray("BB8A") << QByteArray("AB") << QStringList();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QStringList();
        QTest::newRow("one character") << QByteArray("A") << QByteArray() << QStringList();
        // 44 + 44 * 45 = 2024 does not fit one byte, so the final pair yields two, 07 e8.
        QTest::newRow("pair above 255") << QByteArray("::") << QByteArray("\x07\xe8") << QStringList();
        // 2024 + 44 * 2025 = 91124, or 0x163f4. The low 16 bits are kept.
        QTest::newRow("group above 65535") << QByteArray(":::") << QByteArray("\x63\xf4") << QStringList();
        // Only the first invalid character of a call is reported.
        QTest::newRow("lower case") << QByteArray("bbb") << QByteArray("\0\0", 2)
                                    << QStringList {warning.arg(QLatin1Char('b'))};
        // With both letters taken as zero, 8 * 2025 = 16200 remains, which is 0x3f48.
        QTest::newRow("two invalid") << QByteArray("bb8") << QByteArray("\x3f\x48")
                                     << QStringList {warning.arg(QLatin1Char('b'))};
        // "8ab" gives 8, and the lone "c" is dropped.
        QTest::newRow("first invalid in input order")
            << QByteArray("8abc") << QByteArray("\0\x08", 2) << QStringList {warning.arg(QLatin1Char('a'))};
        QTest::newRow("invalid final pair")
            << QByteArray("xy") << QByteArray("\0", 1) << QStringList {warning.arg(QLatin1Char('x'))};
        QTest::newRow("many invalid") << QByteArray(3000, 'a') << QByteArray(2000, '\0')
                                      << QStringList {warning.arg(QLatin1Char('a'))};
    }
    void decode()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, warnings);
        MessageCapture capture;
        QCOMPARE(base45Decode(input), expected);
        QCOMPARE(capture.lines(), warnings);
    }

    void warningsFollowTheCategory()
    {
        // Filter rules apply to the whole process, so they are cleared again before the captured
        // messages are checked.
        QLoggingCategory::setFilterRules(QStringLiteral("orv.zanth.warning=false"));
        MessageCapture capture;
        QCOMPARE(base45Decode("bb8"), QByteArray("\x3f\x48"));
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(capture.messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(Base45Test)
#include "base45test.moc"
