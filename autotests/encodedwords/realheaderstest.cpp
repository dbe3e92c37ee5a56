// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanthcodecs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextCodec>

using namespace Zanth;

// Header values from real mail, with expectations taken from two other
// decoders (see the file's "about" and each case's "why").
class RealHeadersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1")); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");

        QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/real-headers.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases =
            QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
        QVERIFY(cases.size() > 50);
        for (const QJsonValue &entry : cases) {
            const QJsonObject c = entry.toObject();
            QTest::newRow(c.value(QLatin1String("name")).toString().toUtf8().constData())
                << c.value(QLatin1String("value")).toString().toLatin1()
                << c.value(QLatin1String("expected")).toString();
        }
    }

    void decode()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(decodeRFC2047String(value, nullptr, QByteArrayLiteral("UTF-8"), PreferWordCharset), expected);
    }
};

QTEST_GUILESS_MAIN(RealHeadersTest)
#include "realheaderstest.moc"
