// SPDX-License-Identifier: LGPL-2.0-or-later
// Decoding and encoding of header values, against GMime in the same run.
#include "fixturecases.h"
#include "ratioreporter.h"
#include "zanthcodecs.h"
#include "zanthparameters.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextCodec>

#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Measures how fast Zanth decodes and encodes header values and parameters, mostly beside GMime on
// the same data. The main corpora come from unit-test fixtures, repeated to a fixed size and built
// once on first use, while generated values of growing size show whether the time per byte stays
// level. Each benchmark reports its bytes processed, RatioReporter keeps the rates by row name,
// and main looks them up after the run to print ratios. Those names link registration and report:
// a renamed row makes its summary line disappear without an error.
struct Corpus
{
    std::vector<QByteArray> values; // raw header values
    std::vector<QString> texts; // their decoded text, for encoding
    // The same texts ready for GMime, which takes UTF-8; converting them here keeps that work out
    // of its timed loop.
    std::vector<QByteArray> textsUtf8;
    qint64 valueBytes = 0;
    // Counted in UTF-8 bytes and used for both encoders, although Zanth reads QString, so that the
    // rates share one unit.
    qint64 textBytes = 0;
    std::vector<QByteArray> utf8Values; // only the values whose words are all UTF-8
    qint64 utf8ValueBytes = 0;
};

// Compares the number of word starts with the number of those that name UTF-8. A value with one
// UTF-8 and one ISO-8859-1 word counts 2 against 1 and is refused. The contains test is needed for
// values without encoded words, where 0 would equal 0.
bool onlyUtf8Words(const QByteArray &value)
{
    const QByteArray lower = value.toLower();
    return lower.contains("=?utf-8") && lower.count("=?") == lower.count("=?utf-8");
}

// The real-world fixture of the unit tests, repeated to about 1 MiB.
const Corpus &corpus()
{
    static const Corpus c = [] {
        Corpus c;
        const QJsonArray cases = fixtureCases("autotests/encodedwords/data/real-headers.json");
        std::vector<QByteArray> values;
        std::vector<QString> texts;
        for (const QJsonValue &entry : cases) {
            const QJsonObject o = entry.toObject();
            // Turns each character up to U+00FF into the byte of the same value, which is how the
            // fixture can hold raw 8-bit headers in JSON text.
            values.push_back(o.value(QLatin1String("value")).toString().toLatin1());
            texts.push_back(o.value(QLatin1String("expected")).toString());
        }
        // The size is tested only between full rounds, so each case occurs equally often and the
        // total ends somewhat above 1 MiB. The loop needs at least one non-empty value in the
        // fixture to come to an end.
        while (c.valueBytes < 1024 * 1024) {
            for (size_t i = 0; i < values.size(); ++i) {
                c.values.push_back(values[i]);
                c.texts.push_back(texts[i]);
                c.textsUtf8.push_back(texts[i].toUtf8());
                c.valueBytes += values[i].size();
                c.textBytes += c.textsUtf8.back().size();
            }
        }
        // Likewise repeats in full rounds, and ends only if the fixture holds a value that passes
        // onlyUtf8Words.
        while (c.utf8ValueBytes < 1024 * 1024) {
            for (const QByteArray &value : values) {
                if (onlyUtf8Words(value)) {
                    c.utf8Values.push_back(value);
                    c.utf8ValueBytes += value.size();
                }
            }
        }
        return c;
    }();
    return c;
}

// The Content-Disposition values of the parameter fixture, repeated to
// about 256 KiB.
const std::vector<QByteArray> &parameterValues(qint64 *bytes = nullptr)
{
    // Declared before values, whose initializer adds to it. Both are set on the first call only,
    // so later calls report the same total.
    static qint64 total = 0;
    static const std::vector<QByteArray> values = [] {
        const QJsonArray cases = fixtureCases("autotests/encodedwords/data/parameters.json");
        std::vector<QByteArray> v;
        while (total < 256 * 1024) {
            for (const QJsonValue &entry : cases) {
                v.push_back(entry.toObject().value(QLatin1String("value")).toString().toLatin1());
                total += v.back().size();
            }
        }
        return v;
    }();
    // The size is optional; callers that want it get the bytes of all values together, which is
    // what one iteration processes.
    if (bytes) {
        *bytes = total;
    }
    return values;
}

