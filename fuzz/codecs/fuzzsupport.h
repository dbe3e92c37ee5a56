// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZSUPPORT_H
#define ZANTH_FUZZSUPPORT_H

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// The codecs log on odd input; keep the fuzzer's output readable.
inline void silenceMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline void fuzzCheck(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

#endif
