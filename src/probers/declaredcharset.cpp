// SPDX-License-Identifier: LGPL-2.0-or-later
#include "declaredcharset.h"

#include "universaldetector.h"
#include "velcharsets.h"

#include <QTextCodec>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace velencodingprober
{

namespace
{
// An engine answer surer than this outweighs a label that the bytes allow,
// unless the engine is almost as sure of the label's charset itself (see
// CloseFit): labels name a sender's default more often than the text's
// charset.
constexpr float ClearlyElsewhere = 0.8f;
// The engine's floor: an answer above it saw evidence of its own.
constexpr float NoEvidence = 0.2f;
// The label's own reading this close to a sure answer is as good a fit:
// look-alike charsets, and languages that share most letters, fit short
// texts almost alike.
constexpr float CloseFit = 0.03f;
// Above an even chance, an answer outweighs a label whose own reading fits
// less than this share of it.
constexpr float EvenChance = 0.5f;
constexpr float BehindShare = 0.8f;

const char Utf8Name[] = "UTF-8";

struct Superset
{
    const char *label; // normalised, as VelCharsets compares names
    const char *name; // the answer while the bytes fit the label
    const char *superset;
    // How the bytes show they need the superset.
    enum Need { C1Bytes, HighBytes, NotEucPairs } need;
};

// Labels that mail writes for text in a larger charset. The superset reads
// the label's text the same way, so it is taken whenever the bytes need it.
const Superset Supersets[] = {
    {"iso88591", "ISO-8859-1", "windows-1252", Superset::C1Bytes},
    {"latin1", "ISO-8859-1", "windows-1252", Superset::C1Bytes},
    {"usascii", "US-ASCII", "windows-1252", Superset::HighBytes},
    {"ascii", "US-ASCII", "windows-1252", Superset::HighBytes},
    {"gb2312", "GB2312", "GB18030", Superset::NotEucPairs},
    {"euckr", "EUC-KR", "windows-949", Superset::NotEucPairs},
    {"ksc56011987", "EUC-KR", "windows-949", Superset::NotEucPairs},
    {"tis620", "TIS-620", "windows-874", Superset::C1Bytes},
};

QByteArray normalised(const QByteArray &name)
{
    QByteArray key;
    key.reserve(name.size());
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key.append(c);
        } else if (c >= 'A' && c <= 'Z') {
            key.append(char(c - 'A' + 'a'));
        }
    }
    return key;
}

QTextCodec *lookUp(const QByteArray &name)
{
    const VelCharsets *charsets = VelCharsets::charsets();
    return charsets ? charsets->codecForNameOrNull(name) : nullptr;
}

const Superset *supersetOf(const QByteArray &label, const QTextCodec *codec)
{
    const QByteArray keys[] = {normalised(label), normalised(codec->name())};
    for (const QByteArray &key : keys) {
        for (const Superset &entry : Supersets) {
            if (key == entry.label) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// The charsets the engine names, with their codecs.
struct EngineName
{
    const char *name;
    const QTextCodec *codec;
};

const std::vector<EngineName> &engineNames()
{
    static const std::vector<EngineName> names = [] {
        std::vector<const char *> all;
        csUniversalDetector().addCharsetNames(all);
        std::vector<EngineName> known;
        for (const char *name : all) {
            if (const QTextCodec *codec = lookUp(name)) {
                known.push_back({name, codec});
            }
        }
        return known;
    }();
    return names;
}

// The engine's name for the charset of codec, or null.
const char *engineNameOf(const QTextCodec *codec)
{
    for (const EngineName &entry : engineNames()) {
        if (entry.codec == codec) {
            return entry.name;
        }
    }
    return nullptr;
}

// Every name the engine answers for the charset of codec.
std::vector<const char *> engineNamesOf(const QTextCodec *codec)
{
    std::vector<const char *> names;
    for (const EngineName &entry : engineNames()) {
        if (entry.codec == codec) {
            names.push_back(entry.name);
        }
    }
    return names;
}

// The offset of the first byte of 0x80 or more from from on, or length.
// Mail is mostly ASCII: 64 or 32 bytes are tested at a time.
int firstHighByte(const char *data, int from, int length)
{
    constexpr quint64 HighBits = Q_UINT64_C(0x8080808080808080);
    int i = from;
#if defined(__SSE2__)
    for (; i + 64 <= length; i += 64) {
        const auto *block = reinterpret_cast<const __m128i *>(data + i);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                                         _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
        if (_mm_movemask_epi8(any) != 0) {
            break;
        }
    }
#endif
    for (; i + 32 <= length; i += 32) {
        quint64 words[4];
        std::memcpy(words, data + i, sizeof(words));
        if ((words[0] | words[1] | words[2] | words[3]) & HighBits) {
            break;
        }
    }
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof(word));
        if (word & HighBits) {
            break;
        }
    }
    while (i < length && static_cast<unsigned char>(data[i]) < 0x80) {
        ++i;
    }
    return i;
}

// The offset of the first byte of 0x80-0x9F, or length; sets *high once a
// byte of 0x80 or more was seen. Eight bytes at a time: a byte is one of
// them when its top three bits are 100.
int firstC1Byte(const char *data, int length, bool *high)
{
    constexpr quint64 Ones = Q_UINT64_C(0x0101010101010101);
    constexpr quint64 HighBits = Ones * 0x80;
    constexpr quint64 TopThree = Ones * 0xE0;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof(word));
        if (!(word & HighBits)) {
            continue;
        }
        *high = true;
        // A zero byte in x is a byte of 0x80-0x9F in word.
        const quint64 x = (word & TopThree) ^ HighBits;
        if ((x - Ones) & ~x & HighBits) {
            break;
        }
    }
    for (; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 0x80) {
            *high = true;
            if (c <= 0x9F) {
                return i;
            }
        }
    }
    return length;
}

