// SPDX-License-Identifier: LGPL-2.0-or-later
#include "lookalikenamegiver.h"

#include <QChar>
#include <QString>
#include <QTextCodec>
#include <QtAlgorithms>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace velencodingprober
{

namespace
{
using Reading = LookalikeNameGiver::Reading;

constexpr unsigned char FrequentLimit = 63; // orders covered by the pair matrix
// Per pair category 0 (never seen in the language) to 3 (most common).
constexpr int PairScore[4] = {-1, 0, 1, 2};
constexpr int MixedScriptScore = -1;
constexpr int SymbolScore = -1;
constexpr int LoneRareLetterScore = -1;
constexpr int ImpossibleScore = -4;
// A lead this large is not overturned by real text, and this many differing
// bytes say all there is to say: past either the answer is kept and the
// bytes are no longer looked at. Real text has few such bytes (capitals,
// quotes); text in another charset has many, and costs no more than this.
constexpr long long DecisiveLead = 32;
constexpr unsigned int EnoughEvidence = 64;

// Bytes that a charset's standard leaves undefined although Qt's codec
// decodes them: Qt reads TIS-620 as windows-874, which adds punctuation
// and a no-break space to the Thai letters.
struct UndefinedBytes
{
    const char *charset;
    unsigned char first;
    unsigned char last;
};
const UndefinedBytes Undefined[] = {
    {"TIS-620", 0x80, 0xA0},
};

struct DecodedCharset
{
    const char *name;
    char16_t characters[256];
    Reading readings[256];
};

Reading readingOf(QChar c)
{
    if (c.unicode() == 0xFFFD) {
        return Reading::Impossible;
    }
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return Reading::Letter;
    case QChar::Punctuation_Open:
    case QChar::Punctuation_InitialQuote:
        return Reading::OpeningPunctuation;
    case QChar::Punctuation_Close:
    case QChar::Punctuation_FinalQuote:
        return Reading::ClosingPunctuation;
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Other:
        return Reading::OtherPunctuation;
    case QChar::Separator_Space:
    case QChar::Number_DecimalDigit:
        return Reading::Space;
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return Reading::Symbol;
    default:
        return Reading::Impossible; // controls, format, private use, unassigned
    }
}

void decode(DecodedCharset &decoded)
{
    QTextCodec *codec = QTextCodec::codecForName(decoded.name);
    for (int b = 0; b < 256; ++b) {
        const bool asciiLetter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        if (b < 0x80) {
            // The group's filter leaves only letters and single spaces here.
            decoded.characters[b] = char16_t(b);
            decoded.readings[b] = asciiLetter ? Reading::Letter : Reading::Space;
            continue;
        }
        const char byte = char(b);
        const QString text = codec ? codec->toUnicode(&byte, 1) : QString();
        const QChar c = text.size() == 1 ? text.at(0) : QChar(0xFFFD);
        decoded.characters[b] = c.unicode();
        decoded.readings[b] = readingOf(c);
    }
    for (const UndefinedBytes &undefined : Undefined) {
        if (std::strcmp(undefined.charset, decoded.name) == 0) {
            for (int b = undefined.first; b <= undefined.last; ++b) {
                decoded.readings[b] = Reading::Impossible;
                decoded.characters[b] = 0xFFFD;
            }
        }
    }
}

DecodedCharset *decodedUnlocked(std::vector<std::unique_ptr<DecodedCharset>> &cache, const char *charsetName)
{
    for (const auto &entry : cache) {
        if (std::strcmp(entry->name, charsetName) == 0) {
            return entry.get();
        }
    }
    auto entry = std::make_unique<DecodedCharset>();
    entry->name = charsetName;
    decode(*entry);
    cache.push_back(std::move(entry));
    return cache.back().get();
}
} // namespace

// The readings of each charset of one name-giver's rows and the bytes they
// decode differently: made once per set of models and process, shared by
// every instance, never freed.
struct LookalikeNameGiver::Tables
{
    std::vector<const LanguageModel *> models; // the key: models are static
    std::vector<const Reading *> readings;
    // Per set of charsets still in the race (a bit each), what each byte
    // is to them; once there is enough evidence, a byte that they read
    // alike no longer counts.
    unsigned char kinds[2][1u << MaxCharsets][256] = {};
};

