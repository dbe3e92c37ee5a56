// SPDX-License-Identifier: LGPL-2.0-or-later
#include "universaldetector.h"

#include "escprober.h"
#include "latin1prober.h"
#include "mbcsgroupprober.h"
#include "sbcsgroupprober.h"

namespace velencodingprober
{

namespace
{
const char DefaultCharset[] = "UTF-8";
// A prober must be more confident than this to be believed.
constexpr float MinimumThreshold = 0.20f;
} // namespace

csUniversalDetector::csUniversalDetector()
{
    reset();
}

csUniversalDetector::~csUniversalDetector()
{
    for (csCharSetProber *prober : m_probers) {
        delete prober;
    }
    delete m_escProber;
}

void csUniversalDetector::reset()
{
    m_done = false;
    m_gotData = false;
    m_lastChar = 0;
    m_detectedCharset = nullptr;
    m_inputState = PlainText;
    if (m_escProber) {
        m_escProber->reset();
    }
    for (csCharSetProber *prober : m_probers) {
        if (prober) {
            prober->reset();
        }
    }
}

ProbingState csUniversalDetector::feed(const char *data, unsigned int length)
{
    if (m_done) {
        return Found;
    }
    if (length > 0) {
        m_gotData = true;
    }
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        // A NUL byte is not plain text in any charset but UTF-16, whose
        // prober runs in the multi-byte group, so it counts as a high byte.
        if ((c < 0x80 && c != 0x00) || c == 0xA0) {
            if (m_inputState == PlainText && (c == 0x1B || (c == '{' && m_lastChar == '~'))) {
                m_inputState = EscapeSequences;
                // The plain-text answer no longer holds.
                m_detectedCharset = nullptr;
            }
            m_lastChar = c;
        } else if (m_inputState != HighBytes) {
            m_inputState = HighBytes;
            // Drop the plain-text answer of earlier chunks: it would
            // otherwise stand for the whole document.
            m_detectedCharset = nullptr;
            delete m_escProber;
            m_escProber = nullptr;
            if (!m_probers[0]) {
                m_probers[0] = new csMBCSGroupProber;
            }
            if (!m_probers[1]) {
                m_probers[1] = new csSBCSGroupProber;
            }
            if (!m_probers[2]) {
                m_probers[2] = new csLatin1Prober;
            }
        }
    }

    switch (m_inputState) {
    case EscapeSequences: {
        if (!m_escProber) {
            m_escProber = new csEscCharSetProber;
        }
        const ProbingState st = m_escProber->feed(data, length);
        if (st == Found) {
            m_done = true;
            m_detectedCharset = m_escProber->charsetName();
        }
        return st;
    }
    case HighBytes: {
        ProbingState st = Detecting;
        for (csCharSetProber *prober : m_probers) {
            st = prober->feed(data, length);
            if (st == Found) {
                m_done = true;
                m_detectedCharset = prober->charsetName();
            }
        }
        return st;
    }
    case PlainText:
        m_detectedCharset = DefaultCharset;
        break;
    }
    return Detecting;
}

int csUniversalDetector::bestProber(float *confidence) const
{
    int best = 0;
    float bestConfidence = 0.0f;
    for (int i = 0; i < ProberCount; ++i) {
        const float conf = m_probers[i] ? m_probers[i]->confidence() : 0.0f;
        if (conf > bestConfidence) {
            bestConfidence = conf;
            best = i;
        }
    }
    *confidence = bestConfidence;
    return best;
}

const char *csUniversalDetector::charsetName() const
{
    if (m_detectedCharset) {
        return m_detectedCharset;
    }
    if (m_inputState != HighBytes) {
        return DefaultCharset;
    }
    float conf = 0.0f;
    const int best = bestProber(&conf);
    return conf > MinimumThreshold ? m_probers[best]->charsetName() : DefaultCharset;
}

float csUniversalDetector::confidence() const
{
    if (!m_gotData) {
        return MinimumThreshold;
    }
    if (m_detectedCharset) {
        return 0.99f;
    }
    if (m_inputState != HighBytes) {
        return MinimumThreshold;
    }
    float conf = 0.0f;
    const int best = bestProber(&conf);
    return conf > MinimumThreshold ? m_probers[best]->confidence() : MinimumThreshold;
}

} // namespace velencodingprober