bool isUtf8(const char *engineAnswer)
{
    return engineAnswer[0] == Utf8Name[0] && std::strcmp(engineAnswer, Utf8Name) == 0;
}
} // namespace

// The Check of a charset whose codec reads each of the 256 bytes as one
// character, as Qt's single-byte codecs do even where a standard leaves a
// byte undefined, is None; so is UTF-16's, whose decoder takes every code
// unit, unpaired surrogates too.
struct DeclaredCharset::Resolved
{
    struct Charset
    {
        const QTextCodec *codec = nullptr;
        QByteArray name;
        const char *engineName = nullptr;
        // Every name the engine answers for the codec: how its answer is
        // compared with the label.
        std::vector<const char *> engineNames;
        Check check = Check::None;
        bool singleByte = false;
    };
    Charset base;
    Charset superset;
    int need = -1;
    bool hebrew = false;
};

namespace
{
bool isUtf16(const QTextCodec *codec)
{
    const int mib = codec->mibEnum();
    return mib == 1013 || mib == 1014 || mib == 1015; // UTF-16BE, UTF-16LE, UTF-16
}

// Whether the codec reads each byte as one character.
bool isSingleByte(const QTextCodec *codec)
{
    char bytes[256];
    for (int byte = 0; byte < 256; ++byte) {
        bytes[byte] = char(byte);
    }
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = codec->toUnicode(bytes, 256, &state);
    return text.size() == 256 && state.invalidChars == 0 && state.remainingChars == 0;
}

DeclaredCharset::Resolved resolve(const QByteArray &label)
{
    DeclaredCharset::Resolved resolved;
    QTextCodec *codec = label.trimmed().isEmpty() ? nullptr : lookUp(label.trimmed());
    if (!codec) {
        return resolved;
    }
    using Check = decltype(resolved.base.check);
    resolved.base.codec = codec;
    resolved.base.name = codec->name();
    const QByteArray key = normalised(resolved.base.name);
    resolved.hebrew = key == "iso88598";
    if (const Superset *superset = supersetOf(label, codec)) {
        resolved.superset.codec = lookUp(superset->superset);
        resolved.superset.name = superset->superset;
        resolved.base.name = superset->name;
        resolved.need = superset->need;
        // The label's bytes are a subset of the superset's: checked by
        // their ranges, the superset's codec does the decoding.
        resolved.base.check = Check::Ranges;
        if (resolved.superset.codec) {
            resolved.superset.engineName = engineNameOf(resolved.superset.codec);
            resolved.superset.engineNames = engineNamesOf(resolved.superset.codec);
            resolved.superset.singleByte = isSingleByte(resolved.superset.codec);
            resolved.superset.check =
                resolved.superset.singleByte || isUtf16(resolved.superset.codec) ? Check::None : Check::Decoded;
        }
    } else if (key.startsWith("iso2022") || key.startsWith("hz") || key == "utf7") {
        resolved.base.check = Check::SevenBit;
    } else {
        resolved.base.singleByte = isSingleByte(codec);
        resolved.base.check = resolved.base.singleByte || isUtf16(codec) ? Check::None : Check::Decoded;
    }
    // The engine may know the label's text only as the superset's.
    resolved.base.engineName = engineNameOf(codec);
    resolved.base.engineNames = engineNamesOf(codec);
    if (!resolved.base.engineName) {
        resolved.base.engineName = resolved.superset.engineName;
    }
    return resolved;
}

// Resolving takes Qt's codec lookup and, for a new codec, a decoding of
// every byte, which cost more than detecting a short text: labels are few,
// and each is resolved once, and kept for the life of the process. Past
// MaxLabels, the resolution goes to uncached.
const DeclaredCharset::Resolved *resolved(const QByteArray &label, std::unique_ptr<DeclaredCharset::Resolved> &uncached)
{
    struct Known
    {
        QByteArray label;
        DeclaredCharset::Resolved resolved;
    };
    // Labels resolved so far, for the life of the process; past this many,
    // names are made up, and each is resolved anew.
    static std::mutex mutex;
    static std::vector<std::unique_ptr<const Known>> known;
    constexpr size_t MaxLabels = 64;
    // A program gives the same few labels again and again: the last one
    // is found without a lock.
    static std::atomic<const Known *> last {nullptr};
    const Known *recent = last.load(std::memory_order_acquire);
    if (recent && recent->label == label) {
        return &recent->resolved;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto &entry : known) {
            if (entry->label == label) {
                last.store(entry.get(), std::memory_order_release);
                return &entry->resolved;
            }
        }
    }
    auto made = std::make_unique<const Known>(Known {label, resolve(label)});
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto &entry : known) {
        if (entry->label == label) { // resolved by another thread meanwhile
            return &entry->resolved;
        }
    }
    if (known.size() >= MaxLabels) {
        uncached = std::make_unique<DeclaredCharset::Resolved>(made->resolved);
        return uncached.get();
    }
    known.push_back(std::move(made));
    last.store(known.back().get(), std::memory_order_release);
    return &known.back()->resolved;
}
} // namespace