const LookalikeNameGiver::Tables &LookalikeNameGiver::tablesFor(const NamedRow *rows, int count)
{
    static std::mutex mutex;
    static std::vector<std::unique_ptr<DecodedCharset>> decodings;
    static std::vector<std::unique_ptr<Tables>> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto &tables : cache) {
        if (int(tables->models.size()) == count
            && std::equal(tables->models.begin(), tables->models.end(), rows,
                          [](const LanguageModel *model, const NamedRow &row) { return model == row.model; })) {
            return *tables;
        }
    }
    auto tables = std::make_unique<Tables>();
    std::vector<const DecodedCharset *> decoded;
    for (int i = 0; i < count; ++i) {
        decoded.push_back(decodedUnlocked(decodings, rows[i].model->charsetName));
        tables->models.push_back(rows[i].model);
        tables->readings.push_back(decoded.back()->readings);
    }
    for (int b = 0; b < 256; ++b) {
        const auto differsAmong = [&](unsigned int set) {
            const DecodedCharset *first = nullptr;
            for (int i = 0; i < count; ++i) {
                if (set & (1u << i)) {
                    first = first ? first : decoded[size_t(i)];
                    if (decoded[size_t(i)]->characters[b] != first->characters[b]) {
                        return true;
                    }
                }
            }
            return false;
        };
        const bool differs = differsAmong((1u << count) - 1);
        for (unsigned int set = 1; set < (1u << count); ++set) {
            tables->kinds[0][set][b] = differsAmong(set) ? Differing : differs ? AlikeInRace : Alike;
            tables->kinds[1][set][b] = differsAmong(set) ? Differing : Alike;
        }
    }
    cache.push_back(std::move(tables));
    return *cache.back();
}

namespace
{
// What a frequent letter's neighbour says about it: the category of the
// pair in the language, or, for an ASCII letter that the language hardly
// uses, a word that mixes scripts.
int pairScore(const LanguageModel *model, unsigned char neighbour, unsigned int order, bool neighbourFirst)
{
    const unsigned int other = model->charToOrderMap[neighbour];
    if (other <= FrequentLimit) {
        const unsigned int index = neighbourFirst ? other * 64u + order : order * 64u + other;
        return PairScore[model->pairMatrix[index] & 3u];
    }
    const bool asciiLetter = (neighbour >= 'a' && neighbour <= 'z') || (neighbour >= 'A' && neighbour <= 'Z');
    return asciiLetter ? MixedScriptScore : 0;
}
} // namespace

LookalikeNameGiver::LookalikeNameGiver(const NamedRow *rows, int count)
    : LookalikeNameGiver(rows, count, tablesFor(rows, count))
{ }

LookalikeNameGiver::LookalikeNameGiver(const NamedRow *rows, int count, const Tables &tables)
    : m_tables(tables)
    , m_charsetCount(count)
    , m_inRace((1u << count) - 1)
    , m_kinds(tables.kinds[0][m_inRace])
{
    Q_ASSERT(count > 0 && count <= MaxCharsets);
    for (int i = 0; i < count; ++i) {
        m_charsets[i] = {rows[i].model, m_tables.readings[i], 0};
    }
}

LookalikeNameGiver::~LookalikeNameGiver() = default;

void LookalikeNameGiver::reset()
{
    for (int i = 0; i < m_charsetCount; ++i) {
        m_charsets[i].score = 0;
    }
    m_inRace = (1u << m_charsetCount) - 1;
    m_kinds = m_tables.kinds[0][m_inRace];
    m_leading = false;
    m_previous = ' ';
    m_pending = false;
    m_decided = false;
    m_evidence = 0;
    m_seen = 0;
}

// Decided, or so much text that reads the same in every charset that one
// more word hardly matters.
bool LookalikeNameGiver::settled() const
{
    return m_decided || m_seen >= SettleAfterBytes;
}

int LookalikeNameGiver::score(const Charset &charset, unsigned char before, unsigned char byte,
                              unsigned char after) const
{
    const Reading *readings = charset.readings;
    const bool letterBefore = readings[before] == Letter;
    const bool letterAfter = readings[after] == Letter;
    switch (readings[byte]) {
    case Letter: {
        const unsigned int order = charset.model->charToOrderMap[byte];
        if (order > FrequentLimit) {
            // A word of one letter that the language hardly uses is no word.
            return letterBefore || letterAfter ? 0 : LoneRareLetterScore;
        }
        return pairScore(charset.model, before, order, true) + pairScore(charset.model, after, order, false);
    }
    case OpeningPunctuation:
        return letterAfter ? (letterBefore ? -1 : 1) : 0;
    case ClosingPunctuation:
        // Between two letters it is an apostrophe.
        if (letterBefore) {
            return letterAfter ? 0 : 1;
        }
        return letterAfter ? -1 : 0;
    case OtherPunctuation:
        return !letterAfter ? 1 : (letterBefore ? -1 : 0);
    case Space:
        return 0;
    case Symbol:
        return SymbolScore;
    case Impossible:
        break;
    }
    return ImpossibleScore;
}

