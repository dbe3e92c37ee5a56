// SPDX-License-Identifier: LGPL-2.0-or-later
#include "declaredcharset.h"

#include "universaldetector.h"
#include "velcharsets.h"

#include <QTextCodec>

#include <algorithm>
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
} // namespace

DeclaredCharset::DeclaredCharset() = default;
DeclaredCharset::~DeclaredCharset() = default;

void DeclaredCharset::clear()
{
    m_base = Reading();
    m_superset = Reading();
    m_need = -1;
    m_hebrew = false;
}

bool DeclaredCharset::resolves(const QByteArray &label)
{
    return !label.trimmed().isEmpty() && lookUp(label.trimmed());
}

bool DeclaredCharset::setLabel(const QByteArray &label)
{
    clear();
    QTextCodec *codec = label.trimmed().isEmpty() ? nullptr : lookUp(label.trimmed());
    if (!codec) {
        return false;
    }
    m_base.codec = codec;
    m_base.name = codec->name();
    const QByteArray key = normalised(m_base.name);
    m_hebrew = key == "iso88598";
    if (const Superset *superset = supersetOf(label, codec)) {
        m_superset.codec = lookUp(superset->superset);
        m_superset.name = superset->superset;
        m_base.name = superset->name;
        m_need = superset->need;
        // The label's bytes are a subset of the superset's: checked by
        // their ranges, the superset's codec does the decoding.
        prepare(m_superset);
        m_base.invalidByte.reset(new bool[256]());
    } else if (key.startsWith("iso2022") || key.startsWith("hz") || key == "utf7") {
        // 7-bit charsets whose codecs pass 8-bit bytes through.
        m_base.invalidByte.reset(new bool[256]());
        std::fill(m_base.invalidByte.get() + 0x80, m_base.invalidByte.get() + 256, true);
    } else {
        prepare(m_base);
    }
    // The engine may know the label's text only as the superset's.
    m_superset.engineName = m_superset.codec ? engineNameOf(m_superset.codec) : nullptr;
    m_base.engineName = engineNameOf(m_base.codec);
    if (!m_base.engineName) {
        m_base.engineName = m_superset.engineName;
    }
    reset();
    return true;
}

// A charset whose codec reads each of the 256 bytes as one character, as
// Qt's single-byte codecs do even where a standard leaves a byte undefined,
// allows any bytes; any other is decoded along the stream.
void DeclaredCharset::prepare(Reading &reading)
{
    // Opening a converter costs more than detecting a short text: the
    // answer is kept per codec (codecs live as long as the process).
    static std::mutex mutex;
    static std::vector<std::pair<const QTextCodec *, bool>> known;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto &entry : known) {
        if (entry.first == reading.codec) {
            reading.readsEveryByte = entry.second;
            return;
        }
    }
    char bytes[256];
    for (int byte = 0; byte < 256; ++byte) {
        bytes[byte] = char(byte);
    }
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = reading.codec->toUnicode(bytes, 256, &state);
    reading.readsEveryByte = text.size() == 256 && state.invalidChars == 0 && state.remainingChars == 0;
    known.emplace_back(reading.codec, reading.readsEveryByte);
}

void DeclaredCharset::reset()
{
    for (Reading *reading : {&m_base, &m_superset}) {
        reading->valid = reading->codec != nullptr;
        if (reading->codec && !reading->invalidByte && !reading->readsEveryByte) {
            reading->state.reset(new QTextCodec::ConverterState(QTextCodec::IgnoreHeader));
        }
    }
    m_highSeen = false;
    m_leadPending = false;
}

void DeclaredCharset::feed(Reading &reading, const char *data, int length)
{
    if (!reading.valid || reading.readsEveryByte) {
        return;
    }
    if (reading.invalidByte) {
        const bool *invalid = reading.invalidByte.get();
        for (int i = 0; i < length; ++i) {
            if (invalid[static_cast<unsigned char>(data[i])]) {
                reading.valid = false;
                return;
            }
        }
        return;
    }
    reading.codec->toUnicode(data, length, reading.state.get());
    if (reading.state->invalidChars != 0) {
        reading.valid = false;
        reading.state.reset();
    }
}

void DeclaredCharset::feed(const char *data, int length)
{
    if (!m_base.codec) {
        return;
    }
    if (m_superset.codec) {
        feedLabelRanges(data, length);
        feed(m_superset, data, length);
        return;
    }
    for (int i = 0; i < length && !m_highSeen; ++i) {
        m_highSeen = static_cast<unsigned char>(data[i]) >= 0x80;
    }
    feed(m_base, data, length);
}

