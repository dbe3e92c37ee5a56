// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_QTCOMPAT_P_H
#define ZANTH_QTCOMPAT_P_H

#include <QtGlobal>

// The few places where Qt 5.15 and Qt 6 offer no common spelling. Everything
// else in the tree is written in the form both accept; add a function here
// only when that is impossible, and say which Qt needs it.

#include <QLibraryInfo>
#include <QString>

namespace Zanth
{
namespace QtCompat
{

// Qt 6 deprecates QLibraryInfo::location(); Qt 5.15 has no path().
inline QString translationsPath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace QtCompat
} // namespace Zanth

#endif