// One iteration decodes the whole set, so the rate is an average over all the fixture's values
// rather than that of a single one.
void decodeParamsZanth(benchmark::State &state)
{
    qint64 bytes = 0;
    const std::vector<QByteArray> &values = parameterValues(&bytes);
    for (auto _ : state) {
        for (const QByteArray &value : values) {
            benchmark::DoNotOptimize(Zanth::decodeRFC2231Parameters(value));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Parsing and decoding, as the parameters are read after it.
void decodeParamsGMime(benchmark::State &state)
{
    qint64 bytes = 0;
    const std::vector<QByteArray> &values = parameterValues(&bytes);
    for (auto _ : state) {
        for (const QByteArray &value : values) {
            GMimeContentDisposition *d = g_mime_content_disposition_parse(nullptr, value.constData());
            benchmark::DoNotOptimize(g_mime_content_disposition_get_parameters(d));
            // The parsed object belongs to the caller, and releasing it is part of the measured
            // time, just as the destruction of Zanth's result is.
            g_object_unref(d);
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// One header value with @p count parameters: plain "name=value" pairs with
// names of their own, or the numbered pieces of one long UTF-8 file name.
QByteArray manyParameters(int count, bool pieces)
{
    QByteArray value = "attachment";
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        if (pieces) {
            // Only piece 0 carries the charset and the two quotes, as RFC 2231 lays down for
            // continued values; the later pieces hold just percent-encoded bytes. Every piece ends
            // in its own number, so no two are alike.
            value +=
                "; filename*" + number + "*=" + (i == 0 ? "UTF-8''" : "") + "%D0%9E%D1%82%D1%87%D1%91%D1%82-" + number;
        } else {
            // A count of 2 gives "attachment; x-param-0=value-0; x-param-1=value-1".
            value += "; x-param-" + number + "=value-" + number;
        }
    }
    return value;
}

// The count comes from the row's Arg and pieces from the lambda that main registers. The value is
// built before the loop, so only decoding is timed.
void decodeManyParamsZanth(benchmark::State &state, bool pieces)
{
    const QByteArray value = manyParameters(int(state.range(0)), pieces);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zanth::decodeRFC2231Parameters(value));
    }
    state.SetBytesProcessed(state.iterations() * value.size());
}

// Builds the same value as decodeManyParamsZanth for equal arguments, so the two rows can be
// compared directly.
void decodeManyParamsGMime(benchmark::State &state, bool pieces)
{
    const QByteArray value = manyParameters(int(state.range(0)), pieces);
    for (auto _ : state) {
        GMimeContentDisposition *d = g_mime_content_disposition_parse(nullptr, value.constData());
        benchmark::DoNotOptimize(g_mime_content_disposition_get_parameters(d));
        g_object_unref(d);
    }
    state.SetBytesProcessed(state.iterations() * value.size());
}

void decodeZanth(benchmark::State &state)
{
    const Corpus &c = corpus();
    // Lives outside the loop, so the same object receives the charset on each call.
    QByteArray used;
    for (auto _ : state) {
        for (const QByteArray &value : c.values) {
            benchmark::DoNotOptimize(Zanth::decodeRFC2047String(value, &used, QByteArrayLiteral("UTF-8")));
        }
    }
    state.SetBytesProcessed(state.iterations() * c.valueBytes);
}

void decodeGMime(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        for (const QByteArray &value : c.values) {
            // The null options select GMime's defaults. The returned string is the caller's and is
            // freed inside the loop, so its cost counts, as the release of Zanth's result does.
            char *text = g_mime_utils_header_decode_text(nullptr, value.constData());
            benchmark::DoNotOptimize(text);
            g_free(text);
        }
    }
    state.SetBytesProcessed(state.iterations() * c.valueBytes);
}

// One charset throughout: the peer's converter cache always hits.
void decodeUtf8Zanth(benchmark::State &state)
{
    const Corpus &c = corpus();
    QByteArray used;
    for (auto _ : state) {
        for (const QByteArray &value : c.utf8Values) {
            benchmark::DoNotOptimize(Zanth::decodeRFC2047String(value, &used, QByteArrayLiteral("UTF-8")));
        }
    }
    state.SetBytesProcessed(state.iterations() * c.utf8ValueBytes);
}

// Reads the same subset as decodeUtf8Zanth and divides by the same byte count.
void decodeUtf8GMime(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        for (const QByteArray &value : c.utf8Values) {
            char *text = g_mime_utils_header_decode_text(nullptr, value.constData());
            benchmark::DoNotOptimize(text);
            g_free(text);
        }
    }
    state.SetBytesProcessed(state.iterations() * c.utf8ValueBytes);
}

// Starts from QString, so any conversion to UTF-8 falls within the measured time, while
// encodeGMime gets its texts already converted.
void encodeZanth(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        for (const QString &text : c.texts) {
            benchmark::DoNotOptimize(Zanth::encodeRFC2047String(text, QByteArrayLiteral("UTF-8")));
        }
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
}

// Words of at most 75 characters in folded lines, as written into messages.
void encodeFoldedZanth(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        for (const QString &text : c.texts) {
            benchmark::DoNotOptimize(Zanth::encodeRFC2047Header(text, QByteArrayLiteral("UTF-8"), 9));
        }
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
}

// Its rate is the peer for both the folded and the unfolded Zanth rows in the report.
void encodeGMime(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        for (const QByteArray &text : c.textsUtf8) {
            char *encoded = g_mime_utils_header_encode_text(nullptr, text.constData(), "UTF-8");
            benchmark::DoNotOptimize(encoded);
            g_free(encoded);
        }
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
}

// Hostile values: adjacent words, up to 8 MiB. Time per byte must not grow
// with the size.
struct AdjacentShape
{
    // First part of the row name; main builds the same name again to find the rates.
    const char *name;
    const char *word; // null: words in distinct unknown charsets
};
const AdjacentShape adjacentShapes[] = {
    {"adjacentB", "=?utf-8?b?w6k=?= "},
    {"adjacentQ", "=?utf-8?q?a?= "},
    {"adjacentUnknown", nullptr},
};
// main compares the first and the last size by their labels "16K" and "8M", so these two must
// stay.
const std::pair<const char *, int> adjacentSizes[] = {{"16K", 16 * 1024}, {"1M", 1024 * 1024}, {"8M", 8 * 1024 * 1024}};

QByteArray adjacentWords(const AdjacentShape &shape, int size)
{
    QByteArray value;
    // The loop stops after the word that reaches size, and the extra 32 bytes take that overshoot
    // without a reallocation.
    value.reserve(size + 32);
    for (int i = 0; value.size() < size; ++i) {
        if (shape.word) {
            value += shape.word;
        } else {
            // Gives "=?x0?q?a?= =?x1?q?a?= " and so on. As no charset name comes twice, a lookup
            // remembered from an earlier word doesn't help.
            value += "=?x" + QByteArray::number(i) + "?q?a?= ";
        }
    }
    return value;
}

void decodeAdjacentZanth(benchmark::State &state, const QByteArray &value)
{
    QByteArray used;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zanth::decodeRFC2047String(value, &used, QByteArrayLiteral("UTF-8")));
    }
    // Counts the real length, which can exceed the nominal size by part of a word.
    state.SetBytesProcessed(state.iterations() * value.size());
}

