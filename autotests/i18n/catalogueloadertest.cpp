// SPDX-License-Identifier: LGPL-2.0-or-later
#include "catalogueloader_p.h"
#include "catalogueplatform_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <memory>
#include <utility>

using namespace Zanth::I18n;

namespace
{
// QCoreApplication keeps a reference to argc and uses argv for its whole life, so these are
// globals that outlive each application made below.
int appArgc = 1;
char appName[] = "catalogueloadertest";
char *appArgv[] = {appName, nullptr};

// A catalogue root of the test's own, filled with copies of one small
// catalogue (or with garbage) at the paths the loader looks for.
class CatalogueRoot
{
public:
    // The root has to be set before the application is constructed, since that already searches
    // for catalogues. Tests therefore declare the CatalogueRoot first, which also destroys it
    // after the application.
    CatalogueRoot() { setCatalogueRootForTesting(dir.path()); }
    ~CatalogueRoot()
    {
        // Both overrides are global, so they are cleared for the next test.
        setCatalogueRootForTesting(QString());
        setSystemLocaleNameForTesting(QString());
    }

    // For "de_DE" the path ends in /locale/de_DE/LC_MESSAGES/ and the catalogue's file name.
    QString pathFor(const QString &language) const
    {
        return dir.path() + QLatin1String("/locale/") + language + QLatin1String("/LC_MESSAGES/")
               + QLatin1String(ZANTH_CATALOGUE_FILE);
    }

    // A failed QVERIFY here marks the test as failed but only leaves this function; the caller
    // goes on. QFile::copy() does not overwrite, so adding a language twice fails.
    void add(const QString &language) const
    {
        const QString path = pathFor(language);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QFile::copy(QStringLiteral(ZANTH_MARKER_CATALOGUE), path));
    }

    // The file exists but cannot be loaded, so a search that stopped at the first existing path
    // would get stuck on it. The data is on disk once the QFile is destroyed on return.
    void addBroken(const QString &language) const
    {
        const QString path = pathFor(language);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a catalogue");
    }

    // The languages of the translators installed in @p app, oldest first.
    QStringList installed(const QCoreApplication &app) const
    {
        QStringList languages;
        // The translators are direct children of the application, and findChildren() lists them in
        // the order they were added.
        const auto translators = app.findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly);
        for (const QTranslator *t : translators) {
            const QString rel = QDir(dir.path() + QLatin1String("/locale")).relativeFilePath(t->filePath());
            // The path relative to the locale directory starts with the language:
            // "de_DE/LC_MESSAGES/..." gives "de_DE".
            languages << rel.section(QLatin1Char('/'), 0, 0);
        }
        return languages;
    }

private:
    QTemporaryDir dir;
};

// The watcher has no meta-object of its own: count the application's plain
// QObject children.
int watcherCount(const QCoreApplication &app)
{
    int n = 0;
    for (const QObject *child : app.children()) {
        // Comparing meta-objects for identity leaves out subclasses that have their own, such as
        // QTranslator. The bool adds 0 or 1.
        n += child->metaObject() == &QObject::staticMetaObject;
    }
    return n;
}

void sendLanguageChange(QCoreApplication &app)
{
    // sendEvent() delivers at once and does not take the event over, so it may live on the stack
    // and its effects can be checked right after the call.
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&app, &event);
}

QString marker()
{
    // Without a matching translation, translate() returns the source text, "marker"; the test
    // catalogue turns it into "translated".
    return QCoreApplication::translate("CatalogueMarker", "marker");
}
} // namespace

class CatalogueLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startupInstallsFirstMatchingCandidate_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("broken");
        QTest::addColumn<QStringList>("expected");

        const QStringList none;
        // de_DE: "en", then "de_DE", its BCP 47 name "de", then the bare "de".
        QTest::newRow("full name wins") << "de_DE" << QStringList {"en", "de_DE", "de"} << none
                                        << QStringList {"en", "de_DE"};
        QTest::newRow("bare language") << "de_DE" << QStringList {"de"} << none << QStringList {"de"};
        // "de_CH" itself is absent, so its BCP 47 form is taken and the search ends there,
        // although "de" is present too.
        QTest::newRow("bcp47 before bare") << "de_CH" << QStringList {"de-CH", "de"} << none << QStringList {"de-CH"};
        QTest::newRow("broken file skipped")
            << "de_DE" << QStringList {"en", "de"} << QStringList {"de_DE"} << QStringList {"en", "de"};
        QTest::newRow("broken english") << "fr_FR" << QStringList {"fr_FR"} << QStringList {"en"}
                                        << QStringList {"fr_FR"};
        // "C" has no "_": nothing after its BCP 47 name "en".
        QTest::newRow("no underscore") << "C" << QStringList {"C"} << none << QStringList {"C"};
        // The same file is installed twice: once as the English base and once as the match for the
        // BCP 47 name of "C".
        QTest::newRow("no underscore, bcp47") << "C" << QStringList {"en"} << none << QStringList {"en", "en"};
        QTest::newRow("nothing present") << "de_DE" << none << none << none;
    }

    void startupInstallsFirstMatchingCandidate()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, present);
        QFETCH(QStringList, broken);
        QFETCH(QStringList, expected);

        CatalogueRoot root;
        for (const QString &language : std::as_const(present)) {
            root.add(language);
        }
        for (const QString &language : std::as_const(broken)) {
            root.addBroken(language);
        }
        // The name has to be in place before the application exists, because its constructor
        // already reads it.
        setSystemLocaleNameForTesting(locale);

        // Constructing the application runs the start-up routine.
        QCoreApplication app(appArgc, appArgv);
        QCOMPARE(root.installed(app), expected);
        QCOMPARE(marker(), expected.isEmpty() ? QStringLiteral("marker") : QStringLiteral("translated"));
        // One watcher is expected even when no catalogue was found, so that a later language
        // change is still noticed.
        QCOMPARE(watcherCount(app), 1);
    }

    void languageChangeReinstallsOnlyForNewLocaleName()
    {
        CatalogueRoot root;
        root.add(QStringLiteral("de_DE"));
        root.add(QStringLiteral("fr_FR"));
        setSystemLocaleNameForTesting(QStringLiteral("de_DE"));
        QCoreApplication app(appArgc, appArgv);
        QCOMPARE(root.installed(app), QStringList {"de_DE"});

        // The locale name is still the same, so this event must not install anything.
        sendLanguageChange(app);
        QCOMPARE(root.installed(app), QStringList {"de_DE"});

        setSystemLocaleNameForTesting(QStringLiteral("fr_FR"));
        sendLanguageChange(app);
        // Once, although installing sends LanguageChange again.
        QCOMPARE(root.installed(app), (QStringList {"de_DE", "fr_FR"}));
        QCOMPARE(watcherCount(app), 1);

        sendLanguageChange(app);
        QCOMPARE(root.installed(app), (QStringList {"de_DE", "fr_FR"}));

        // Back to a name seen before still counts as a change.
        setSystemLocaleNameForTesting(QStringLiteral("de_DE"));
        sendLanguageChange(app);
        // Translators from earlier changes stay installed and the list only grows. Qt searches the
        // newest first, so the last entry decides.
        QCOMPARE(root.installed(app), (QStringList {"de_DE", "fr_FR", "de_DE"}));
    }

    void offThreadSchedulingInstallsOnApplicationThread()
    {
        CatalogueRoot root;
        // The root is still empty when the application starts. The catalogue is added afterwards,
        // so whatever gets installed can only come from the call made in the worker.
        setSystemLocaleNameForTesting(QStringLiteral("de_DE"));
        QCoreApplication app(appArgc, appArgv);
        QVERIFY(root.installed(app).isEmpty());
        root.add(QStringLiteral("de_DE"));

        std::unique_ptr<QThread> worker(QThread::create([] { scheduleCatalogueLoading(); }));
        worker->start();
        // Once the thread has ended its call is complete, so an empty list below means that the
        // work was handed over, not that it is late.
        QVERIFY(worker->wait(10000));
        // Nothing happens off the application's thread.
        QVERIFY(root.installed(app).isEmpty());
        QCOMPARE(watcherCount(app), 1);

        // No event loop runs in this test, so the posted work is carried out here, in the
        // application's thread.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(root.installed(app), QStringList {"de_DE"});
        QCOMPARE(marker(), QStringLiteral("translated"));
        const auto translators = app.findChildren<QTranslator *>();
        QCOMPARE(translators.first()->thread(), app.thread());
        // The start-up routine made the first watcher and the scheduled call a second one.
        QCOMPARE(watcherCount(app), 2);
        // Deferred deletions normally wait for an event loop, so they are asked for by their event
        // type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The tests construct their own applications and only one may exist at a time, so this main
// function must not create one.
QTEST_APPLESS_MAIN(CatalogueLoaderTest)
#include "catalogueloadertest.moc"
