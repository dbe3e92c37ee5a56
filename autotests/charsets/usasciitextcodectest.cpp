// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"
#include "velusasciitextcodec.h"

#include <QTest>
#include <QTextCodec>
#include <QTextDecoder>
#include <QTextEncoder>

// Checks the library's US-ASCII codec through the QTextCodec interface, both directly and as Qt
// finds it by name or number. initTestCase() runs before the other slots and stores the codec
// pointer they share; the test does not delete it. The conversion tables expect one output unit
// for each input unit, with "?" or a null in place of what ASCII cannot hold, and a count of those
// replacements. The last two tests cover the converter state, first set by hand and then carried
// by Qt's stream decoder and encoder.
class UsAsciiTextCodecTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void identity();
    void qtFindsCodecByAnyName_data();
    void qtFindsCodecByAnyName();
    void toUnicode_data();
    void toUnicode();
    void fromUnicode_data();
    void fromUnicode();
    void canEncode_data();
    void canEncode();
    void stateIsOnlyCounted();
    void chunkedConversion();

private:
    QTextCodec *codec = nullptr;
};

void UsAsciiTextCodecTest::initTestCase()
{
    // The shared instance registers the codec with Qt.
    QVERIFY(VelCharsets::charsets());
    codec = VelCharsets::charsets()->codecForName(QStringLiteral("us-ascii"));
    // A plain null check would also accept a different US-ASCII codec supplied by Qt. The cast
    // yields null for such a codec and for a failed lookup alike.
    QVERIFY(dynamic_cast<VelUsAsciiTextCodec *>(codec));
}

void UsAsciiTextCodecTest::identity()
{
    QCOMPARE(codec->name(), QByteArray("US-ASCII"));
    // 3 is the number IANA assigned to US-ASCII in its character set registry.
    QCOMPARE(codec->mibEnum(), 3);
    QCOMPARE(codec->aliases().size(), 15);
}

void UsAsciiTextCodecTest::qtFindsCodecByAnyName_data()
{
    QTest::addColumn<QByteArray>("name");

    // Sixteen names: the codec's own and fifteen more, which is the number of aliases that
    // identity() expects.
    for (const char *name :
         {"US-ASCII", "iso-ir-6", "ANSI_X3.4-1968", "ANSI_X3.4-1986", "ISO_646.irv:1991", "ISO646-US", "us", "IBM367",
          "cp367", "csASCII", "ibm-367", "ASCII", "iso_646.irv:1983", "ascii7", "646", "windows-20127"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void UsAsciiTextCodecTest::qtFindsCodecByAnyName()
{
    QFETCH(QByteArray, name);

    // Asks Qt's registry, not VelCharsets, so it depends on the registration done in
    // initTestCase().
    QVERIFY(dynamic_cast<VelUsAsciiTextCodec *>(QTextCodec::codecForName(name)));
    QVERIFY(dynamic_cast<VelUsAsciiTextCodec *>(QTextCodec::codecForMib(3)));
}

void UsAsciiTextCodecTest::toUnicode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("toNull");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("invalid");

    QTest::newRow("empty") << QByteArray() << false << QString() << 0;
    QTest::newRow("ascii") << QByteArray("Hello\tworld\r\n") << false << QStringLiteral("Hello\tworld\r\n") << 0;
    // The length is given because the NUL would otherwise end the string at once. Both bytes are
    // below 0x80 and so pass unchanged.
    QTest::newRow("NUL and DEL") << QByteArray("\0\x7f", 2) << false << QString::fromLatin1("\0\x7f", 2) << 0;
    QTest::newRow("high byte") << QByteArray("A\xe9") << false << QStringLiteral("A?") << 1;
    QTest::newRow("high byte to null") << QByteArray("A\xe9") << true << QString::fromLatin1("A\0", 2) << 1;
    // Bytes are judged one at a time. The pair c3 a9 is not read as one character but gives two
    // question marks, and 80 and ff add two more, four in total.
    QTest::newRow("UTF-8 sequence") << QByteArray("\xc3\xa9z\x80\xff") << false << QStringLiteral("??z??") << 4;
}

void UsAsciiTextCodecTest::toUnicode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, toNull);
    QFETCH(QString, text);
    QFETCH(int, invalid);

    QTextCodec::ConverterState state(toNull ? QTextCodec::ConvertInvalidToNull : QTextCodec::DefaultConversion);
    QCOMPARE(codec->toUnicode(bytes.constData(), bytes.size(), &state), text);
    QCOMPARE(state.invalidChars, invalid);
    // The overload without a state has no way to ask for nulls, so it is compared only in rows
    // that expect question marks.
    if (!toNull) {
        QCOMPARE(codec->toUnicode(bytes), text);
    }
}

