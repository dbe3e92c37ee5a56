// SPDX-License-Identifier: LGPL-2.0-or-later
// The shipped catalogues, loaded the way applications get them.
#include "catalogueloader_p.h"
#include "catalogueplatform_p.h"

#include <velcharsets.h>
#include <velemailaddress.h>
#include <velencodingprober.h>

#include <QCoreApplication>
#include <QTest>

using namespace Zanth::I18n;

namespace
{
// Checks translated texts in German and French against fixed strings, then checks that the covered
// texts differ from English. For each test run, init() schedules catalogue loading and sets the
// catalogue root while no application object exists; the test then sets a locale name and builds
// its own QCoreApplication. To switch language it sets another locale name and sends that
// application a LanguageChange event. cleanup() hands null strings to both overrides, so no
// setting leaks into the next run.
int appArgc = 1;
char appName[] = "translationtest";
// QCoreApplication keeps a reference to argc and needs argv for its whole lifetime, so all three
// live at namespace scope rather than in a test function.
char *appArgv[] = {appName, nullptr};

struct Expected
{
    QString noAtSign;
    QString koi8r;
    QString other;
    QString cyrillicFamily;
};

// A language other than "de" or "fr" falls through to the English texts, so a mistyped code shows
// up as a mismatch, not as an error here.
Expected expectedFor(const QString &language)
{
    if (language == QLatin1String("de")) {
        return {QString::fromUtf8("Die eingegebene E-Mail-Adresse ist ungültig, weil sie kein @ enthält."),
                QStringLiteral("Kyrillisch ( KOI8-R )"), QStringLiteral("Andere Kodierung (x-foo)"),
                QStringLiteral("Kyrillisch")};
    }
    if (language == QLatin1String("fr")) {
        return {QString::fromUtf8("L'adresse électronique saisie n'est pas valide car elle ne contient pas de @."),
                QStringLiteral("Cyrillique ( KOI8-R )"), QStringLiteral("Autre encodage (x-foo)"),
                QStringLiteral("Cyrillique")};
    }
    return {QStringLiteral("The email address you entered is not valid because it does not contain a @."),
            QStringLiteral("Cyrillic ( KOI8-R )"), QStringLiteral("Other encoding (x-foo)"),
            QStringLiteral("Cyrillic")};
}

// A failed QCOMPARE returns from this helper alone. A caller with more to do must look at
// QTest::currentTestFailed() first.
void checkLanguage(const QString &language)
{
    const Expected expected = expectedFor(language);
    const QString message = VelEmailAddress::emailParseResultToString(VelEmailAddress::NoAtSign);
    // Field 0 up to the first line break: the rest of a longer message is not compared.
    QCOMPARE(message.section(QLatin1Char('\n'), 0, 0), expected.noAtSign);
    const VelCharsets *charsets = VelCharsets::charsets();
    QCOMPARE(charsets->descriptionForEncoding(QStringLiteral("KOI8-R")), expected.koi8r);
    // An encoding without a script of its own is described by the "other" text with its name
    // filled in.
    QCOMPARE(charsets->descriptionForEncoding(QStringLiteral("x-foo")), expected.other);
    // The way back from a translated description.
    QCOMPARE(charsets->encodingForName(expected.koi8r), QStringLiteral("KOI8-R"));

    QCOMPARE(VelEncodingProber::nameForProberType(VelEncodingProber::Cyrillic), expected.cyrillicFamily);
    QCOMPARE(VelEncodingProber::proberTypeForName(expected.cyrillicFamily), VelEncodingProber::Cyrillic);
}
} // namespace

class TranslationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each data row too, so an application left over from an earlier row
    // would be caught here.
    void init()
    {
        // Harmless without an application object; the call also links the
        // loader, and with it its start-up registration, from the archive.
        QVERIFY(!QCoreApplication::instance());
        scheduleCatalogueLoading();
        setCatalogueRootForTesting(QStringLiteral(ZANTH_BUILD_CATALOGUE_ROOT));
    }
    void cleanup()
    {
        setCatalogueRootForTesting(QString());
        setSystemLocaleNameForTesting(QString());
    }

    void switchingLanguage()
    {
        // The locale must be in place before the application object is built, since the first
        // check follows with no event in between.
        setSystemLocaleNameForTesting(QStringLiteral("de_DE"));
        QCoreApplication app(appArgc, appArgv);
        checkLanguage(QStringLiteral("de"));
        // Without this the French half would run on after a German failure and blur the report.
        if (QTest::currentTestFailed()) {
            return;
        }

        // A regional name must find the plain language: fr_CA is expected to give the "fr" texts.
        setSystemLocaleNameForTesting(QStringLiteral("fr_CA"));
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers before it returns, so the new texts can be checked without an event
        // loop.
        QCoreApplication::sendEvent(&app, &change);
        checkLanguage(QStringLiteral("fr"));
    }

    // Every user-visible text has a translation: no message or script name
    // may come out in English.
    void completeness_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("de") << "de_AT";
        QTest::newRow("fr") << "fr_FR";
    }

    void completeness()
    {
        QFETCH(QString, locale);
        // The reference texts must be English whatever the machine's locale.
        setSystemLocaleNameForTesting(QStringLiteral("en_US"));
        QCoreApplication english(appArgc, appArgv);
        QStringList englishTexts;
        // The list is later read with at(r), the enum value itself, so the results must start at 0
        // and have no gaps. The same holds for the prober types below.
        for (int r = VelEmailAddress::AddressValid; r <= VelEmailAddress::NoDot; ++r) {
            englishTexts << VelEmailAddress::emailParseResultToString(VelEmailAddress::EmailParseResult(r));
        }
        // Appended after the loop, so last() finds it again further down.
        englishTexts << VelEmailAddress::simpleEmailAddressErrorMsg();
        // The temporary object goes away at once; its English list is a copy to compare with.
        const QList<QStringList> englishScripts = VelCharsets().encodingsByScript();
        QStringList englishFamilies;
        for (int t = VelEncodingProber::Disabled; t <= VelEncodingProber::WesternEuropean; ++t) {
            englishFamilies << VelEncodingProber::nameForProberType(VelEncodingProber::ProberType(t));
        }

        setSystemLocaleNameForTesting(locale);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&english, &change);

        for (int r = VelEmailAddress::AddressValid; r <= VelEmailAddress::NoDot; ++r) {
            const QString text = VelEmailAddress::emailParseResultToString(VelEmailAddress::EmailParseResult(r));
            QVERIFY2(text != englishTexts.at(r), qPrintable(text));
        }
        QVERIFY(VelEmailAddress::simpleEmailAddressErrorMsg() != englishTexts.last());
        for (int t = VelEncodingProber::Disabled; t <= VelEncodingProber::WesternEuropean; ++t) {
            const auto type = VelEncodingProber::ProberType(t);
            const QString name = VelEncodingProber::nameForProberType(type);
            if (name.isNull()) {
                continue; // the unnamed types
            }
            // "Unicode" is exempt because the word may stay the same in a translation.
            if (englishFamilies.at(t) != QLatin1String("Unicode")) {
                QVERIFY2(name != englishFamilies.at(t), qPrintable(name));
            }
            // A translated name must lead back to its own type, which also fails if two types were
            // given the same translation.
            QCOMPARE(VelEncodingProber::proberTypeForName(name), type);
        }
        // A fresh object: encodingsByScript() keeps the language it first saw.
        const QList<QStringList> scripts = VelCharsets().encodingsByScript();
        QCOMPARE(scripts.size(), englishScripts.size());
        for (int i = 0; i < scripts.size(); ++i) {
            if (englishScripts.at(i).constFirst() != QLatin1String("Unicode")) {
                QVERIFY2(scripts.at(i).constFirst() != englishScripts.at(i).constFirst(),
                         qPrintable(scripts.at(i).constFirst()));
            }
            // Entry 0 is the script name; the encodings after it must be the same, in the same
            // order, in both languages.
            QCOMPARE(scripts.at(i).mid(1), englishScripts.at(i).mid(1));
        }
    }
};

// This main creates no application object, which init() insists on and which lets each test build
// its own.
QTEST_APPLESS_MAIN(TranslationTest)
#include "translationtest.moc"
