// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_UNIVERSALDETECTOR_H
#define VELENCODINGPROBER_UNIVERSALDETECTOR_H

#include "charsetprober.h"

namespace velencodingprober
{

class csEscCharSetProber;

// The detector for all charsets. It watches the raw input: plain 7-bit
// text is UTF-8 (ASCII), 7-bit text with escape sequences goes to the
// escape-sequence prober, and text with high bytes to the multi-byte group,
// the single-byte group and the Latin-1 prober side by side.
class csUniversalDetector : public csCharSetProber
{
public:
    csUniversalDetector();
    ~csUniversalDetector() override;

    const char *charsetName() const override;
    ProbingState feed(const char *data, unsigned int length) override;
    ProbingState state() const override { return m_done ? Found : Detecting; }
    void reset() override;
    float confidence() const override;

private:
    enum InputState {
        PlainText = 0, // only bytes below 0x80 (or 0xA0), no escape sequence
        EscapeSequences = 1, // ESC or "~{" seen in 7-bit text
        HighBytes = 2, // a NUL or a byte of 0x80 or more other than 0xA0 seen
    };
    static constexpr int ProberCount = 3;

    int bestProber(float *confidence) const;

    InputState m_inputState = PlainText;
    bool m_done = false;
    bool m_gotData = false;
    unsigned char m_lastChar = 0;
    const char *m_detectedCharset = nullptr;
    csCharSetProber *m_probers[ProberCount] = {};
    csEscCharSetProber *m_escProber = nullptr;
};

} // namespace velencodingprober

#endif
