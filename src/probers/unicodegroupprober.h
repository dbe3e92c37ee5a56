// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_UNICODEGROUPPROBER_H
#define VELENCODINGPROBER_UNICODEGROUPPROBER_H

#include "charsetprober.h"
#include "codingstatemachine.h"

namespace velencodingprober
{

// Runs the UTF-8, UTF-16LE and UTF-16BE state machines side by side.
//
// Every decision is taken at a fixed offset of the stream, never at the end
// of a chunk, so the verdict does not depend on how the input was cut. A
// byte-order mark finds only at the start of the stream, UTF-8 once enough
// valid multi-byte characters, or UTF-16 code units of an alphabet at one
// parity, were seen. The UTF-16
// machines are dropped at the first of a few fixed offsets at which the
// bytes seen so far show no sign of UTF-16 at either parity.
class UnicodeGroupProber : public csCharSetProber
{
public:
    // Without UTF-16, for input whose byte positions mean nothing (words
    // picked out of the text).
    explicit UnicodeGroupProber(bool withUtf16 = true);

    const char *charsetName() const override;
    void addCharsetNames(std::vector<const char *> &names) const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override { return m_state; }
    void reset() override;
    float confidence() const override;
    float confidenceIn(const char *charset) const override;
    // Whether every byte so far reads as UTF-8, but for a sequence still
    // open at the end.
    bool mayBeUtf8() const { return m_state != Rejected && m_active[Utf8]; }

    // For tests: feed byte by byte, as the fast path must.
    void setReferencePath(bool reference) { m_referencePath = reference; }

private:
    enum Machine { Utf8, Utf16LE, Utf16BE, MachineCount };

    // The reference: every machine and the UTF-16 evidence, byte by byte.
    void feedBytes(const unsigned char *data, unsigned int length);
    // The same, each machine over the whole run, and the evidence a code
    // unit at a time and only while it can still matter.
    void feedRun(const unsigned char *data, unsigned int length);
    void checkUtf16Fit();
    // The parity (0 even, 1 odd) at which the bytes look like the high
    // bytes of UTF-16 code units, or -1.
    int utf16HighParity() const;
    unsigned int evidence(int order) const;
    const char *likelyUtf16() const;
    float utf8Confidence() const;
    float utf16Confidence() const; // when likelyUtf16()

    CodingStateMachine m_machines[MachineCount];
    bool m_active[MachineCount];
    bool m_withUtf16;
    bool m_referencePath = false;
    ProbingState m_state = Detecting;
    const char *m_detectedCharset;
    unsigned long long m_offset = 0; // bytes seen since reset()
    unsigned long long m_nextFitCheck = 0;
    unsigned int m_utf8MultiByteChars = 0; // valid multi-byte UTF-8 characters seen
    // Code units that read as running text, with the high byte first
    // (index 0, UTF-16BE) or last (index 1, UTF-16LE): ASCII and Latin-1
    // (a NUL high byte) or a high byte that continues the block of the unit
    // before (Cyrillic 0x04, Thai 0x0E, kana 0x30...); Han after Han; and
    // Han from U+8000 with a low byte below 0x40.
    struct UnitCounts
    {
        unsigned int alphabetUnits[2] = {0, 0};
        unsigned int hanUnits[2] = {0, 0};
        unsigned int hanLowBelow40[2] = {0, 0};
        unsigned int hangulUnits[2] = {0, 0};
        unsigned int spaceUnits[2] = {0, 0}; // U+0020 and U+000A
        unsigned int asciiLetterPairs = 0; // code units of two ASCII letters
        unsigned char highBytes[2] = {0, 0}; // of the unit before, read both ways
    };
    static void countUnit(UnitCounts &counts, unsigned char first, unsigned char second);
    UnitCounts m_units;
    unsigned char m_unitStart = 0; // the first byte of the current unit
};

} // namespace velencodingprober

#endif
