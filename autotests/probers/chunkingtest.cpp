// SPDX-License-Identifier: LGPL-2.0-or-later
// However a document is cut into chunks, the prober ends with the answer,
// confidence and state of one whole-buffer call.
#include "velencodingprober.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

#include <random>

// Compares one whole-buffer run of VelEncodingProber with runs over the same bytes in pieces. The
// data function reads sample texts, encodes them in several charsets and adds a few hand-made
// inputs. The test turns each input into lists of cut positions, and probe() feeds a new prober
// along one list and returns its encoding, confidence and state. As no prober is reused, one run
// cannot affect the next.
Q_DECLARE_METATYPE(VelEncodingProber::ProberType)

namespace
{
// A file that cannot be opened gives a null string, which the data function rejects through
// isEmpty().
QString text(const QString &name)
{
    QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/") + name + QStringLiteral(".txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Result
{
    QByteArray encoding;
    float confidence;
    VelEncodingProber::ProberState state;
};

// Cuts are ascending offsets into bytes. For 10 bytes and cuts 3 and 7, the feeds get 3, 4 and 3
// bytes; with no cuts the final feed gets the whole buffer.
Result probe(VelEncodingProber::ProberType type, const QByteArray &bytes, const QList<int> &cuts)
{
    VelEncodingProber prober(type);
    int pos = 0;
    for (int cut : cuts) {
        prober.feed(bytes.constData() + pos, cut - pos);
        pos = cut;
    }
    prober.feed(bytes.constData() + pos, bytes.size() - pos);
    return {prober.encoding(), prober.confidence(), prober.state()};
}

// Chunk ends: random sizes up to maxChunk.
QList<int> randomCuts(int size, int maxChunk, std::mt19937 &random)
{
    QList<int> cuts;
    std::uniform_int_distribution<int> chunk(1, maxChunk);
    // Stopping at size keeps each cut below the end, so the last chunk holds at least one byte. An
    // input no longer than the first chunk gets no cuts.
    for (int pos = chunk(random); pos < size; pos += chunk(random)) {
        cuts.append(pos);
    }
    return cuts;
}
} // namespace

class ChunkingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAnswerHoweverCut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Charsets are separated by single spaces and each becomes two rows, one per number of
        // copies.
        const struct
        {
            const char *text;
            const char *charsets;
        } samples[] = {
            {"singlebyte/ru", "windows-1251 KOI8-R ISO-8859-5 IBM866 IBM855 x-mac-cyrillic UTF-8 UTF-16LE UTF-16BE"},
            {"singlebyte/bg", "windows-1251 ISO-8859-5 UTF-8"},
            {"singlebyte/el", "ISO-8859-7 windows-1253 UTF-8 UTF-16BE"},
            {"singlebyte/he", "windows-1255 UTF-8"},
            {"ja", "EUC-JP Shift_JIS ISO-2022-JP UTF-8 UTF-16LE"},
            {"ko", "EUC-KR ISO-2022-KR UTF-8"},
            {"zh_CN", "GB18030 HZ-GB-2312 UTF-8 UTF-16BE"},
            {"zh_TW", "Big5 UTF-8"},
        };
        for (const auto &sample : samples) {
            const QString source = text(QLatin1String(sample.text));
            QVERIFY(!source.isEmpty());
            for (const QByteArray &charset : QByteArray(sample.charsets).split(' ')) {
                QTextCodec *codec = QTextCodec::codecForName(charset);
                QVERIFY(codec);
                // Short, and long enough to pass several decision points.
                for (int copies : {1, 4}) {
                    QByteArray bytes = codec->fromUnicode(source.repeated(copies));
                    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
                        bytes.remove(0, 2); // no mark: the detectors must see it
                    }
                    QTest::addRow("%s %s x%d", sample.text, charset.constData(), copies) << bytes;
                }
            }
        }
        // The literal is split after \xE7 because a hex escape takes in as many hex digits as
        // follow, and "ade" would be read as part of it.
        QTest::newRow("Latin-1 with mark-up") << QByteArray("<p class=\"x\">Caf\xE9 cr\xE8me, na\xEFve <b>fa\xE7"
                                                            "ade</b></p>\n")
                                                     .repeated(40);
        // The three-byte UTF-8 mark comes first, so one-byte chunks spread it over three feeds.
        QTest::newRow("mark cut") << QByteArray("\xEF\xBB\xBF") + text(QStringLiteral("ja")).toUtf8();
        // "~{" and "~}" switch HZ-GB-2312 into and out of two-byte mode, but here they enclose
        // plain ASCII words.
        QTest::newRow("ASCII with tilde braces") << QByteArray("Write ~{name~} and ~{value~}. ").repeated(60);
    }

    void sameAnswerHoweverCut()
    {
        QFETCH(QByteArray, bytes);
        // The fixed seed makes a failing cut repeatable with the same standard library. The
        // generator carries on from type to type, so each type meets different random cuts.
        std::mt19937 random(13);
        // Every input goes through all of these types, so a prober must be consistent for text
        // outside its own language as well.
        for (auto type :
             {VelEncodingProber::Universal, VelEncodingProber::Cyrillic, VelEncodingProber::Japanese,
              VelEncodingProber::ChineseSimplified, VelEncodingProber::Korean, VelEncodingProber::Unicode}) {
            const Result whole = probe(type, bytes, {});
            QList<QList<int>> splits;
            QList<int> single;
            // Cuts at 1 to size - 1 make one-byte chunks, which split every multi-byte character
            // and escape sequence.
            for (int i = 1; i < bytes.size(); ++i) {
                single.append(i);
            }
            splits << single << randomCuts(bytes.size(), 7, random) << randomCuts(bytes.size(), 512, random)
                   << randomCuts(bytes.size(), 4096, random);
            for (const QList<int> &cuts : splits) {
                const Result split = probe(type, bytes, cuts);
                const QByteArray where =
                    QByteArray::number(int(type)) + " in " + QByteArray::number(cuts.size() + 1) + " chunks";
                QVERIFY2(split.encoding == whole.encoding, where + ": " + split.encoding + " vs " + whole.encoding);
                // Exact equality is meant: QCOMPARE on floats would let small differences through.
                QVERIFY2(split.confidence == whole.confidence, where.constData());
                QVERIFY2(split.state == whole.state, where.constData());
            }
        }
    }
};

QTEST_GUILESS_MAIN(ChunkingTest)
#include "chunkingtest.moc"
