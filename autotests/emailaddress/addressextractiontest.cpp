// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using namespace VelEmailAddress;

// Checks how a mail address, and the name beside it, are taken out of header text, and what is
// reported when that fails. Qt Test runs a slot once for each row of the table slot that shares
// its name plus "_data", so extract() and extractEmailAddressAndName() hold the checks while their
// tables hold the cases. The remaining slots are single cases for empty input, a broken first
// entry and debug output. Declaring the enum as a metatype is what lets a parse result be a table
// column.
Q_DECLARE_METATYPE(VelEmailAddress::EmailParseResult)

class AddressExtractionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QString() in a row means a null result, not just an empty one: extract() compares isNull()
    // as well, so an empty literal in its place would change what the row demands.
    void extract_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("single"); // extractEmailAddress
        QTest::addColumn<QString>("first"); // firstEmailAddress
        // Applies to extractEmailAddress alone. Whether firstEmailAddress fails is read from a
        // null "first", since the two can disagree: a list is StrayComma for the one and a success
        // for the other.
        QTest::addColumn<EmailParseResult>("error"); // of extractEmailAddress

        QTest::newRow("bare") << QStringLiteral("joe@example.org") << QStringLiteral("joe@example.org")
                              << QStringLiteral("joe@example.org") << AddressValid;
        QTest::newRow("name and angle") << QStringLiteral("\"Doe, Joe\" <joe@example.org> (home)")
                                        << QStringLiteral("joe@example.org") << QStringLiteral("joe@example.org")
                                        << AddressValid;
        QTest::newRow("list") << QStringLiteral("joe@example.org, jane@example.org") << QString()
                              << QStringLiteral("joe@example.org") << StrayComma;
        QTest::newRow("list with names") << QStringLiteral("Joe <joe@example.org>, Jane <jane@example.org>")
                                         << QString() << QStringLiteral("joe@example.org") << StrayComma;
        QTest::newRow("only comment") << QStringLiteral("(nobody)") << QString() << QString() << NoAddressFound;
        QTest::newRow("unclosed angle") << QStringLiteral("Joe <joe@example.org") << QString() << QString()
                                        << UnclosedAngleBracket;
        // The quote never closes, which fails the text as a whole, yet the angle brackets still
        // show firstEmailAddress where the first address is. Without them it fails too, as
        // firstFailsOnBrokenFirstEntry() shows.
        QTest::newRow("unclosed quote before angle")
            << QStringLiteral("\"Joe <joe@example.org>, jane@example.org") << QString()
            << QStringLiteral("joe@example.org") << UnterminatedQuote;
        // Non-ASCII letters on both sides of the at-sign exercise the byte overloads: the address
        // has 14 characters but 16 bytes in UTF-8, as each of its two umlauts takes two bytes.
        QTest::newRow("unicode") << QStringLiteral("J\u00f6rg <j\u00f6rg@b\u00fccher.de>")
                                 << QStringLiteral("j\u00f6rg@b\u00fccher.de")
                                 << QStringLiteral("j\u00f6rg@b\u00fccher.de") << AddressValid;
    }

    // Runs a row through the QString and the QByteArray overloads, with and without the message
    // argument, so that the variants cannot drift apart.
    void extract()
    {
        QFETCH(QString, input);
        QFETCH(QString, single);
        QFETCH(QString, first);
        QFETCH(EmailParseResult, error);
        const QString expectedMessage = error == AddressValid ? QString() : emailParseResultToString(error);

        // The stale text proves that a successful call resets the message; if it were left
        // untouched, the valid rows would fail below.
        QString message = QStringLiteral("stale");
        QCOMPARE(extractEmailAddress(input, message), single);
        QCOMPARE(extractEmailAddress(input).isNull(), single.isNull());
        QCOMPARE(message, expectedMessage);
        // Needed beside the comparison above because a null and an empty QString compare equal. A
        // valid address must leave the message null.
        QCOMPARE(message.isNull(), expectedMessage.isNull());

        QByteArray bytes = extractEmailAddress(input.toUtf8(), message);
        QCOMPARE(bytes, single.toUtf8());
        QCOMPARE(bytes.isNull(), single.isNull());
        QCOMPARE(extractEmailAddress(input.toUtf8()), single.toUtf8());
        QCOMPARE(message, expectedMessage);

        // Made stale again, since the calls above may have left a null message that would hide a
        // missing reset.
        message = QStringLiteral("stale");
        QCOMPARE(firstEmailAddress(input, message), first);
        QCOMPARE(firstEmailAddress(input), first);
        // The message is null exactly when an address was found. Its wording is not compared here
        // because the error column describes the other function.
        QCOMPARE(message.isNull(), !first.isNull());
        bytes = firstEmailAddress(input.toUtf8(), message);
        QCOMPARE(bytes.isNull(), first.isNull());
        QCOMPARE(firstEmailAddress(input.toUtf8()), first.toUtf8());
    }

    // Empty input returns null like a failure but leaves the message as it was, so a caller cannot
    // take the message as the verdict on such input. One text has to survive four calls in a row.
    void emptyInputKeepsMessage()
    {
        QString message = QStringLiteral("previous");
        QVERIFY(extractEmailAddress(QString(), message).isNull());
        QVERIFY(extractEmailAddress(QByteArray(), message).isNull());
        QVERIFY(firstEmailAddress(QString(), message).isNull());
        QVERIFY(firstEmailAddress(QByteArray(), message).isNull());
        QCOMPARE(message, QStringLiteral("previous"));
    }

    void firstFailsOnBrokenFirstEntry()
    {
        // The comma inside the unclosed quote does not end the scan, and
        // without an angle address no address is plainly there.
        QString message;
        QVERIFY(firstEmailAddress(QStringLiteral("\"Joe joe@example.org, jane@example.org"), message).isNull());
        QCOMPARE(message, emailParseResultToString(UnterminatedQuote));
    }

    // ignoreMessage() has to come before the call that logs, and an announced message that never
    // arrives fails the test. The patterns therefore require the output rather than merely silence
    // it.
    void debugMessages()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("orv.zanth.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Input: \"a <b\" \\n")));
        QString message;
        extractEmailAddress(QByteArrayLiteral("a <b"), message);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Input: aStr\\n")));
        firstEmailAddress(QByteArrayLiteral("a <b"), message);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^ address \"a@b.c\"$")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^ address \"d\"$")));
        QString bad;
        QCOMPARE(isValidAddressList(QStringLiteral("a@b.c, d"), bad), NoAtSign);
        // Filter rules apply to the whole process, so they are cleared for the slots that run
        // afterwards.
        QLoggingCategory::setFilterRules(QString());
    }

    // In these rows the result is true exactly when both a mail and a name come out. False
    // therefore does not mean that nothing was found: a bare address still fills "mail", and a
    // lone name still fills "name".
    void extractEmailAddressAndName_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("name");

        QTest::newRow("empty") << QString() << false << QString() << QString();
        // Text on both sides of the angle address is joined with a blank. The comment keeps its
        // parentheses here, whereas beside a bare address, as in the next rows, it becomes the
        // name without them.
        QTest::newRow("quoted name, angle, comment after")
            << QStringLiteral("\"Joe Doe\" <joe@example.org> (home)") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("Joe Doe (home)");
        QTest::newRow("comment after bare") << QStringLiteral("joe@example.org (Joe Doe)") << true
                                            << QStringLiteral("joe@example.org") << QStringLiteral("Joe Doe");
        QTest::newRow("comment before bare") << QStringLiteral("(Joe Doe) joe@example.org") << true
                                             << QStringLiteral("joe@example.org") << QStringLiteral("Joe Doe");
        QTest::newRow("bare alone") << QStringLiteral("joe@example.org") << false << QStringLiteral("joe@example.org")
                                    << QString();
        QTest::newRow("angle alone") << QStringLiteral("<joe@example.org>") << false
                                     << QStringLiteral("joe@example.org") << QString();
        // Blanks in an unquoted local part are dropped, so "j o e" gives "joe". The row with a
        // quoted local part further down keeps its blank.
        QTest::newRow("spaces in local part") << QStringLiteral("Joe <j o e@example.org>") << true
                                              << QStringLiteral("joe@example.org") << QStringLiteral("Joe");
        // The entry around the at-sign is the one taken; the commas on either side keep "a" and
        // "b" out of the name.
        QTest::newRow("list: only the middle entry") << QStringLiteral("a, Joe <joe@example.org>, b") << true
                                                     << QStringLiteral("joe@example.org") << QStringLiteral("Joe");
        // Inside a quoted name a backslash escapes the next character, in
        // either scan direction, and is itself dropped.
        QTest::newRow("escaped quote before angle")
            << QStringLiteral("\"Joe \\\"JD\\\" Doe\" <joe@example.org>") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("Joe \"JD\" Doe");
        QTest::newRow("escaped quote after angle")
            << QStringLiteral("<joe@example.org> \"Joe \\\"JD\\\" Doe\"") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("Joe \"JD\" Doe");
        // Three quote characters, but the middle one is escaped, so the string still closes at the
        // third. Simply toggling at each quote would leave it open.
        QTest::newRow("odd number of escaped quotes")
            << QStringLiteral("\"Joe \\\"JD Doe\" <jd@example.org>") << true << QStringLiteral("jd@example.org")
            << QStringLiteral("Joe \"JD Doe");
        QTest::newRow("escaped quote hides no at-sign after it")
            << QStringLiteral("\"a\\\" b@c\" <jd@example.org>") << true << QStringLiteral("jd@example.org")
            << QStringLiteral("a\" b@c");
        QTest::newRow("escaped quotes closing the name")
            << QStringLiteral("\"Mrs. \\\"Jones\\\"\" <jones@example.org>") << true
            << QStringLiteral("jones@example.org") << QStringLiteral("Mrs. \"Jones\"");
        // The two backslashes form one escaped backslash, so the quote after them is a real
        // closing quote. Looking just one character back would wrongly take it as escaped.
        QTest::newRow("escaped backslash before the closing quote")
            << QStringLiteral("\"Joe \\\\\" <joe@example.org>") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("Joe \\");
        // Read in pairs, the name is an escaped backslash after "a", an escaped quote, "b", and
        // another escaped quote; the last quote closes the string.
        QTest::newRow("escaped backslash, then escaped quote")
            << QStringLiteral("\"a\\\\\\\"b\\\"\" <joe@example.org>") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("a\\\"b\"");
        QTest::newRow("escaped backslash and quote after angle")
            << QStringLiteral("<joe@example.org> \"a\\\\\\\"b \\\\\"") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("a\\\"b \\");
        QTest::newRow("escaped ordinary character") << QStringLiteral("\"J\\oe\" <joe@example.org> \"D\\oe\"") << true
                                                    << QStringLiteral("joe@example.org") << QStringLiteral("Joe Doe");
        // Each backslash is looked at a bounded number of times.
        QTest::newRow("long run of escaped backslashes")
            << QLatin1Char('"') + QString(200000, QLatin1Char('\\')) + QStringLiteral("\" <joe@example.org>") << true
            << QStringLiteral("joe@example.org") << QString(100000, QLatin1Char('\\'));
        // The final backslash has no character to escape and the quote never closes; both are
        // dropped and "Joe" remains.
        QTest::newRow("backslash ending the text after angle")
            << QStringLiteral("<joe@example.org> \"Joe\\") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("Joe");
        QTest::newRow("quoted at-sign is skipped") << QStringLiteral("\"a@b\" <joe@example.org>") << true
                                                   << QStringLiteral("joe@example.org") << QStringLiteral("a@b");
        QTest::newRow("name alone") << QStringLiteral("Joe") << false << QString() << QStringLiteral("Joe");
        QTest::newRow("name with empty angle")
            << QStringLiteral("Joe <>") << false << QString() << QStringLiteral("Joe");
        // An at-sign with nothing before it makes no address, so the whole text becomes the name.
        QTest::newRow("leading at") << QStringLiteral("@example.org Joe") << false << QString()
                                    << QStringLiteral("@example.org Joe");
        // With no at-sign anywhere, the bracket content is still taken as the mail. On this path
        // the name keeps its quotes, unlike in the rows where an at-sign is found.
        QTest::newRow("fallback keeps quotes")
            << QStringLiteral("\"Joe\" <x>") << true << QStringLiteral("x") << QStringLiteral("\"Joe\"");
        QTest::newRow("at-sign in name before angle")
            << QStringLiteral("user@example.com <user@example.com>") << true << QStringLiteral("user@example.com")
            << QStringLiteral("user@example.com");
        QTest::newRow("unclosed quote before angle") << QStringLiteral("\"Joe <joe@example.com>") << true
                                                     << QStringLiteral("joe@example.com") << QStringLiteral("Joe");
        // A closing parenthesis without an opening one is plain text: it stays in the name, and
        // the address is still found.
        QTest::newRow("stray ) hides the at-sign") << QStringLiteral("Joe) <joe@example.org>") << true
                                                   << QStringLiteral("joe@example.org") << QStringLiteral("Joe)");
        QTest::newRow("nothing before the at-sign")
            << QStringLiteral("Joe < @example.org>") << false << QString() << QStringLiteral("Joe");
        QTest::newRow("nested comment before") << QStringLiteral("(a (b) d) joe@example.org") << true
                                               << QStringLiteral("joe@example.org") << QStringLiteral("a (b) d");
        // The comment is cut out of the address, which closes up around it, and serves as the
        // name. Just the outer parentheses go; the nested pair stays.
        QTest::newRow("nested comment in angle")
            << QStringLiteral("<fejj(recursive (comment) block)@helixcode.com>") << true
            << QStringLiteral("fejj@helixcode.com") << QStringLiteral("recursive (comment) block");
        // The route up to the colon is discarded, and neither its at-signs nor its comma may end
        // or replace the real address.
        QTest::newRow("source route") << QStringLiteral("Joe <@route.test,@b.test:joe@example.org>") << true
                                      << QStringLiteral("joe@example.org") << QStringLiteral("Joe");
        // The group label is dropped rather than used as a name, which leaves the name empty and
        // the result false.
        QTest::newRow("group name") << QStringLiteral("Team: joe@example.org") << false
                                    << QStringLiteral("joe@example.org") << QString();
        QTest::newRow("blank in quoted local part")
            << QStringLiteral("Joe <\"joe doe\"@example.org>") << true << QStringLiteral("\"joe doe\"@example.org")
            << QStringLiteral("Joe");
        QTest::newRow("bare quoted local part") << QStringLiteral("\"joe doe\"@example.org") << false
                                                << QStringLiteral("\"joe doe\"@example.org") << QString();
        QTest::newRow("nested comment after") << QStringLiteral("joe@example.org (a (b) d)") << true
                                              << QStringLiteral("joe@example.org") << QStringLiteral("a (b) d");
        // A quoted comma belongs to the name. The unquoted one in the next row ends the scan, so
        // "(Jane)" is not picked up there.
        QTest::newRow("quote after angle") << QStringLiteral("<joe@example.org> \"Joe, Doe\"") << true
                                           << QStringLiteral("joe@example.org") << QStringLiteral("Joe, Doe");
        QTest::newRow("comma ends forward scan")
            << QStringLiteral("joe@example.org, (Jane)") << false << QStringLiteral("joe@example.org") << QString();
        // Syntax characters inside quoted strings and comments, and escaped
        // ones, are text: they neither hide the at-sign nor end the name.
        QTest::newRow("parenthesis inside a quoted name")
            << QStringLiteral("\"Joe (home\" <joe@example.org>") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("Joe (home");
        QTest::newRow("angle brackets inside a quoted name")
            << QStringLiteral("\"Joe <x>\" Doe") << false << QString() << QStringLiteral("\"Joe <x>\" Doe");
        QTest::newRow("quote inside a comment") << QStringLiteral("(Joe \"JD) <joe@example.org>") << true
                                                << QStringLiteral("joe@example.org") << QStringLiteral("(Joe \"JD)");
        QTest::newRow("comma inside a comment after angle")
            << QStringLiteral("<joe@example.org> (Joe, at home)") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("(Joe, at home)");
        QTest::newRow("escaped parenthesis inside a comment")
            << QStringLiteral("(x\\) joe@a.test) joe@example.org") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("x\\) joe@a.test");
        QTest::newRow("escaped at-sign") << QStringLiteral("Joe\\@home <joe@example.org>") << true
                                         << QStringLiteral("joe@example.org") << QStringLiteral("Joe\\@home");
        QTest::newRow("escaped comma") << QStringLiteral("Joe\\, Doe <joe@example.org>") << true
                                       << QStringLiteral("joe@example.org") << QStringLiteral("Joe\\, Doe");
        // The emoji is two UTF-16 units, which must stay together and in order while the name is
        // gathered.
        QTest::newRow("surrogate pair in name")
            << QStringLiteral("\U0001F600 Joe <joe@example.org>") << true << QStringLiteral("joe@example.org")
            << QStringLiteral("\U0001F600 Joe");
    }

    void extractEmailAddressAndName()
    {
        QFETCH(QString, input);
        // Both outputs start out stale because they must be overwritten even when the result is
        // false; the "empty" row expects both to be cleared.
        QString mail = QStringLiteral("stale");
        QString name = QStringLiteral("stale");
        // The namespace is spelled out because this slot has the same name and would hide the
        // function from an unqualified call.
        QTEST(VelEmailAddress::extractEmailAddressAndName(input, mail, name), "result");
        QTEST(mail, "mail");
        QTEST(name, "name");
    }
};

QTEST_GUILESS_MAIN(AddressExtractionTest)
#include "addressextractiontest.moc"
