// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include "zanthencodedwords.h"

#include <QTest>
#include <QUrl>

using namespace VelEmailAddress;

// Checks how names, addresses and domains are brought into standard form, with tables of inputs
// and expected outputs. Qt Test runs a slot once for each row that the slot of the same name plus
// "_data" has filled in, and QFETCH and QTEST find the columns by name, so a renamed column has to
// change in both. The expected strings are written out, except for the domains compared with QUrl
// and the mailto path, which are computed at run time. Slots that share a name with the function
// they test call it with its namespace, because the member would otherwise hide it. No row depends
// on another.
class AddressNormalizationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // In these rows a comma, dot, underscore, tab, backslash or quote in the name brings quotes
    // around the whole of it, while ASCII and accented letters with plain blanks stay bare.
    void quoteNameIfNecessary_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");

        // A null and an empty QString compare equal, so this row does not tell which of the two
        // comes back.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("plain") << QStringLiteral("Joe Doe") << QStringLiteral("Joe Doe");
        QTest::newRow("accented") << QStringLiteral("J\u00f6rg \u00c9l\u00e8ve")
                                  << QStringLiteral("J\u00f6rg \u00c9l\u00e8ve");
        QTest::newRow("comma") << QStringLiteral("Doe, Joe") << QStringLiteral("\"Doe, Joe\"");
        QTest::newRow("dot") << QStringLiteral("Joe.Doe") << QStringLiteral("\"Joe.Doe\"");
        QTest::newRow("underscore") << QStringLiteral("Joe_Doe") << QStringLiteral("\"Joe_Doe\"");
        QTest::newRow("tab") << QStringLiteral("Joe\tDoe") << QStringLiteral("\"Joe\tDoe\"");
        // U+1F600 takes two UTF-16 code units, a surrogate pair. The pair must come out whole, and
        // it calls for quotes where the accented letters above do not.
        QTest::newRow("above BMP") << QStringLiteral("Joe \U0001F600") << QStringLiteral("\"Joe \U0001F600\"");
        // Two steps show here: each inner quote gets a backslash, then the whole name gets an
        // outer pair.
        QTest::newRow("inner quotes") << QStringLiteral("Joe \"JD\" Doe") << QStringLiteral("\"Joe \\\"JD\\\" Doe\"");
        // The input is the output of the row before. It must come back unchanged, so that quoting
        // a name twice does not escape it twice.
        QTest::newRow("already quoted and escaped")
            << QStringLiteral("\"Joe \\\"JD\\\" Doe\"") << QStringLiteral("\"Joe \\\"JD\\\" Doe\"");
        // The first and last quote count as the enclosing pair and only the bare one between them
        // is escaped: "a"b" becomes "a\"b".
        QTest::newRow("quoted with bare inner quote") << QStringLiteral("\"a\"b\"") << QStringLiteral("\"a\\\"b\"");
        // A single quote cannot both open and close, so it is completed to an empty quoted name
        // instead of being escaped as text.
        QTest::newRow("lone quote") << QStringLiteral("\"") << QStringLiteral("\"\"");
        QTest::newRow("two quotes") << QStringLiteral("\"\"") << QStringLiteral("\"\"");
        // A lone backslash before the closing quote would escape it.
        QTest::newRow("trailing backslash") << QStringLiteral("Joe\\") << QStringLiteral("\"Joe\\\\\"");
        // The last quote is taken as the closing one although a backslash stands before it. The
        // backslash is doubled, so that it stands for itself and the quote still closes.
        QTest::newRow("quoted, trailing backslash") << QStringLiteral("\"Joe\\\"") << QStringLiteral("\"Joe\\\\\"");
        // Header values for writing hold no line break.
        QTest::newRow("line breaks") << QStringLiteral("Joe\r\nDoe\rx\ny") << QStringLiteral("Joe Doe x y");
        // A line break followed by a blank gives one blank, not two. The comma then calls for
        // quotes as it would in an unfolded name.
        QTest::newRow("folded") << QStringLiteral("Doe,\r\n Joe") << QStringLiteral("\"Doe, Joe\"");
        QTest::newRow("quoted line break") << QStringLiteral("\"a\nb\"") << QStringLiteral("\"a b\"");
        QTest::newRow("lone surrogate with comma") << QStringLiteral("Doe, Joe") + QChar(0xD800)
                                                   << QStringLiteral("\"Doe, Joe") + QChar(0xD800) + QLatin1Char('"');
        // Without the comma, an unpaired surrogate is no reason for quotes.
        QTest::newRow("lone surrogate alone") << QString(QChar(0xDC00)) << QString(QChar(0xDC00));
        // The backslash brings quotes but is not doubled, since it already escapes the b. Only one
        // with nothing after it, as in the trailing backslash rows, needs a second.
        QTest::newRow("escape pair kept") << QStringLiteral("a\\b") << QStringLiteral("\"a\\b\"");
    }

    void quoteNameIfNecessary()
    {
        QFETCH(QString, input);
        QTEST(VelEmailAddress::quoteNameIfNecessary(input), "output");
    }

    // The address is the same in each row and is passed by the test slot; only name and comment
    // vary.
    void normalizedAddress_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("output");

        // U+202E is the right-to-left override, which makes the text after it display in reverse
        // order.
        const QString rlo = QString(QChar(0x202E));
        QTest::newRow("name and comment, unquoted") << QStringLiteral("Doe, Joe") << QStringLiteral("home")
                                                    << QStringLiteral("Doe, Joe (home) <joe@example.org>");
        QTest::newRow("name needing quotes")
            << QStringLiteral("Doe, Joe") << QString() << QStringLiteral("\"Doe, Joe\" <joe@example.org>");
        QTest::newRow("plain name") << QStringLiteral("Joe Doe") << QString()
                                    << QStringLiteral("Joe Doe <joe@example.org>");
        // The quotes are balanced, so the name is kept although the quoted part ends before the
        // name does.
        QTest::newRow("quoted name kept as is")
            << QStringLiteral("\"Joe\" Doe") << QString() << QStringLiteral("\"Joe\" Doe <joe@example.org>");
        // With no name given, the comment moves into its place. It loses its parentheses role and
        // is quoted by the rules for names, here because of the comma.
        QTest::newRow("comment stands in for name")
            << QString() << QStringLiteral("Doe, Joe") << QStringLiteral("\"Doe, Joe\" <joe@example.org>");
        // With neither name nor comment the address stands alone, without angle brackets.
        QTest::newRow("bare") << QString() << QString() << QStringLiteral("joe@example.org");
        QTest::newRow("line breaks in name and comment") << QStringLiteral("Joe\nDoe") << QStringLiteral("a\r\nb")
                                                         << QStringLiteral("Joe Doe (a b) <joe@example.org>");
        // Written as it stands, the open quote would swallow the address.
        QTest::newRow("name with a quote never closed")
            << QStringLiteral("\"Joe") << QString() << QStringLiteral("\"\\\"Joe\" <joe@example.org>");
        // A comment does not exempt the name from repair: the open quote is escaped and enclosed
        // here too, and the comment follows outside the quotes.
        QTest::newRow("name with a quote never closed, comment")
            << QStringLiteral("\"Joe") << QStringLiteral("home")
            << QStringLiteral("\"\\\"Joe\" (home) <joe@example.org>");
        // Once these four controls are gone the name is empty, and the result must be the bare
        // address, not an empty name before angle brackets. The controls therefore have to go
        // before the test for an empty name.
        QTest::newRow("directional controls only")
            << QString(QChar(0x202D)) + QChar(0x202E) + QChar(0x202A) + QChar(0x202B) << QString()
            << QStringLiteral("joe@example.org");
        QTest::newRow("directional controls stripped") << QStringLiteral("Joe") + rlo + QStringLiteral("eoD")
                                                       << QString() << QStringLiteral("JoeeoD <joe@example.org>");
        // U+202C only ends an embedding or override opened earlier, so it is not among the
        // stripped characters.
        QTest::newRow("pop directional formatting kept")
            << QStringLiteral("Joe") + QChar(0x202C) << QString()
            << QStringLiteral("Joe") + QChar(0x202C) + QStringLiteral(" <joe@example.org>");
    }

    void normalizedAddress()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, comment);
        QTEST(VelEmailAddress::normalizedAddress(displayName, QStringLiteral("joe@example.org"), comment), "output");
    }

    // Each row holds two answers for one pair: the first for addresses alone, the second for
    // address and name together.
    void compareEmail_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("sameAddress");
        QTest::addColumn<bool>("sameMailbox");

        QTest::newRow("identical") << QStringLiteral("Joe <joe@example.org>") << QStringLiteral("Joe <joe@example.org>")
                                   << true << true;
        // Case is not folded in the domain, so this pair differs under both settings.
        QTest::newRow("domain case") << QStringLiteral("joe@example.org") << QStringLiteral("joe@EXAMPLE.org") << false
                                     << false;
        QTest::newRow("different names") << QStringLiteral("Joe <joe@example.org>")
                                         << QStringLiteral("\"J. Doe\" <joe@example.org>") << true << false;
        // The comment of a mailbox without a name counts as its name, and the quotes around the
        // other name do not count as part of it. Both forms therefore give Joe Doe.
        QTest::newRow("comment form") << QStringLiteral("joe@example.org (Joe Doe)")
                                      << QStringLiteral("\"Joe Doe\" <joe@example.org>") << true << true;
    }

    void compareEmail()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // The last argument decides whether the names are compared as well.
        QTEST(VelEmailAddress::compareEmail(first, second, false), "sameAddress");
        QTEST(VelEmailAddress::compareEmail(first, second, true), "sameMailbox");
    }

    // Each row is checked in both directions, so only pairs that convert back to themselves belong
    // here. A domain that changes on the way, such as one with a sharp s under Qt 5, goes into the
    // table for the Qt versions.
    void idn_data()
    {
        QTest::addColumn<QString>("unicode");
        QTest::addColumn<QString>("ace");

        // Without an at-sign there is no domain to convert, so the text comes back as it is,
        // umlaut included.
        QTest::newRow("no at-sign") << QStringLiteral("b\u00fccher.de") << QStringLiteral("b\u00fccher.de");
        QTest::newRow("ascii") << QStringLiteral("joe@example.org") << QStringLiteral("joe@example.org");
        // Only the part after the at-sign is converted; the umlaut before it stays.
        QTest::newRow("latin") << QStringLiteral("j\u00f6rg@b\u00fccher.de")
                               << QStringLiteral("j\u00f6rg@xn--bcher-kva.de");
        // Labels are converted one by one, so each gets its own xn-- prefix.
        QTest::newRow("cyrillic") << QStringLiteral("a@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444")
                                  << QStringLiteral("a@xn--e1afmkfd.xn--p1ai");
        // The quoted local part holds an at-sign too. Splitting at the first one would take
        // b"@bücher.de for the domain.
        QTest::newRow("last at-sign counts")
            << QStringLiteral("\"a@b\"@b\u00fccher.de") << QStringLiteral("\"a@b\"@xn--bcher-kva.de");
    }

    void idn()
    {
        QFETCH(QString, unicode);
        QFETCH(QString, ace);
        QCOMPARE(toIdn(unicode), ace);
        QCOMPARE(fromIdn(ace), unicode);
    }

    // Qt converts the domains, and Qt 5 and Qt 6 follow different IDNA
    // standards (2003, and UTS #46 non-transitional). These rows pin what
    // each major gives, so a change in either shows up.
    void idnDiffersBetweenQtMajors_data()
    {
        // True sends the input through toIdn, false through fromIdn. One direction per row is
        // enough, as these conversions need not be reversible.
        QTest::addColumn<bool>("encode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("qt5");
        QTest::addColumn<QString>("qt6");

        // The 2003 standard maps the sharp s to ss, which leaves plain ASCII and no xn-- label.
        // The newer one encodes the letter itself.
        QTest::newRow("sharp s") << true << QStringLiteral("a@stra\u00dfe.de") << QStringLiteral("a@strasse.de")
                                 << QStringLiteral("a@xn--strae-oqa.de");
        // The 2003 standard turns the final sigma into an ordinary one before encoding, so the two
        // labels stand for different spellings.
        QTest::newRow("final sigma") << true << QStringLiteral("a@\u03c3\u03bf\u03c6\u03cc\u03c2.gr")
                                     << QStringLiteral("a@xn--0xahbl4a.gr") << QStringLiteral("a@xn--0xagbn4a.gr");
        // U+04CF is newer than Unicode 3.2: Qt 5 keeps the ACE form.
        QTest::newRow("palochka") << false << QStringLiteral("a@xn--80ak6aa92e.com")
                                  << QStringLiteral("a@xn--80ak6aa92e.com")
                                  << QStringLiteral("a@\u0430\u0440\u0440\u04cf\u0435.com");
        // Under the 2003 rules the decoded sharp s would encode to ss and not back to this label,
        // so Qt 5 leaves the label alone.
        QTest::newRow("ACE of sharp s") << false << QStringLiteral("a@xn--zca.de") << QStringLiteral("a@xn--zca.de")
                                        << QStringLiteral("a@\u00df.de");
    }

    void idnDiffersBetweenQtMajors()
    {
        QFETCH(bool, encode);
        QFETCH(QString, input);
        QFETCH(QString, qt5);
        QFETCH(QString, qt6);
        QCOMPARE(encode ? toIdn(input) : fromIdn(input), QT_VERSION_MAJOR >= 6 ? qt6 : qt5);
    }

    // Domains Qt gives back unchanged skip the conversion; these sit on the
    // edges of that class and must come out as Qt gives them.
    void idnAsQtGivesIt_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::newRow("plain") << QStringLiteral("mail.example.org");
        QTest::newRow("digits and inner hyphen") << QStringLiteral("127.0.0.1-a.b");
        QTest::newRow("upper case") << QStringLiteral("Example.ORG");
        QTest::newRow("ACE label") << QStringLiteral("xn--bcher-kva.de");
        // These hyphens stand where an ACE label has them after xn, but the prefix is another one.
        QTest::newRow("hyphens in third and fourth place") << QStringLiteral("ab--cd.de");
        QTest::newRow("leading hyphen") << QStringLiteral("-ab.de");
        QTest::newRow("trailing hyphen") << QStringLiteral("ab-.de");
        QTest::newRow("trailing dot") << QStringLiteral("example.org.");
        QTest::newRow("empty label") << QStringLiteral("a..org");
        QTest::newRow("underscore") << QStringLiteral("ex_ample.org");
        // A DNS label may hold 63 bytes, so this row and the next sit on either side of that
        // limit.
        QTest::newRow("label of 63") << QString(63, QLatin1Char('a')) + QStringLiteral(".de");
        QTest::newRow("label of 64") << QString(64, QLatin1Char('a')) + QStringLiteral(".de");
        // Four times 62 letters and a dot make 252, and the last letter makes 253, the longest
        // domain name in text form. The next row is one byte longer.
        QTest::newRow("253 bytes") << (QString(62, QLatin1Char('a')) + QLatin1Char('.')).repeated(4)
                                          + QStringLiteral("a");
        QTest::newRow("254 bytes") << (QString(62, QLatin1Char('a')) + QLatin1Char('.')).repeated(4)
                                          + QStringLiteral("ab");
    }

    void idnAsQtGivesIt()
    {
        QFETCH(QString, domain);
        const QString address = QStringLiteral("joe@") + domain;
        // QUrl gets the domain alone, and its answer is the expected value. The test thus holds
        // under whichever Qt it is built with.
        const QString decoded = QUrl::fromAce(domain.toLatin1());
        const QString encoded = QString::fromLatin1(QUrl::toAce(domain));
        // An empty answer from QUrl means that it rejects the domain. The expected result is then
        // the whole address unchanged, not one cut off after the at-sign.
        QCOMPARE(fromIdn(address), decoded.isEmpty() ? address : QStringLiteral("joe@") + decoded);
        QCOMPARE(toIdn(address), encoded.isEmpty() ? address : QStringLiteral("joe@") + encoded);
    }

    void rejectedDomainsKeepTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("blank in domain") << QStringLiteral("joe@exa mple.org");
        QTest::newRow("empty domain") << QStringLiteral("joe@");
        QTest::newRow("leading dot") << QStringLiteral("joe@.org");
    }

    void rejectedDomainsKeepTheAddress()
    {
        QFETCH(QString, address);
        QCOMPARE(fromIdn(address), address);
        QCOMPARE(toIdn(address), address);
        // The list function must keep the entry as well: a domain that cannot be converted is no
        // reason to leave the address out.
        QCOMPARE(normalizeAddressesAndDecodeIdn(address), address);
    }

    void normalizeDecode_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");

        QTest::newRow("empty") << QString() << QString();
        // The comma is hidden in =2C and appears only on decoding. Entries must be split before
        // that, or the name would fall into two; the quotes are added afterwards, when the comma
        // is visible.
        QTest::newRow("encoded name needing quotes")
            << QStringLiteral("=?utf-8?q?Doe=2C_J=C3=B6rg?= <j@xn--bcher-kva.de>")
            << QStringLiteral("\"Doe, J\u00f6rg\" <j@b\u00fccher.de>");
        QTest::newRow("encoded name, plain")
            << QStringLiteral("=?iso-8859-1?q?J=F6rg?= <j@example.org>") << QStringLiteral("J\u00f6rg <j@example.org>");
        QTest::newRow("encoded comment") << QStringLiteral("j@example.org (=?utf-8?b?SsO2cmc=?=)")
                                         << QStringLiteral("J\u00f6rg <j@example.org>");
        // Three entries vanish: the one with the open angle bracket, the lone comment and the
        // blank one. The open bracket must not swallow the address at the end.
        QTest::newRow("bad entries left out")
            << QStringLiteral("a@example.org, Joe <j@example.org, (c), , b@example.org")
            << QStringLiteral("a@example.org, b@example.org");
        // The first group has no members and gives nothing. The name of the second is dropped, and
        // its two members become ordinary entries.
        QTest::newRow("groups give their members")
            << QStringLiteral("undisclosed-recipients:;, Team: =?utf-8?q?J=C3=B6rg?= <j@example.org>, b@example.org;")
            << QStringLiteral("J\u00f6rg <j@example.org>, b@example.org");
        // The route up to the colon is dropped, and the comment is lifted out of the address to
        // serve as its name. The inner parentheses then call for quotes. The second angle address
        // becomes an entry of its own without a comma before it.
        QTest::newRow("comments and route leave the address")
            << QStringLiteral("<@r.test:fejj(recursive (comment) block)@helixcode.com> <b@example.org>")
            << QStringLiteral("\"recursive (comment) block\" <fejj@helixcode.com>, b@example.org");
        // The line break exists only after decoding, so cleaning the raw input alone would miss
        // it.
        QTest::newRow("encoded line break")
            << QStringLiteral("\"=?utf-8?q?x=0D=0Ay?=\" <a@b.c>") << QStringLiteral("\"x y\" <a@b.c>");
        // The underscore stands for a blank in this encoding, so the name decodes to Jo, a line
        // break, a blank and e. That is folding and gives a single blank.
        QTest::newRow("encoded folding") << QStringLiteral("=?utf-8?q?Jo=0D=0A_e?= <a@b.c> (=?utf-8?q?x=0Ay?=)")
                                         << QStringLiteral("Jo e (x y) <a@b.c>");
        // The group holds only a comment and gives nothing. The stray parenthesis and the open
        // quote are taken as name text, and both names are quoted so that the result can be parsed
        // again.
        QTest::newRow("broken syntax loses no address")
            << QStringLiteral("Monty Python: (hidden);, Testing) <sam@example.com>, \"Joe <joe@example.com>")
            << QStringLiteral("\"Testing)\" <sam@example.com>, \"\\\"Joe\" <joe@example.com>");
        QTest::newRow("encoded NUL ends the name")
            << QStringLiteral("=?utf-8?q?Jo=00e?= <j@example.org>") << QStringLiteral("Jo <j@example.org>");
    }

    void normalizeDecode()
    {
        QFETCH(QString, input);
        QTEST(normalizeAddressesAndDecodeIdn(input), "output");
    }

    void normalizeEncode_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");

        QTest::newRow("empty") << QString() << QString();
        // Semicolons separate entries like commas, and the output is joined with a comma and a
        // blank. Only domains are encoded, so the umlaut in the name stays.
        QTest::newRow("unclosed angle left out") << QStringLiteral(
            "J\u00f6rg <j@b\u00fccher.de>; Joe <j@example.org; a@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444")
                                                 << QStringLiteral(
                                                        "J\u00f6rg <j@xn--bcher-kva.de>, a@xn--e1afmkfd.xn--p1ai");
        QTest::newRow("folded name") << QStringLiteral("Joe\r\n Doe <j@example.org>, \"a\nb\" <c@example.org>")
                                     << QStringLiteral("Joe Doe <j@example.org>, \"a b\" <c@example.org>");
        QTest::newRow("encoded name untouched") << QStringLiteral("=?utf-8?q?J=C3=B6rg?= <j@example.org>")
                                                << QStringLiteral("\"=?utf-8?q?J=C3=B6rg?=\" <j@example.org>");
        // The comment goes between name and address; a word without an
        // at-sign still passes as an address.
        QTest::newRow("bare word, name with comment") << QStringLiteral("Doe, (home) \"Joe\" <j@example.org>")
                                                      << QStringLiteral("Doe, \"Joe\" (home) <j@example.org>");
    }

    void normalizeEncode()
    {
        QFETCH(QString, input);
        QTEST(normalizeAddressesAndEncodeIdn(input), "output");
    }

    void mailto_data()
    {
        QTest::addColumn<QString>("mailbox");
        QTest::newRow("bare") << QStringLiteral("joe@example.org");
        QTest::newRow("unicode name") << QStringLiteral("J\u00f6rg \u00dc <j\u00f6rg@example.org>");
        // Unescaped, the question mark would start the query and the hash the fragment, cutting
        // the path short; a bare percent sign would read as the start of an escape.
        QTest::newRow("percent and query characters") << QStringLiteral("100% joe?x=1#y <joe@example.org>");
    }

    void mailto()
    {
        QFETCH(QString, mailbox);
        const QUrl url = encodeMailtoUrl(mailbox);
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        const QByteArray encoded = Zanth::encodeRFC2047String(mailbox, QByteArrayLiteral("utf-8"));
        // FullyDecoded takes off the percent-encoding, which leaves the RFC 2047 form to compare.
        // Encoded words are ASCII, so the Latin-1 conversion loses nothing.
        QCOMPARE(url.path(QUrl::FullyDecoded), QString::fromLatin1(encoded));
        QCOMPARE(decodeMailtoUrl(url), mailbox);
        // Through the wire form and back.
        QCOMPARE(decodeMailtoUrl(QUrl::fromEncoded(url.toEncoded())), mailbox);
    }
};

// The guiless main sets up a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(AddressNormalizationTest)
#include "addressnormalizationtest.moc"
