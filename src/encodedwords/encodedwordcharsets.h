// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_ENCODEDWORDCHARSETS_H
#define ZANTH_ENCODEDWORDCHARSETS_H

#include <QByteArray>

#include <cstring>

class QTextCodec;

namespace Zanth
{
namespace EncodedWords
{

/**
 * The last few answers of a lookup by charset name, kept by one thread:
 * header values repeat a handful of spellings ("utf-8", "UTF-8"). Names are
 * deep copies, as callers' bytes may be raw data of a header value; the
 * oldest entry makes room.
 */
template<typename Answer, int Size = 4>
class RecentCharsetAnswers
{
public:
    struct Entry
    {
        QByteArray name;
        Answer answer {};
    };

    /** The entry for the name [@p begin, @p end) whose answer @p matches, or null. */
    template<typename Matches>
    Entry *find(const char *begin, const char *end, Matches matches)
    {
        const int size = int(end - begin);
        for (Entry &entry : m_entries) {
            // The size first: it rules out most entries at once.
            if (entry.name.size() == size && !entry.name.isNull()
                && std::memcmp(entry.name.constData(), begin, size_t(size)) == 0 && matches(entry.answer)) {
                return &entry;
            }
        }
        return nullptr;
    }

    Entry &insert(const char *begin, const char *end, const Answer &answer)
    {
        Entry &entry = m_entries[m_next];
        m_next = (m_next + 1) % Size;
        entry.name = QByteArray(begin, int(end - begin));
        entry.answer = answer;
        return entry;
    }

private:
    Entry m_entries[Size];
    int m_next = 0;
};

/**
 * The text codec for @p name from the shared charset service. @p ok tells
 * whether the name itself was recognised. Thread-safe.
 */
QTextCodec *textCodecForName(const QByteArray &name, bool &ok);

/**
 * Whether the charset name [@p begin, @p end) may name a codec: false only
 * when no lookup could find one. Much faster than a lookup that fails. Made
 * from the names Qt lists when first asked, so it does not know codecs made
 * after that. Thread-safe.
 */
bool mayNameCodec(const char *begin, const char *end);

/** Whether [begin, end) is a non-empty RFC 2047 token. */
bool isToken(const char *begin, const char *end);

/**
 * The upper-case name to report for a charset spelled @p name that found
 * @p codec (null when it found none). Known spellings (names and aliases of
 * codecs, names of the lookup tables) are reported as written; others as
 * the codec's own name, so that made-up spellings neither leak into the
 * report nor fill memory. A name that is not a token is never reported.
 * Equal results share their data. Thread-safe.
 */
QByteArray usedCharsetName(const QByteArray &name, const QTextCodec *codec);

/** The number of names usedCharsetName() keeps; for tests. */
int usedCharsetNameCount();

/** Combines the charset used so far with the one of another word. */
QByteArray mergeUsedCharset(const QByteArray &used, const QByteArray &charset);

} // namespace EncodedWords
} // namespace Zanth

#endif