void LookalikeNameGiver::addScores(unsigned char before, unsigned char byte, unsigned char after)
{
    // The charsets in the race, a bit each; there is always one.
    unsigned int race = m_inRace;
    int i = int(qCountTrailingZeroBits(race));
    long long best = m_charsets[i].score += score(m_charsets[i], before, byte, after);
    long long second = best;
    long long worst = best;
    bool seconded = false;
    for (race &= race - 1; race; race &= race - 1) {
        i = int(qCountTrailingZeroBits(race));
        const long long total = m_charsets[i].score += score(m_charsets[i], before, byte, after);
        if (total > best) {
            second = best;
            best = total;
        } else if (!seconded || total > second) {
            second = total;
        }
        seconded = true;
        worst = total < worst ? total : worst;
    }
    if (best - second >= DecisiveLead) {
        m_decided = true;
        return;
    }
    // Those that are that far behind are out (their bytes are no longer
    // looked at), as the second would be.
    for (i = 0; best - worst >= DecisiveLead && i < m_charsetCount; ++i) {
        if (inRace(i) && best - m_charsets[i].score >= DecisiveLead) {
            m_inRace &= ~(1u << i);
            m_kinds = m_tables.kinds[m_evidence >= EnoughEvidence][m_inRace];
        }
    }
    m_leading = best > second;
    countEvidence();
}

// Enough evidence settles only a lead: while the first two tie (two of
// three charsets that agree on every letter, say), the byte that tells them
// apart may still come.
void LookalikeNameGiver::countEvidence()
{
    if (++m_evidence == EnoughEvidence) {
        m_kinds = m_tables.kinds[1][m_inRace];
    }
    m_decided = m_evidence >= EnoughEvidence && m_leading;
}

void LookalikeNameGiver::feed(const char *data, unsigned int length)
{
    m_seen += length;
    read(reinterpret_cast<const unsigned char *>(data), length, nullptr, 0);
}

void LookalikeNameGiver::feedSlice(const SingleByteSlice &slice)
{
    m_seen += slice.length();
    if (slice.sparse()) {
        read(slice.data(), slice.length(), slice.highPositions(), slice.highCount());
    } else {
        read(slice.data(), slice.length(), nullptr, 0);
    }
}

void LookalikeNameGiver::read(const unsigned char *data, unsigned int length, const unsigned char *positions,
                              unsigned int positionCount)
{
    if (length == 0 || m_decided) {
        return;
    }
    if (m_pending) {
        m_pending = false;
        addScores(m_pendingBefore, m_pendingByte, data[0]);
        if (m_decided) {
            return;
        }
    }
    // Scores the byte at position, or waits with it for its right
    // neighbour; false once decided.
    const auto visit = [&](unsigned int position) {
        const unsigned char byte = data[position];
        if (m_kinds[byte] == AlikeInRace) {
            countEvidence();
            return !m_decided;
        }
        const unsigned char before = position > 0 ? data[position - 1] : m_previous;
        if (position + 1 == length) {
            m_pending = true;
            m_pendingBefore = before;
            m_pendingByte = byte;
            return true;
        }
        addScores(before, byte, data[position + 1]);
        return !m_decided;
    };
    if (positions) {
        for (unsigned int i = 0; i < positionCount; ++i) {
            if (m_kinds[data[positions[i]]] != Alike && !visit(positions[i])) {
                return;
            }
        }
    } else {
        // The table in a local: visit() writes members, so the compiler
        // would load it again at every byte.
        const unsigned char *kinds = m_kinds;
        for (unsigned int i = 0; i < length; ++i) {
            if (kinds[data[i]] != Alike) {
                if (!visit(i)) {
                    return;
                }
                kinds = m_kinds;
            }
        }
    }
    m_previous = data[length - 1];
}

long long LookalikeNameGiver::total(int charset) const
{
    long long total = m_charsets[charset].score;
    if (m_pending && !m_decided) {
        // The data ends after the waiting byte, as a word does.
        total += score(m_charsets[charset], m_pendingBefore, m_pendingByte, ' ');
    }
    return total;
}

int LookalikeNameGiver::best() const
{
    int best = -1;
    long long bestScore = 0;
    for (int i = 0; i < m_charsetCount; ++i) {
        if (!inRace(i)) {
            continue;
        }
        const long long sum = total(i);
        if (best == -1 || sum > bestScore) {
            best = i;
            bestScore = sum;
        }
    }
    return best;
}

const char *LookalikeNameGiver::charsetName() const
{
    return m_charsets[best()].model->charsetName;
}

bool LookalikeNameGiver::outreads(const char *charset) const
{
    for (int i = 0; i < m_charsetCount; ++i) {
        if (std::strcmp(m_charsets[i].model->charsetName, charset) == 0) {
            // Out of the race is a decisive lead behind; its score stopped there.
            return !inRace(i) || total(best()) > total(i);
        }
    }
    return false;
}

const NameGiverKind LookalikeNames = {
    sizeof(LookalikeNameGiver),
    [](const NamedRow *rows, int count) -> const void * { return &LookalikeNameGiver::tablesFor(rows, count); },
    [](void *where, const NamedRow *rows, int count, const void *tables) -> NameGiver * {
        return new (where) LookalikeNameGiver(rows, count, *static_cast<const LookalikeNameGiver::Tables *>(tables));
    },
};

} // namespace velencodingprober
