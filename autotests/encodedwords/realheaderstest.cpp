// SPDX-License-Identifier: LGPL-2.0-or-later
#include "encodedworddecoder_p.h"
#include "zanthcodecs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextCodec>

using namespace Zanth;

// Header values from real mail, with expectations taken from two other
// decoders (see the file's "about" and each case's "why"). Each one is
// decoded directly and through the codec registry and text codecs.
class RealHeadersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Raw bytes without a label may be read through the locale's codec, so it is fixed here to
    // keep the results independent of the machine.
    void initTestCase() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1")); }
    // The switch is static and outlives a row. Qt Test calls cleanup() after each row, also after
    // a failed one, so the next starts with direct decoding on.
    void cleanup() { EncodedWords::setDirectDecodingEnabled(true); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("direct");

        QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/real-headers.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases =
            QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
        // Unparsable JSON would give an empty array and no rows, without an error of its own.
        QVERIFY(cases.size() > 50);
        for (const QJsonValue &entry : cases) {
            const QJsonObject c = entry.toObject();
            // Each case makes two rows that differ only in the decoding path, and the suffix in
            // the name tells which one failed.
            for (const bool direct : {true, false}) {
                const QString name = c.value(QLatin1String("name")).toString()
                                     + (direct ? QLatin1String(" (direct)") : QLatin1String(" (registry)"));
                // Each character up to U+00FF in the JSON stands for one raw header byte, which
                // toLatin1() restores.
                QTest::newRow(name.toUtf8().constData()) << c.value(QLatin1String("value")).toString().toLatin1()
                                                         << c.value(QLatin1String("expected")).toString() << direct;
            }
        }
    }

    void decode()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QFETCH(bool, direct);
        EncodedWords::setDirectDecodingEnabled(direct);
        QCOMPARE(decodeRFC2047String(value, nullptr, QByteArrayLiteral("UTF-8"), PreferWordCharset), expected);
    }
};

QTEST_GUILESS_MAIN(RealHeadersTest)
#include "realheaderstest.moc"
