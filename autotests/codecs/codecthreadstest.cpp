// SPDX-License-Identifier: LGPL-2.0-or-later
#include "runtogether.h"
#include "zanthcodecs.h"

#include <QTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace Zanth;

class CodecThreadsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first lookups race each other: exactly one registry must be built
    // and every thread must get the same shared codecs, which they then use
    // at the same time.
    void concurrentFirstUseAndCoding()
    {
        const QByteArrayList names = Codec::names();
        constexpr int threadCount = 8;
        std::vector<std::vector<const Codec *>> seen(threadCount);
        std::atomic<bool> failed {false};
        runTogether(threadCount, [&](int t) {
            const QByteArray data = QByteArray("thread ") + QByteArray::number(t) + " \xe4=_\n";
            for (const QByteArray &name : names) {
                const Codec *codec = Codec::codecForName(name);
                seen[size_t(t)].push_back(codec);
                if (!std::unique_ptr<Encoder>(codec->makeEncoder())) {
                    continue;
                }
                for (int i = 0; i < 200; ++i) {
                    if (codec->decode(codec->encode(data)) != data) {
                        failed = true;
                    }
                }
            }
        });
        QVERIFY(!failed);
        for (int t = 1; t < threadCount; ++t) {
            QCOMPARE(seen[size_t(t)], seen[0]);
        }
        for (const Codec *codec : seen[0]) {
            QVERIFY(codec);
        }
    }
};

QTEST_GUILESS_MAIN(CodecThreadsTest)
#include "codecthreadstest.moc"
