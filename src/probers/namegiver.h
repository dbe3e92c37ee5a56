// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_NAMEGIVER_H
#define VELENCODINGPROBER_NAMEGIVER_H

#include "singlebyteslice.h"
#include "tables/languagemodels.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace velencodingprober
{

class csSingleByteCharSetProber;

// Names the charset for single-byte rows that one language model cannot
// tell apart: charsets that read the same letters, or one model read in
// both directions. It watches the same filtered words as the rows and
// answers one of their charsets; the rows report its answer as their name.
class NameGiver
{
public:
    virtual ~NameGiver() = default;

    // The group's filtered words, separated by single spaces.
    virtual void feed(const char *data, unsigned int length) = 0;
    // The same as feed() on the slice's bytes; a name-giver that reads
    // only some of them overrides it to go straight to those.
    virtual void feedSlice(const SingleByteSlice &slice)
    {
        feed(reinterpret_cast<const char *>(slice.data()), slice.length());
    }
    virtual void reset() = 0;
    virtual const char *charsetName() const = 0;
    // Whether more text can no longer change the name, as far as one can
    // tell. Until then the rows that it names do not count as found, so
    // that their group goes on and the name-giver sees more.
    virtual bool settled() const { return false; }
    // Whether the name follows from the text fed alone, not from its rows'
    // fits: then the rows may stop counting while it reads on.
    virtual bool namesFromTextAlone() const { return false; }
    // Whether its answer reads the bytes that tell its charsets apart
    // better than charset, one of them, does: the text is then not in
    // charset, as far as it can tell.
    virtual bool outreads(const char *charset) const
    {
        (void)charset;
        return false;
    }
    // Adds the names it can give beyond its rows' models.
    virtual void addCharsetNames(std::vector<const char *> &names) const { (void)names; }

protected:
    NameGiver() = default;
    NameGiver(const NameGiver &) = delete;
    NameGiver &operator=(const NameGiver &) = delete;
};

// One row a name-giver decides for, in the order of the member table.
struct NamedRow
{
    const LanguageModel *model;
    bool reversed;
    const csSingleByteCharSetProber *prober;
};

// How the name-giver for the rows of one language that name it is made. A
// group makes a dozen per document, so it makes them in one block of its
// own: it reserves size bytes (aligned for any type) for each and constructs
// it there; what prepare() returns for the same rows, once per process, is
// handed to construct() (prepare may be null, and the rows' probers are
// null when it runs).
struct NameGiverKind
{
    std::size_t size;
    const void *(*prepare)(const NamedRow *rows, int count);
    NameGiver *(*construct)(void *where, const NamedRow *rows, int count, const void *prepared);
};
using NameGiverFactory = const NameGiverKind *;

} // namespace velencodingprober

#endif
