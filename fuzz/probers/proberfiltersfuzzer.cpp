// SPDX-License-Identifier: LGPL-2.0-or-later
// The one-shot byte filters stay within their buffers; the stream filters
// give the same output however the input is cut, and the output of the
// one-shot filters wherever no word is longer than they carry; the high-byte
// run filter keeps what a byte-by-byte loop keeps, and the high-byte word
// filter what its own byte-by-byte loop keeps, long words included.
#include "oneshotfilters.h"
#include "streamfilters.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

using namespace velencodingprober;

namespace
{
bool hasLongSegment(const char *data, unsigned int length)
{
    unsigned int run = 0;
    for (unsigned int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        const bool inSegment = c >= 0x80 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        run = inSegment ? run + 1 : 0;
        if (run >= streamfilter::MaxCarried) {
            return true;
        }
    }
    return false;
}

// Feeds the input in chunks of 1 to 16 bytes, sizes taken from the input,
// or of 1 to 256 when long.
template<typename Filter>
std::string streamed(Filter &filter, const char *data, unsigned int length, bool cut, bool longChunks = false)
{
    std::string out;
    char buffer[streamfilter::outputSize(256)];
    const unsigned int mask = longChunks ? 255 : 15;
    for (unsigned int pos = 0; pos < length;) {
        unsigned int n = cut ? 1 + (static_cast<unsigned char>(data[pos]) & mask) : mask + 1;
        n = n < length - pos ? n : length - pos;
        out.append(buffer, filter.filter(data + pos, n, buffer));
        pos += n;
    }
    return out;
}

// What the high-byte run filter keeps, byte by byte: every high byte and
// the first two bytes of each ASCII run.
std::string highByteRuns(const char *data, unsigned int length)
{
    std::string out;
    unsigned int asciiAfterHigh = 0;
    for (unsigned int i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80) {
            out += data[i];
            asciiAfterHigh = 0;
        } else if (asciiAfterHigh < 2) {
            out += data[i];
            ++asciiAfterHigh;
        }
    }
    return out;
}

std::string oneShot(bool (*filter)(const char *, unsigned int, char **, unsigned int *), const char *data,
                    unsigned int length)
{
    char *out = nullptr;
    unsigned int outLength = 0;
    if (!filter(data, length, &out, &outLength)) {
        return std::string();
    }
    if (outLength > length) {
        std::abort();
    }
    std::string result(out, outLength);
    std::free(out);
    return result;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *input = reinterpret_cast<const char *>(data);
    const unsigned int length = static_cast<unsigned int>(size);
    const std::string highWords = oneShot(&keepHighByteSegments, input, length);
    const std::string outsideTags = oneShot(&keepSegmentsOutsideTags, input, length);
    const bool comparable = !hasLongSegment(input, length);

    HighByteWordFilter words[2];
    OutsideTagsFilter tags[2];
    HighByteRunFilter runs[2];
    std::string wordOut[2], tagOut[2], runOut[2];
    for (int cut = 0; cut < 2; ++cut) {
        wordOut[cut] = streamed(words[cut], input, length, cut);
        tagOut[cut] = streamed(tags[cut], input, length, cut);
        tagOut[cut].append(tags[cut].pending(), tags[cut].pendingLength());
        runOut[cut] = streamed(runs[cut], input, length, cut);
    }
    if (wordOut[0] != wordOut[1] || tagOut[0] != tagOut[1] || runOut[0] != runOut[1]) {
        std::abort();
    }
    if (runOut[0] != highByteRuns(input, length)) {
        std::abort();
    }
    for (int cut = 0; cut < 2; ++cut) {
        HighByteWordFilter skipping(true);
        HighByteWordFilter stepping(false);
        if (streamed(skipping, input, length, cut, true) != streamed(stepping, input, length, cut, true)) {
            std::abort();
        }
    }
    if (comparable && (wordOut[0] != highWords || tagOut[0] != outsideTags)) {
        std::abort();
    }
    return 0;
}
