// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_RUNTOGETHER_H
#define ZANTH_TEST_RUNTOGETHER_H

#include <atomic>
#include <thread>
#include <vector>

// Calls @p body(thread) on @p threadCount threads, held back until all of
// them run so that their first calls race each other, and returns once all
// have finished.
template<typename Body>
void runTogether(int threadCount, const Body &body)
{
    std::atomic<int> ready {0};
    std::vector<std::thread> threads;
    threads.reserve(size_t(threadCount));
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&ready, &body, threadCount, t] {
            ++ready;
            while (ready.load() < threadCount) {
                std::this_thread::yield();
            }
            body(t);
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
}

#endif
