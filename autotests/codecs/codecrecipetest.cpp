// SPDX-License-Identifier: LGPL-2.0-or-later
// Every registered codec comes with what adding one asks for: a known
// answer here, streamed in many chunkings; a seed of the streaming fuzz
// target; and its name in the API reference's list.
#include "codecregistry_p.h"
#include "streamingdriver.h"
#include "zanthcodecs.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace Zanth;

namespace
{

// Compares the codec registry with the test table, the fuzz seeds and the API reference, then runs
// the table's rows through the codecs. The first test gathers each mismatch as text and fails once
// with the whole list. The second takes its rows from the same table, so adding a row satisfies
// the first check and also gets its data coded. The seeds and the reference are read from the
// source tree at run time, under ZANTH_SOURCE_DIR.
struct KnownAnswer
{
    // Must match the registered name exactly, including case, because the companion check compares
    // bytes.
    const char *codec;
    // Turned into a QByteArray from a plain pointer, so the text ends at its first NUL byte and a
    // row cannot test embedded NULs.
    const char *plain;
    const char *encoded; // what encode() gives with LF line ends, and decode() takes back
};

// The literal is split because a hex escape takes in all hex digits that follow, and the "e" would
// otherwise become part of \x9f.
const char accented[] = "Gr\xc3\xbc\xc3\x9f"
                        "e = 100% ok_?";

// In the x-uuencode row "#" is 32 + 3, the line's byte count. "Cat" is 43 61 74 in hex, which
// splits into the 6-bit values 16, 54, 5 and 52; adding 32 to each gives "0V%T".
const KnownAnswer knownAnswers[] = {
    {"base64", accented, "R3LDvMOfZSA9IDEwMCUgb2tfPw==\n"},
    {"quoted-printable", accented, "Gr=C3=BC=C3=9Fe =3D 100% ok_?"},
    {"b", accented, "R3LDvMOfZSA9IDEwMCUgb2tfPw=="},
    {"q", accented, "Gr=C3=BC=C3=9Fe_=3D_100=25_ok=5F=3F"},
    {"x-pell-rfc2231", accented, "Gr%C3%BC%C3%9Fe%20%3D%20100%25%20ok%5F%3F"},
    {"x-uuencode", "Cat", "begin 644 cat.txt\n#0V%T\n`\nend\n"},
};

const char streamingSeeds[] = "fuzz/corpus/codecstreaming_fuzzer";
const char apiReference[] = "docs/mainpage.md";

QString sourcePath(const char *relative)
{
    return QStringLiteral(ZANTH_SOURCE_DIR "/") + QLatin1String(relative);
}

// The codec names listed in the API reference: the backquoted words of the
// parenthesis after "found by name in a registry".
QByteArrayList documentedNames()
{
    QFile file(sourcePath(apiReference));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray text = file.readAll();
    // A failed search gives -1. The later searches may then start from a meaningless position, but
    // the check below rejects the result if any of the three failed.
    const int intro = text.indexOf("found by name in a registry");
    const int open = text.indexOf('(', intro);
    const int close = text.indexOf(')', open);
    if (intro < 0 || open < 0 || close < 0) {
        return {};
    }
    QByteArrayList names;
    // Splitting at the backquotes leaves the quoted words at odd positions: "`b`, `q`" gives "",
    // "b", ", ", "q" and "", so the loop takes pieces 1 and 3.
    const QByteArrayList pieces = text.mid(open + 1, close - open - 1).split('`');
    for (int i = 1; i < pieces.size(); i += 2) {
        names.append(pieces.at(i));
    }
    return names;
}

// The codec index each seed of the streaming fuzz target picks.
QList<int> seededIndexes(int codecCount)
{
    QList<int> indexes;
    const QDir dir(sourcePath(streamingSeeds));
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &name : files) {
        QFile seed(dir.filePath(name));
        if (seed.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = seed.readAll();
            // A file of fewer than three bytes does not count as a seed for any codec.
            if (bytes.size() >= 3) {
                // The cast keeps bytes from 0x80 up from giving a negative remainder where char is
                // signed. With six codecs the divisor is 7: byte 5 picks index 5, byte 7 picks
                // index 0, and byte 6 gives 6, which matches no codec.
                indexes.append(uchar(bytes.at(0)) % (codecCount + 1));
            }
        }
    }
    return indexes;
}

} // namespace

class CodecRecipeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyCodecHasItsCompanions()
    {
        const QByteArrayList names = CodecRegistry::names();
        const QByteArrayList documented = documentedNames();
        const QList<int> seeded = seededIndexes(names.size());
        QStringList missing;
        for (int index = 0; index < names.size(); ++index) {
            const QByteArray &name = names.at(index);
            const bool answered = std::any_of(std::begin(knownAnswers), std::end(knownAnswers),
                                              [&name](const KnownAnswer &row) { return name == row.codec; });
            if (!answered) {
                missing.append(QStringLiteral("codec \"%1\" has no row in knownAnswers[] of %2")
                                   .arg(QLatin1String(name), QLatin1String(__FILE__)));
            }
            if (!seeded.contains(index)) {
                missing.append(QStringLiteral("codec \"%1\" has no seed in %2/ (a file whose first byte is %3, its "
                                              "index in registration order)")
                                   .arg(QLatin1String(name), QLatin1String(streamingSeeds))
                                   .arg(index));
            }
            if (!documented.contains(name)) {
                missing.append(QStringLiteral("codec \"%1\" is missing from the list of codec names in %2")
                                   .arg(QLatin1String(name), QLatin1String(apiReference)));
            }
        }
        // The other direction: a name left in the reference after its codec was removed or renamed
        // is reported too.
        for (const QByteArray &name : documented) {
            if (!names.contains(name)) {
                missing.append(QStringLiteral("%1 lists \"%2\", which is not registered")
                                   .arg(QLatin1String(apiReference), QLatin1String(name)));
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String("; "))));
    }

    void knownAnswer_data()
    {
        QTest::addColumn<QByteArray>("codecName");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("encoded");
        for (const KnownAnswer &row : knownAnswers) {
            QTest::newRow(row.codec) << QByteArray(row.codec) << QByteArray(row.plain) << QByteArray(row.encoded);
        }
    }
    // Whole and streamed in chunks and destinations of many sizes.
    void knownAnswer()
    {
        QFETCH(QByteArray, codecName);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, encoded);
        const Codec *codec = Codec::codecForName(codecName);
        QVERIFY(codec);
        // A codec that can only decode gives a null encoder; its row then tests decoding alone.
        // The unique_ptr frees the encoder made for this question.
        const bool encodes = std::unique_ptr<Encoder>(codec->makeEncoder()) != nullptr;
        if (encodes) {
            QCOMPARE(codec->encode(plain), encoded);
        }
        QCOMPARE(codec->decode(encoded), plain);
        // Small chunks cut escapes and base64 groups at different places, while 64 takes any of
        // the present rows in one piece. A room of 1 makes the coder stop and resume after each
        // output byte.
        for (const int chunk : {1, 2, 3, 5, 64}) {
            for (const int room : {1, 3, 64}) {
                StreamingDriver driver([chunk] { return chunk; }, [room] { return room; });
                QByteArray streamed;
                if (encodes) {
                    QVERIFY(driver.encode(codec, Codec::NewlineLF, plain, streamed));
                    QCOMPARE(streamed, encoded);
                }
                // The same buffer served for encoding, so the comparison below also needs the
                // driver to replace its contents instead of appending.
                QVERIFY(driver.decode(codec, Codec::NewlineLF, encoded, streamed));
                QCOMPARE(streamed, plain);
            }
        }
    }
};

QTEST_GUILESS_MAIN(CodecRecipeTest)

#include "codecrecipetest.moc"
