// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanth_debug.h"

// Defines the one category object behind the header's declaration.
Q_LOGGING_CATEGORY(ZANTH_LOG, "orv.zanth", QtInfoMsg)
