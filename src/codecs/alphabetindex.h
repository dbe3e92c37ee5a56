// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_ALPHABETINDEX_H
#define ZANTH_ALPHABETINDEX_H

#include <QtGlobal>

namespace Zanth
{

// The decoding table of an alphabet, built at compile time: the index of
// each of the first Size byte values in the alphabet, @p missing for the
// bytes outside it.
template<typename T, int Size>
struct AlphabetIndex
{
    T value[Size];
    constexpr AlphabetIndex(const char *alphabet, T missing)
        : value()
    {
        for (int i = 0; i < Size; ++i) {
            value[i] = missing;
        }
        for (int i = 0; alphabet[i]; ++i) {
            value[uchar(alphabet[i])] = T(i);
        }
    }
};

} // namespace Zanth

#endif
