// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FUZZ_DECLAREDLABELS_H
#define ZANTH_FUZZ_DECLAREDLABELS_H

#include <cstddef>

// Declared charsets for the prober fuzzers, picked by an input byte: none,
// labels mail gets right or wrong, labels with a superset, and an unknown one.
inline const char *declaredLabel(unsigned int pick)
{
    static const char *const labels[] = {
        nullptr,        "ISO-8859-1", "us-ascii",       "UTF-8",    "KOI8-R",
        "windows-1251", "GB2312",     "ks_c_5601-1987", "TIS-620",  "ISO-8859-8",
        "ISO-2022-JP",  "Shift_JIS",  "EUC-JP",         "UTF-16LE", "no-such-charset",
    };
    return labels[pick % (sizeof(labels) / sizeof(labels[0]))];
}

#endif