const QByteArray DeclaredCharset::NoName;
const std::vector<const char *> DeclaredCharset::NoEngineNames;

DeclaredCharset::DeclaredCharset() = default;
DeclaredCharset::~DeclaredCharset() = default;

void DeclaredCharset::take(const Resolved &label)
{
    const auto takeCharset = [](Reading &reading, const Resolved::Charset &charset) {
        reading.codec = charset.codec;
        reading.name = &charset.name;
        reading.engineName = charset.engineName;
        reading.engineNames = &charset.engineNames;
        reading.check = charset.check;
        reading.singleByte = charset.singleByte;
    };
    takeCharset(m_base, label.base);
    takeCharset(m_superset, label.superset);
    m_need = label.need;
    m_hebrew = label.hebrew;
}

bool DeclaredCharset::resolves(const QByteArray &label)
{
    std::unique_ptr<Resolved> uncached;
    return resolved(label, uncached)->base.codec != nullptr;
}

bool DeclaredCharset::setLabel(const QByteArray &label)
{
    // The readings refer to the resolution: one of this object's own
    // outlives them.
    std::unique_ptr<Resolved> uncached;
    const Resolved *resolvedLabel = resolved(label, uncached);
    // An unknown label leaves none.
    static const Resolved none;
    take(resolvedLabel->base.codec ? *resolvedLabel : none);
    if (uncached) {
        m_uncached = std::move(uncached);
    }
    reset();
    return m_base.codec != nullptr;
}

void DeclaredCharset::reset()
{
    for (Reading *reading : {&m_base, &m_superset}) {
        reading->valid = reading->codec != nullptr;
        reading->byEngine = false;
        reading->state.reset();
    }
    m_highSeen = false;
    m_leadPending = false;
    m_engineAsked = false;
}

void DeclaredCharset::feed(Reading &reading, const char *data, int length)
{
    if (!reading.valid || reading.byEngine) {
        return;
    }
    switch (reading.check) {
    case Check::None:
    case Check::Ranges:
    case Check::SevenBit: // by the caller, which looks for high bytes anyway
        return;
    case Check::Decoded:
        if (!reading.state) {
            reading.state.reset(new QTextCodec::ConverterState(QTextCodec::IgnoreHeader));
        }
        reading.codec->toUnicode(data, length, reading.state.get());
        if (reading.state->invalidChars != 0) {
            reading.valid = false;
            reading.state.reset();
        }
        return;
    }
}