void UsAsciiTextCodecTest::fromUnicode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toNull");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("invalid");

    QTest::newRow("empty") << QString() << false << QByteArray() << 0;
    QTest::newRow("ascii") << QStringLiteral("a~\x7f") << false << QByteArray("a~\x7f") << 0;
    QTest::newRow("Latin-1") << QStringLiteral(u"A\u00e9") << false << QByteArray("A?") << 1;
    QTest::newRow("Latin-1 to null") << QStringLiteral(u"A\u00e9") << true << QByteArray("A\0", 2) << 1;
    // The first code point beyond seven bits, next to U+007F in the "ascii" row, which is kept.
    QTest::newRow("U+0080") << QStringLiteral(u"\u0080") << false << QByteArray("?") << 1;
    // One character, but two UTF-16 units. Each surrogate is replaced and counted separately.
    QTest::newRow("outside BMP") << QStringLiteral(u"x\U0001F600") << false << QByteArray("x??") << 2;
}

void UsAsciiTextCodecTest::fromUnicode()
{
    QFETCH(QString, text);
    QFETCH(bool, toNull);
    QFETCH(QByteArray, bytes);
    QFETCH(int, invalid);

    QTextCodec::ConverterState state(toNull ? QTextCodec::ConvertInvalidToNull : QTextCodec::DefaultConversion);
    QCOMPARE(codec->fromUnicode(text.constData(), text.size(), &state), bytes);
    QCOMPARE(state.invalidChars, invalid);
    if (!toNull) {
        QCOMPARE(codec->fromUnicode(text), bytes);
    }
}

void UsAsciiTextCodecTest::canEncode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodable");

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("ascii") << QStringLiteral("plain text") << true;
    QTest::newRow("accent") << QStringLiteral(u"caf\u00e9") << false;
    // A genuine question mark is encodable, so canEncode() cannot be decided by looking for "?" in
    // the encoded bytes.
    QTest::newRow("question mark") << QStringLiteral("why?") << true;
}

void UsAsciiTextCodecTest::canEncode()
{
    QFETCH(QString, text);
    QFETCH(bool, encodable);

    QCOMPARE(codec->canEncode(text), encodable);
}

// A caller's state is added to and not reset. One bad byte and one bad character raise the count
// from 5 to 7, while the fields for partial input keep their values, as this codec never has to
// hold back part of a character.
void UsAsciiTextCodecTest::stateIsOnlyCounted()
{
    QTextCodec::ConverterState state;
    state.invalidChars = 5;
    state.remainingChars = 2;
    state.state_data[0] = 7;
    codec->toUnicode("\xff", 1, &state);
    codec->fromUnicode(QStringLiteral(u"\u00ff").constData(), 1, &state);
    QCOMPARE(state.invalidChars, 7);
    QCOMPARE(state.remainingChars, 2);
    QCOMPARE(state.state_data[0], 7u);
}

void UsAsciiTextCodecTest::chunkedConversion()
{
    const QByteArray bytes("Gr\xfc\xdf Gott, 100 \x80 please");
    QTextDecoder decoder(codec);
    QString text;
    // 23 bytes make seven chunks of three and a last one of two. The first boundary falls between
    // the two adjacent high bytes, fc and df.
    for (int i = 0; i < bytes.size(); i += 3) {
        text += decoder.toUnicode(bytes.constData() + i, qMin(3, bytes.size() - i));
    }
    QCOMPARE(text, QStringLiteral("Gr?? Gott, 100 ? please"));
    // The bad bytes came in earlier chunks than the last, so the decoder must keep the count
    // across calls.
    QVERIFY(decoder.hasFailure());

    QTextEncoder encoder(codec);
    QByteArray encoded;
    const QString source = QStringLiteral(u"na\u00efve \u20ac sign");
    for (int i = 0; i < source.size(); i += 4) {
        encoded += encoder.fromUnicode(source.mid(i, 4));
    }
    QCOMPARE(encoded, QByteArray("na?ve ? sign"));
    QVERIFY(encoder.hasFailure());
}

QTEST_GUILESS_MAIN(UsAsciiTextCodecTest)

#include "usasciitextcodectest.moc"
