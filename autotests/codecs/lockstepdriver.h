// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_LOCKSTEPDRIVER_H
#define ZANTH_TEST_LOCKSTEPDRIVER_H

#include "zanthcodecs.h"

#include <QByteArray>

#include <functional>
#include <memory>

// Runs two coders of one kind, a fast one and a step-by-step one, over the
// same input in the same chunks with destinations of the same sizes (zero
// included), and tells the first call after which their results, cursors,
// output or state differ. Each destination is a fresh heap block of exactly
// the chosen size, so that a write past its end shows up under
// AddressSanitizer.
template<typename Coder>
class LockstepDriver
{
public:
    using Size = std::function<int()>;

    LockstepDriver(Size chunkSize, Size destinationSize)
        : m_chunkSize(std::move(chunkSize))
        , m_destinationSize(std::move(destinationSize))
    { }

    // Empty when the two agree throughout, else what differed.
    QByteArray difference(Coder &fast, Coder &stepwise, const QByteArray &input)
    {
        const char *const begin = input.constData();
        const char *const end = begin + input.size();
        const char *fastCursor = begin;
        const char *stepCursor = begin;
        bool done = false;
        for (int call = 0; !done && fastCursor != end; ++call) {
            const char *const chunkEnd = fastCursor + qMin<ptrdiff_t>(qMax(m_chunkSize(), 0), end - fastCursor);
            const QByteArray where =
                "call " + QByteArray::number(call) + " at " + QByteArray::number(qint64(fastCursor - begin)) + ": ";
            bool fastResult = false;
            bool stepResult = false;
            const QByteArray diff = compareCall(
                [&](char *&d, const char *dend) {
                    fastResult = convert(fast, fastCursor, chunkEnd, d, dend);
                    return fastResult;
                },
                [&](char *&d, const char *dend) {
                    stepResult = convert(stepwise, stepCursor, chunkEnd, d, dend);
                    return stepResult;
                });
            if (!diff.isEmpty()) {
                return where + diff;
            }
            if (fastCursor != stepCursor) {
                return where + "source cursors differ";
            }
            if (!fast.hasSameStateAs(stepwise)) {
                return where + "states differ";
            }
            // A coder may report the end of its data before the input ends.
            done = fastResult && fastCursor != chunkEnd;
            if (call > 100000) {
                return where + "no progress";
            }
        }
        for (int call = 0; call < 1000; ++call) {
            bool finished = false;
            const QByteArray diff = compareCall(
                [&](char *&d, const char *dend) {
                    finished = fast.finish(d, dend);
                    return finished;
                },
                [&](char *&d, const char *dend) { return stepwise.finish(d, dend); });
            if (!diff.isEmpty()) {
                return "finish call " + QByteArray::number(call) + ": " + diff;
            }
            if (finished) {
                return QByteArray();
            }
        }
        return "finish makes no progress";
    }

private:
    static bool convert(Zanth::Decoder &coder, const char *&s, const char *send, char *&d, const char *dend)
    {
        return coder.decode(s, send, d, dend);
    }
    static bool convert(Zanth::Encoder &coder, const char *&s, const char *send, char *&d, const char *dend)
    {
        return coder.encode(s, send, d, dend);
    }

    template<typename Fast, typename Stepwise>
    QByteArray compareCall(Fast &&fast, Stepwise &&stepwise)
    {
        const int size = qMax(m_destinationSize(), 0);
        std::unique_ptr<char[]> fastBuffer(new char[size_t(size)]);
        std::unique_ptr<char[]> stepBuffer(new char[size_t(size)]);
        char *fastEnd = fastBuffer.get();
        char *stepEnd = stepBuffer.get();
        const bool fastResult = fast(fastEnd, fastBuffer.get() + size);
        const bool stepResult = stepwise(stepEnd, stepBuffer.get() + size);
        if (fastResult != stepResult) {
            return "results differ";
        }
        if (QByteArray(fastBuffer.get(), int(fastEnd - fastBuffer.get()))
            != QByteArray(stepBuffer.get(), int(stepEnd - stepBuffer.get()))) {
            return "outputs differ";
        }
        return QByteArray();
    }

    Size m_chunkSize;
    Size m_destinationSize;
};

#endif
