// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_GREEKNAMEGIVER_H
#define VELENCODINGPROBER_GREEKNAMEGIVER_H

#include "namegiver.h"

namespace velencodingprober
{

// Creates the giver of Greek charset names, owned by the caller; both arguments are ignored.
std::unique_ptr<NameGiver> makeGreekNameGiver(const NamedRow *rows, int count);

} // namespace velencodingprober

#endif
