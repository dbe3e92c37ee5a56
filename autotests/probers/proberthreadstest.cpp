// SPDX-License-Identifier: LGPL-2.0-or-later
// Probers on different threads share nothing mutable: each thread gets the
// answers a single thread gets.
#include "velencodingprober.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

#include <thread>
#include <vector>

// Checks that probing gives the same answers when several threads do it at once. The one test
// first probes five encoded documents on the main thread, then lets four threads probe them again
// and again with probers of their own, and compares the answers after all threads have ended.
class ProberThreadsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAnswersOnEveryThread()
    {
        QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/singlebyte/ru.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QList<QByteArray> docs;
        // ISO-8859-1 cannot hold the Russian sample, so the one name that starts with 'I' gets
        // French text.
        for (const char *charset : {"KOI8-R", "windows-1251", "UTF-8", "UTF-16LE", "ISO-8859-1"}) {
            docs.append(QTextCodec::codecForName(charset)->fromUnicode(
                charset[0] == 'I' ? QStringLiteral("caf\u00e9 cr\u00e8me") : text));
        }
        QList<QByteArray> expected;
        for (const QByteArray &doc : docs) {
            VelEncodingProber prober;
            prober.feed(doc);
            expected.append(prober.encoding());
        }

        // Sized before a thread starts: each thread appends to its own element only, so no lock is
        // needed.
        std::vector<QList<QByteArray>> results(4);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop goes on changing it.
            threads.emplace_back([&, t] {
                for (int round = 0; round < 20; ++round) {
                    // Each thread starts at a different document.
                    for (int i = 0; i < docs.size(); ++i) {
                        const int index = (i + t) % docs.size();
                        VelEncodingProber prober(round % 2 ? VelEncodingProber::Universal : VelEncodingProber::Unicode);
                        prober.setProberType(VelEncodingProber::Universal);
                        prober.feed(docs.at(index));
                        // Only the last round is kept, so thread 1 records documents 1, 2, 3, 4,
                        // 0.
                        if (round == 19) {
                            results[t].append(prober.encoding() + ' ' + QByteArray::number(index));
                        }
                    }
                }
            });
        }
        // Joining comes before the results are read, and a std::thread still joinable would end
        // the program when destroyed.
        for (std::thread &thread : threads) {
            thread.join();
        }
        for (int t = 0; t < 4; ++t) {
            for (int i = 0; i < docs.size(); ++i) {
                const int index = (i + t) % docs.size();
                QCOMPARE(results[t].at(i), expected.at(index) + ' ' + QByteArray::number(index));
            }
        }
    }
};

QTEST_GUILESS_MAIN(ProberThreadsTest)
#include "proberthreadstest.moc"