void DeclaredCharset::feed(const csCharSetProber &engine, const char *data, int length)
{
    if (!m_base.codec || length <= 0) {
        return;
    }
    // The engine's prober of a multi-byte charset rules the charset out on
    // the first byte sequence that it cannot hold, as it must for its own
    // answers to decode: where it has one, it checks the label, and the
    // bytes need not be decoded twice.
    if (!m_engineAsked) {
        m_engineAsked = true;
        for (Reading *reading : {&m_base, &m_superset}) {
            reading->byEngine =
                reading->check == Check::Decoded && reading->engineName
                && (m_readsEveryEngineName || engine.confidenceIn(reading->engineName) != csCharSetProber::NotAMember);
        }
    }
    if (m_superset.codec) {
        // While the bytes stay within the label's ranges they read as the
        // superset too, which holds the label's characters: the superset
        // is checked from the first character that leaves them.
        if (!m_base.valid) {
            feed(m_superset, data, length);
            return;
        }
        const int left = m_referencePath ? feedLabelRangesByByte(data, length) : feedLabelRanges(data, length);
        if (left == -1) {
            feed(m_superset, &m_lead, 1);
        }
        if (left < length) {
            const int from = left < 0 ? 0 : left;
            feed(m_superset, data + from, length - from);
        }
        return;
    }
    if (m_referencePath) {
        for (int i = 0; i < length && !m_highSeen; ++i) {
            m_highSeen = static_cast<unsigned char>(data[i]) >= 0x80;
        }
    } else {
        m_highSeen = m_highSeen || firstHighByte(data, 0, length) < length;
    }
    if (m_base.check == Check::SevenBit) {
        m_base.valid = !m_highSeen;
        return;
    }
    feed(m_base, data, length);
}

int DeclaredCharset::feedLabelRanges(const char *data, int length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    int i = 0;
    if (m_need == Superset::HighBytes) {
        i = firstHighByte(data, 0, length);
        m_highSeen = m_highSeen || i < length;
        m_base.valid = i == length;
        return i;
    }
    if (m_need == Superset::C1Bytes) {
        i = firstC1Byte(data, length, &m_highSeen);
        m_base.valid = i == length;
        return i;
    }
    // EUC: a high byte of 0xA1-0xFE leads, and another follows it.
    bool lead = m_leadPending;
    for (; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (lead) {
            lead = false;
            if (c < 0xA1 || c > 0xFE) {
                m_base.valid = false;
                return i - 1;
            }
        } else if (c >= 0x80) {
            m_highSeen = true;
            lead = true;
            if (c < 0xA1 || c > 0xFE) {
                m_base.valid = false;
                return i;
            }
        } else {
            // ASCII neither leaves the ranges nor ends a character.
            i = firstHighByte(data, i, length) - 1;
        }
    }
    m_leadPending = lead;
    if (lead) {
        m_lead = data[length - 1];
    }
    return length;
}

int DeclaredCharset::feedLabelRangesByByte(const char *data, int length)
{
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        m_highSeen = m_highSeen || c >= 0x80;
        const bool trail = m_leadPending;
        switch (m_need) {
        case Superset::C1Bytes:
            m_base.valid = c < 0x80 || c > 0x9F;
            break;
        case Superset::HighBytes:
            m_base.valid = c < 0x80;
            break;
        default:
            // EUC: a high byte of 0xA1-0xFE leads, and another follows it.
            if (trail) {
                m_base.valid = c >= 0xA1 && c <= 0xFE;
                m_leadPending = false;
            } else if (c >= 0x80) {
                m_base.valid = c >= 0xA1 && c <= 0xFE;
                m_leadPending = true;
            }
            break;
        }
        if (!m_base.valid) {
            return trail ? i - 1 : i;
        }
    }
    if (m_leadPending) {
        m_lead = data[length - 1];
    }
    return length;
}

bool DeclaredCharset::answersCharsetOf(const char *engineAnswer, const Reading &reading)
{
    // The names are the engine's own strings: compared by address first.
    for (const char *name : *reading.engineNames) {
        if (name == engineAnswer) {
            return true;
        }
    }
    for (const char *name : *reading.engineNames) {
        if (name[0] == engineAnswer[0] && std::strcmp(name, engineAnswer) == 0) {
            return true;
        }
    }
    return false;
}

bool DeclaredCharset::isValid(const Reading &reading, const csCharSetProber &engine)
{
    if (!reading.codec) {
        return false;
    }
    return reading.byEngine ? engine.confidenceIn(reading.engineName) > 0.0f : reading.valid;
}

bool DeclaredCharset::readsAsWell(const csCharSetProber &engine, float engineConfidence, const Reading &reading)
{
    return reading.engineName && engine.confidenceIn(reading.engineName) >= engineConfidence - CloseFit;
}

