// SPDX-License-Identifier: LGPL-2.0-or-later
// Uses every public header of an installed Zanth package.
//   consumer            checks the results in English
//   consumer --german   expects the installed German catalogue to be in use
#include <velcharsets.h>
#include <velemailaddress.h>
#include <velencodingprober.h>
#include <zanth_version.h>
#include <zanthcodecs.h>

#include <QCoreApplication>
#include <QTextCodec>
#include <QVersionNumber>

#include <cstdio>

// Failed checks are only counted, so one failure does not keep the later checks from running;
// main() turns the count into the exit status.
static int failures = 0;

static void check(bool ok, const char *what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The flag only selects which texts are expected. Nothing in main() loads a catalogue or sets
    // a language, so German must already be in effect for the run.
    const bool german = app.arguments().contains(QStringLiteral("--german"));

#if ZANTH_VERSION < ZANTH_VERSION_CHECK(1, 0, 0)
#error "needs Zanth 1.0"
#endif
    // The library loaded is at least the one compiled against.
    check(QVersionNumber::fromString(QLatin1String(Zanth::versionString()))
              >= QVersionNumber(ZANTH_VERSION_MAJOR, ZANTH_VERSION_MINOR, ZANTH_VERSION_PATCH),
          "versionString");
    // Five bytes encode to eight characters including one pad, and the line break is part of the
    // expected result even for a single short line.
    check(Zanth::base64Encode("hello") == "aGVsbG8=\n", "base64Encode");
    check(Zanth::quotedPrintableDecode("caf=C3=A9") == "caf\xc3\xa9", "quotedPrintableDecode");

    QByteArray used;
    // In the Q encoding =FC and =DF are the ISO-8859-1 bytes of ü and ß.
    const QString subject = Zanth::decodeRFC2047String("=?ISO-8859-1?Q?Gr=FC=DFe?=", &used);
    check(subject == QString::fromUtf8("Grüße") && used == "ISO-8859-1", "decodeRFC2047String");

    bool ok = false;
    const QTextCodec *codec = VelCharsets::charsets()->codecForName(QStringLiteral("latin1"), ok);
    check(ok && codec, "VelCharsets::codecForName");
    check(VelCharsets::resolveEntities(QStringLiteral("&eacute;")) == QString::fromUtf8("é"), "resolveEntities");

    VelEncodingProber prober(VelEncodingProber::Universal);
    // The literal is split after \x9f because a hex escape takes in every hex digit that follows,
    // and the next letter is an e.
    prober.feed(QByteArray("Gr\xc3\xbc\xc3\x9f"
                           "e aus K\xc3\xb6ln, \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"));
    // Valid while the prober is still Probing, too: without a mark or a label, encoding() passes
    // on the detector's current answer.
    check(prober.encoding() == "UTF-8", "VelEncodingProber");

    const QString message = VelEmailAddress::emailParseResultToString(VelEmailAddress::NoAtSign);
    check(VelEmailAddress::isValidAddress(QStringLiteral("a@example.org")) == VelEmailAddress::AddressValid,
          "isValidAddress");
    const QString description = VelCharsets::charsets()->descriptionForEncoding(QStringLiteral("KOI8-R"));
    if (german) {
        check(description != QLatin1String("Cyrillic ( KOI8-R )"), "German charset description");
        check(!message.contains(QLatin1String("The email address you entered is not valid")), "German message");
        // An unmatched name would give Universal, so Cyrillic shows that the translated name was
        // compared.
        check(VelEncodingProber::proberTypeForName(QStringLiteral("Kyrillisch")) == VelEncodingProber::Cyrillic,
              "German family name");
    } else {
        check(description == QLatin1String("Cyrillic ( KOI8-R )"), "charset description");
    }
    std::printf("%s\n%s\n", qPrintable(description), message.toUtf8().constData());
    return failures == 0 ? 0 : 1;
}
