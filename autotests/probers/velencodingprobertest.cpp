// SPDX-License-Identifier: LGPL-2.0-or-later
#include "sampletext.h"
#include "velcharsets.h"
#include "velencodingprober_p.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

// Exercises VelEncodingProber through its public calls: bytes go in with feed(), and the state,
// encoding name and confidence that come out are compared. Most checks come in pairs, where a slot
// ending in _data fills a table and QTest runs the slot of the same name once for each row. The
// columns are fetched by name and type, so both halves of a pair must change together. The two
// enums are declared as metatypes because table columns and comparisons need them. The checks
// cover byte-order marks, detection from the text alone, reuse of one object, and the tables of
// names and charsets.
Q_DECLARE_METATYPE(VelEncodingProber::ProberType)
Q_DECLARE_METATYPE(VelEncodingProber::ProberState)

namespace
{
// Copies the string's own UTF-16 units, two bytes to a unit, in the byte order of the machine. No
// codec takes part, so no byte-order mark is written, and a caller that wants one puts it in
// front. The copy is deep, so it outlives the string.
QByteArray utf16le(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Without a byte-order mark (Qt's codec writes one).
QByteArray utf16(const QString &text, const char *charset)
{
    // Cuts exactly the two bytes of a UTF-16 mark. With a charset whose codec writes no mark, this
    // would remove text instead.
    return encoded(text, charset).mid(2);
}

// Each accented letter here lies below U+0100, so the same text can be encoded as ISO-8859-1,
// UTF-8 and UTF-16 without loss. It has no character in 0x80 to 0x9F, the range where windows-1252
// and ISO-8859-1 differ, so either name reads the Latin-1 bytes alike.
const QString French =
    QStringLiteral("Le d\u00e9veloppement de l'\u00e9t\u00e9 dernier a \u00e9t\u00e9 tr\u00e8s fructueux : "
                   "les \u00e9l\u00e8ves ont appris \u00e0 cr\u00e9er des fen\u00eatres, des bo\u00eetes de "
                   "dialogue et des menus fran\u00e7ais. Ils ont ensuite \u00e9crit une petite "
                   "application qui g\u00e8re les r\u00e9servations d'un h\u00f4tel pr\u00e8s de la "
                   "for\u00eat, o\u00f9 l'on peut d\u00e9jeuner en plein air quand il fait beau.");
} // namespace

// Holds no data members: each slot builds its own probers, so the slots can run alone or in any
// order.
class VelEncodingProberTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Crosses each mark with four prober types. The lengths are given explicitly because several
    // marks contain NUL bytes, at which a plain C string would end. The literals are split before
    // "A" because it is a hex digit and would otherwise be taken into the escape before it.
    void byteOrderMark_data()
    {
        QTest::addColumn<VelEncodingProber::ProberType>("type");
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("expected");
        const struct
        {
            const char *name;
            QByteArray bytes;
            QByteArray charset;
        } marks[] = {
            {"UTF-8",
             QByteArray("\xEF\xBB\xBF"
                        "A",
                        4),
             "UTF-8"},
            {"UTF-16BE",
             QByteArray("\xFE\xFF\x00"
                        "A",
                        4),
             "UTF-16BE"},
            {"UTF-16LE",
             QByteArray("\xFF\xFE"
                        "A\x00",
                        4),
             "UTF-16LE"},
            {"UTF-32LE",
             QByteArray("\xFF\xFE\x00\x00"
                        "A\x00\x00\x00",
                        8),
             "UTF-32LE"},
            {"UTF-32BE", QByteArray("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
            {"UCS-4 2143", QByteArray("\x00\x00\xFF\xFE", 4), "X-ISO-10646-UCS-4-2143"},
        };
        for (const auto &mark : marks) {
            for (auto type : {VelEncodingProber::Universal, VelEncodingProber::Unicode, VelEncodingProber::Cyrillic,
                              VelEncodingProber::Japanese}) {
                // The type's number is part of the row name, so that each mark and type pair has a
                // name of its own in the test output.
                QTest::addRow("%s, type %d", mark.name, int(type)) << type << mark.bytes << mark.charset;
            }
        }
    }

    // A mark identifies the text whatever the detector, and the detector
    // sees nothing of it.
    void byteOrderMark()
    {
        QFETCH(VelEncodingProber::ProberType, type);
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, expected);
        VelEncodingProber prober(type);
        // Both little-endian marks begin with FF FE, so the bytes after it must decide: 41 00
        // gives UTF-16LE, while 00 00 gives UTF-32LE.
        QCOMPARE(prober.feed(chunk), VelEncodingProber::Identified);
        QCOMPARE(prober.encoding(), expected);
        QCOMPARE(prober.confidence(), 0.99f);
        // This text alone would be answered with KOI8-R. Feeding it after the mark shows that an
        // identified prober keeps its answer whatever follows.
        QCOMPARE(prober.feed(encoded(sample("ru"), "KOI8-R")), VelEncodingProber::Identified);
        QCOMPARE(prober.encoding(), expected);
        // After a reset the mark no longer holds.
        prober.reset();
        QCOMPARE(prober.state(), VelEncodingProber::Probing);
        // UTF-8 is let through because it is also the answer of a prober that has seen nothing, so
        // its name cannot show whether the mark was forgotten. For the other marks, either a lower
        // confidence or a different name is enough.
        QVERIFY(prober.confidence() < 0.99f || prober.encoding() != expected || expected == "UTF-8");
    }

    // The mark is looked for at the start of the stream, however it was
    // cut into chunks.
    void markOnlyAtStreamStart_data()
    {
        // Chunks made from a bare literal end at the first NUL, so those with NUL bytes are built
        // with a length or a fill count.
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArray>("mark"); // empty: none
        QTest::newRow("UTF-8 mark cut") << QByteArrayList {"\xEF", "\xBB\xBF"
                                                                   "abc"}
                                        << QByteArray("UTF-8");
        QTest::newRow("empty chunk first") << QByteArrayList {"", "\xEF\xBB\xBF"
                                                                  "abc"}
                                           << QByteArray("UTF-8");
        // Only the last two chunks, 41 and 00, tell this from a UTF-32LE mark, so the prober has
        // to remember the start of the stream over four calls.
        QTest::newRow("UTF-16LE in single bytes")
            << QByteArrayList {"\xFF", "\xFE", "A", QByteArray(1, 0)} << QByteArray("UTF-16LE");
        // After FF FE 00 the stream could still be UTF-16LE. The first NUL of the second chunk
        // completes FF FE 00 00, and the other four make up one UTF-32 unit.
        QTest::newRow("UTF-32LE cut after three bytes")
            << QByteArrayList {QByteArray("\xFF\xFE\x00", 3), QByteArray(5, 0)} << QByteArray("UTF-32LE");
        // Four bytes of text come first, so the mark's bytes stand at offset 4 and must count as
        // ordinary input.
        QTest::newRow("mark in the second chunk") << QByteArrayList {"abcd", "\xEF\xBB\xBF"
                                                                             "abc"}
                                                  << QByteArray();
        // EF BB could become the UTF-8 mark until "x" arrives. The comparison with the unsplit
        // stream then checks that these two bytes still count as text.
        QTest::newRow("start of a mark, then text") << QByteArrayList {"\xEF\xBB", "x and more"} << QByteArray();
    }

    // Feeds the same bytes twice, in chunks to one prober and joined to another. Whether or not
    // there is a mark, both must end with the same name and the same confidence, so chunk borders
    // may not influence the answer.
    void markOnlyAtStreamStart()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, mark);
        VelEncodingProber prober(VelEncodingProber::Universal);
        VelEncodingProber whole(VelEncodingProber::Universal);
        for (const QByteArray &chunk : chunks) {
            prober.feed(chunk);
        }
        whole.feed(chunks.join());
        if (mark.isEmpty()) {
            // No mark was found, so the prober must neither be finished nor report the 0.99 that a
            // mark gives.
            QCOMPARE(prober.state(), VelEncodingProber::Probing);
            QVERIFY(prober.confidence() < 0.99f);
        } else {
            QCOMPARE(prober.state(), VelEncodingProber::Identified);
            QCOMPARE(prober.encoding(), mark);
        }
        QCOMPARE(prober.encoding(), whole.encoding());
        QCOMPARE(prober.confidence(), whole.confidence());
    }

