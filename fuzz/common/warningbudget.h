// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZ_WARNINGBUDGET_H
#define ZANTH_FUZZ_WARNINGBUDGET_H

#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// Warnings stay switched on and are counted instead of printed: one input
// that makes more than a handful of them could flood a reader's log.
class WarningBudget
{
public:
    static constexpr int allowed = 3;

    WarningBudget()
    {
        static const bool installed = [] {
            qInstallMessageHandler(&WarningBudget::count);
            return true;
        }();
        Q_UNUSED(installed);
        s_warnings = 0;
    }
    ~WarningBudget()
    {
        if (s_warnings > allowed) {
            std::fprintf(stderr, "one input gave %d warnings\n", s_warnings.load());
            std::abort();
        }
    }

    WarningBudget(const WarningBudget &) = delete;
    WarningBudget &operator=(const WarningBudget &) = delete;

private:
    static void count(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            ++s_warnings;
        }
    }

    static inline std::atomic<int> s_warnings {0};
};

#endif
