// SPDX-License-Identifier: LGPL-2.0-or-later
// Time per document of the universal prober, of ICU's detector and of
// Chrome's (compact_enc_det, "CED") on the same documents, 200 B, 1 KB, 10 KB
// and 64 KiB of every charset the engine names, built from the committed test texts. The bytes_per_second counter is
// the throughput; the ratio of the two runs of one document is the speed-up.
// ZanthDeclared is the universal prober given the document's true charset
// as its declared one, to compare with Zanth.
#include "cedpeer.h"
#include "velencodingprober.h"

#include <QFile>
#include <QTextCodec>

#include <benchmark/benchmark.h>
#include <unicode/ucsdet.h>

namespace
{
// One row of the table: document() turns it into bytes, and the registration below builds the
// benchmark names from it.
struct Doc
{
    const char *text; // under autotests/probers/data
    const char *charset;
    bool visual = false; // Hebrew stored in visual order
};

const Doc Docs[] = {
    {"singlebyte/ru", "KOI8-R"},
    {"singlebyte/ru", "windows-1251"},
    {"singlebyte/ru", "ISO-8859-5"},
    {"singlebyte/ru", "IBM866"},
    {"singlebyte/ru", "IBM855"},
    {"singlebyte/ru", "x-mac-cyrillic"},
    {"singlebyte/bg", "windows-1251"},
    {"singlebyte/el", "ISO-8859-7"},
    {"singlebyte/el", "windows-1253"},
    {"singlebyte/he", "windows-1255"},
    {"singlebyte/he", "ISO-8859-8", true},
    {"fr", "windows-1252"},
    {"ja", "EUC-JP"},
    {"ja", "Shift_JIS"},
    {"ja", "ISO-2022-JP"},
    {"zh_CN", "GB18030"},
    {"zh_CN", "HZ-GB-2312"},
    {"zh_TW", "Big5"},
    {"ko", "EUC-KR"},
    {"ko", "ISO-2022-KR"},
    {"singlebyte/ru", "UTF-8"},
    {"singlebyte/bg", "UTF-8"},
    {"fr", "UTF-8"},
    {"ja", "UTF-8"},
    {"singlebyte/ru", "UTF-16LE"},
    {"ja", "UTF-16BE"},
    {"singlebyte/uk", "KOI8-U"},
    {"singlebyte/cs", "ISO-8859-2"},
    {"singlebyte/lt", "windows-1257"},
    {"singlebyte/tr", "windows-1254"},
    {"singlebyte/ar", "windows-1256"},
    {"singlebyte/th", "TIS-620"},
    {"singlebyte/vi", "windows-1258"},
};

// Returns at most size bytes of the text in the row's charset, or an empty array when the text
// file cannot be opened.
QByteArray document(const Doc &doc, int size)
{
    QFile file(QStringLiteral(ZANTH_SOURCE_DIR "/autotests/probers/data/%1.txt").arg(QLatin1String(doc.text)));
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QString text = QString::fromUtf8(file.readAll());
    if (doc.visual) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString &line : lines) {
            // Only the characters within a line are turned round; the lines keep their order.
            std::reverse(line.begin(), line.end());
        }
        text = lines.join(QLatin1Char('\n'));
    }
    QTextCodec *codec = QTextCodec::codecForName(doc.charset);
    QByteArray out;
    // The whole repeated text is encoded afresh each round instead of joining encoded pieces, so a
    // byte order mark can occur only at the front.
    for (QString repeated = text; out.size() < size; repeated += text) {
        out = codec->fromUnicode(repeated);
    }
    // Without the mark, the detectors have to recognise UTF-16 from the text itself.
    if (out.startsWith("\xFF\xFE") || out.startsWith("\xFE\xFF")) {
        out.remove(0, 2);
    }
    if (qstrncmp(doc.charset, "UTF-16", 6) == 0) {
        // UTF-16 is cut by length, at an even count: in UTF-16LE a line feed is 0A 00, and a cut
        // after the 0A byte would halve it.
        return out.left(size & ~1);
    }
    // Cut at a line end so that no character is split.
    const int cut = out.lastIndexOf('\n', size - 1);
    // The line feed is kept: found at index 1023 with size 1024, it gives the full 1024 bytes.
    // With none found, the cut is made at size.
    return out.left(cut > 0 ? cut + 1 : size);
}

void zanthUniversal(benchmark::State &state, const Doc &doc, int size)
{
    const QByteArray bytes = document(doc, size);
    for (auto _ : state) {
        // A prober is made for every iteration, so its construction is timed and no state carries
        // over.
        VelEncodingProber prober(VelEncodingProber::Universal);
        prober.feed(bytes);
        benchmark::DoNotOptimize(prober.encoding());
    }
    // Counts the real length, which can be below size after the cut at a line end.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void zanthDeclared(benchmark::State &state, const Doc &doc, int size)
{
    const QByteArray bytes = document(doc, size);
    // As a mail reader holds it, from the parsed header: making the array
    // is no part of the detection.
    const QByteArray label(doc.charset);
    for (auto _ : state) {
        VelEncodingProber prober(VelEncodingProber::Universal);
        prober.setDeclaredCharset(label);
        prober.feed(bytes);
        benchmark::DoNotOptimize(prober.encoding());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void icuDetector(benchmark::State &state, const Doc &doc, int size)
{
    const QByteArray bytes = document(doc, size);
    UErrorCode status = U_ZERO_ERROR;
    // Opened once outside the timed loop and reused, so its set-up is not measured.
    UCharsetDetector *detector = ucsdet_open(&status);
    for (auto _ : state) {
        // ICU calls do nothing when status already holds a failure, so one failed iteration would
        // otherwise empty the later ones.
        status = U_ZERO_ERROR;
        ucsdet_setText(detector, bytes.constData(), bytes.size(), &status);
        const UCharsetMatch *match = ucsdet_detect(detector, &status);
        benchmark::DoNotOptimize(match ? ucsdet_getName(match, &status) : nullptr);
    }
    ucsdet_close(detector);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void cedDetector(benchmark::State &state, const Doc &doc, int size)
{
    const QByteArray bytes = document(doc, size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cedDetect(bytes.constData(), int(bytes.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

const int registered = [] {
    for (const Doc &doc : Docs) {
        for (int size : {200, 1024, 10240, 65536}) {
            const QString name = QString::fromLatin1(doc.text).section(QLatin1Char('/'), -1);
            const std::string suffix =
                name.toStdString() + "/" + doc.charset + (doc.visual ? "-visual" : "") + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(("Zanth/" + suffix).c_str(), zanthUniversal, doc, size);
            benchmark::RegisterBenchmark(("ZanthDeclared/" + suffix).c_str(), zanthDeclared, doc, size);
            benchmark::RegisterBenchmark(("ICU/" + suffix).c_str(), icuDetector, doc, size);
            if (HaveCed) {
                benchmark::RegisterBenchmark(("CED/" + suffix).c_str(), cedDetector, doc, size);
            }
        }
    }
    return 0;
}();
} // namespace

BENCHMARK_MAIN();
