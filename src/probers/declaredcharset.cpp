// SPDX-License-Identifier: LGPL-2.0-or-later
#include "declaredcharset.h"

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
// An engine answer surer than this outweighs a label that the bytes allow:
// labels name a sender's default more often than the text's charset. On
// held-out text, 0.8 keeps true labels at 99.9 % of documents and catches
// the common wrong labels; higher lets more wrong labels stand, lower
// overrules true labels of short texts.
constexpr float ClearlyElsewhere = 0.8f;
// The engine's floor: an answer above it saw evidence of its own.
constexpr float NoEvidence = 0.2f;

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

bool DeclaredCharset::confirmedBy(const QByteArray &engineAnswer, float engineConfidence) const
{
    bool used = false;
    const QByteArray chosen = answer(engineAnswer, engineConfidence, false, &used);
    // ASCII alone confirms nothing: the bytes that follow decide.
    return used && m_highSeen && engineConfidence > ClearlyElsewhere
           && (normalised(chosen) == normalised(engineAnswer) || chosen == "ISO-8859-8-I"
               || (m_superset.codec && normalised(engineAnswer) == normalised(m_superset.name)));
}

QByteArray DeclaredCharset::answer(const QByteArray &engineAnswer, float engineConfidence, bool settled,
                                   bool *used) const
{
    *used = false;
    const bool baseValid = m_base.valid && (!m_superset.codec || (m_superset.valid && !settled));
    const Reading *reading = baseValid ? &m_base : m_superset.valid ? &m_superset : nullptr;
    if (!reading) {
        return engineAnswer;
    }
    QByteArray declared = reading->name;
    const QByteArray engine = normalised(engineAnswer);
    // The engine naming the label's superset, or the label for text that
    // needs the superset, reads the bytes the same way.
    bool agrees = engine == normalised(declared)
                  || (m_superset.codec && (engine == normalised(m_base.name) || engine == normalised(m_superset.name)));
    // The Hebrew prober names logical text by its Windows charset.
    if (m_hebrew && engine == "windows1255") {
        declared = QByteArrayLiteral("ISO-8859-8-I");
        agrees = true;
    }
    // ASCII reads alike in every charset a label names here; the engine
    // calls it UTF-8.
    const bool plainText = !m_highSeen && engine == "utf8";
    // Valid UTF-8 with multi-byte characters is no chance reading of a
    // legacy charset.
    const bool utf8Evidence = m_highSeen && engine == "utf8" && engineConfidence > NoEvidence;
    // Bytes that need a multi-byte superset are weaker evidence for it: the
    // supersets read most byte pairs.
    const float threshold = reading == &m_superset && m_need == Superset::NotEucPairs ? NoEvidence : ClearlyElsewhere;
    const bool elsewhere = !agrees && !plainText && (utf8Evidence || engineConfidence > threshold);
    if (elsewhere) {
        return engineAnswer;
    }
    *used = true;
    return declared;
}

} // namespace velencodingprober
