// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"
#include "velemailaddress_p.h"

#include <QTest>

using namespace VelEmailAddress;

// Checks how a single mailbox is divided into name, address and comment, and how a header value is
// cut into its entries. The tables first drive the byte scanner, whose results splitAddress for
// bytes must repeat, then the QString form and at last the list splitter. On failure the byte
// forms hand out what they had gathered, whereas the QString form leaves the caller's variables
// alone. The result enum is declared as a metatype because table columns hold it.
Q_DECLARE_METATYPE(VelEmailAddress::EmailParseResult)

class AddressSplittingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The last three columns are the outputs, in the order of the scanner's parameters. They are
    // checked for failing rows too.
    void scan_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("stopAtComma");
        QTest::addColumn<EmailParseResult>("result");
        QTest::addColumn<QByteArray>("displayName");
        QTest::addColumn<QByteArray>("addrSpec");
        QTest::addColumn<QByteArray>("comment");

        QTest::newRow("empty") << QByteArray() << false << EmptyInput << QByteArray() << QByteArray() << QByteArray();
        // The length is given because the constructor would otherwise stop at the zero byte: one
        // zero and nine characters make 10. The input is not empty, so the result is
        // NoAddressFound and not EmptyInput.
        QTest::newRow("leading zero byte")
            << QByteArray("\0joe@x.org", 10) << false << NoAddressFound << QByteArray() << QByteArray() << QByteArray();
        // Nine characters, the zero and six more make 16. What follows the zero must not show up
        // in any output, nor change the result.
        QTest::newRow("embedded zero byte ends the scan")
            << QByteArray("joe@x.org\0<evil>", 16) << false << AddressValid << QByteArray() << QByteArray("joe@x.org")
            << QByteArray();
        // Dots in an unquoted name are accepted, and the part in angle brackets needs no at-sign
        // to count as the address.
        QTest::newRow("name, angle, comment") << QByteArray("Joe Q. Public <jqp> (work)") << false << AddressValid
                                              << QByteArray("Joe Q. Public") << QByteArray("jqp") << QByteArray("work");
        // The quotes stay in the name as written, and the comma between them is not a stray one.
        QTest::newRow("quoted name keeps quotes and comma")
            << QByteArray("\"A, B\" <xy>") << false << AddressValid << QByteArray("\"A, B\"") << QByteArray("xy")
            << QByteArray();
        QTest::newRow("escaped quote in quoted name stays escaped")
            << QByteArray("\"A \\\"B\\\" C\" <xy>") << false << AddressValid << QByteArray("\"A \\\"B\\\" C\"")
            << QByteArray("xy") << QByteArray();
        // Inside quotes neither the parenthesis nor the angle bracket opens anything. Were they
        // counted, the real address would be lost.
        QTest::newRow("quoted specials are name text") << QByteArray("\"a(b<c\" <xy>") << false << AddressValid
                                                       << QByteArray("\"a(b<c\"") << QByteArray("xy") << QByteArray();
        // Only the outermost parentheses are taken off; the inner pair belongs to the text of the
        // comment.
        QTest::newRow("nested comment") << QByteArray("a (b (k) d) <xy>") << false << AddressValid << QByteArray("a")
                                        << QByteArray("xy") << QByteArray("b (k) d");
        // Separate comments are joined with one blank.
        QTest::newRow("two comments joined") << QByteArray("(a) (b) <xy>") << false << AddressValid << QByteArray()
                                             << QByteArray("xy") << QByteArray("a b");
        // The escaped parenthesis does not close the comment, and its backslash is kept in the
        // output.
        QTest::newRow("escaped paren in comment") << QByteArray("(a \\) b) <xy>") << false << AddressValid
                                                  << QByteArray() << QByteArray("xy") << QByteArray("a \\) b");
        // Text before and after the address is put together as it stands. The blank on each side
        // survives, which makes two, as only the ends are trimmed.
        QTest::newRow("text on both sides of angle") << QByteArray("Joe <xy> Smith") << false << AddressValid
                                                     << QByteArray("Joe  Smith") << QByteArray("xy") << QByteArray();
        // The bracket in quotes does not end the address; the later, unquoted one does.
        QTest::newRow("quoted > inside angle") << QByteArray("<\"a>b\"@x>") << false << AddressValid << QByteArray()
                                               << QByteArray("\"a>b\"@x") << QByteArray();
        // Comments are taken out of the address wherever they stand, and the pieces around them
        // close up without a blank.
        QTest::newRow("comment inside angle")
            << QByteArray("Pete <pete(his account)@silly.test(his host)>") << false << AddressValid
            << QByteArray("Pete") << QByteArray("pete@silly.test") << QByteArray("his account his host");
        // A route starts with an at-sign and runs to the colon. Its comma must not count as a
        // stray one.
        QTest::newRow("source route dropped")
            << QByteArray("<@a.test,@b.test:joe@example.org>") << false << AddressValid << QByteArray()
            << QByteArray("joe@example.org") << QByteArray();
        // The only colon is quoted and so ends no route. The text is then kept whole, including
        // the at-sign it begins with.
        QTest::newRow("quoted colon after at is no route") << QByteArray("<@\"a:b\"@x>") << false << AddressValid
                                                           << QByteArray() << QByteArray("@\"a:b\"@x") << QByteArray();
        QTest::newRow("blank in quoted local part")
            << QByteArray("<\"foo bar\"@example.org>") << false << AddressValid << QByteArray()
            << QByteArray("\"foo bar\"@example.org") << QByteArray();
        QTest::newRow("comma inside angle")
            << QByteArray("<a,b>") << false << AddressValid << QByteArray() << QByteArray("a,b") << QByteArray();
        // The scan stops with an error at a comma outside quotes, comments and angle brackets. The
        // text so far is still in the name, because a bare address moves to its own output only on
        // success.
        QTest::newRow("stray comma") << QByteArray("xy, zw") << false << StrayComma << QByteArray("xy") << QByteArray()
                                     << QByteArray();
        // The same input succeeds when the comma may end the mailbox, and xy is now moved from the
        // name to the address.
        QTest::newRow("stop at comma") << QByteArray("xy, zw") << true << AddressValid << QByteArray()
                                       << QByteArray("xy") << QByteArray();
        // The open quote stands after the comma, where the scan has already stopped, so it is not
        // reported.
        QTest::newRow("stop at comma skips end tests")
            << QByteArray("xy, \"zw") << true << AddressValid << QByteArray() << QByteArray("xy") << QByteArray();
        // An empty pair of brackets gives no address, so the text before it is used, and the name
        // is left empty.
        QTest::newRow("empty angle falls back to name")
            << QByteArray("Joe <>") << false << AddressValid << QByteArray() << QByteArray("Joe") << QByteArray();
        QTest::newRow("bare address trimmed") << QByteArray(" \t joe@x.org \r\n") << false << AddressValid
                                              << QByteArray() << QByteArray("joe@x.org") << QByteArray();
        // Bytes above 127 are negative where char is signed. They must pass through unchanged in
        // both name and address.
        QTest::newRow("high bytes are ordinary")
            << QByteArray("J\xc3\xb6rg <j\xc3\xb6@x>") << false << AddressValid << QByteArray("J\xc3\xb6rg")
            << QByteArray("j\xc3\xb6@x") << QByteArray();
        // The comment is handed out even though the result is a failure.
        QTest::newRow("only comment") << QByteArray("(only comment)") << false << NoAddressFound << QByteArray()
                                      << QByteArray() << QByteArray("only comment");
        QTest::newRow("only blanks") << QByteArray("   ") << false << NoAddressFound << QByteArray() << QByteArray()
                                     << QByteArray();
        // Failures leave the outputs untrimmed, as gathered.
        QTest::newRow("unclosed angle") << QByteArray("a <xy") << false << UnclosedAngleBracket << QByteArray("a ")
                                        << QByteArray("xy") << QByteArray();
        QTest::newRow("unclosed comment") << QByteArray("a (k") << false << ParenthesisMismatch << QByteArray("a ")
                                          << QByteArray() << QByteArray("k");
        // Both the quote and the angle bracket are open at the end, and the quote is the one
        // reported.
        QTest::newRow("unterminated quote wins over open angle")
            << QByteArray("<\"ab") << false << UnterminatedQuote << QByteArray() << QByteArray("\"ab") << QByteArray();
        QTest::newRow("trailing escape in name")
            << QByteArray("ab\\") << false << TrailingEscape << QByteArray("ab\\") << QByteArray() << QByteArray();
        // The comment is open as well, but the backslash with nothing after it is reported first.
        // The next row shows the same for an open angle bracket.
        QTest::newRow("trailing escape in comment")
            << QByteArray("(ab\\") << false << TrailingEscape << QByteArray() << QByteArray() << QByteArray("ab\\");
        QTest::newRow("trailing escape in angle")
            << QByteArray("<ab\\") << false << TrailingEscape << QByteArray() << QByteArray("ab\\") << QByteArray();
        // A quote in the name never closed is text when an angle address
        // follows; the address is not lost.
        QTest::newRow("unclosed quote before angle")
            << QByteArray("\"Joe <joe@example.com>") << false << AddressValid << QByteArray("\"Joe")
            << QByteArray("joe@example.com") << QByteArray();
        QTest::newRow("unclosed quote before angle, then a list")
            << QByteArray("\"Joe <joe@example.com>, b@c.d") << true << AddressValid << QByteArray("\"Joe")
            << QByteArray("joe@example.com") << QByteArray();
        // There is no angle address to rescue, so the open quote remains an error and the whole
        // input stays in the name.
        QTest::newRow("unclosed quote without angle")
            << QByteArray("\"Joe joe@example.com") << false << UnterminatedQuote << QByteArray("\"Joe joe@example.com")
            << QByteArray() << QByteArray();
        // The zero byte ends the input right after the backslash, so there is nothing left to
        // escape. The array is six bytes long: a, b, the backslash, the zero, c and d.
        QTest::newRow("escape before embedded zero") << QByteArray("ab\\\0cd", 6) << false << TrailingEscape
                                                     << QByteArray("ab\\") << QByteArray() << QByteArray();
    }

    void scan()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, stopAtComma);
        QFETCH(EmailParseResult, result);
        // The outputs start with old content, so that a scan which appends to them or leaves one
        // untouched fails the comparison.
        QByteArray displayName("stale");
        QByteArray addrSpec("stale");
        QByteArray comment("stale");
        QCOMPARE(scanAddress(input, displayName, addrSpec, comment, stopAtComma), result);
        QTEST(displayName, "displayName");
        QTEST(addrSpec, "addrSpec");
        QTEST(comment, "comment");
        // A null and an empty QByteArray compare equal, so the checks above would let a null one
        // pass. Outputs without content must be empty but not null.
        QVERIFY(!displayName.isNull() && !addrSpec.isNull() && !comment.isNull());

        // splitAddress has no switch for commas and must act as the scanner does with the switch
        // off, so rows that stop at a comma cannot be repeated with it.
        if (!stopAtComma) {
            QByteArray d, a, c;
            QCOMPARE(splitAddress(input, d, a, c), result);
            QCOMPARE(d, displayName);
            QCOMPARE(a, addrSpec);
            QCOMPARE(c, comment);
        }
    }

    void splitAddressString()
    {
        QString displayName, addrSpec, comment;
        // The umlauts take more than one byte in UTF-8, so cutting the text at a wrong place would
        // show here.
        QCOMPARE(splitAddress(QStringLiteral("\"Jörg Ü\" <jörg@bücher.de> (zu Hause)"), displayName, addrSpec, comment),
                 AddressValid);
        QCOMPARE(displayName, QStringLiteral("\"Jörg Ü\""));
        QCOMPARE(addrSpec, QStringLiteral("jörg@bücher.de"));
        QCOMPARE(comment, QStringLiteral("zu Hause"));
    }

    void splitAddressStringKeepsOutputsOnFailure_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<EmailParseResult>("result");
        QTest::newRow("empty") << QString() << EmptyInput;
        QTest::newRow("unclosed angle") << QStringLiteral("a <xy") << UnclosedAngleBracket;
        QTest::newRow("unclosed comment") << QStringLiteral("a (k") << ParenthesisMismatch;
        QTest::newRow("unterminated quote") << QStringLiteral("\"a xy") << UnterminatedQuote;
        QTest::newRow("trailing escape") << QStringLiteral("a\\") << TrailingEscape;
        QTest::newRow("stray comma") << QStringLiteral("a, b") << StrayComma;
        QTest::newRow("only comment") << QStringLiteral("(c)") << NoAddressFound;
    }

    void splitAddressStringKeepsOutputsOnFailure()
    {
        QFETCH(QString, input);
        QFETCH(EmailParseResult, result);
        // These values differ from what the inputs would yield. For "a <xy" the byte scanner hands
        // out "a " and "xy", while here d, a and c must still be in place.
        QString displayName = QStringLiteral("d");
        QString addrSpec = QStringLiteral("a");
        QString comment = QStringLiteral("c");
        QCOMPARE(splitAddress(input, displayName, addrSpec, comment), result);
        QCOMPARE(displayName, QStringLiteral("d"));
        QCOMPARE(addrSpec, QStringLiteral("a"));
        QCOMPARE(comment, QStringLiteral("c"));
    }

    void splitAddressList_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("entries");

        QTest::newRow("empty") << QString() << QStringList();
        // The blank between the two commas is trimmed to an empty entry but still counts as one.
        // Two separators side by side, as in the next row, add nothing.
        QTest::newRow("blank entry kept, empty one dropped")
            << QStringLiteral("ab, ,cd") << QStringList {QStringLiteral("ab"), QString(), QStringLiteral("cd")};
        QTest::newRow("double separator")
            << QStringLiteral("ab,,cd") << QStringList {QStringLiteral("ab"), QStringLiteral("cd")};
        QTest::newRow("trailing separator") << QStringLiteral("ab;") << QStringList {QStringLiteral("ab")};
        QTest::newRow("quoted comma, semicolon") << QStringLiteral("\"x, y\" <ab>; cd")
                                                 << QStringList {QStringLiteral("\"x, y\" <ab>"), QStringLiteral("cd")};
        QTest::newRow("comma in comment")
            << QStringLiteral("ab (x, y), cd") << QStringList {QStringLiteral("ab (x, y)"), QStringLiteral("cd")};
        // A quote in a comment opens no quoted text. If it did, the closing parenthesis and the
        // comma would be swallowed.
        QTest::newRow("quote inside comment is plain")
            << QStringLiteral("ab (x\" y), cd") << QStringList {QStringLiteral("ab (x\" y)"), QStringLiteral("cd")};
        // Likewise a parenthesis in quotes neither closes nor unbalances anything.
        QTest::newRow("paren inside quotes is plain")
            << QStringLiteral("\"a)\" <b>, cd") << QStringList {QStringLiteral("\"a)\" <b>"), QStringLiteral("cd")};
        // Broken syntax loses no entry.
        QTest::newRow("unbalanced close is text")
            << QStringLiteral("ab, k) de, fg")
            << QStringList {QStringLiteral("ab"), QStringLiteral("k) de"), QStringLiteral("fg")};
        QTest::newRow("unbalanced close before angle") << QStringLiteral("Testing) <sam@example.com>")
                                                       << QStringList {QStringLiteral("Testing) <sam@example.com>")};
        QTest::newRow("unclosed quote is text")
            << QStringLiteral("ab, \"k") << QStringList {QStringLiteral("ab"), QStringLiteral("\"k")};
        // As the quote is never closed it becomes plain text, and the comma after the address
        // separates again instead of being hidden by it.
        QTest::newRow("unclosed quote, the list goes on")
            << QStringLiteral("\"Joe <joe@example.com>, b@c.d")
            << QStringList {QStringLiteral("\"Joe <joe@example.com>"), QStringLiteral("b@c.d")};
        // An open comment is treated differently from an open quote: it runs to the end of the
        // input, its comma separates nothing, and what it holds makes no entry.
        QTest::newRow("unclosed comment drops last")
            << QStringLiteral("ab, (k, l") << QStringList {QStringLiteral("ab")};
        // A backslash takes away the comma's role as separator, and both characters stay in the
        // entry.
        QTest::newRow("escaped comma") << QStringLiteral("a\\,b, c")
                                       << QStringList {QStringLiteral("a\\,b"), QStringLiteral("c")};
        // The escaped quote does not end the quoted text, so the first comma is still part of the
        // name.
        QTest::newRow("escaped quote") << QStringLiteral("\"a\\\", b\" <x>, c")
                                       << QStringList {QStringLiteral("\"a\\\", b\" <x>"), QStringLiteral("c")};
        QTest::newRow("trailing backslash")
            << QStringLiteral("a, b\\") << QStringList {QStringLiteral("a"), QStringLiteral("b\\")};
        // No-break space, em space and ideographic space are trimmed like ASCII blanks.
        QTest::newRow("unicode blanks trimmed")
            << QStringLiteral("\u00a0ab\u2003, \u3000cd") << QStringList {QStringLiteral("ab"), QStringLiteral("cd")};
        // The text before the colon names the group and is no entry. The semicolon closes the
        // group and leaves no empty entry behind.
        QTest::newRow("empty group") << QStringLiteral("undisclosed-recipients:;") << QStringList();
        QTest::newRow("blank group") << QStringLiteral("undisclosed-recipients: ; ") << QStringList();
        // A comment is no entry.
        QTest::newRow("group of a comment") << QStringLiteral("Monty Python: (hidden);") << QStringList();
        QTest::newRow("comment after a group")
            << QStringLiteral("unlisted-recipients:; (no To-header on input)") << QStringList();
        QTest::newRow("comment after a group's members")
            << QStringLiteral("Team: a@x.test; (the end of the group)") << QStringList {QStringLiteral("a@x.test")};
        // The comma inside the first comment does not split it. An entry made up of comments alone
        // is dropped, unlike the blank entry further up, which is kept as an empty one.
        QTest::newRow("comment between entries")
            << QStringLiteral("a@x.test, (x, y) (z), b@x.test")
            << QStringList {QStringLiteral("a@x.test"), QStringLiteral("b@x.test")};
        QTest::newRow("group never closed gives its members")
            << QStringLiteral("a@x.test, jo:e@x.test")
            << QStringList {QStringLiteral("a@x.test"), QStringLiteral("e@x.test")};
        // The comma right after the closing semicolon adds no empty entry.
        QTest::newRow("group members") << QStringLiteral("Team: a@x.test, Joe <b@x.test>;, c@x.test")
                                       << QStringList {QStringLiteral("a@x.test"), QStringLiteral("Joe <b@x.test>"),
                                                       QStringLiteral("c@x.test")};
        // The colon in quotes belongs to the name; the one after the closing quote starts the
        // group.
        QTest::newRow("quoted group name")
            << QStringLiteral("\"A: B\": a@x.test;") << QStringList {QStringLiteral("a@x.test")};
        // An at-sign before the colon shows that the text is an address and not a group name, so
        // it stays one entry.
        QTest::newRow("colon after at-sign is no group")
            << QStringLiteral("a@x.test: b") << QStringList {QStringLiteral("a@x.test: b")};
        QTest::newRow("two angle addresses")
            << QStringLiteral("<a@x.test> <b@x.test>")
            << QStringList {QStringLiteral("<a@x.test>"), QStringLiteral("<b@x.test>")};
        // Text after a closed angle address belongs to the next one when another follows. In the
        // single mailbox "Joe <xy> Smith" above, where none follows, the scanner adds it to the
        // name.
        QTest::newRow("name of the second angle address")
            << QStringLiteral("Ann <a@x.test> Bob <b@x.test>")
            << QStringList {QStringLiteral("Ann <a@x.test>"), QStringLiteral("Bob <b@x.test>")};
        // The comma lies inside the angle brackets and separates nothing, and the colon there
        // starts no group. The route itself is kept, as the splitter only cuts entries apart.
        QTest::newRow("comma in source route")
            << QStringLiteral("<@r.test,@s.test:a@x.test>, b@x.test")
            << QStringList {QStringLiteral("<@r.test,@s.test:a@x.test>"), QStringLiteral("b@x.test")};
        // A full-width comma is no separator.
        QTest::newRow("non-Latin-1 comma") << QStringLiteral("a\uff0cb") << QStringList {QStringLiteral("a\uff0cb")};
    }

    void splitAddressList()
    {
        QFETCH(QString, input);
        QTEST(VelEmailAddress::splitAddressList(input), "entries");
    }

    void deepNestingIsLinear()
    {
        // A deep comment must neither recurse nor fail to close.
        const int depth = 200000;
        QByteArray input = QByteArray(depth, '(') + "x" + QByteArray(depth, ')') + " <a@b.c>";
        QByteArray d, a, c;
        QCOMPARE(scanAddress(input, d, a, c, false), AddressValid);
        QCOMPARE(a, QByteArray("a@b.c"));
        // Without the outermost pair there are depth - 1 opening parentheses, the x and depth - 1
        // closing ones: 399999 bytes for a depth of 200000.
        QCOMPARE(c.size(), 2 * depth - 1);

        // The list splitter follows the nesting on its own account, so it gets the same input. It
        // must find the comment closed again, or the comma would not separate b.
        const QString list = QString::fromLatin1(input) + QStringLiteral(", b");
        QCOMPARE(VelEmailAddress::splitAddressList(list).size(), 2);
    }
};

// The include after this line brings in what moc generates for the class, which is needed because
// a class with Q_OBJECT is defined in a .cpp file here.
QTEST_GUILESS_MAIN(AddressSplittingTest)
#include "addresssplittingtest.moc"
