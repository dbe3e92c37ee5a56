// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_CATALOGUELOADER_P_H
#define ZANTH_CATALOGUELOADER_P_H

#include <QString>

// Installs the library's translation catalogue into the application. The
// library registers scheduleCatalogueLoading() as a start-up routine, so
// applications never call any of this; it is declared here for the tests.
namespace Zanth
{
namespace I18n
{

/**
 * Runs installSystemLocaleCatalogues(false) on the application object's
 * thread: directly when called there, otherwise through an event posted to
 * that thread.
 */
void scheduleCatalogueLoading();

/**
 * Installs the catalogues for the system locale: "en", then the first of
 * the locale name, its BCP 47 name and its bare language that exists and
 * loads. Unless @p reloading, also starts watching for language changes.
 */
void installSystemLocaleCatalogues(bool reloading);

/** Loads and installs the catalogue of @p language; false if absent or unreadable. */
bool tryInstallCatalogue(const QString &language);

} // namespace I18n
} // namespace Zanth

#endif
