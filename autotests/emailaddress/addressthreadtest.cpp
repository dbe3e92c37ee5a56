// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include <QTest>

#include <thread>
#include <vector>

using namespace VelEmailAddress;

// The quoting pattern is compiled on first use by whichever thread gets
// there first; every thread must see it fully built and get the same answers.
class AddressThreadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void concurrentFirstUse()
    {
        const QStringList names = {QStringLiteral("Joe Doe"), QStringLiteral("Doe, Joe"), QStringLiteral("J\u00f6rg"),
                                   QStringLiteral("a\"b"), QStringLiteral("\"x\"")};
        const QString list = QStringLiteral("\"Doe, Joe\" <joe@example.org>, jane@example.org (Jane), <x@y.z>");
        // The name is picked by i modulo the list size, so equal i must give equal text in
        // whichever thread it runs.
        const auto work = [&](int i) {
            return quoteNameIfNecessary(names.at(i % names.size())) + normalizeAddressesAndEncodeIdn(list)
                   + (isValidSimpleAddress(QStringLiteral("joe@example.org")) ? QStringLiteral("+") : QString());
        };

        constexpr int threadCount = 4;
        constexpr int rounds = 300;
        // Sized before the threads start: each thread appends to its own element, so no lock is
        // needed and no element moves.
        std::vector<QStringList> results(threadCount);
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            // t is captured by value because the loop changes it while the thread runs.
            threads.emplace_back([&, t] {
                for (int i = 0; i < rounds; ++i) {
                    results[size_t(t)].append(work(i));
                }
            });
        }
        for (std::thread &thread : threads) {
            thread.join();
        }

        // Computed after the threads have finished; done earlier, the main thread would be the
        // first user and the concurrent first use would no longer be tested.
        QStringList expected;
        for (int i = 0; i < rounds; ++i) {
            expected.append(work(i));
        }
        for (const QStringList &got : results) {
            QCOMPARE(got, expected);
        }
    }
};

QTEST_GUILESS_MAIN(AddressThreadTest)
#include "addressthreadtest.moc"
