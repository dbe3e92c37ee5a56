// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_SINGLEBYTEROWS_H
#define VELENCODINGPROBER_SINGLEBYTEROWS_H

#include "namegiver.h"
#include "tables/languagemodels.h"
#include "velencodingprober.h"

namespace velencodingprober
{

// One member of the single-byte group: a language model, read in normal or
// reversed order, the public family that lists its charset (Universal for
// a charset that no family lists: only the universal detector reads it), the
// name-giver that names it when the model alone cannot (null: the model's
// own charset name).
//
// Everything else follows from the table: rows that share a pair matrix
// and a reading direction read the same bytes as the same language and
// compete when one of them is sure; rows of one language (one pair matrix)
// with the same name-giver share one instance of it, which decides between
// their charsets in table order.
struct SingleByteRow
{
    const LanguageModel *model;
    bool reversed;
    VelEncodingProber::ProberType family;
    NameGiverFactory nameGiver;
};

extern const SingleByteRow SingleByteRows[];
extern const int SingleByteRowCount;

} // namespace velencodingprober

#endif
