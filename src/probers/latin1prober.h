// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_LATIN1PROBER_H
#define VELENCODINGPROBER_LATIN1PROBER_H

#include "charsetprober.h"
#include "streamfilters.h"

namespace velencodingprober
{

// Rates how plausible the text is as Western European words in
// windows-1252. Never finds; rejects on a byte windows-1252 leaves undefined.
// Its confidence never exceeds 0.5 (the universal detector raises it when
// a Western language model fits as well), so any confident multi-byte or
// single-byte prober wins over it, and stays below 0.5 for text that holds
// bytes Western words do not.
class csLatin1Prober : public csCharSetProber
{
public:
    // With skipAsciiRuns false, every byte goes through the reference
    // loop, which also goes on counting after a rejection (for the fuzz
    // target that compares both).
    explicit csLatin1Prober(bool skipAsciiRuns = true);

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override;
    void reset() override;
    float confidence() const override;

private:
    struct Tally
    {
        ProbingState state;
        unsigned char lastClass;
        unsigned int classPairCounts[4];
        // Accented letters, and bytes that Western text does not hold
        // inside its words: a symbol of 0xA0 to 0xBF between two letters
        // (Central European letters read as windows-1252: "¹", "±", "³")
        // or the letters Ð, ð, Þ, þ, Ý, ý (Turkish ğ, ş, ı).
        unsigned int accentedLetters;
        unsigned int foreignBytes;
        bool symbolAfterLetter; // the last bytes were such symbols after a letter
    };
    static bool analyseByte(Tally &tally, unsigned char byte);
    static void analyse(Tally &tally, const char *data, unsigned int length);
    // The same, with the bytes after an ASCII byte taken a run at a time;
    // length is below 2^11.
    static void analyseSkippingAscii(Tally &tally, const char *data, unsigned int length);
    // The tally with the word still open at the end of the input, which
    // the filter keeps back until its end is seen.
    Tally withOpenWord() const;

    Tally m_tally;
    bool m_skipAsciiRuns;
    OutsideTagsFilter m_filter;
    char m_filtered[streamfilter::outputSize(DecisionInterval)];
};

} // namespace velencodingprober

#endif