bool DeclaredCharset::clearlyElsewhere(const csCharSetProber &engine, const char *engineAnswer,
                                       const Reading &reading) const
{
    const bool utf8Answer = m_highSeen && isUtf8(engineAnswer);
    const bool eucSuperset = &reading == &m_superset && m_need == Superset::NotEucPairs;
    float engineConfidence = -1.0f; // not asked yet
    if (utf8Answer || eucSuperset) {
        engineConfidence = engine.confidence();
        // Valid UTF-8 with multi-byte characters is no chance reading of a
        // legacy charset.
        if (utf8Answer && engineConfidence > NoEvidence) {
            return true;
        }
        // Bytes that need a multi-byte superset are weaker evidence for it:
        // the supersets read most byte pairs.
        if (eucSuperset) {
            return engineConfidence > NoEvidence;
        }
    }
    const float own = reading.engineName ? engine.confidenceIn(reading.engineName) : csCharSetProber::NotAMember;
    if (engineConfidence < 0.0f) {
        // The fit of the engine's answer, before a tie with other readings
        // of the text's high bytes lowers its confidence: the label is
        // weighed against each of those readings, and reads as well only if
        // it is one of them. (It also costs less than the confidence.)
        engineConfidence = engine.confidenceAtMost();
    }
    if (own == csCharSetProber::NotAMember) {
        return engineConfidence > ClearlyElsewhere;
    }
    if (engineConfidence > ClearlyElsewhere) {
        return own < engineConfidence - CloseFit;
    }
    // A single-byte reading that the engine ruled out (a byte the charset
    // cannot hold, or nothing but symbols) yields to an even chance.
    return (engineConfidence > EvenChance && own < engineConfidence * BehindShare)
           || (reading.singleByte && own == 0.0f && engineConfidence >= EvenChance);
}

DeclaredCharset::Decision DeclaredCharset::decide(const csCharSetProber &engine, const char *engineAnswer,
                                                  bool settled) const
{
    const bool answersBase = answersCharsetOf(engineAnswer, m_base);
    const bool answersSuperset = answersCharsetOf(engineAnswer, m_superset);
    // The universal detector answers a multi-byte charset only while its
    // prober of it holds the bytes.
    const auto valid = [&](const Reading &reading) {
        return (reading.byEngine && m_readsEveryEngineName && (&reading == &m_base ? answersBase : answersSuperset))
               || isValid(reading, engine);
    };
    const bool baseValid = valid(m_base) && (!m_superset.codec || (valid(m_superset) && !settled));
    const Reading *reading = baseValid ? &m_base : valid(m_superset) ? &m_superset : nullptr;
    if (!reading) {
        return {nullptr, false, false};
    }
    // The engine naming the label's charset or its superset reads the bytes
    // the same way.
    bool agrees = answersBase || answersSuperset;
    // The Hebrew prober names logical text by its Windows charset; the
    // label itself means visual order, kept while that reads as well.
    bool logical = false;
    if (m_hebrew && std::strcmp(engineAnswer, "windows-1255") == 0) {
        logical = !readsAsWell(engine, engine.confidence(), *reading);
        agrees = true;
    }
    return {reading, agrees, logical};
}

bool DeclaredCharset::confirmedBy(const csCharSetProber &engine) const
{
    // ASCII alone confirms nothing: the bytes that follow decide.
    if (!m_highSeen) {
        return false;
    }
    const char *engineAnswer = engine.charsetName();
    const Decision decision = decide(engine, engineAnswer, false);
    // Nor does an answer whose look-alike may still take its name: text in
    // a twin of the label's charset shows it only at the bytes they read
    // differently, which may come later.
    return decision.reading && decision.agrees && engine.confidence() > ClearlyElsewhere && !engine.nameOpen();
}

QByteArray DeclaredCharset::answer(const csCharSetProber &engine, bool settled, bool *used) const
{
    *used = false;
    const char *engineAnswer = engine.charsetName();
    const Decision decision = decide(engine, engineAnswer, settled);
    if (!decision.reading) {
        return QByteArray(engineAnswer, -1);
    }
    // ASCII reads alike in every charset a label names here; the engine
    // calls it UTF-8.
    const bool plainText = !m_highSeen && isUtf8(engineAnswer);
    if (!decision.agrees && !plainText && clearlyElsewhere(engine, engineAnswer, *decision.reading)) {
        return QByteArray(engineAnswer, -1);
    }
    *used = true;
    // A copy of its own, as the engine's answer is: sharing the name costs an
    // atomic count, which waits for the stores of the whole detection.
    const QByteArray &name = *decision.reading->name;
    return decision.logicalHebrew ? QByteArrayLiteral("ISO-8859-8-I") : QByteArray(name.constData(), name.size());
}

} // namespace velencodingprober
