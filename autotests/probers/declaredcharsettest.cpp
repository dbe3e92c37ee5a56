// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sampletext.h"
#include "velencodingprober.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

namespace
{
// Checks how a charset label declared by the sender sways the prober's answer. Table rows pair
// encoded sample texts with a label, the expected charset name and whether the label counts as
// used; probe() runs a new prober on each and copies its results into an Answer. Two more tests
// pin what an empty label leaves unchanged and how long a label lasts on one prober. The CJK texts
// are read from the test data directory, and a file that can't be opened gives a null string.
QString cjkSample(const char *name)
{
    QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/%1.txt").arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The fields stand in the order in which probe() fills them by aggregate initialization, so
// reordering them means changing its return line too.
struct Answer
{
    QByteArray encoding;
    bool used;
    float confidence;
    VelEncodingProber::ProberState state;
};

Answer probe(const QByteArray &bytes, const QByteArray &label, int chunk = 0)
{
    VelEncodingProber prober;
    // Tests for null, not empty: QByteArray("") still reaches setDeclaredCharset(), while a
    // default-constructed label skips the call.
    if (!label.isNull()) {
        prober.setDeclaredCharset(label);
    }
    if (chunk == 0) {
        prober.feed(bytes);
    } else {
        // The last piece may be shorter: 400 bytes in chunks of 7 give 57 full pieces, and qMin()
        // cuts the one at offset 399 to 1 byte. The cast keeps both arguments of qMin() int.
        for (int at = 0; at < bytes.size(); at += chunk) {
            prober.feed(bytes.constData() + at, qMin(chunk, int(bytes.size()) - at));
        }
    }
    return {prober.encoding(), prober.declaredCharsetUsed(), prober.confidence(), prober.state()};
}
} // namespace

class DeclaredCharsetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with answer() by name and runs that once per row. Column names and types
    // must match the QFETCH lines there.
    void answer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("used");

        // Short texts: the prober reads them to the end. Once it stops
        // early, a label with a superset is answered as the superset, which
        // the bytes it did not read may need.
        const QString french = sample("fr").left(400);
        // In windows-1252 the curly quotes are 0x93 and 0x94 and the euro sign 0x80. ISO-8859-1
        // has only control characters there.
        const QString quoted = french + QStringLiteral(" \u201cpr\u00eat\u201d \u20ac");
        const QByteArray cp1252 = encoded(french, "windows-1252");
        const QByteArray russian1251 = encoded(sample("ru"), "windows-1251");
        const QByteArray korean = encoded(cjkSample("ko").left(150), "EUC-KR");
        // A syllable outside KS X 1001: its bytes need windows-949.
        const QByteArray korean949 = encoded(cjkSample("ko") + QStringLiteral("\ub620"), "windows-949");