void DeclaredCharset::feedLabelRanges(const char *data, int length)
{
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        m_highSeen = m_highSeen || c >= 0x80;
        if (!m_base.valid) {
            if (m_highSeen) {
                return;
            }
            continue;
        }
        switch (m_need) {
        case Superset::C1Bytes:
            m_base.valid = c < 0x80 || c > 0x9F;
            break;
        case Superset::HighBytes:
            m_base.valid = c < 0x80;
            break;
        default:
            // EUC: a high byte of 0xA1-0xFE leads, and another follows it.
            if (m_leadPending) {
                m_base.valid = c >= 0xA1 && c <= 0xFE;
                m_leadPending = false;
            } else if (c >= 0x80) {
                m_base.valid = c >= 0xA1 && c <= 0xFE;
                m_leadPending = true;
            }
            break;
        }
    }
}

bool DeclaredCharset::confirmedBy(const csCharSetProber &engine) const
{
    bool used = false;
    const QByteArray engineAnswer(engine.charsetName(), -1);
    const float engineConfidence = engine.confidence();
    const QByteArray chosen = answer(engine, false, &used);
    // ASCII alone confirms nothing: the bytes that follow decide.
    return used && m_highSeen && engineConfidence > ClearlyElsewhere
           && (normalised(chosen) == normalised(engineAnswer) || chosen == "ISO-8859-8-I"
               || (m_superset.codec && normalised(engineAnswer) == normalised(m_superset.name)));
}

bool DeclaredCharset::readsAsWell(const csCharSetProber &engine, float engineConfidence, const Reading &reading)
{
    return reading.engineName && engine.confidenceIn(reading.engineName) >= engineConfidence - CloseFit;
}

bool DeclaredCharset::clearlyElsewhere(const csCharSetProber &engine, const QByteArray &engineAnswer,
                                       float engineConfidence, const Reading &reading) const
{
    // Valid UTF-8 with multi-byte characters is no chance reading of a
    // legacy charset.
    if (m_highSeen && normalised(engineAnswer) == "utf8" && engineConfidence > NoEvidence) {
        return true;
    }
    // Bytes that need a multi-byte superset are weaker evidence for it: the
    // supersets read most byte pairs.
    if (&reading == &m_superset && m_need == Superset::NotEucPairs) {
        return engineConfidence > NoEvidence;
    }
    const float own = reading.engineName ? engine.confidenceIn(reading.engineName) : csCharSetProber::NotAMember;
    if (own == csCharSetProber::NotAMember) {
        return engineConfidence > ClearlyElsewhere;
    }
    if (engineConfidence > ClearlyElsewhere) {
        return !readsAsWell(engine, engineConfidence, reading);
    }
    return engineConfidence > EvenChance && own < engineConfidence * BehindShare;
}

QByteArray DeclaredCharset::answer(const csCharSetProber &engine, bool settled, bool *used) const
{
    *used = false;
    const QByteArray engineAnswer(engine.charsetName(), -1);
    const bool baseValid = m_base.valid && (!m_superset.codec || (m_superset.valid && !settled));
    const Reading *reading = baseValid ? &m_base : m_superset.valid ? &m_superset : nullptr;
    if (!reading) {
        return engineAnswer;
    }
    QByteArray declared = reading->name;
    const QByteArray engineKey = normalised(engineAnswer);
    // The engine naming the label's superset, or the label for text that
    // needs the superset, reads the bytes the same way.
    bool agrees =
        engineKey == normalised(declared)
        || (m_superset.codec && (engineKey == normalised(m_base.name) || engineKey == normalised(m_superset.name)));
    // The Hebrew prober names logical text by its Windows charset; the
    // label itself means visual order, kept while that reads as well.
    if (m_hebrew && engineKey == "windows1255") {
        if (!readsAsWell(engine, engine.confidence(), *reading)) {
            declared = QByteArrayLiteral("ISO-8859-8-I");
        }
        agrees = true;
    }
    // ASCII reads alike in every charset a label names here; the engine
    // calls it UTF-8.
    const bool plainText = !m_highSeen && engineKey == "utf8";
    if (!agrees && !plainText && clearlyElsewhere(engine, engineAnswer, engine.confidence(), *reading)) {
        return engineAnswer;
    }
    *used = true;
    return declared;
}

} // namespace velencodingprober
