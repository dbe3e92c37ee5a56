// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_CATALOGUEPLATFORM_P_H
#define ZANTH_CATALOGUEPLATFORM_P_H

#include <QLocale>
#include <QString>

// The platform side of catalogue loading: where catalogue files live and
// which locale counts as the system's. Internal; the setters exist so that
// tests can run the loader against catalogues and locales of their own.
namespace Zanth
{
namespace I18n
{

/**
 * The directory that holds "locale/<language>/LC_MESSAGES/zanth5_qt.qm"
 * (zanth6_qt.qm for the Qt 6 build):
 * "assets:/share/" on Android, the installed data directory elsewhere.
 * Always ends with a slash.
 */
QString catalogueRoot();

/** The full path of the catalogue file for @p language. */
QString cataloguePath(const QString &language);

/** The locale the catalogues are chosen by (normally QLocale::system()). */
QLocale systemLocale();

/** Replaces the catalogue root; an empty @p root restores the built-in one. */
void setCatalogueRootForTesting(const QString &root);

/** Replaces the system locale; a default-constructed QString restores it. */
void setSystemLocaleNameForTesting(const QString &name);

} // namespace I18n
} // namespace Zanth

#endif