void registerAdjacentRows()
{
    for (const AdjacentShape &shape : adjacentShapes) {
        for (const auto &size : adjacentSizes) {
            const std::string name = std::string(shape.name) + '/' + size.first;
            // The value is built here, at registration, and kept with the row until it runs, so
            // the timed function does no building.
            benchmark::RegisterBenchmark(name.c_str(), decodeAdjacentZanth, adjacentWords(shape, size.second))
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// Folding one text of a script, cut to a size: the time per byte must
// not grow with the length.
struct FoldScript
{
    const char *name;
    const char *sentence; // UTF-8, repeated to the size
};
const FoldScript foldScripts[] = {
    {"latin", "Grüße aus Köln: die Tagesordnung für die nächste Sitzung enthält Änderungen, über die wir "
              "gemeinsam abstimmen müssen. Bitte prüft die Unterlagen bis Freitag. "},
    {"cyrillic", "Привет всем: повестка следующего заседания содержит изменения, по которым нам нужно "
                 "проголосовать вместе. Пожалуйста, проверьте документы до пятницы. "},
    {"cjk", "日本語のテキストです。次の会議の議題には変更があり、一緒に投票する必要があります。"},
};
const std::pair<const char *, int> foldSizes[] = {{"100", 100}, {"1K", 1000}, {"10K", 10000}};

// The sentence repeated to @p size bytes of UTF-8, cut where a character ends.
QString foldText(const FoldScript &script, int size)
{
    const QString sentence = QString::fromUtf8(script.sentence);
    QString text;
    // Appends whole sentences until the text is long enough; the loop below then cuts the surplus.
    while (text.toUtf8().size() < size) {
        text += sentence;
    }
    while (text.toUtf8().size() > size) {
        // Removes one UTF-16 unit at a time, which is a whole character for the scripts used here.
        // The result can thus fall slightly short: for 100 bytes of the CJK sentence, at three
        // bytes a character, 33 characters or 99 bytes remain.
        text.chop(1);
    }
    return text;
}

void encodeFoldedScript(benchmark::State &state, const QString &text)
{
    // Taken from the text itself rather than from the nominal size, and before the loop, so the
    // conversion isn't timed.
    const qint64 bytes = text.toUtf8().size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zanth::encodeRFC2047Header(text, QByteArrayLiteral("UTF-8"), 9));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void registerFoldRows()
{
    for (const FoldScript &script : foldScripts) {
        for (const auto &size : foldSizes) {
            // Yields names such as "encodeFolded/latin/10K"; main reads the "100" and "10K" rows
            // of each script.
            const std::string name = std::string("encodeFolded/") + script.name + '/' + size.first;
            benchmark::RegisterBenchmark(name.c_str(), encodeFoldedScript, foldText(script, size.second));
        }
    }
}

// These macros register their rows during static initialization, before main runs. The function
// name becomes the row name, which main uses as a string below.
BENCHMARK(decodeZanth)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeGMime)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeUtf8Zanth)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeUtf8GMime)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeZanth)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeGMime)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeFoldedZanth)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeParamsZanth)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeParamsGMime)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Broken words in the corpus make the codec registry warn; measure the
    // decoding, not the terminal.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Raw 8-bit values are read as ISO-8859-1 by both sides.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    // GMime has to be initialized before the benchmarks call it.
    g_mime_init();
    // Each count beside its peer, so both see the same load.
    for (const bool pieces : {false, true}) {
        // The library appends the Arg to the name, so the rows are found later as
        // "decodeParamPiecesZanth/50" and the like.
        const std::string row = pieces ? "decodeParamPieces" : "decodePlainParams";
        for (const int count : {5, 50, 500}) {
            benchmark::RegisterBenchmark((row + "Zanth").c_str(),
                                         [pieces](benchmark::State &state) { decodeManyParamsZanth(state, pieces); })
                ->Arg(count)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((row + "GMime").c_str(),
                                         [pieces](benchmark::State &state) { decodeManyParamsGMime(state, pieces); })
                ->Arg(count)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; what is left is unknown and ends the program
    // before the large values below are built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    registerAdjacentRows();
    registerFoldRows();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A row that did not run, for example because of a filter, gives 0. The tests for rates above
    // 0 below therefore skip its line and also prevent a division by zero.
    auto mbps = [&](const std::string &name) { return reporter.bytesPerSecond(name) / 1e6; };
    const double decodeOurs = mbps("decodeZanth");
    const double decodePeer = mbps("decodeGMime");
    const double utf8Ours = mbps("decodeUtf8Zanth");
    const double utf8Peer = mbps("decodeUtf8GMime");
    const double encodeOurs = mbps("encodeZanth");
    const double encodePeer = mbps("encodeGMime");
    // MB = 10^6 bytes of header values (decoding) or of their UTF-8 text (encoding).
    std::printf("\nheader values: %zu, %.2f MB\n", corpus().values.size(), corpus().valueBytes / 1e6);
    if (decodeOurs > 0 && decodePeer > 0) {
        std::printf("decode: zanth %.1f MB/s, gmime %.1f MB/s, ratio %.2f (target >= 1.0)\n", decodeOurs, decodePeer,
                    decodeOurs / decodePeer);
    }
    if (utf8Ours > 0 && utf8Peer > 0) {
        std::printf("decode, UTF-8 words only: zanth %.1f MB/s, gmime %.1f MB/s, ratio %.2f\n", utf8Ours, utf8Peer,
                    utf8Ours / utf8Peer);
    }
    const double foldedOurs = mbps("encodeFoldedZanth");
    // GMime's plain encoding row serves as the peer here, as there is no folded one.
    if (foldedOurs > 0 && encodePeer > 0) {
        std::printf("encode, folded: zanth %.1f MB/s, gmime %.1f MB/s, ratio %.2f (target >= 1.0)\n", foldedOurs,
                    encodePeer, foldedOurs / encodePeer);
    }
    const double paramsOurs = mbps("decodeParamsZanth");
    const double paramsPeer = mbps("decodeParamsGMime");
    if (paramsOurs > 0 && paramsPeer > 0) {
        std::printf("parameters: zanth %.1f MB/s, gmime %.1f MB/s, ratio %.2f (target >= 1.0)\n", paramsOurs,
                    paramsPeer, paramsOurs / paramsPeer);
    }
    for (const AdjacentShape &shape : adjacentShapes) {
        const double small = mbps(std::string(shape.name) + "/16K");
        const double large = mbps(std::string(shape.name) + "/8M");
        if (small > 0 && large > 0) {
            // Time per byte is the inverse of the rate, so the small size stands on top: 200 MB/s
            // at 16 KiB and 100 MB/s at 8 MiB print 2.00, twice the time per byte.
            std::printf("%s: time per byte at 8 MiB / at 16 KiB %.2f (target <= 1.5)\n", shape.name, small / large);
        }
    }
    for (const bool plain : {true, false}) {
        const std::string row = plain ? "decodePlainParams" : "decodeParamPieces";
        // The counts must match those passed to Arg above, since they form the end of the row
        // names.
        for (const char *count : {"5", "50", "500"}) {
            const double ours = mbps((row + "Zanth/" + count).c_str());
            const double peer = mbps((row + "GMime/" + count).c_str());
            if (ours > 0 && peer > 0) {
                std::printf("parameters, %s %s: zanth %.1f MB/s, gmime %.1f MB/s, ratio %.2f (target >= 1.5)\n", count,
                            plain ? "plain" : "pieces", ours, peer, ours / peer);
            }
        }
    }
    for (const FoldScript &script : foldScripts) {
        const std::string row = std::string("encodeFolded/") + script.name + '/';
        const double small = mbps(row + "100");
        const double large = mbps(row + "10K");
        if (small > 0 && large > 0) {
            // Here the ratio is one of rates, with the large size on top, so a higher value is
            // better: 100 MB/s falling to 90 MB/s prints 0.90.
            std::printf("folding %s: %.1f MB/s at 100 B, %.1f MB/s at 10 KB, ratio %.2f (target >= 0.9)\n", script.name,
                        small, large, large / small);
        }
    }
    if (encodeOurs > 0 && encodePeer > 0) {
        std::printf("encode: zanth %.1f MB/s, gmime %.1f MB/s, ratio %.2f\n", encodeOurs, encodePeer,
                    encodeOurs / encodePeer);
    }
    return 0;
}
