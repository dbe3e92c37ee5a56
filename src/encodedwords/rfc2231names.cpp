// SPDX-License-Identifier: LGPL-2.0-or-later
#include "rfc2231names_p.h"

#include <algorithm>
#include <cstring>

namespace Zanth
{
namespace Rfc2231
{

namespace
{

// Bytes from 0x80 up pass unchanged, so hashing and comparing fold the same bytes the same way.
constexpr uchar asciiLower(uchar ch)
{
    return ch >= 'A' && ch <= 'Z' ? uchar(ch + ('a' - 'A')) : ch;
}

} // namespace

bool sameName(const Span &a, const Span &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Mostly spelt alike.
    if (std::memcmp(a.begin, b.begin, size_t(a.size())) == 0) {
        return true;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (asciiLower(uchar(a.begin[i])) != asciiLower(uchar(b.begin[i]))) {
            return false;
        }
    }
    return true;
}

NameIndex::NameIndex()
{
    m_slots.resize(m_slots.capacity());
    // A probe stops only at a match or at -1, so every slot must be empty before the first find().
    std::fill(m_slots.begin(), m_slots.end(), -1);
}

// FNV-1a over the lower-cased bytes.
quint32 NameIndex::hashOf(const Span &name)
{
    quint32 hash = 2166136261u;
    for (const char *p = name.begin; p != name.end; ++p) {
        // Folding here keeps the hash in step with sameName(): "Name" and "NAME" must start at the
        // same slot.
        hash = (hash ^ asciiLower(uchar(*p))) * 16777619u;
    }
    return hash;
}

int NameIndex::find(const Span &name) const
{
    const quint32 hash = hashOf(name);
    const int mask = m_slots.size() - 1;
    // With 64 slots, hash 130 starts at slot 2, and slot 63 wraps to 0. At least half the slots
    // are empty, so the loop ends.
    for (int i = int(hash) & mask;; i = (i + 1) & mask) {
        const int index = m_slots[i];
        if (index < 0) {
            return -1;
        }
        if (m_hashes[index] == hash && sameName(m_names[index], name)) {
            return index;
        }
    }
}

int NameIndex::findByScan(const Span &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (sameName(m_names[i], name)) {
            return i;
        }
    }
    return -1;
}

int NameIndex::add(const Span &name)
{
    const int index = m_names.size();
    m_names.append(name);
    m_hashes.append(hashOf(name));
    // The 33rd name gives 66 > 64, so the slots double to 128. The new mask moves the starting
    // slots, so all names, the new one included, are placed again from their stored hashes.
    if (2 * m_names.size() > m_slots.size()) {
        m_slots.resize(2 * m_slots.size());
        std::fill(m_slots.begin(), m_slots.end(), -1);
        for (int i = 0; i < m_names.size(); ++i) {
            insertSlot(i);
        }
    } else {
        insertSlot(index);
    }
    return index;
}

void NameIndex::insertSlot(int index)
{
    const int mask = m_slots.size() - 1;
    int i = int(m_hashes[index]) & mask;
    while (m_slots[i] >= 0) {
        i = (i + 1) & mask;
    }
    m_slots[i] = index;
}

} // namespace Rfc2231
} // namespace Zanth
