// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_UNIVERSALDETECTOR_H
#define VELENCODINGPROBER_UNIVERSALDETECTOR_H

#include "charsetprober.h"

#include <memory>

namespace velencodingprober
{

class csEscCharSetProber;

// The detector for all charsets. It watches the raw input: plain 7-bit
// text is UTF-8 (ASCII), 7-bit text with escape sequences goes to the
// escape-sequence prober, and text with high bytes to the multi-byte group,
// the single-byte group and the Latin-1 prober side by side.
//
// Every prober sees the whole stream from its first byte, whatever the
// bytes seen so far were, so that the answer does not depend on where the
// stream was cut into chunks: the escape prober until the first high byte,
// the others throughout. The detector finds when the escape prober finds,
// or at a multiple of DecisionInterval bytes when a group has found.
class csUniversalDetector : public csCharSetProber
{
public:
    csUniversalDetector();
    ~csUniversalDetector() override;

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override { return m_detectedCharset ? Found : Detecting; }
    void reset() override;
    float confidence() const override;
    // Without the share of the answer among tied single-byte readings.
    float confidenceAtMost() const override;
    bool nameOpen() const override;
    // Plain 7-bit text reads alike in every charset it can be in.
    float confidenceIn(const char *charset) const override;
    // Of the probers it makes when it needs them, too.
    void addCharsetNames(std::vector<const char *> &names) const override;
    // For tests: every prober reads every byte, also where the answer is
    // already known to be another's.
    void setReferencePath(bool reference) { m_referencePath = reference; }

private:
    enum InputState {
        PlainText = 0, // only bytes below 0x80, no escape sequence
        EscapeSequences = 1, // ESC seen in 7-bit text
        HighBytes = 2, // a control byte or a byte of 0x80 or more seen
    };
    enum ProberIndex {
        MultiByte = 0,
        SingleByte = 1,
        Latin1 = 2,
    };
    static constexpr int ProberCount = 3;

    void feedPiece(const char *data, unsigned int length);
    void settle();
    float latin1Confidence() const;
    const char *fallbackCharset() const;
    int bestProber(float *confidence) const;
    int findBestProber(float *confidence) const;
    float confidence(bool shareAmongTies) const;

    InputState m_inputState = PlainText;
    bool m_gotData = false;
    unsigned int m_untilSettle = DecisionInterval;
    const char *m_detectedCharset = nullptr; // set once found
    // The single-byte group is the answer and only its name is still open:
    // it alone reads on.
    bool m_naming = false;
    bool m_referencePath = false;
    // bestProber() since the last feed, or NotWorkedOut; settle() works it
    // out anew.
    static constexpr int NotWorkedOut = -1;
    mutable int m_best = NotWorkedOut;
    mutable float m_bestConfidence = 0.0f;
    std::unique_ptr<csCharSetProber> m_probers[ProberCount];
    std::unique_ptr<csEscCharSetProber> m_escProber;
};

} // namespace velencodingprober

#endif
