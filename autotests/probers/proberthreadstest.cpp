// SPDX-License-Identifier: LGPL-2.0-or-later
// Probers on different threads share nothing mutable but the labels
// resolved so far: each thread gets the answers a single thread gets, with
// and without a declared charset, whose spellings the threads resolve side
// by side.
#include "velencodingprober.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

#include <thread>
#include <vector>

// Encodes five documents, records what a single thread answers for each with and without a label,
// then has four threads probe the same documents for 20 rounds. The documents, labels and expected
// answers are filled before the first thread starts and only read afterwards. Threads write into
// slots of their own, and the comparisons wait until after the joins.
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
        for (const char *charset : {"KOI8-R", "windows-1251", "UTF-8", "UTF-16LE", "ISO-8859-1"}) {
            // Only "ISO-8859-1" starts with 'I'. It gets French text because Latin-1 has no
            // Cyrillic letters to hold the sample.
            docs.append(QTextCodec::codecForName(charset)->fromUnicode(
                charset[0] == 'I' ? QStringLiteral("caf\u00e9 cr\u00e8me") : text));
        }
        // Per document, spellings of one label.
        const QList<QList<QByteArray>> labels = {
            {"koi8-r", "KOI8_R", "Koi8R", "csKOI8R"},     {"koi8-r", "KOI8-r", "koi8 r", "KOI8R"},
            {"utf-8", "UTF8", "utf_8", "Utf-8"},          {"utf-16le", "UTF-16LE", "utf16le", "UTF_16LE"},
            {"iso-8859-1", "latin1", "ISO_8859-1", "l1"},
        };
        // The appended flag tells a label that was used from one that was ignored, even where both
        // lead to the same encoding.
        const auto probe = [&](int index, const QByteArray &label) {
            VelEncodingProber prober;
            prober.setDeclaredCharset(label);
            prober.feed(docs.at(index));
            return prober.encoding() + ' ' + QByteArray::number(prober.declaredCharsetUsed());
        };
        QList<QByteArray> expected;
        QList<QByteArray> expectedLabelled;
        for (int i = 0; i < docs.size(); ++i) {
            VelEncodingProber prober;
            prober.feed(docs.at(i));
            expected.append(prober.encoding());
            expectedLabelled.append(probe(i, labels.at(i).at(0)));
        }

        // Sized before the threads start, so no element moves while they run, and thread t touches
        // element t alone without a lock.
        std::vector<QList<QByteArray>> results(4);
        std::vector<int> labelMismatches(4, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // The loop changes t while earlier threads run, so it is captured by value; what is
            // captured by reference outlives the joins.
            threads.emplace_back([&, t] {
                for (int round = 0; round < 20; ++round) {
                    // Each thread starts at a different document.
                    for (int i = 0; i < docs.size(); ++i) {
                        // With five documents, thread 3 at i = 4 probes document 7 % 5 = 2.
                        const int index = (i + t) % docs.size();
                        VelEncodingProber prober(round % 2 ? VelEncodingProber::Universal : VelEncodingProber::Unicode);
                        prober.setProberType(VelEncodingProber::Universal);
                        prober.feed(docs.at(index));
                        if (round == 19) {
                            results[t].append(prober.encoding() + ' ' + QByteArray::number(index));
                        }
                        const QList<QByteArray> &spellings = labels.at(index);
                        // In any one round the four threads use four different spellings for a
                        // given document.
                        const QByteArray labelled = probe(index, spellings.at((round + t) % spellings.size()));
                        if (labelled != expectedLabelled.at(index)) {
                            labelMismatches[t] += 1;
                        }
                    }
                }
            });
        }
        for (std::thread &thread : threads) {
            thread.join();
        }
        for (int t = 0; t < 4; ++t) {
            for (int i = 0; i < docs.size(); ++i) {
                const int index = (i + t) % docs.size();
                // Repeats the rotation of the worker loop, since results[t] is in the order that
                // thread visited the documents.
                QCOMPARE(results[t].at(i), expected.at(index) + ' ' + QByteArray::number(index));
            }
            QCOMPARE(labelMismatches[t], 0);
        }
    }
};

QTEST_GUILESS_MAIN(ProberThreadsTest)
#include "proberthreadstest.moc"
