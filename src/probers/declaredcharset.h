// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_DECLAREDCHARSET_H
#define VELENCODINGPROBER_DECLAREDCHARSET_H

#include <QByteArray>
#include <QTextCodec>

#include <memory>
#include <vector>

namespace velencodingprober
{

class csCharSetProber;

// The charset a document says it is in, weighed against the bytes: whether
// they are valid in it (or in the superset that mail writes under its name),
// and, given the engine's answer, which of the two to believe.
class DeclaredCharset
{
public:
    DeclaredCharset();
    ~DeclaredCharset();
    DeclaredCharset(const DeclaredCharset &) = delete;
    DeclaredCharset &operator=(const DeclaredCharset &) = delete;

    // Resolves label as VelCharsets resolves names; false (and no label)
    // when it names no charset. An empty label clears it.
    bool setLabel(const QByteArray &label);
    // Whether setLabel() would take label.
    static bool resolves(const QByteArray &label);
    bool isSet() const { return m_base.codec != nullptr; }
    QByteArray name() const { return *m_base.name; }
    // Forgets the bytes seen; the label stays.
    void reset();
    // Says that the engine beside the label has a prober for every charset
    // the engine names, as the universal detector has; kept by reset().
    void setReadsEveryEngineName(bool reads) { m_readsEveryEngineName = reads; }
    // For tests: look at the bytes one at a time, as the fast scans must.
    void setReferencePath(bool reference) { m_referencePath = reference; }
    // The bytes that engine, the detector beside the label, was just fed.
    void feed(const csCharSetProber &engine, const char *data, int length);

    // The answer: the declared charset or its superset when the bytes are
    // valid in it and the engine's answer is not clearly another reading,
    // else the engine's. used tells which.
    // settled says the prober stopped reading: the bytes it did not read
    // may need the superset, which is then the answer.
    QByteArray answer(const csCharSetProber &engine, bool settled, bool *used) const;
    // Whether the engine is sure of the declared charset itself: the answer
    // is then settled.
    bool confirmedBy(const csCharSetProber &engine) const;

    // What a label resolves to; worked out once per label.
    struct Resolved;

private:
    // How the bytes are checked against a charset.
    enum class Check : unsigned char {
        None, // every byte is valid (single-byte charsets, UTF-16)
        SevenBit, // a 7-bit charset, whose codec passes 8-bit bytes through
        Ranges, // the label of a superset: by the label's byte ranges
        // Multi-byte: by the engine's own prober of the charset, or decoded
        // along the stream where the engine has none.
        Decoded,
    };
    struct Reading
    {
        // Of the label's resolution, which outlives the reading.
        const QTextCodec *codec = nullptr;
        const QByteArray *name = &NoName;
        const char *engineName = nullptr; // the engine's name for the charset, if it has one
        const std::vector<const char *> *engineNames = &NoEngineNames; // every one it has
        Check check = Check::None;
        bool singleByte = false; // its codec reads each byte as a character
        bool valid = true; // for Ranges, SevenBit and Decoded
        bool byEngine = false; // a Decoded check left to the engine
        std::unique_ptr<QTextCodec::ConverterState> state;
    };
    struct Decision
    {
        const Reading *reading; // null: the bytes rule the label out
        bool agrees; // the engine names the label's charset or reads it alike
        bool logicalHebrew;
    };

    static const QByteArray NoName;
    static const std::vector<const char *> NoEngineNames;

    static void feed(Reading &reading, const char *data, int length);
    // Whether engineAnswer names the charset of reading.
    static bool answersCharsetOf(const char *engineAnswer, const Reading &reading);
    static bool isValid(const Reading &reading, const csCharSetProber &engine);
    void take(const Resolved &label);
    // Checks the bytes against the label's ranges. Returns where the
    // character that left them starts (-1: with m_lead), or length while
    // they stay within them.
    int feedLabelRanges(const char *data, int length);
    // The same, a byte at a time.
    int feedLabelRangesByByte(const char *data, int length);
    Decision decide(const csCharSetProber &engine, const char *engineAnswer, bool settled) const;
    // Whether the engine is as sure of reading's charset as of its answer.
    static bool readsAsWell(const csCharSetProber &engine, float engineConfidence, const Reading &reading);
    // Whether the engine's answer is clearly another charset than reading.
    bool clearlyElsewhere(const csCharSetProber &engine, const char *engineAnswer, const Reading &reading) const;

    std::unique_ptr<const Resolved> m_uncached; // the label's resolution, where none is kept for the process
    Reading m_base; // the declared charset itself
    Reading m_superset; // what mail writes under its name, if anything
    // With a superset, m_base.valid says whether the bytes stay within the
    // label's ranges; m_need (a Superset::Need) says which those are.
    int m_need = -1;
    bool m_leadPending = false; // an EUC lead byte ended the last chunk
    char m_lead = 0; // that byte
    bool m_highSeen = false;
    bool m_hebrew = false; // ISO-8859-8: logical text is ISO-8859-8-I
    bool m_engineAsked = false; // whether Decoded checks were given to the engine
    bool m_readsEveryEngineName = false;
    bool m_referencePath = false;
};

} // namespace velencodingprober

#endif
