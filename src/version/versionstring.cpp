// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanth_version.h"

const char *Zanth::versionString()
{
    // The headers this library was built with, not the caller's.
    return ZANTH_VERSION_STRING;
}
