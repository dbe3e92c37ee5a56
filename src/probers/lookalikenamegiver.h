// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_LOOKALIKENAMEGIVER_H
#define VELENCODINGPROBER_LOOKALIKENAMEGIVER_H

#include "namegiver.h"

#include <memory>

namespace velencodingprober
{

// Names one of several charsets that read a language's letters at mostly
// the same bytes (ISO-8859-7 and windows-1253, ISO-8859-2 and windows-1250,
// windows-1251 and x-mac-cyrillic, ...). Only the bytes that the charsets
// decode differently count. Each occurrence of such a byte is judged under
// every charset by what it reads as there and next to what:
//
// - a frequent letter of the language scores by the pairs it forms with
//   its neighbours in the language model (common pairs for, unseen pairs
//   against), a rare letter is neutral inside a word and against alone;
// - punctuation scores for where it stands at a word's edge the way that
//   punctuation does (an opening quote before a word, a closing one or an
//   ellipsis after it) and against between two letters;
// - a symbol scores against, and a control character or a byte that the
//   charset leaves undefined strongly against.
//
// The charset with the best total is the answer, settled once it leads by
// a wide margin; a text with no such byte, or with a tie, reads the same in
// all of them, and the first row is kept. A charset that falls that far
// behind the best is out, and the bytes that only it read differently are
// no longer scored.
class LookalikeNameGiver : public NameGiver
{
public:
    // What the charsets of the rows read, shared by every instance for
    // the same rows; made on the first call.
    struct Tables;
    static const Tables &tablesFor(const NamedRow *rows, int count);
    // The rows' models must be read in normal order; tables are those of
    // tablesFor() for them, looked up if not given.
    LookalikeNameGiver(const NamedRow *rows, int count);
    LookalikeNameGiver(const NamedRow *rows, int count, const Tables &tables);
    ~LookalikeNameGiver() override;

    void feed(const char *data, unsigned int length) override;
    // Visits only the slice's high bytes: every byte the charsets read
    // differently is one.
    void feedSlice(const SingleByteSlice &slice) override;
    void reset() override;
    const char *charsetName() const override;
    bool outreads(const char *charset) const override;
    bool settled() const override;
    bool namesFromTextAlone() const override { return true; }

    // What a byte reads as under one charset.
    enum Reading : unsigned char {
        Letter,
        OpeningPunctuation,
        ClosingPunctuation,
        OtherPunctuation,
        Space,
        Symbol,
        Impossible, // a control character, or undefined
    };

private:
    struct Charset
    {
        const LanguageModel *model;
        const Reading *readings; // per byte; shared by every instance
        long long score; // a stream may be long
    };

    int score(const Charset &charset, unsigned char before, unsigned char byte, unsigned char after) const;
    long long total(int charset) const; // with a waiting byte read as a word's last
    int best() const;
    void addScores(unsigned char before, unsigned char byte, unsigned char after);
    // Each byte that the charsets decode differently counts, also one that
    // only a charset out of the race read differently.
    void countEvidence();
    // Visits the bytes at positions, or every byte without them.
    void read(const unsigned char *data, unsigned int length, const unsigned char *positions,
              unsigned int positionCount);
    bool inRace(int charset) const { return m_inRace & (1u << charset); }

    // Lookalikes come in twos and threes; inline, as a group makes a dozen
    // name-givers per document.
    static constexpr int MaxCharsets = 4;

    const Tables &m_tables;
    Charset m_charsets[MaxCharsets];
    int m_charsetCount;
    unsigned int m_inRace; // a bit per charset
    // What a byte is to the charsets in the race.
    enum Kind : unsigned char {
        Alike, // read alike by all
        AlikeInRace, // read differently only by a charset that is out
        Differing,
    };
    const unsigned char *m_kinds; // per byte
    bool m_leading = false; // the best of them scores above the second
    unsigned char m_previous = ' ';
    // A differing byte at the end of the data waits for its right neighbour.
    bool m_pending = false;
    unsigned char m_pendingBefore = ' ';
    unsigned char m_pendingByte = 0;
    unsigned int m_evidence = 0; // differing bytes scored
    bool m_decided = false;
    unsigned long long m_seen = 0; // bytes of words fed
    static constexpr unsigned long long SettleAfterBytes = 16384;
};

extern const NameGiverKind LookalikeNames;

} // namespace velencodingprober

#endif
