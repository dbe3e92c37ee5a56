// SPDX-License-Identifier: LGPL-2.0-or-later
#include "catalogueplatform_p.h"
#include "cataloguerootconfig.h"

namespace Zanth
{
namespace I18n
{

namespace
{
// Decides where catalogue files lie and which locale selects them, letting tests replace both.
// Each override is a function-local static returned by reference, so setters and lookups share one
// string and nothing is cached.
QString &rootOverride()
{
    static QString root;
    return root;
}

QString &localeOverride()
{
    static QString name;
    return name;
}
} // namespace

QString catalogueRoot()
{
    const QString &override = rootOverride();
    if (!override.isEmpty()) {
        // cataloguePath() appends "locale/" directly, so "/tmp/x" has to become "/tmp/x/".
        return override.endsWith(QLatin1Char('/')) ? override : override + QLatin1Char('/');
    }
#ifdef Q_OS_ANDROID
    // The application package's asset area as Qt's file access sees it.
    return QStringLiteral("assets:/share/");
#else
    return QStringLiteral(ZANTH_CATALOGUE_ROOT);
#endif
}

QString cataloguePath(const QString &language)
{
    return catalogueRoot() + QLatin1String("locale/") + language + QLatin1String("/LC_MESSAGES/")
           + QLatin1String(ZANTH_CATALOGUE_FILE_NAME);
}

QLocale systemLocale()
{
    const QString &override = localeOverride();
    // Tests for null, not empty: an empty but non-null name still counts as an override.
    return override.isNull() ? QLocale::system() : QLocale(override);
}

void setCatalogueRootForTesting(const QString &root)
{
    rootOverride() = root;
}

void setSystemLocaleNameForTesting(const QString &name)
{
    localeOverride() = name;
}

} // namespace I18n
} // namespace Zanth
