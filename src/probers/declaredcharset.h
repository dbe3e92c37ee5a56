// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_DECLAREDCHARSET_H
#define VELENCODINGPROBER_DECLAREDCHARSET_H

#include <QByteArray>
#include <QTextCodec>

#include <memory>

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
    QByteArray name() const { return m_base.name; }
    // Forgets the bytes seen; the label stays.
    void reset();
    void feed(const char *data, int length);

    // The answer: the declared charset or its superset when the bytes are
    // valid in it and the engine's answer is not clearly another reading,
    // else engineAnswer. used tells which.
    // settled says the prober stopped reading: the bytes it did not read
    // may need the superset, which is then the answer.
    QByteArray answer(const csCharSetProber &engine, bool settled, bool *used) const;
    // Whether the engine is sure of the declared charset itself: the answer
    // is then settled.
    bool confirmedBy(const csCharSetProber &engine) const;

private:
    struct Reading
    {
        QTextCodec *codec = nullptr;
        QByteArray name;
        const char *engineName = nullptr; // the engine's name for the charset, if it has one
        bool valid = true;
        bool readsEveryByte = false; // a single-byte charset: any bytes are valid
        // Bytes the label does not allow, where its codec would pass them;
        // null for a charset read through the codec.
        std::unique_ptr<bool[]> invalidByte;
        std::unique_ptr<QTextCodec::ConverterState> state;
    };
    static void prepare(Reading &reading);
    static void feed(Reading &reading, const char *data, int length);
    void clear();

    // Whether the engine is as sure of reading's charset as of its answer.
    static bool readsAsWell(const csCharSetProber &engine, float engineConfidence, const Reading &reading);
    // Whether the engine's answer is clearly another charset than reading.
    bool clearlyElsewhere(const csCharSetProber &engine, const QByteArray &engineAnswer, float engineConfidence,
                          const Reading &reading) const;

    Reading m_base; // the declared charset itself
    Reading m_superset; // what mail writes under its name, if anything
    void feedLabelRanges(const char *data, int length);

    // With a superset, m_base.valid says whether the bytes stay within the
    // label's ranges; m_need (a Superset::Need) says which those are.
    int m_need = -1;
    bool m_leadPending = false; // an EUC lead byte ended the last chunk
    bool m_highSeen = false;
    bool m_hebrew = false; // ISO-8859-8: logical text is ISO-8859-8-I
};

} // namespace velencodingprober

#endif
