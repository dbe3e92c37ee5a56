// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace VelEmailAddress;

// Checks that result messages follow the translator installed at the time they are requested.
// initTestCase runs first, loads the German catalogue into the shared m_translator and installs
// it, and the later slots depend on that. Translated, untranslated and unknown results are
// compared with fixed texts. One slot removes the translator for its own check and puts it back
// for whatever runs afterwards.
Q_DECLARE_METATYPE(VelEmailAddress::EmailParseResult)

class AddressTranslationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // ZANTH_TEST_CATALOGUE must expand to a string literal, since QStringLiteral accepts
        // nothing else. If loading fails, the other slots are not run.
        QVERIFY(m_translator.load(QStringLiteral(ZANTH_TEST_CATALOGUE)));
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
    }

    void translated_data()
    {
        QTest::addColumn<EmailParseResult>("result");
        QTest::addColumn<QString>("translation");
        QTest::newRow("valid") << AddressValid << QStringLiteral("Die eingegebene E-Mail-Adresse ist gültig.");
        QTest::newRow("trailing escape") << TrailingEscape
                                         << QStringLiteral("Die eingegebene E-Mail-Adresse ist ungültig, weil sie "
                                                           "unerwartet endet.\nVermutlich steht ein "
                                                           "Maskierungszeichen wie '\\' am Ende der Adresse.");
        QTest::newRow("stray comma") << StrayComma
                                     << QStringLiteral("Die eingegebene E-Mail-Adresse ist ungültig, weil sie ein "
                                                       "unerwartetes Komma enthält.");
        QTest::newRow("no address") << NoAddressFound
                                    << QStringLiteral("Die eingegebene E-Mail-Adresse ist ungültig, weil sie keine "
                                                      "echte Adresse wie joe.user@example.org enthält.");
        // A number without a message of its own gets the fallback text, which is translated as
        // well.
        QTest::newRow("unknown") << EmailParseResult(42)
                                 << QStringLiteral("Unbekanntes Problem mit der E-Mail-Adresse");
    }

    void translated()
    {
        QFETCH(EmailParseResult, result);
        QTEST(emailParseResultToString(result), "translation");
    }

    void simpleMessageTranslated()
    {
        QCOMPARE(simpleEmailAddressErrorMsg(),
                 QStringLiteral("Die eingegebene E-Mail-Adresse ist ungültig.\nSie enthält keine echte Adresse wie "
                                "joe.user@example.org."));
    }

    void untranslatedFallsBackToEnglish()
    {
        // The catalogue yields no text for NoDot, so the English source string comes back and not
        // an empty one.
        QCOMPARE(emailParseResultToString(NoDot),
                 QStringLiteral("The email address you entered is not valid because it does not contain a '.'.\nYou "
                                "will not create valid messages if you do not change your address."));
    }

    void removedTranslatorGivesEnglish()
    {
        // StrayComma gave German text in translated(), so a message cached from then would fail
        // the comparison below.
        QVERIFY(QCoreApplication::removeTranslator(&m_translator));
        QCOMPARE(emailParseResultToString(StrayComma),
                 QStringLiteral("The email address you have entered is not valid because it contains an unexpected "
                                "comma."));
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
    }

private:
    // Qt keeps just a pointer to an installed translator, so the object has to outlive the single
    // slots; hence a member.
    QTranslator m_translator;
};

QTEST_GUILESS_MAIN(AddressTranslationTest)
#include "addresstranslationtest.moc"