    // An empty chunk is not evidence: the answer stays UTF-8 at 0.2. That differs from the 0.0 of
    // a prober without a detector, so a caller can tell the two apart.
    void emptyChunkOnFreshProber()
    {
        VelEncodingProber prober;
        QCOMPARE(prober.feed(QByteArray()), VelEncodingProber::Probing);
        QCOMPARE(prober.encoding(), QByteArray("UTF-8"));
        QCOMPARE(prober.confidence(), 0.2f);
    }

    void withoutDetector_data()
    {
        QTest::addColumn<VelEncodingProber::ProberType>("type");
        QTest::newRow("Disabled") << VelEncodingProber::Disabled;
        // 42 lies beyond the last type, WesternEuropean, which is 18. Such a value is kept and
        // returned by proberType(), but otherwise behaves like Disabled.
        QTest::newRow("out of range") << static_cast<VelEncodingProber::ProberType>(42);
    }

    void withoutDetector()
    {
        QFETCH(VelEncodingProber::ProberType, type);
        VelEncodingProber prober(type);
        QCOMPARE(prober.proberType(), type);
        // Even a complete UTF-8 mark has no effect here. The encoding happens to be UTF-8 as well,
        // so it is the state and the confidence of 0.0 that show the mark was not used.
        QCOMPARE(prober.feed(QByteArray("\xEF\xBB\xBF"
                                        "abc")),
                 VelEncodingProber::Probing);
        QCOMPARE(prober.encoding(), QByteArray("UTF-8"));
        QCOMPARE(prober.confidence(), 0.0f);
    }

