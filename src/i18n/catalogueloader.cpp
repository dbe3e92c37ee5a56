// SPDX-License-Identifier: LGPL-2.0-or-later
#include "catalogueloader_p.h"
#include "catalogueplatform_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QThread>
#include <QTimerEvent>
#include <QTranslator>

namespace Zanth
{
namespace I18n
{

namespace
{

// Carries the start-up work to the application's thread when the start-up
// routine runs elsewhere (a library loaded from a worker thread).
class Loader : public QObject
{
protected:
    void timerEvent(QTimerEvent *) override
    {
        installSystemLocaleCatalogues(false);
        deleteLater();
    }
};

// Reinstalls the catalogues when the system language has really changed;
// installing a translator itself sends LanguageChange, which must not loop.
class LanguageChangeWatcher : public QObject
{
public:
    explicit LanguageChangeWatcher(QObject *parent)
        : QObject(parent)
    { }

    QString lastLocaleName;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            const QString name = systemLocale().name();
            if (name != lastLocaleName) {
                lastLocaleName = name;
                installSystemLocaleCatalogues(true);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

struct StartupRegistration
{
    StartupRegistration() { qAddPreRoutine(&scheduleCatalogueLoading); }
};
const StartupRegistration startupRegistration;

} // namespace

void scheduleCatalogueLoading()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return;
    }
    if (QThread::currentThread() == app->thread()) {
        installSystemLocaleCatalogues(false);
        return;
    }
    auto *loader = new Loader;
    loader->moveToThread(app->thread());
    QCoreApplication::postEvent(loader, new QTimerEvent(0), Qt::HighEventPriority);
}

void installSystemLocaleCatalogues(bool reloading)
{
    tryInstallCatalogue(QStringLiteral("en"));

    const QLocale locale = systemLocale();
    const QString name = locale.name();
    if (name != QLatin1String("en") && !tryInstallCatalogue(name) && !tryInstallCatalogue(locale.bcp47Name())) {
        const int underscore = name.indexOf(QLatin1Char('_'));
        if (underscore >= 1) {
            tryInstallCatalogue(name.left(underscore));
        }
    }

    if (!reloading) {
        QCoreApplication *app = QCoreApplication::instance();
        auto *watcher = new LanguageChangeWatcher(app);
        watcher->lastLocaleName = systemLocale().name();
        app->installEventFilter(watcher);
    }
}

bool tryInstallCatalogue(const QString &language)
{
    const QString path = cataloguePath(language);
    if (!QFile::exists(path)) {
        return false;
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Empty (not null) delimiters and suffix: load exactly this file, never a
    // shortened name next to it.
    const QString none = QStringLiteral("");
    if (!translator->load(path, none, none, none)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace I18n
} // namespace Zanth
