// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_STREAMFILTERS_H
#define VELENCODINGPROBER_STREAMFILTERS_H

namespace velencodingprober
{

// The byte filters of csCharSetProber as stream filters: a word or tag cut
// at the end of one chunk is carried over to the next, so the output over a
// stream does not depend on how it was cut into chunks. Each filter writes
// into a buffer of the caller of at least outputSize(length) bytes.
//
// A segment that is still undecided when a chunk ends is kept back, at most
// MaxCarried bytes of it; longer ones lose their start (ASCII letters before
// the first high byte) or are passed on as if a delimiter followed (text
// outside tags), the same way whatever the chunking.
namespace streamfilter
{
constexpr unsigned int MaxCarried = 64;

constexpr unsigned int outputSize(unsigned int length)
{
    return length + MaxCarried + 1;
}
} // namespace streamfilter

// Keeps the words that hold a byte of 0x80 or more, each followed by one
// space, as the tests' reference keepHighByteSegments() does.
class HighByteWordFilter
{
public:
    // With skipAscii false, every byte goes through the reference loop (for
    // the fuzz target that compares both).
    explicit HighByteWordFilter(bool skipAscii = true)
        : m_skipAscii(skipAscii)
    { }
    void reset();
    unsigned int filter(const char *data, unsigned int length, char *out);

private:
    unsigned int filterBytes(const char *data, unsigned int length, char *out);
    // The same, with the ASCII up to the next high byte looked at eight
    // bytes at a time and only the letters before that byte copied.
    unsigned int filterSkippingAscii(const char *data, unsigned int length, char *out);
    // Appends the letters at data to the open word, as filterBytes() does
    // one by one (starting over when it is full).
    void appendPending(const char *data, unsigned int length);

    bool m_skipAscii;
    // ASCII letters of the current word before its first high byte.
    char m_pending[streamfilter::MaxCarried];
    unsigned int m_pendingLength = 0;
    bool m_wordKept = false; // the current word holds a high byte
};

// Keeps the words outside "<...>" mark-up and the last word inside each tag,
// as the tests' reference keepSegmentsOutsideTags() does. The word that is
// open at the end of the input is kept back; pending() shows it to those
// who need the whole text so far.
class OutsideTagsFilter
{
public:
    void reset();
    unsigned int filter(const char *data, unsigned int length, char *out);
    // The open word, as the one-shot filter would copy it at the end of
    // the input: empty inside a tag.
    const char *pending() const { return m_pending; }
    unsigned int pendingLength() const { return m_insideTag ? 0 : m_pendingLength; }

private:
    char m_pending[streamfilter::MaxCarried];
    unsigned int m_pendingLength = 0;
    bool m_insideTag = false;
};

// Keeps every byte of 0x80 or more and, of each run of ASCII bytes, the
// first two bytes (at the start of the stream or after a high byte).
class HighByteRunFilter
{
public:
    void reset() { m_asciiAfterHigh = 0; }
    unsigned int filter(const char *data, unsigned int length, char *out);

private:
    // Two, not one: a run of one ASCII byte between high bytes must stay
    // apart from a longer one, or "2\xD711, 15\xD711" would read as the
    // four-byte GB18030 sequence D7 31 D7 31.
    static constexpr unsigned int KeptAsciiBytes = 2;
    unsigned int m_asciiAfterHigh = 0;
};

} // namespace velencodingprober

#endif
