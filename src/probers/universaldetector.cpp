// SPDX-License-Identifier: LGPL-2.0-or-later
#include "universaldetector.h"

#include "escprober.h"
#include "latin1prober.h"
#include "mbcsgroupprober.h"
#include "sbcsgroupprober.h"
#include "velencodingprober.h"

#include <algorithm>
#include <cstring>

namespace velencodingprober
{

namespace
{
const char DefaultCharset[] = "UTF-8";
// The answer without a believable prober for bytes that are not UTF-8: it
// reads every byte, as Latin-1 mail most often is.
const char SingleByteFallback[] = "windows-1252";
// A prober must be more confident than this to be believed.
constexpr float MinimumThreshold = 0.20f;
// The Latin-1 prober's confidence for text that reads as Western words
// throughout (its highest is 0.5).
constexpr float PlausibleWestern = 0.49f;
// A Western language model at least this sure backs the Latin-1 prober; a
// weaker fit is a chance reading of a few letters.
constexpr float WellFittingWestern = 0.8f;

// Control bytes other than white space, ESC and the ISO-2022 shifts SO and
// SI are no plain text in any charset but UTF-16, whose prober runs in the
// multi-byte group (NUL: ASCII; 0x04: Cyrillic; 0x0E: Thai), so they count
// as high bytes; SO and SI do so until an escape sequence was seen.
inline bool isPlain(unsigned char c, bool afterEscape)
{
    if (c >= 0x20) {
        return c < 0x80;
    }
    switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x1A: // the old end-of-file mark
    case 0x1B:
        return true;
    case 0x0E:
    case 0x0F:
        return afterEscape;
    default:
        return false;
    }
}
} // namespace

csUniversalDetector::csUniversalDetector()
{
    reset();
}

csUniversalDetector::~csUniversalDetector() = default;

void csUniversalDetector::reset()
{
    m_gotData = false;
    m_untilSettle = DecisionInterval;
    m_detectedCharset = nullptr;
    m_naming = false;
    m_best = NotWorkedOut;
    m_inputState = PlainText;
    if (m_escProber) {
        m_escProber->reset();
    }
    for (const auto &prober : m_probers) {
        if (prober) {
            prober->reset();
        }
    }
}

ProbingState csUniversalDetector::feed(const char *data, unsigned int length)
{
    if (m_detectedCharset) {
        return Found;
    }
    if (length == 0) {
        return Detecting;
    }
    if (!m_gotData) {
        m_gotData = true;
        if (!m_probers[0]) {
            m_probers[MultiByte] = std::make_unique<csMBCSGroupProber>();
            m_probers[SingleByte] = std::make_unique<csSBCSGroupProber>();
            m_probers[Latin1] = std::make_unique<csLatin1Prober>();
            m_escProber = std::make_unique<csEscCharSetProber>();
        }
    }
    feedUpToDecisions(
        data, length, m_untilSettle, DecisionInterval,
        [this](const char *piece, unsigned int pieceLength) {
            feedPiece(piece, pieceLength);
            return m_detectedCharset == nullptr;
        },
        [this] {
            settle();
            return m_detectedCharset == nullptr;
        });
    m_best = NotWorkedOut;
    return state();
}

void csUniversalDetector::feedPiece(const char *data, unsigned int length)
{
    if (m_inputState != HighBytes) {
        // The escape prober reads the 7-bit text up to the first high byte.
        unsigned int plain = 0;
        while (plain < length && isPlain(static_cast<unsigned char>(data[plain]), m_inputState == EscapeSequences)) {
            if (data[plain] == 0x1B) {
                m_inputState = EscapeSequences;
            }
            ++plain;
        }
        if (m_escProber->feed(data, plain) == Found) {
            m_detectedCharset = m_escProber->charsetName();
            return;
        }
        if (plain < length) {
            m_inputState = HighBytes;
        }
    }
    if (m_naming) {
        m_probers[SingleByte]->feed(data, length);
        return;
    }
    // Where the piece ends at a settle point, a group that found there is
    // the answer of settle() (the single-byte one over the multi-byte one;
    // the Latin-1 prober never finds), and nothing asks the probers after
    // it what they made of the piece: they need not read it.
    const bool settles = !m_referencePath && length == m_untilSettle && m_inputState == HighBytes;
    m_probers[SingleByte]->feed(data, length);
    if (settles && m_probers[SingleByte]->state() == Found) {
        return;
    }
    m_probers[MultiByte]->feed(data, length);
    if (settles && m_probers[MultiByte]->state() == Found) {
        return;
    }
    m_probers[Latin1]->feed(data, length);
}

// A group that found is believed only here, at a fixed offset of the
// stream; when both groups found, the single-byte one wins.
void csUniversalDetector::settle()
{
    if (m_inputState != HighBytes) {
        return;
    }
    for (const auto &prober : m_probers) {
        if (prober->state() == Found) {
            m_detectedCharset = prober->charsetName();
        }
    }
    // A single-byte row sure of its language and answering already, which
    // waits only for its name, needs nobody else: they stop reading.
    float conf = 0.0f;
    if (!m_detectedCharset && !m_naming && static_cast<const csSBCSGroupProber *>(m_probers[SingleByte].get())->naming()
        && findBestProber(&conf) == SingleByte) {
        m_naming = true;
    }
}

