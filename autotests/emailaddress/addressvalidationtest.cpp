// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include <QSet>
#include <QTest>

using namespace VelEmailAddress;

// Checks the address functions of VelEmailAddress with tables of inputs and expected outcomes. Qt
// Test calls each slot ending in _data first, then runs the slot of the same name once per row, so
// a fault shows up under its row's name. The single-address rows fix which fault is reported when
// several are present, and the list rows add which piece of the input is named as bad. The message
// test has no table and walks the result codes directly. The metatype declaration lets a result
// code be stored as a table column.
Q_DECLARE_METATYPE(VelEmailAddress::EmailParseResult)

class AddressValidationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows with several faults matter most here, since they pin the order of the checks. Faults
    // met while reading from left to right come before those that can only be judged at the end,
    // such as a missing dot or a surplus at-sign.
    void isValidAddress_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<EmailParseResult>("result");

        QTest::newRow("empty") << QString() << EmptyInput;
        QTest::newRow("bare") << QStringLiteral("joe@example.org") << AddressValid;
        QTest::newRow("name and angle") << QStringLiteral("Joe Doe <joe@example.org>") << AddressValid;
        // Commas, colons, brackets and at-signs are plain text between quotes. Each of them except
        // the parentheses and the angle brackets would also be a fault of its own, or an extra
        // at-sign, outside them.
        QTest::newRow("quoted name with specials")
            << QStringLiteral("\"Doe, Joe: [x] (y) <z> @\" <joe@example.org>") << AddressValid;
        QTest::newRow("comment") << QStringLiteral("joe@example.org (Joe, Doe: [x])") << AddressValid;
        // The check is loose about blanks and surrounding words: one countable at-sign and a dot
        // are enough here, with or without angle brackets.
        QTest::newRow("name then bare address") << QStringLiteral("Joe joe@example.org") << AddressValid;
        QTest::newRow("text after angle") << QStringLiteral("<joe@example.org> Joe") << AddressValid;
        // A semicolon is no fault in a single address. It separates entries only in the list
        // function.
        QTest::newRow("semicolon") << QStringLiteral("joe@example.org;") << AddressValid;
        // The rule against a leading at-sign covers only one that is the first character of the
        // input. Here the at-sign is at index 1, inside the brackets.
        QTest::newRow("at right after <") << QStringLiteral("<@example.org>") << AddressValid;
        QTest::newRow("non-Latin-1 text")
            << QStringLiteral("\u4e2d\u6587 <\u4e2d@\u4f8b\u5b50.\u4e2d\u56fd>") << AddressValid;

        // The stray comma and the unclosed parenthesis would be faults too, but an input without
        // any at-sign is rejected before they are looked at.
        QTest::newRow("no at-sign wins over other faults") << QStringLiteral("a, (b") << NoAtSign;
        QTest::newRow("no dot") << QStringLiteral("joe@localhost") << NoDot;
        // The only dot is inside the quotes, so it does not count and the unquoted rest has none.
        QTest::newRow("dot only in quoted local part") << QStringLiteral("\"j.oe\"@localhost") << NoDot;
        QTest::newRow("leading at") << QStringLiteral("@example.org") << NoLocalPart;
        QTest::newRow("trailing at") << QStringLiteral("joe.doe@") << NoDomainPart;
        QTest::newRow("second angle address")
            << QStringLiteral("joe@example.org <jane@example.org>") << MultipleAtSigns;
        // Comments hide commas and colons but not at-signs: one outside and one inside make two.
        QTest::newRow("at in comment counts")
            << QStringLiteral("joe@example.org (jane@example.org)") << MultipleAtSigns;
        QTest::newRow("escaped at counts") << QStringLiteral("jo\\@e@example.org") << MultipleAtSigns;
        QTest::newRow("at in quoted name does not count")
            << QStringLiteral("\"jane@example.org\" <joe@example.org>") << AddressValid;
        // The input does hold an at-sign, so the early test lets it pass. Once the quoted one is
        // discounted none is left, and the same result comes from the end of the scan.
        QTest::newRow("only at in quoted name") << QStringLiteral("\"jane@example\" <joe.doe>") << NoAtSign;
        QTest::newRow("colon") << QStringLiteral("joe:doe@example.org") << IllegalCharacter;
        QTest::newRow("open bracket") << QStringLiteral("joe@[example.org") << BadDisplayName;
        QTest::newRow("close bracket") << QStringLiteral("joe]@example.org") << BadDisplayName;
        QTest::newRow("extra >") << QStringLiteral("joe@example.org>") << ExtraClosingAngleBracket;
        QTest::newRow("stray )") << QStringLiteral("joe@example.org)") << ParenthesisMismatch;
        QTest::newRow("comma") << QStringLiteral("joe@example.org, jane") << StrayComma;
        QTest::newRow("comma in angle") << QStringLiteral("<joe@example.org, jane>") << StrayComma;
        QTest::newRow("quoted comma in angle") << QStringLiteral("<\"jo,e\"@example.org>") << AddressValid;
        QTest::newRow("unclosed comment") << QStringLiteral("joe@example.org (x") << ParenthesisMismatch;
        QTest::newRow("nested comment closes") << QStringLiteral("joe@example.org (x (y) z)") << AddressValid;
        QTest::newRow("unclosed angle") << QStringLiteral("<joe@example.org") << UnclosedAngleBracket;
        // The open quote swallows the at-sign and the dot as well, so this row also requires the
        // quote fault to win over NoDot and NoAtSign.
        QTest::newRow("unterminated quote") << QStringLiteral("\"joe@example.org") << UnterminatedQuote;
        QTest::newRow("trailing escape") << QStringLiteral("joe@example.org\\") << TrailingEscape;
        // The comment is unclosed too, but the backslash at the very end is reported first. The
        // next row expects the same for an unclosed angle bracket.
        QTest::newRow("trailing escape in comment") << QStringLiteral("joe@example.org (x\\") << TrailingEscape;
        QTest::newRow("trailing escape in angle") << QStringLiteral("<joe@example.org\\") << TrailingEscape;
        QTest::newRow("escaped quote") << QStringLiteral("\"jo\\\"e\" <joe@example.org>") << AddressValid;
    }

    void isValidAddress()
    {
        QFETCH(QString, input);
        // QTEST compares with the column of that name, so the string has to match the one given to
        // addColumn.
        QTEST(VelEmailAddress::isValidAddress(input), "result");
    }

    // The third column holds the text expected in the output argument. Only the first faulty entry
    // is reported, so the order of entries matters in rows with two faults.
    void isValidAddressList_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<EmailParseResult>("result");
        QTest::addColumn<QString>("badAddress");

        // A marker no input contains. Finding it afterwards proves that the function did not write
        // to its output argument, which is expected for valid lists and for empty input.
        const QString untouched = QStringLiteral("untouched");
        QTest::newRow("empty") << QString() << EmptyInput << untouched;
        QTest::newRow("two good") << QStringLiteral("joe@example.org, \"Doe, Jane\" <jane@example.org>") << AddressValid
                                  << untouched;
        // The semicolon separates entries like a comma, and the bad entry is reported without the
        // blanks around it.
        QTest::newRow("bad second") << QStringLiteral("joe@example.org;  jane@localhost  ") << NoDot
                                    << QStringLiteral("jane@localhost");
        // Separators alone yield no entry to blame, so the whole input is named as the bad
        // address.
        QTest::newRow("separators only") << QStringLiteral(",;,") << NoAtSign << QStringLiteral(",;,");
        QTest::newRow("one comma") << QStringLiteral(",") << NoAtSign << QStringLiteral(",");
        // Two separators in a row enclose nothing, and that gap is skipped instead of failing as
        // an empty address.
        QTest::newRow("empty entry between good ones") << QStringLiteral("a@b.c,,d@e.f") << AddressValid << untouched;

        // Text the splitter drops is reported, not passed over.
        QTest::newRow("lone quote") << QStringLiteral("\"") << UnterminatedQuote << QStringLiteral("\"");
        QTest::newRow("lone open parenthesis") << QStringLiteral("(") << ParenthesisMismatch << QStringLiteral("(");
        QTest::newRow("lone close parenthesis") << QStringLiteral(")") << ParenthesisMismatch << QStringLiteral(")");
        QTest::newRow("close parenthesis before angle")
            << QStringLiteral("Testing) <sam@example.com>") << ParenthesisMismatch
            << QStringLiteral("Testing) <sam@example.com>");
        QTest::newRow("unclosed quote before angle") << QStringLiteral("a@b.c, \"Joe <joe@example.com>, d@e.f")
                                                     << UnterminatedQuote << QStringLiteral("\"Joe <joe@example.com>");
        // The colon still ends the group's name although a quote is open before it, so only the
        // name with its colon is reported, not the member.
        QTest::newRow("unclosed quote in a group's name")
            << QStringLiteral("\"Team: a@b.c;") << UnterminatedQuote << QStringLiteral("\"Team:");
        QTest::newRow("close parenthesis in a group's name")
            << QStringLiteral("Te)am: a@b.c;") << ParenthesisMismatch << QStringLiteral("Te)am:");
        QTest::newRow("unterminated quote")
            << QStringLiteral("\"foo@bar") << UnterminatedQuote << QStringLiteral("\"foo@bar");
        QTest::newRow("unclosed comments")
            << QStringLiteral("(((a@b.c") << ParenthesisMismatch << QStringLiteral("(((a@b.c");
        QTest::newRow("close parenthesis")
            << QStringLiteral("a@b.c) , evil") << ParenthesisMismatch << QStringLiteral("a@b.c)");
        QTest::newRow("unterminated quote after a good one")
            << QStringLiteral("good@x.y, \"unterminated@z") << UnterminatedQuote << QStringLiteral("\"unterminated@z");
        // Both entries are faulty. The earlier one is reported, even though the later one is an
        // unclosed comment.
        QTest::newRow("bad entry before dropped text")
            << QStringLiteral("joe@localhost, (x") << NoDot << QStringLiteral("joe@localhost");
        // Unlike the empty input above, blanks form an entry. It is trimmed to nothing, so the
        // output argument is overwritten with an empty string.
        QTest::newRow("single blank entry") << QStringLiteral("  ") << EmptyInput << QString();
        // A comment is no address when it stands alone, but the rows below accept one inside or
        // after a group.
        QTest::newRow("comment only") << QStringLiteral("(nobody)") << NoAtSign << QStringLiteral("(nobody)");

        // Groups: an empty one is valid, one never closed is not.
        QTest::newRow("empty group") << QStringLiteral("undisclosed-recipients:;") << AddressValid << untouched;
        QTest::newRow("blank group") << QStringLiteral("undisclosed-recipients: ;") << AddressValid << untouched;
        QTest::newRow("group of a comment") << QStringLiteral("Monty Python: (hidden);") << AddressValid << untouched;
        QTest::newRow("comment after a group")
            << QStringLiteral("unlisted-recipients:; (no To-header on input)") << AddressValid << untouched;
        QTest::newRow("group with members")
            << QStringLiteral("Team: a@b.c, Joe <d@e.f>; (the end of the group), g@h.i") << AddressValid << untouched;
        // The colon opens a group that no semicolon ends. The result is the one a single address
        // with a bare colon gets, and the text reported includes the part before the colon.
        QTest::newRow("group never closed")
            << QStringLiteral("a@b.c, jo:e@x.y") << IllegalCharacter << QStringLiteral("jo:e@x.y");
        // The unclosed group comes before the missing dot in d@localhost. The text reported runs
        // from the group's name through its first member.
        QTest::newRow("group never closed, bad member after")
            << QStringLiteral("Team: a@b.c, d@localhost") << IllegalCharacter << QStringLiteral("Team: a@b.c");
        QTest::newRow("bad entry before a group never closed")
            << QStringLiteral("d@localhost, Team: a@b.c") << NoDot << QStringLiteral("d@localhost");
    }

    void isValidAddressList()
    {
        QFETCH(QString, input);
        // Has to be the same text as the marker in the data function, or the rows that expect no
        // write would fail.
        QString badAddress = QStringLiteral("untouched");
        QTEST(VelEmailAddress::isValidAddressList(input, badAddress), "result");
        QTEST(badAddress, "badAddress");
    }

    void parseResultMessages()
    {
        QSet<QString> seen;
        // Relies on the result codes being consecutive from AddressValid to NoDot. A code added
        // after NoDot is not covered until this bound is moved.
        for (int i = AddressValid; i <= NoDot; ++i) {
            const QString message = emailParseResultToString(EmailParseResult(i));
            QVERIFY(!message.isEmpty());
            seen.insert(message);
        }
        // Two codes sharing one text would make the set smaller. With AddressValid as 0 and NoDot
        // as n, n + 1 different messages are needed.
        QCOMPARE(seen.size(), NoDot + 1);
        QCOMPARE(emailParseResultToString(NoAddressFound),
                 QStringLiteral("The email address you entered is not valid because it does not seem to contain an "
                                "actual email address, i.e. something of the form joe.user@example.org."));
        QCOMPARE(emailParseResultToString(TrailingEscape),
                 QStringLiteral("The email address you entered is not valid because it ended unexpectedly.\nThis "
                                "probably means you have used an escaping type character like a '\\' as the last "
                                "character in your email address."));
        QCOMPARE(simpleEmailAddressErrorMsg(),
                 QStringLiteral("The email address you entered is not valid.\nIt does not seem to contain an actual "
                                "email address, i.e. something of the form joe.user@example.org."));
        const QString unknown = QStringLiteral("Unknown problem with email address");
        // Numbers outside the known codes, above or below, get the fallback text. A new code
        // numbered 16 with its own message would break this line.
        QCOMPARE(emailParseResultToString(EmailParseResult(16)), unknown);
        QCOMPARE(emailParseResultToString(EmailParseResult(1000)), unknown);
        QCOMPARE(emailParseResultToString(EmailParseResult(-1)), unknown);
    }

    // This check is stricter than the one above: it takes a bare address only and answers yes or
    // no, without a reason.
    void isValidSimpleAddress_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("valid");

        QTest::newRow("empty") << QString() << false;
        QTest::newRow("plain") << QStringLiteral("joe.user@example.org") << true;
        QTest::newRow("no at") << QStringLiteral("joe.example.org") << false;
        QTest::newRow("empty local part") << QStringLiteral("@example.org") << false;
        QTest::newRow("empty domain") << QStringLiteral("joe@") << false;
        QTest::newRow("symbols") << QStringLiteral("j~o|e{}`^?=/+*'&%$#!_-@example.org") << true;
        QTest::newRow("leading digit") << QStringLiteral("1joe@example.org") << true;
        QTest::newRow("non-ASCII letters inside") << QStringLiteral("j\u00f6rg.m@example.org") << true;
        // The same letter is accepted inside the local part in the row above, but not as its last
        // character.
        QTest::newRow("final non-ASCII letter") << QStringLiteral("j\u00f6@example.org") << false;
        QTest::newRow("final dot") << QStringLiteral("joe.@example.org") << false;
        QTest::newRow("leading dot") << QStringLiteral(".test@iana.org") << false;
        QTest::newRow("two dots in local part") << QStringLiteral("te..st@iana.org") << false;
        QTest::newRow("quoted dots") << QStringLiteral("\".te.st\"@iana.org") << true;
        QTest::newRow("at in unquoted local part") << QStringLiteral("jo@e@example.org") << false;
        QTest::newRow("space") << QStringLiteral("jo e@example.org") << false;
        QTest::newRow("quoted with at") << QStringLiteral("\"jo@e\"@example.org") << true;
        // Quotes admit an at-sign or dots in any place, as in the rows above, but not a blank.
        QTest::newRow("quoted with space") << QStringLiteral("\"jo e\"@example.org") << false;
        QTest::newRow("quoted at one end only") << QStringLiteral("\"joe@example.org") << false;
        QTest::newRow("quoted at end only") << QStringLiteral("joe\"@example.org") << false;
        QTest::newRow("literal domain") << QStringLiteral("joe@[192.168.0.1]") << true;
        QTest::newRow("literal with three groups") << QStringLiteral("joe@[192.168.0]") << false;
        // Together with the two rows before it this asks for four groups of digits, and 1921 is
        // one digit too long for a group.
        QTest::newRow("literal with four digits") << QStringLiteral("joe@[1921.168.0.1]") << false;
        QTest::newRow("unicode domain") << QStringLiteral("joe@b\u00fccher.\u0434\u0435") << true;
        QTest::newRow("double dot in domain") << QStringLiteral("joe@example..org") << false;
        QTest::newRow("hash in domain") << QStringLiteral("joe@ex#ample.org") << true;
        // 0xd800 is the first half of a surrogate pair with no second half, so the text is not
        // valid UTF-16. The outer QString makes the value match the column's type even if the
        // concatenation yields a string builder expression.
        QTest::newRow("lone surrogate") << QString(QStringLiteral("joe@ex") + QChar(0xd800)) << false;
    }

    void isValidSimpleAddress()
    {
        QFETCH(QString, input);
        QTEST(VelEmailAddress::isValidSimpleAddress(input), "valid");
    }
};

// Runs without a GUI application, so no display is needed. The moc include has to stay below the
// class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(AddressValidationTest)
#include "addressvalidationtest.moc"
