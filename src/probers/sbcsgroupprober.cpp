// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sbcsgroupprober.h"

#include "sbcharsetprober.h"
#include "singlebyterows.h"
#include "unicodegroupprober.h"

#include <cstdlib>
#include <cstring>

namespace velencodingprober
{

namespace
{
std::vector<const SingleByteRow *> rowsOf(VelEncodingProber::ProberType family)
{
    std::vector<const SingleByteRow *> rows;
    for (int i = 0; i < SingleByteRowCount; ++i) {
        if (family == VelEncodingProber::Universal || SingleByteRows[i].family == family) {
            rows.push_back(&SingleByteRows[i]);
        }
    }
    return rows;
}

ProberGroup makeGroup(const std::vector<const SingleByteRow *> &rows)
{
    std::vector<csCharSetProber *> members;
    members.reserve(rows.size() + 1);
    for (const SingleByteRow *row : rows) {
        members.push_back(new csSingleByteCharSetProber(row->model, row->reversed));
    }
    members.push_back(new UnicodeGroupProber);
    return ProberGroup(members.data(), int(members.size()), 0);
}

bool sameLanguage(const SingleByteRow *a, const SingleByteRow *b)
{
    return a->model->pairMatrix == b->model->pairMatrix;
}
} // namespace

csSBCSGroupProber::csSBCSGroupProber(VelEncodingProber::ProberType family)
    : m_rows(rowsOf(family))
    , m_group(makeGroup(m_rows))
{
    const int rowCount = int(m_rows.size());
    // Models that share a pair matrix and a reading direction read the same
    // bytes as the same language, so the first of them that is sure enough
    // is not necessarily the best fit: they compete. The Unicode member
    // stands alone.
    std::vector<int> families(m_group.count(), -1);
    for (int i = 0; i < rowCount; ++i) {
        families[i] = i;
        for (int j = 0; j < i; ++j) {
            if (sameLanguage(m_rows[i], m_rows[j]) && m_rows[i]->reversed == m_rows[j]->reversed) {
                families[i] = families[j];
                break;
            }
        }
    }
    m_group.setFamilies(families.data(), int(families.size()));

    // One name-giver per language and kind, for the rows that name it.
    std::vector<bool> wired(rowCount, false);
    for (int i = 0; i < rowCount; ++i) {
        if (wired[i] || !m_rows[i]->nameGiver) {
            continue;
        }
        NameGiverSlot slot;
        std::vector<NamedRow> named;
        for (int j = i; j < rowCount; ++j) {
            if (m_rows[j]->nameGiver == m_rows[i]->nameGiver && sameLanguage(m_rows[i], m_rows[j])) {
                wired[j] = true;
                slot.rows.push_back(j);
                named.push_back({m_rows[j]->model, m_rows[j]->reversed,
                                 static_cast<const csSingleByteCharSetProber *>(m_group.member(j))});
            }
        }
        slot.nameGiver = m_rows[i]->nameGiver(named.data(), int(named.size()));
        for (int j : slot.rows) {
            static_cast<csSingleByteCharSetProber *>(m_group.member(j))->setNameGiver(slot.nameGiver.get());
        }
        m_nameGivers.push_back(std::move(slot));
    }
}

csSBCSGroupProber::~csSBCSGroupProber() = default;

const csCharSetProber *csSBCSGroupProber::member(const char *charsetName) const
{
    for (int i = 0; i < m_group.count(); ++i) {
        if (std::strcmp(m_group.member(i)->charsetName(), charsetName) == 0) {
            return m_group.member(i);
        }
    }
    return nullptr;
}

void csSBCSGroupProber::reset()
{
    for (NameGiverSlot &slot : m_nameGivers) {
        slot.nameGiver->reset();
    }
    m_group.reset();
}

ProbingState csSBCSGroupProber::feed(const char *data, unsigned int length)
{
    char *filtered = nullptr;
    unsigned int filteredLength = 0;
    if (!keepHighByteSegments(data, length, &filtered, &filteredLength)) {
        return m_group.state();
    }
    if (filteredLength > 0) {
        // A name-giver follows its rows: once they all rejected, the name
        // no longer matters.
        for (NameGiverSlot &slot : m_nameGivers) {
            for (int row : slot.rows) {
                if (m_group.isActive(row)) {
                    slot.nameGiver->feed(filtered, filteredLength);
                    break;
                }
            }
        }
        m_group.feedMembers(filtered, filteredLength);
    }
    std::free(filtered);
    return m_group.state();
}

} // namespace velencodingprober
