// SPDX-License-Identifier: LGPL-2.0-or-later
// Fixtures made by tools/make_codec_fixtures.py: other encoders' output for
// our decoders, and our encoders' output as checked against other decoders.
#include "zanthcodecs.h"

#include <QFile>
#include <QTest>

using namespace Zanth;

namespace
{

// A missing file ends the whole run, since an empty array in its place could look like a valid
// fixture.
QByteArray readFixture(const QByteArray &name)
{
    QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/interop/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing fixture %s", name.constData());
    }
    return file.readAll();
}

} // namespace

// Builds one row per usable manifest line and runs each through the codec it names, comparing
// whole results byte for byte.
class InteropTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fixtures_data()
    {
        QTest::addColumn<QByteArray>("direction");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        const QList<QByteArray> lines = readFixture("manifest.txt").split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.split(' ');
            // Skips comments and whatever lacks the four fields, such as the empty piece that
            // split() leaves after a final newline. The fields are direction, codec, input file
            // and expected file.
            if (line.startsWith('#') || fields.size() != 4) {
                continue;
            }
            // The row is named after the file with the encoded data, which is the input when
            // decoding and the expected output when encoding.
            QTest::addRow("%s %s", fields[0].constData(),
                          fields[0] == "decode" ? fields[2].constData() : fields[3].constData())
                << fields[0] << fields[1] << readFixture(fields[2]) << readFixture(fields[3]);
        }
    }
    void fixtures()
    {
        QFETCH(QByteArray, direction);
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Codec *c = Codec::codecForName(codec);
        if (direction == "decode") {
            QCOMPARE(c->decode(input), expected);
        } else {
            // Any direction other than "decode" and "encode-crlf" encodes with LF.
            QCOMPARE(c->encode(input, direction == "encode-crlf" ? Codec::NewlineCRLF : Codec::NewlineLF), expected);
        }
    }
};

QTEST_GUILESS_MAIN(InteropTest)
#include "interoptest.moc"
