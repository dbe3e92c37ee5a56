// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanth_debug.h"

#include <QTest>

// Pins down the logging category behind ZANTH_LOG(): its name, debug output off with info and
// above on, and one shared object returned by repeated calls.
class LoggingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categoryNameAndLevels()
    {
        const QLoggingCategory &cat = ZANTH_LOG();
        QCOMPARE(QByteArray(cat.categoryName()), QByteArray("orv.zanth"));
        QVERIFY(!cat.isDebugEnabled());
        QVERIFY(cat.isInfoEnabled());
        QVERIFY(cat.isWarningEnabled());
        QVERIFY(cat.isCriticalEnabled());
        // One object for the whole process.
        QCOMPARE(&ZANTH_LOG(), &cat);
    }
};

QTEST_GUILESS_MAIN(LoggingTest)
#include "loggingtest.moc"
