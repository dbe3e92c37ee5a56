// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZ_FEEDCHUNKS_H
#define ZANTH_FUZZ_FEEDCHUNKS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// Cuts an input into chunks of sizes drawn from a generator seeded by one
// input byte, so that a crash reproduces from its input: mostly below
// @p smallBound bytes, empty ones included, and now and then the whole
// rest. Each chunk is a private copy, so that a read past its end is
// caught.
class FeedChunks
{
public:
    FeedChunks(uint8_t seedByte, const char *bytes, size_t length, size_t smallBound)
        : m_seed(seedByte * 2654435761u + 1)
        , m_bytes(bytes)
        , m_length(length)
        , m_smallBound(smallBound)
    { }

    // Goes back to the first byte; the chunk sizes do not repeat.
    void rewind()
    {
        m_offset = 0;
        m_done = false;
    }

    // Takes the next chunk; false once the input is used up. An empty
    // input gives one empty chunk.
    bool next()
    {
        if (m_done) {
            return false;
        }
        m_seed = m_seed * 1103515245u + 12345u;
        size_t chunk = (m_seed >> 16) % m_smallBound;
        if ((m_seed >> 8) % 8 == 0) {
            chunk = m_length - m_offset;
        }
        chunk = chunk > m_length - m_offset ? m_length - m_offset : chunk;
        m_copy.reset(new char[chunk ? chunk : 1]);
        std::memcpy(m_copy.get(), m_bytes + m_offset, chunk);
        m_size = static_cast<unsigned int>(chunk);
        m_offset += chunk;
        m_done = m_offset == m_length;
        return true;
    }

    const char *data() const { return m_copy.get(); }
    unsigned int size() const { return m_size; }
    // The generator state that drew this chunk, for other choices made per
    // chunk.
    uint32_t seed() const { return m_seed; }

private:
    uint32_t m_seed;
    const char *const m_bytes;
    const size_t m_length;
    const size_t m_smallBound;
    size_t m_offset = 0;
    bool m_done = false;
    std::unique_ptr<char[]> m_copy;
    unsigned int m_size = 0;
};

#endif
