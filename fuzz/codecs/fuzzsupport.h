// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZSUPPORT_H
#define ZANTH_FUZZSUPPORT_H

#include <QtGlobal>

#include <cstdint>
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

// Chunk and destination sizes from a small deterministic generator, so that
// a crash reproduces from its input: mostly tiny, now and then up to 300.
class ChunkSizes
{
public:
    explicit ChunkSizes(uint32_t seed)
        : m_state(seed | 1)
    { }
    int next(bool allowZero)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        switch (m_state & 3) {
        case 0:
            return allowZero ? 0 : 1;
        case 1:
            return 1;
        case 2:
            return 1 + int((m_state >> 8) % 8);
        default:
            return 1 + int((m_state >> 8) % 300);
        }
    }

private:
    uint32_t m_state;
};

#endif