    // Most rows use the universal type. The others show that a narrower type reaches the right
    // charset within its own family.
    void detects_data()
    {
        QTest::addColumn<VelEncodingProber::ProberType>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        const auto universal = VelEncodingProber::Universal;
        QTest::newRow("ASCII") << universal << QByteArray("Just plain ASCII text.\n") << QByteArray("UTF-8");
        QTest::newRow("ISO-2022-JP") << universal << QByteArray("\x1B$B$3$s$K$A$O\x1B(B") << QByteArray("ISO-2022-JP");
        QTest::newRow("KOI8-R") << universal << encoded(sample("ru"), "KOI8-R") << QByteArray("KOI8-R");
        QTest::newRow("IBM866") << universal << encoded(sample("ru"), "IBM866") << QByteArray("IBM866");
        QTest::newRow("ISO-8859-7") << universal << encoded(sample("el"), "ISO-8859-7") << QByteArray("ISO-8859-7");
        QTest::newRow("windows-1255") << universal << encoded(sample("he"), "windows-1255")
                                      << QByteArray("windows-1255");
        QTest::newRow("French Latin-1") << universal << encoded(French, "ISO-8859-1") << QByteArray("windows-1252");
        QTest::newRow("Russian UTF-8") << universal << sample("ru").toUtf8() << QByteArray("UTF-8");
        QTest::newRow("French UTF-8") << universal << French.toUtf8() << QByteArray("UTF-8");
        // UTF-16 without a mark: NUL bytes and no proving sequence.
        QTest::newRow("French UTF-16LE") << universal << utf16le(French) << QByteArray("UTF-16LE");
        // Russian letters from U+0410 to U+044F become the byte pairs 04 10 to 04 4F, all below
        // 0x80. A search that starts only at high bytes would see nothing in them.
        QTest::newRow("Russian UTF-16BE, no high byte")
            << universal << utf16(sample("ru"), "UTF-16BE") << QByteArray("UTF-16BE");
        QTest::newRow("Russian UTF-16LE, Unicode type")
            << VelEncodingProber::Unicode << utf16(sample("ru").mid(1), "UTF-16LE") << QByteArray("UTF-16LE");
        QTest::newRow("Cyrillic type") << VelEncodingProber::Cyrillic << encoded(sample("ru"), "ISO-8859-5")
                                       << QByteArray("ISO-8859-5");
        QTest::newRow("Unicode type, UTF-8")
            << VelEncodingProber::Unicode << sample("el").toUtf8() << QByteArray("UTF-8");
    }

