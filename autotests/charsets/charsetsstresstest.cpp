// SPDX-License-Identifier: LGPL-2.0-or-later
#include "runtogether.h"
#include "velcharsets.h"

#include <QTest>
#include <QTextCodec>

#include <atomic>
#include <thread>
#include <vector>

// Qt is not built with ThreadSanitizer, so the mutexes inside Qt (the codec
// registry's, the test watchdog's) are invisible to it, and the copies,
// comparisons and frees Qt makes under them look like races. Only memory
// functions called from within Qt are exempted; this library stays checked.
extern "C" const char *__tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n"
           "called_from_lib:libQt5Test.so.5\n"
           "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Core5Compat.so.6\n"
           "called_from_lib:libQt6Test.so.6\n";
}

// Many threads on the shared instance at once: first use, cache fills and
// hits, the script grouping and the US-ASCII codec. Run under
// ThreadSanitizer as well.
class CharsetsStressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void concurrentUseOfSharedInstance();
    void objectsMadeWhileOthersLookUp();
};

void CharsetsStressTest::concurrentUseOfSharedInstance()
{
    const QStringList names = {
        QStringLiteral("utf-8"),        QStringLiteral("UTF-8"),          QStringLiteral("iso-8859-15"),
        QStringLiteral("us-ascii"),     QStringLiteral("csASCII"),        QStringLiteral("X-UNKNOWN"),
        QStringLiteral("gbk"),          QStringLiteral("ks_c_5601-1987"), QStringLiteral("X-KOI Unified_charset"),
        QStringLiteral("windows-1252"), QStringLiteral("x-mac-roman"),    QString(),
        QStringLiteral("koi unified"),  QStringLiteral("shift_jis"),      QStringLiteral("x-"),
    };
    constexpr int threadCount = 8;
    constexpr int rounds = 300;

    std::atomic<int> failures {0};
    runTogether(threadCount, [&](int t) {
        for (int round = 0; round < rounds; ++round) {
            VelCharsets *charsets = VelCharsets::charsets();
            // A name per thread and round that nobody asked for before.
            const QString fresh = QStringLiteral("x-utf-8_charset%1-%2").arg(t).arg(round);
            bool ok = false;
            if (!charsets->codecForName(fresh, ok) || ok) {
                ++failures;
            }
            for (const QString &name : names) {
                if (!charsets->codecForName(name, ok)) {
                    ++failures;
                }
            }
            QTextCodec *ascii = charsets->codecForName(QStringLiteral("us-ascii"));
            if (ascii->toUnicode(ascii->fromUnicode(QStringLiteral(u"na\u00efve"))) != QStringLiteral("na?ve")) {
                ++failures;
            }
            if (charsets->encodingsByScript().size() != 16) {
                ++failures;
            }
            if (charsets->codecForNameOrNull("utf-8")->name() != "UTF-8") {
                ++failures;
            }
        }
    });
    QCOMPARE(failures.load(), 0);
}

// Unknown names make Qt ask every codec it knows for its names, so a codec
// registered half-built by a new object would be called here.
void CharsetsStressTest::objectsMadeWhileOthersLookUp()
{
    constexpr int objects = 2000;
    std::atomic<bool> done {false};
    std::atomic<int> failures {0};
    std::vector<std::thread> lookups;
    for (int t = 0; t < 2; ++t) {
        lookups.emplace_back([&, t] {
            for (int i = 0; !done.load(); ++i) {
                if (QTextCodec::codecForName(QByteArray("x-none-") + QByteArray::number(t * 1000000 + i))) {
                    ++failures;
                }
                bool ok = false;
                VelCharsets::charsets()->codecForName(QStringLiteral("x-unheard-of"), ok);
                if (ok) {
                    ++failures;
                }
            }
        });
    }
    QTextCodec *first = nullptr;
    for (int i = 0; i < objects; ++i) {
        VelCharsets charsets;
        QTextCodec *ascii = charsets.codecForName(QStringLiteral("us-ascii"));
        if (!first) {
            first = ascii;
        }
        if (ascii != first) {
            ++failures;
        }
    }
    done = true;
    for (std::thread &thread : lookups) {
        thread.join();
    }
    QCOMPARE(failures.load(), 0);
}

QTEST_GUILESS_MAIN(CharsetsStressTest)

#include "charsetsstresstest.moc"
