// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_HEBREWNAMEGIVER_H
#define VELENCODINGPROBER_HEBREWNAMEGIVER_H

#include "namegiver.h"

namespace velencodingprober
{

// Decides between logical (windows-1255) and visual (ISO-8859-8) Hebrew.
// Both share one language model; the group runs it once in normal and once
// in reversed order, and the arbiter weighs the final letters at word ends
// first and the two models' confidences second.
class HebrewNameGiver : public NameGiver
{
public:
    // Neither prober is owned; both may be null (final letters only).
    HebrewNameGiver(const csSingleByteCharSetProber *logicalProber, const csSingleByteCharSetProber *visualProber);

    void feed(const char *data, unsigned int length) override;
    void reset() override;
    const char *charsetName() const override;
    void addCharsetNames(std::vector<const char *> &names) const override;
    // Once the final letters point one way clearly.
    bool settled() const override;

private:
    unsigned int m_finalLogicalScore = 0;
    unsigned int m_finalVisualScore = 0;
    unsigned char m_previousByte = ' ';
    unsigned char m_beforePreviousByte = ' ';
    const csSingleByteCharSetProber *m_logicalProber;
    const csSingleByteCharSetProber *m_visualProber;
};

// The name of Hebrew stored in visual order.
extern const char VisualHebrewName[];

// For the member table: the normal-order row is the logical prober, the
// reversed row the visual one.
extern const NameGiverKind HebrewNames;

} // namespace velencodingprober

#endif
