// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_RFC2231NAMES_P_H
#define ZANTH_RFC2231NAMES_P_H

#include "rfc2231segments_p.h"

#include <QVarLengthArray>

namespace Zanth
{
namespace Rfc2231
{

/** Whether @p a and @p b are the same name, ASCII letters compared regardless of case. */
bool sameName(const Span &a, const Span &b);

/**
 * The names of the parameters met so far, each found by an index in the
 * order of adding. Names compare as sameName() does. A lookup copies
 * nothing and allocates nothing, so a list of hundreds of parameters stays
 * linear. Up to 32 names live on the stack; past them the table doubles,
 * keeping fewer than four slots a name.
 */
class NameIndex
{
public:
    NameIndex();

    /** The index of the name equal to @p name, or -1. */
    int find(const Span &name) const;

    /** The same answer as find(), by comparing every name in turn. */
    int findByScan(const Span &name) const;

    /** Adds @p name, which find() does not find, and returns its index. */
    int add(const Span &name);

    const Span &name(int index) const { return m_names[index]; }
    int size() const { return m_names.size(); }

private:
    static quint32 hashOf(const Span &name);
    void insertSlot(int index);

    QVarLengthArray<Span, 32> m_names;
    QVarLengthArray<quint32, 32> m_hashes; // of each name
    // Open addressing, indexes into m_names or -1 for an empty slot; the
    // size is a power of two, at least twice the names.
    QVarLengthArray<int, 64> m_slots;
};

} // namespace Rfc2231
} // namespace Zanth

#endif
