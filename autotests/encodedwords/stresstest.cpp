// SPDX-License-Identifier: LGPL-2.0-or-later
#include "runtogether.h"
#include "zanthcodecs.h"

#include <QTest>
#include <QTextCodec>

#include <atomic>

using namespace Zanth;

// Decoding and encoding from many threads at once: the list of charset names
// grows while other threads search it.
class StressTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        // The registry's own first use is not what this test is about; it is
        // covered by the codec thread test.
        QVERIFY(Codec::codecForName("q"));
    }

    void manyThreads()
    {
        const int threadCount = 8;
        const int rounds = 150;
        std::atomic<int> failures {0};
        runTogether(threadCount, [&](int t) {
            const QString cafe = QStringLiteral("caf\u00e9");
            for (int i = 0; i < rounds; ++i) {
                // A charset name no thread has used before, in a new spelling,
                // and one that every thread shares.
                const QByteArray fresh = "x-stress-" + QByteArray::number(t) + '-' + QByteArray::number(i);
                QByteArray used;
                const QByteArray value = "=?" + fresh + "?q?caf=C3=A9?= =?iSo-8859-1?Q?_caf=E9?= \xe9";
                if (decodeRFC2047String(value, &used, "utf-8")
                        != cafe + QLatin1Char(' ') + cafe + QStringLiteral(" \u00e9")
                    || used != "UTF-8") {
                    ++failures;
                }
                // An unknown default charset is still reported, so it is interned.
                if (decodeRFC2047String(QByteArray("=?utf-8?q?a?="), &used, fresh, OnlyDefaultCharset)
                        != QLatin1String("=?utf-8?q?a?=")
                    || used != fresh.toUpper()) {
                    ++failures;
                }
                if (decodeRFC2047String(QByteArray("=?KOI8-R?B?3sHK?="), &used, "UTF-8")
                        != QStringLiteral("\u0447\u0430\u0439")
                    || used != "KOI8-R") {
                    ++failures;
                }
                const QByteArray caseVariant = i % 2 ? "Shift_JIS" : "shift_jis";
                const QString text = QStringLiteral("Re: \u65e5\u672c %1").arg(i);
                const QByteArray encoded = encodeRFC2047String(text, caseVariant);
                if (decodeRFC2047String(encoded, &used, QByteArray()) != text || used != "SHIFT_JIS") {
                    ++failures;
                }
                if (encodeRFC2047String(cafe, fresh) != "=?ISO-8859-1?Q?caf=E9?=") {
                    ++failures;
                }
            }
        });
        QCOMPARE(failures.load(), 0);
    }
};

QTEST_GUILESS_MAIN(StressTest)
#include "stresstest.moc"