    void detects()
    {
        QFETCH(VelEncodingProber::ProberType, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        VelEncodingProber prober(type);
        // The whole sample goes in with one call. Cutting into chunks is checked elsewhere, so a
        // failure here concerns the recognition itself.
        prober.feed(bytes);
        QCOMPARE(prober.encoding(), expected);
        // Above the level at which the universal detector believes a prober.
        QVERIFY2(prober.confidence() > 0.2f, qPrintable(QString::number(prober.confidence())));
        // The name must also be one that Qt can decode with, since an answer without a codec would
        // be of no use for reading the text.
        QVERIFY(QTextCodec::codecForName(prober.encoding()));
    }

    // Latin text whose few high bytes happen to form East Asian pairs is not
    // East Asian text: right when the answer reads it as the same text.
    void latinTextIsNotClaimedAsEastAsian_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The charset the bytes were really written in, which the answer need not name exactly.
        QTest::addColumn<QByteArray>("charset");
        // Read as two Big5 pairs: E2 80, A6 ']'.
        QTest::newRow("one UTF-8 ellipsis")
            << QByteArray("separated by a vertical bar [a|b\xE2\x80\xA6] and more") << QByteArray("UTF-8");
        // "2\xD7" "11" (2x11) and "15\xD7" "11", once the ASCII runs were
        // shrunk, looked like the four-byte GB18030 sequence D7 31 D7 31.
        const QString sizes = QString::fromUtf8(
            "2×11\n15×11\n16 Kai (16k)\n16k (195 × 270)\n16k (197 × 273)\n9×11\nA10\nA4 plus\nA7\nA8\n"
            "A9\nArch A\nArch B\nArch C\nArch D\nArch E\nB0 (ISO)\nB1 (ISO)\nB10 (ISO)\nB2 (ISO)\n"
            "B3 (ISO)\nB7 (ISO)\nB8 (ISO)\nB9 (ISO)\nPlic C3\nPlic C7\nPlic C8\nIlustrată dublă\n"
            "Executiv\nHârtie nesfârşită german legal\nHârtie nesfârşită german standard\n"
            "Plic de invitaţie\nPlic italian\nRegistru\nLetter Plus\nPrezentare pe ecran (16:10)\n"
            "Prezentare pe ecran (16:9)\nPrezentare pe ecran (4:3)\nQuarto\nDeclaraţie\nSuperA\n"
            "SuperB\nHârtie nesfârşită U.S. standard\nEcran lat\n"
            "Următoarele formate de fişier nu sunt înregistrate "
            "pentru a fi deschise în mod implicit în %PRODUCTNAME:\n"
            "Selectaţi OK dacă vreţi să modificaţi înregistrările implicite de format de fişier.\n");
        QTest::newRow("Romanian paper sizes") << encoded(sizes, "ISO-8859-2") << QByteArray("ISO-8859-2");
    }

