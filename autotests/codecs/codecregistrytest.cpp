// SPDX-License-Identifier: LGPL-2.0-or-later
#include "codecregistry_p.h"
#include "messagecapture.h"
#include "zanthcodecs.h"

#include <QTest>

using namespace Zanth;

// Tests how codecs are found by name and what the one-call functions return and log.
// Codec::codecForName() and CodecRegistry::find() must give the same shared object, but only the
// former warns about an unknown name. MessageCapture records the log, so it has to exist before
// the call under test, and it is cleared where a second call is judged separately. The one-call
// functions are compared with fixed bytes or with the codec they stand for.
class CodecRegistryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The documented codecs come first, in their documented order; new ones
    // may follow.
    void documentedNamesFirst()
    {
        const QByteArrayList documented {"base64", "quoted-printable", "b", "q", "x-pell-rfc2231", "x-uuencode"};
        QCOMPARE(Codec::names().mid(0, documented.size()), documented);
    }

    void registeredNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        // The rows come from the registry itself, so a newly registered codec is covered without a
        // change here.
        for (const QByteArray &name : Codec::names()) {
            QTest::newRow(name.constData()) << name;
        }
    }
    void registeredNames()
    {
        QFETCH(QByteArray, name);
        MessageCapture capture;
        const Codec *codec = Codec::codecForName(name);
        QVERIFY(codec);
        QCOMPARE(QByteArray(codec->name()), name);
        // These compare pointers: an upper-case name has to lead to the very same object, not to
        // an equal one.
        QCOMPARE(Codec::codecForName(name.toUpper()), codec);
        QCOMPARE(Codec::codecForName(name.constData()), codec);
        QCOMPARE(CodecRegistry::find(name.toUpper()), codec);
        QVERIFY(capture.messages().isEmpty());
    }

    void anyCaseGivesTheSameObject()
    {
        const Codec *codec = Codec::codecForName("base64");
        QCOMPARE(Codec::codecForName("BASE64"), codec);
        QCOMPARE(Codec::codecForName("Base64"), codec);
        QCOMPARE(Codec::codecForName(QByteArray("bAsE64")), codec);
    }

    void unknownNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("warning");
        // The doubled quotes come from QDebug, which puts quotes around a QByteArray and blanks
        // between streamed items. The hyphen makes this name unknown, since lookup ignores case
        // but not punctuation.
        QTest::newRow("unknown") << QByteArray("Base-64")
                                 << QStringLiteral("Unknown codec \" \"Base-64\" \" requested!");
        QTest::newRow("empty") << QByteArray("") << QStringLiteral("Unknown codec \" \"\" \" requested!");
        QTest::newRow("identity") << QByteArray("7bit") << QStringLiteral("Unknown codec \" \"7bit\" \" requested!");
        QTest::newRow("other rfc2231 name")
            << QByteArray("rfc2231") << QStringLiteral("Unknown codec \" \"rfc2231\" \" requested!");
    }
    void unknownNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, warning);
        MessageCapture capture;
        QCOMPARE(Codec::codecForName(name), nullptr);
        QCOMPARE(capture.lines(), QStringList {QStringLiteral("warning default: ") + warning});
        // Cleared so that the last check sees only what find() logs.
        capture.clear();
        QCOMPARE(CodecRegistry::find(name), nullptr);
        QVERIFY(capture.messages().isEmpty());
    }

    // A handler that itself looks up a codec must not dead-lock the registry.
    void lookupFromMessageHandler()
    {
        // Static because a lambda must capture nothing to convert to the plain function pointer
        // that qInstallMessageHandler() takes.
        static const Codec *seenFromHandler = nullptr;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {
                // Looks up a registered name, which logs nothing, so the handler does not set
                // itself off again.
                seenFromHandler = Codec::codecForName("base64");
            });
        QCOMPARE(Codec::codecForName("no-such-codec"), nullptr);
        qInstallMessageHandler(previous);
        QCOMPARE(seenFromHandler, Codec::codecForName("base64"));
    }

    void nullName()
    {
        MessageCapture capture;
        // A null pointer is treated like the empty name and gives the same warning.
        QCOMPARE(Codec::codecForName(static_cast<const char *>(nullptr)), nullptr);
        QCOMPARE(capture.lines(), QStringList {QStringLiteral("warning default: Unknown codec \" \"\" \" requested!")});
    }

    void oneCallFunctions()
    {
        // Holds what quoted-printable must treat specially: 8-bit bytes, an equals sign and a
        // blank at the end of a line.
        const QByteArray text("Gr\xc3\xbc\xc3\x9f"
                              "e =\nline two \n");
        const QByteArray b64 = base64Encode(text);
        QCOMPARE(b64, Codec::codecForName("base64")->encode(text));
        // The flag does not change the base64 result for this text, whereas for quoted-printable
        // below it selects CR LF line ends.
        QCOMPARE(base64Encode(text, true), b64);
        QCOMPARE(base64Encode(text, false), b64);
        // The old content shows that the overload with an output argument replaces it rather than
        // appending.
        QByteArray out("previous");
        base64Encode(text, out, true);
        QCOMPARE(out, b64);
        QCOMPARE(base64Decode(b64), text);
        base64Decode(b64, out);
        QCOMPARE(out, text);

        const QByteArray qp = quotedPrintableEncode(text, false);
        // The blank before the line end becomes =20, while the blanks inside the lines stay as
        // they are.
        QCOMPARE(qp, QByteArray("Gr=C3=BC=C3=9Fe =3D\nline two=20\n"));
        QCOMPARE(quotedPrintableEncode(text, true), QByteArray("Gr=C3=BC=C3=9Fe =3D\r\nline two=20\r\n"));
        quotedPrintableEncode(text, out, true);
        QCOMPARE(out, QByteArray("Gr=C3=BC=C3=9Fe =3D\r\nline two=20\r\n"));
        QCOMPARE(quotedPrintableDecode(qp), text);
        // Always decoded with LF, so no CRLF warning.
        MessageCapture capture;
        // The "=" with its CR LF is a soft line break and disappears, and the second CR LF comes
        // out as a single LF.
        quotedPrintableDecode(QByteArray("a=\r\nb\r\n"), out);
        QCOMPARE(out, QByteArray("ab\n"));
        QVERIFY(capture.messages().isEmpty());

        uudecode(QByteArray("begin 644 f\n#86)C\nend\n"), out);
        QCOMPARE(out, QByteArray("abc"));
        QCOMPARE(uudecode(QByteArray("begin 644 f\n#86)C\nend\n")), QByteArray("abc"));
    }

    void uuencodeIsAlwaysEmpty_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("abc");
    }
    void uuencodeIsAlwaysEmpty()
    {
        QFETCH(QByteArray, input);
        // x-uuencode has no encoder, so even empty input gives these two messages, in this order,
        // and an empty result.
        const QStringList expected {
            QStringLiteral("warning default: makeEncoder failed for x-uuencode"),
            QStringLiteral("critical default: x-uuencode codec lies about it's mEncodedSizeFor()")};
        MessageCapture capture;
        QCOMPARE(uuencode(input), QByteArray());
        QCOMPARE(capture.lines(), expected);
        capture.clear();
        QByteArray out("previous");
        uuencode(input, out);
        QCOMPARE(out, QByteArray());
        QCOMPARE(capture.lines(), expected);
    }
};

QTEST_GUILESS_MAIN(CodecRegistryTest)
#include "codecregistrytest.moc"