        // The "unknown label" row gives windows-1252 for these same bytes, so here it is the label
        // that decides the name.
        QTest::newRow("true label") << cp1252 << QByteArray("ISO-8859-1") << QByteArray("ISO-8859-1") << true;
        QTest::newRow("spelling variant") << cp1252 << QByteArray("Latin_1") << QByteArray("ISO-8859-1") << true;
        QTest::newRow("latin-1, stopped early")
            << encoded(sample("fr"), "windows-1252") << QByteArray("latin1") << QByteArray("windows-1252") << true;
        // A label counts as used even when the answer carries its superset's name.
        QTest::newRow("latin-1 with C1 bytes")
            << encoded(quoted, "windows-1252") << QByteArray("iso-8859-1") << QByteArray("windows-1252") << true;
        QTest::newRow("us-ascii, ascii text")
            << QByteArray("plain text\r\n") << QByteArray("us-ascii") << QByteArray("US-ASCII") << true;
        QTest::newRow("us-ascii, 8-bit text") << cp1252 << QByteArray("US-ASCII") << QByteArray("windows-1252") << true;
        // ISO-8859-1 gives a character to every byte, so decoding alone can't refute this label:
        // é, stored as C3 A9, would just read as "Ã©".
        QTest::newRow("utf-8 labelled latin-1")
            << french.toUtf8() << QByteArray("ISO-8859-1") << QByteArray("UTF-8") << false;
        // An é is the single byte E9 here, which is invalid UTF-8 when an ASCII character follows.
        QTest::newRow("latin-1 labelled utf-8") << cp1252 << QByteArray("utf-8") << QByteArray("windows-1252") << false;
        QTest::newRow("windows-1251 labelled koi8-r")
            << russian1251 << QByteArray("koi8-r") << QByteArray("windows-1251") << false;
        // The engine prefers a look-alike it is no surer of than of the
        // label's own reading.
        QTest::newRow("windows-1257, read as iso-8859-2 too")
            << encoded(sample("lt").mid(126, 60), "windows-1257") << QByteArray("windows-1257")
            << QByteArray("windows-1257") << true;
        // KOI8-U differs from KOI8-R only in a few bytes, where it has Ukrainian letters instead
        // of box drawing.
        QTest::newRow("koi8-u, read as koi8-r too")
            << encoded(sample("uk").mid(56, 40), "KOI8-U") << QByteArray("KOI8-U") << QByteArray("KOI8-U") << true;
        // A few words of the text's language: the engine is not sure, but
        // fits the label's reading far worse.
        QTest::newRow("windows-1251 labelled koi8-r, one word")
            << encoded(QStringLiteral("The meeting is on Monday in room 12, ask for \u0418\u0432\u0430\u043d.\n"),
                       "windows-1251")
            << QByteArray("KOI8-R") << QByteArray("windows-1251") << false;
        // Quotes that KOI8-R reads as box drawing.
        QTest::newRow("windows-1251 labelled koi8-r, quotes only")
            << encoded(QStringLiteral("He said \u00abhello\u00bb and left.\n"), "windows-1251") << QByteArray("KOI8-R")
            << QByteArray("windows-1252") << false;
        // The bytes of ř and í are F8 and ED. ISO-8859-1 reads them as "øí", valid characters but
        // an unlikely pair.
        QTest::newRow("iso-8859-2 labelled iso-8859-1, one word")
            << encoded(QStringLiteral("Meeting with Ji\u0159\u00ed tomorrow at ten.\n"), "ISO-8859-2")
            << QByteArray("ISO-8859-1") << QByteArray("ISO-8859-2") << false;
        // Text in a twin of the label's charset shows it only at the bytes
        // the two read differently, here after two kilobytes (the Greek
        // sample has none of them).
        QTest::newRow("windows-1253 labelled iso-8859-7, differing late") << encoded(
            sample("el").repeated(3) + QStringLiteral(" \u0386\u03bb\u03bb\u03b1 \u0386\u03c1\u03b7\u03c2").repeated(4),
            "windows-1253") << QByteArray("ISO-8859-7") << QByteArray("windows-1253")
                                                                          << false;
        QTest::newRow("koi8-r, true label")
            << encoded(sample("ru"), "KOI8-R") << QByteArray("KOI8R") << QByteArray("KOI8-R") << true;
        // ISO-2022-JP is a seven-bit encoding that switches character sets by escape sequences, so
        // bytes above 0x7F contradict it.
        QTest::newRow("shift_jis labelled iso-2022-jp")
            << encoded(cjkSample("ja"), "Shift_JIS") << QByteArray("ISO-2022-JP") << QByteArray("Shift_JIS") << false;
        // Shift_JIS's codec passes any bytes; its prober rules the lead byte
        // before a space out.
        QTest::newRow("latin-1 labelled shift_jis, one word")
            << encoded(QStringLiteral("caf\u00e9 au lait\n"), "windows-1252") << QByteArray("Shift_JIS")
            << QByteArray("windows-1252") << false;
        // GB18030 writes the characters of GB2312 with the same bytes, so the text can keep the
        // narrower name.
        QTest::newRow("gb2312") << encoded(cjkSample("zh_CN").left(150), "GB18030") << QByteArray("gb2312")
                                << QByteArray("GB2312") << true;
        QTest::newRow("latin-1 labelled gb2312")
            << cp1252 << QByteArray("GB2312") << QByteArray("windows-1252") << false;
        QTest::newRow("ks_c_5601-1987") << korean << QByteArray("ks_c_5601-1987") << QByteArray("EUC-KR") << true;
        QTest::newRow("euc-kr needing windows-949")
            << korean949 << QByteArray("euc-kr") << QByteArray("windows-949") << true;
        // The ellipsis (0x85) and the euro sign (0x80) exist in windows-874 but not in TIS-620.
        QTest::newRow("tis-620 needing windows-874")
            << encoded(sample("th") + QStringLiteral(" \u2026 \u20ac"), "windows-874") << QByteArray("TIS-620")
            << QByteArray("windows-874") << true;
        // The "-I" suffix marks Hebrew stored in logical order, so the label is used but the
        // answer's name states the order found.
        QTest::newRow("iso-8859-8, logical text")
            << encoded(sample("he"), "ISO-8859-8") << QByteArray("iso-8859-8") << QByteArray("ISO-8859-8-I") << true;
        QTest::newRow("unknown label") << cp1252 << QByteArray("x-no-such-charset") << QByteArray("windows-1252")
                                       << false;
    }

    void answer()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, label);
        QFETCH(QByteArray, expected);
        QFETCH(bool, used);
        // An empty sample, as from a data file that can't be opened, must fail here rather than be
        // probed as a text.
        QVERIFY(!bytes.isEmpty());
        const Answer whole = probe(bytes, label);
        QCOMPARE(whole.encoding, expected);
        QCOMPARE(whole.used, used);
        // The answer reads every byte.
        QTextCodec *codec = QTextCodec::codecForName(whole.encoding);
        // Without a codec for the answered name, the conversion below would go through a null
        // pointer.
        QVERIFY(codec);
        QTextCodec::ConverterState state;
        codec->toUnicode(bytes.constData(), int(bytes.size()), &state);
        QCOMPARE(state.invalidChars, 0);
        // However the bytes are cut.
        for (int chunk : {1, 7, 512}) {
            // Chunks of 1 byte split every multi-byte character, 7 cuts at shifting places, and
            // 512 leaves shorter texts whole. Confidence isn't compared, only the name and the use
            // of the label.
            const Answer split = probe(bytes, label, chunk);
            QCOMPARE(split.encoding, whole.encoding);
            QCOMPARE(split.used, whole.used);
        }
    }

    void withoutLabelNothingChanges()
    {
        // Languages are also paired with charsets that lack their letters. No particular answer is
        // expected, only the same one from both probers.
        for (const char *lang : {"fr", "ru", "he", "th", "pl"}) {
            for (const char *charset : {"windows-1252", "windows-1251", "ISO-8859-8", "TIS-620", "ISO-8859-2"}) {
                const QByteArray bytes = encoded(sample(lang), charset);
                VelEncodingProber plain;
                plain.feed(bytes);
                // This label is empty but not null, so setDeclaredCharset() is called, unlike for
                // the plain prober.
                const Answer cleared = probe(bytes, QByteArray(""));
                QCOMPARE(cleared.encoding, plain.encoding());
                QCOMPARE(cleared.confidence, plain.confidence());
                QCOMPARE(cleared.state, plain.state());
                QVERIFY(!cleared.used);
            }
        }
    }

    void labelLifetime()
    {
        // Kept to 400 characters so that the answer is the label's own name; the full sample gets
        // windows-1252, as in the "stopped early" row.
        const QByteArray bytes = encoded(sample("fr").left(400), "windows-1252");
        VelEncodingProber prober;
        QVERIFY(!prober.setDeclaredCharset("no-such-charset"));
        QVERIFY(prober.declaredCharset().isEmpty());
        QVERIFY(prober.setDeclaredCharset("latin1"));
        QCOMPARE(prober.declaredCharset(), QByteArray("ISO-8859-1"));
        prober.feed(bytes);
        QVERIFY(prober.declaredCharsetUsed());
        // Kept through reset() and setProberType().
        prober.reset();
        // Nothing has been fed since the reset, yet the label already counts as used.
        QVERIFY(prober.declaredCharsetUsed());
        prober.setProberType(VelEncodingProber::Universal);
        prober.feed(bytes);
        QCOMPARE(prober.encoding(), QByteArray("ISO-8859-1"));
        // Given in the middle of a stream, it waits for the next one.
        QVERIFY(prober.setDeclaredCharset("utf-8"));
        // The new label is accepted, but the old one is dropped at once: the bytes already fed now
        // answer windows-1252 instead of ISO-8859-1.
        QVERIFY(prober.declaredCharset().isEmpty());
        QCOMPARE(prober.encoding(), QByteArray("windows-1252"));
        // Setting the type starts a new stream, which takes up the waiting label.
        prober.setProberType(VelEncodingProber::Universal);
        QCOMPARE(prober.declaredCharset(), QByteArray("UTF-8"));
        // A byte-order mark names the charset whatever the label.
        prober.feed(QByteArray("\xEF\xBB\xBFtext"));
        QCOMPARE(prober.encoding(), QByteArray("UTF-8"));
        // Label and answer are both UTF-8 here, but the mark decided, so the label doesn't count
        // as used.
        QVERIFY(!prober.declaredCharsetUsed());
    }
};

QTEST_GUILESS_MAIN(DeclaredCharsetTest)

#include "declaredcharsettest.moc"