    // Compares decoded texts instead of charset names. A sibling charset that turns these
    // particular bytes into the same characters passes, while an East Asian answer that joins
    // bytes into pairs gives different text and fails.
    void latinTextIsNotClaimedAsEastAsian()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, charset);
        VelEncodingProber prober(VelEncodingProber::Universal);
        prober.feed(bytes);
        QTextCodec *answered = QTextCodec::codecForName(prober.encoding());
        // Stops the row with the answered name in the message before the codec pointer is used.
        QVERIFY2(answered, prober.encoding().constData());
        QCOMPARE(answered->toUnicode(bytes), QTextCodec::codecForName(charset)->toUnicode(bytes));
    }

    // Every document gets the same answer whatever was probed before it,
    // in this process and with this object.
    void answerIndependentOfHistory()
    {
        const QList<QByteArray> docs = {
            encoded(French, "ISO-8859-1"),
            utf16le(French),
            encoded(sample("ru"), "windows-1251"),
            sample("he").toUtf8(),
            QByteArray("\xFF\xFE") + utf16le(French),
        };
        for (auto type : {VelEncodingProber::Universal, VelEncodingProber::Unicode}) {
            // The reference answers: each document is fed to a prober of its own that has seen
            // nothing else.
            QList<QByteArray> alone;
            for (const QByteArray &doc : docs) {
                VelEncodingProber prober(type);
                prober.feed(doc);
                alone.append(prober.encoding());
            }
            for (int first = 0; first < docs.size(); ++first) {
                VelEncodingProber reused(type);
                for (int i = 0; i < docs.size(); ++i) {
                    // Rotates the starting point. With five documents and first = 3 the order is
                    // 3, 4, 0, 1, 2, so over all rounds each document is met at every position,
                    // from first to last, on the reused object.
                    const int index = (first + i) % docs.size();
                    // Setting the type, even to the same value, is what starts over between
                    // documents. reset() would not do, because it keeps a detector that has
                    // already finished.
                    reused.setProberType(type);
                    reused.feed(docs.at(index));
                    QCOMPARE(reused.encoding(), alone.at(index));
                    // A new object in the middle of the sequence would show state that outlives a
                    // prober, such as data shared across the process.
                    VelEncodingProber fresh(type);
                    fresh.feed(docs.at(index));
                    QCOMPARE(fresh.encoding(), alone.at(index));
                }
            }
        }
    }

    // Separates the two ways to start again. reset() puts the prober's state back to Probing but
    // leaves the detector as it was, while setProberType() also makes the detector begin anew.
    void resetKeepsTheDetector()
    {
        VelEncodingProber prober;
        QCOMPARE(prober.feed(QByteArray("\x1B$B$3$s")), VelEncodingProber::Identified);
        prober.reset();
        QCOMPARE(prober.state(), VelEncodingProber::Probing);
        // The universal detector is done and answers at once.
        QCOMPARE(prober.feed(QByteArray("plain")), VelEncodingProber::Identified);
        QCOMPARE(prober.encoding(), QByteArray("ISO-2022-JP"));
        // The same "plain" chunk that gave Identified above now gives Probing, so the earlier
        // escape sequence no longer counts.
        prober.setProberType(VelEncodingProber::Universal);
        QCOMPARE(prober.feed(QByteArray("plain")), VelEncodingProber::Probing);
        QCOMPARE(prober.encoding(), QByteArray("UTF-8"));
    }

    // Excluded is final in the same way as Identified: four harmless ASCII bytes afterwards do not
    // bring the prober back to Probing. C3 opens a two-byte UTF-8 sequence, and 28 cannot continue
    // it.
    void excludedStopsFeeding()
    {
        VelEncodingProber prober(VelEncodingProber::Unicode);
        // Invalid UTF-8, and too long for UTF-16 without a sign of it.
        const QByteArray bytes = QByteArray("abc\xC3\x28 d") + QByteArray("plain words ").repeated(6);
        QCOMPARE(prober.feed(bytes), VelEncodingProber::Excluded);
        QCOMPARE(prober.feed(QByteArray("abcd")), VelEncodingProber::Excluded);
    }

    void names_data()
    {
        QTest::addColumn<VelEncodingProber::ProberType>("type");
        QTest::addColumn<QString>("name");
        // The row names are the numeric values of the types. 12 to 14 are left out because they
        // have no name, which namesWithoutType() checks.
        QTest::newRow("0") << VelEncodingProber::Disabled << QStringLiteral("Disabled");
        QTest::newRow("1") << VelEncodingProber::Universal << QStringLiteral("Universal");
        QTest::newRow("2") << VelEncodingProber::Arabic << QStringLiteral("Arabic");
        QTest::newRow("3") << VelEncodingProber::Baltic << QStringLiteral("Baltic");
        QTest::newRow("4") << VelEncodingProber::CentralEuropean << QStringLiteral("Central European");
        QTest::newRow("5") << VelEncodingProber::ChineseSimplified << QStringLiteral("Chinese Simplified");
        QTest::newRow("6") << VelEncodingProber::ChineseTraditional << QStringLiteral("Chinese Traditional");
        QTest::newRow("7") << VelEncodingProber::Cyrillic << QStringLiteral("Cyrillic");
        QTest::newRow("8") << VelEncodingProber::Greek << QStringLiteral("Greek");
        QTest::newRow("9") << VelEncodingProber::Hebrew << QStringLiteral("Hebrew");
        QTest::newRow("10") << VelEncodingProber::Japanese << QStringLiteral("Japanese");
        QTest::newRow("11") << VelEncodingProber::Korean << QStringLiteral("Korean");
        QTest::newRow("15") << VelEncodingProber::Thai << QStringLiteral("Thai");
        QTest::newRow("16") << VelEncodingProber::Turkish << QStringLiteral("Turkish");
        QTest::newRow("17") << VelEncodingProber::Unicode << QStringLiteral("Unicode");
        QTest::newRow("18") << VelEncodingProber::WesternEuropean << QStringLiteral("Western European");
    }

    // Checks the mapping in both directions, and that the name in Zanth::ProberFamilies is the
    // same. A type added or renamed in one place has to follow in the other.
    void names()
    {
        QFETCH(VelEncodingProber::ProberType, type);
        QFETCH(QString, name);
        QCOMPARE(VelEncodingProber::nameForProberType(type), name);
        QCOMPARE(VelEncodingProber::proberTypeForName(name), type);
        QCOMPARE(Zanth::ProberFamilies::untranslatedName(type), name);
    }

    // Each answer on the samples, in every charset the engine names, for
    // every type, is among the type's detectable charsets.
    void detectableCharsets()
    {
        const QList<QByteArray> all = VelEncodingProber::detectableCharsets();
        for (const QByteArray &name : all) {
            bool ok = false;
            VelCharsets::charsets()->codecForName(QString::fromLatin1(name), ok);
            // The 2143 byte order is the one name allowed to have no codec. It can still be
            // answered, as its byte-order mark is recognised.
            QVERIFY2(ok || name == "X-ISO-10646-UCS-4-2143", name.constData());
        }
        QList<QByteArray> texts;
        const QString langs = QStringLiteral("ru el he fr pl lt tr ar th vi");
        for (const QString &lang : langs.split(QLatin1Char(' '))) {
            const QString text = sample(lang.toLatin1().constData()).left(300);
            for (const QByteArray &charset : all) {
                QTextCodec *codec = QTextCodec::codecForName(charset);
                // Names without a codec are skipped, and so are charsets that lack a character of
                // the text, since encoding would then put replacement characters into the input.
                if (codec && codec->canEncode(text)) {
                    texts << codec->fromUnicode(text);
                }
            }
        }
        for (const char *name : {"ja", "ko", "zh_CN", "zh_TW"}) {
            QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/%1.txt").arg(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Cuts after decoding, so the limit counts UTF-16 units and no UTF-8 sequence is
            // split.
            const QString text = QString::fromUtf8(file.readAll()).left(300);
            for (const char *charset : {"UTF-8", "Shift_JIS", "EUC-JP", "ISO-2022-JP", "GB18030", "Big5", "EUC-KR"}) {
                QTextCodec *codec = QTextCodec::codecForName(charset);
                if (codec->canEncode(text)) {
                    texts << codec->fromUnicode(text);
                }
            }
        }
        // Guards against an empty success: if nearly all combinations were skipped above, the
        // loops below would check next to nothing.
        QVERIFY(texts.size() > 40);
        // Walks the numbers and not the names, so the unnamed values 12 to 14 are included and
        // need a non-empty list too.
        for (int t = VelEncodingProber::Disabled; t <= VelEncodingProber::WesternEuropean; ++t) {
            const auto type = static_cast<VelEncodingProber::ProberType>(t);
            const QList<QByteArray> listed = VelEncodingProber::detectableCharsets(type);
            QVERIFY(!listed.isEmpty());
            for (const QByteArray &name : listed) {
                QVERIFY2(all.contains(name), name.constData());
            }
            for (const QByteArray &text : texts) {
                VelEncodingProber prober(type);
                prober.feed(text);
                // The answer given without any evidence counts as well. Disabled answers UTF-8 for
                // whatever it is fed, so even its list has to contain UTF-8.
                QVERIFY2(listed.contains(prober.encoding()), prober.encoding().constData());
            }
        }
    }

    // Covers the gap in the numbering, one value past the end and a negative one. The name must be
    // a null string, not merely an empty one.
    void namesWithoutType()
    {
        for (int type : {12, 13, 14, 19, -1}) {
            const auto unnamed = static_cast<VelEncodingProber::ProberType>(type);
            QVERIFY(VelEncodingProber::nameForProberType(unnamed).isNull());
            QVERIFY(Zanth::ProberFamilies::untranslatedName(unnamed).isNull());
        }
        // The way back has no failure value: a null string, an unknown name and a name in the
        // wrong case all give Universal. The match is therefore case-sensitive, and a caller
        // cannot tell an unknown name from "Universal" by the result.
        QCOMPARE(VelEncodingProber::proberTypeForName(QString()), VelEncodingProber::Universal);
        QCOMPARE(VelEncodingProber::proberTypeForName(QStringLiteral("Klingon")), VelEncodingProber::Universal);
        QCOMPARE(VelEncodingProber::proberTypeForName(QStringLiteral("cyrillic")), VelEncodingProber::Universal);
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The class is declared in a
// source file, which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(VelEncodingProberTest)
#include "velencodingprobertest.moc"
