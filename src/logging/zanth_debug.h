// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_DEBUG_H
#define ZANTH_DEBUG_H

#include <QLoggingCategory>

// The library's diagnostic channel "orv.zanth": info and above on,
// debug off unless the application's logging rules enable it.
Q_DECLARE_LOGGING_CATEGORY(ZANTH_LOG)

#endif
