// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZ_WARNINGBUDGET_H
#define ZANTH_FUZZ_WARNINGBUDGET_H

#include <QByteArray>
#include <QString>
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
            std::fprintf(stderr, "one input gave %d warnings, the first: %s\n", s_warnings.load(), s_first.constData());
            std::abort();
        }
    }

    // Warnings and criticals logged since this budget was made.
    int warnings() const { return s_warnings; }

    WarningBudget(const WarningBudget &) = delete;
    WarningBudget &operator=(const WarningBudget &) = delete;

private:
    static void count(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_warnings++ == 0) {
            s_first = message.toLocal8Bit();
        }
    }

    static inline std::atomic<int> s_warnings {0};
    // Written by the first warning of an input only.
    static inline QByteArray s_first;
};

#endif