// The Latin-1 prober only judges whether the text reads as plausible
// Western words; where it does, a Western language model that also fits
// is a second, independent judgement of windows-1252, and the two doubts
// multiply.
float csUniversalDetector::latin1Confidence() const
{
    const float plausible = m_probers[Latin1]->confidence();
    if (plausible < PlausibleWestern) {
        return plausible;
    }
    const auto *singleByte = static_cast<const csSBCSGroupProber *>(m_probers[SingleByte].get());
    const float fit = singleByte->familyConfidence(VelEncodingProber::WesternEuropean);
    if (fit < WellFittingWestern) {
        return plausible;
    }
    const float combined = 1.0f - (1.0f - plausible) * (1.0f - fit);
    return combined < 0.99f ? combined : 0.99f;
}

// Valid UTF-8 with multi-byte characters is rare by chance in any other
// charset, however few characters there are: where the bytes read so, no
// single-byte reading of them wins.
int csUniversalDetector::bestProber(float *confidence) const
{
    // The answer and its confidence both ask, and a declared charset asks
    // for both.
    if (m_best == NotWorkedOut) {
        m_best = findBestProber(&m_bestConfidence);
    }
    *confidence = m_bestConfidence;
    return m_best;
}

int csUniversalDetector::findBestProber(float *confidence) const
{
    if (m_naming) {
        *confidence = m_probers[SingleByte]->confidence();
        return SingleByte;
    }
    const auto *multiByte = static_cast<const MultiByteGroupProber *>(m_probers[MultiByte].get());
    if (multiByte && multiByte->mayBeUtf8() && std::strcmp(multiByte->charsetName(), DefaultCharset) == 0) {
        const float utf8 = multiByte->confidence();
        if (utf8 > 0.0f) {
            *confidence = utf8;
            return MultiByte;
        }
    }
    int best = 0;
    float bestConfidence = 0.0f;
    for (int i = 0; i < ProberCount; ++i) {
        const float conf = !m_probers[i] ? 0.0f : i == Latin1 ? latin1Confidence() : m_probers[i]->confidence();
        if (conf > bestConfidence) {
            bestConfidence = conf;
            best = i;
        }
    }
    *confidence = bestConfidence;
    return best;
}

float csUniversalDetector::confidenceIn(const char *charset) const
{
    if (m_inputState != HighBytes) {
        return m_detectedCharset && std::strcmp(m_detectedCharset, charset) != 0 ? 0.0f : confidence();
    }
    // A charset is multi-byte or single-byte: one group reads it.
    const float multiByte = m_probers[MultiByte]->confidenceIn(charset);
    if (multiByte != NotAMember) {
        return multiByte;
    }
    float best = m_probers[SingleByte]->confidenceIn(charset);
    // The Latin-1 prober is weighed as the answer weighs it.
    if (std::strcmp(charset, m_probers[Latin1]->charsetName()) == 0) {
        best = std::max(best, latin1Confidence());
    }
    return best;
}

void csUniversalDetector::addCharsetNames(std::vector<const char *> &names) const
{
    addCharsetName(names, DefaultCharset);
    csEscCharSetProber().addCharsetNames(names);
    csMBCSGroupProber().addCharsetNames(names);
    csSBCSGroupProber().addCharsetNames(names);
    csLatin1Prober().addCharsetNames(names);
    addCharsetName(names, SingleByteFallback);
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
    return conf > MinimumThreshold ? m_probers[best]->charsetName() : fallbackCharset();
}

bool csUniversalDetector::nameOpen() const
{
    if (m_detectedCharset || m_inputState != HighBytes) {
        return false;
    }
    float conf = 0.0f;
    const int best = bestProber(&conf);
    return conf > MinimumThreshold && m_probers[best]->nameOpen();
}

// UTF-8 only while the bytes read as UTF-8: an answer always decodes them.
const char *csUniversalDetector::fallbackCharset() const
{
    const auto *multiByte = static_cast<const MultiByteGroupProber *>(m_probers[MultiByte].get());
    return multiByte->mayBeUtf8() ? DefaultCharset : SingleByteFallback;
}

float csUniversalDetector::confidence() const
{
    return confidence(true);
}

float csUniversalDetector::confidenceAtMost() const
{
    return confidence(false);
}

float csUniversalDetector::confidence(bool shareAmongTies) const
{
    if (!m_gotData) {
        return MinimumThreshold;
    }
    if (m_detectedCharset) {
        return 0.99f;
    }
    if (m_inputState == PlainText) {
        return 0.99f;
    }
    if (m_inputState == EscapeSequences) {
        return MinimumThreshold;
    }
    float conf = 0.0f;
    if (bestProber(&conf) == SingleByte && shareAmongTies) {
        // The fit picks the answer; a tie with another reading makes it a
        // guess all the same.
        conf *= static_cast<const csSBCSGroupProber *>(m_probers[SingleByte].get())->answerShareAmongTies();
    }
    return conf > MinimumThreshold ? conf : MinimumThreshold;
}

} // namespace velencodingprober
