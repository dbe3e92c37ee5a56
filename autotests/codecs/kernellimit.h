// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_KERNELLIMIT_H
#define ZANTH_TEST_KERNELLIMIT_H

#include "base64kernels.h"

#include <QtGlobal>

// base64 and "b" run with the best vector kernels of this CPU unless a
// lower path is chosen for the scope.
class KernelLimit
{
public:
    using Level = Zanth::Base64Kernels::Level;
    explicit KernelLimit(Level limit) { Zanth::Base64Kernels::setLimit(limit); }
    ~KernelLimit() { Zanth::Base64Kernels::setLimit(Level::Avx2); }
    Q_DISABLE_COPY(KernelLimit)
};

#endif
