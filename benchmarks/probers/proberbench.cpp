// SPDX-License-Identifier: LGPL-2.0-or-later
// Time per document of the universal prober and of ICU's detector on the
// same documents (1 KB and 64 KB), built from the committed test texts.
#include "velencodingprober.h"

#include <QFile>
#include <QTextCodec>

#include <benchmark/benchmark.h>
#include <unicode/ucsdet.h>

namespace
{
struct Doc
{
    const char *lang;
    const char *charset;
};

const Doc Docs[] = {
    {"ru", "KOI8-R"},       {"ru", "windows-1251"}, {"ru", "UTF-8"},        {"el", "ISO-8859-7"},
    {"he", "windows-1255"}, {"bg", "UTF-8"},        {"uk", "KOI8-U"},       {"cs", "ISO-8859-2"},
    {"lt", "windows-1257"}, {"tr", "windows-1254"}, {"ar", "windows-1256"}, {"th", "TIS-620"},
    {"fr", "windows-1252"},
};

QByteArray document(const Doc &doc, int size)
{
    QFile file(
        QStringLiteral(ZANTH_SOURCE_DIR "/autotests/probers/data/singlebyte/%1.txt").arg(QLatin1String(doc.lang)));
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    const QByteArray text = QTextCodec::codecForName(doc.charset)->fromUnicode(QString::fromUtf8(file.readAll()));
    QByteArray out;
    while (out.size() < size) {
        out += text;
    }
    // Cut at a line end so that no character is split.
    const int cut = out.lastIndexOf('\n', size);
    return out.left(cut > 0 ? cut + 1 : size);
}

void zanthUniversal(benchmark::State &state, const Doc &doc, int size)
{
    const QByteArray bytes = document(doc, size);
    for (auto _ : state) {
        VelEncodingProber prober(VelEncodingProber::Universal);
        prober.feed(bytes);
        benchmark::DoNotOptimize(prober.encoding());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void icuDetector(benchmark::State &state, const Doc &doc, int size)
{
    const QByteArray bytes = document(doc, size);
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector *detector = ucsdet_open(&status);
    for (auto _ : state) {
        status = U_ZERO_ERROR;
        ucsdet_setText(detector, bytes.constData(), bytes.size(), &status);
        const UCharsetMatch *match = ucsdet_detect(detector, &status);
        benchmark::DoNotOptimize(match ? ucsdet_getName(match, &status) : nullptr);
    }
    ucsdet_close(detector);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

const int registered = [] {
    for (const Doc &doc : Docs) {
        for (int size : {1024, 65536}) {
            const std::string suffix = std::string(doc.lang) + "/" + doc.charset + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(("Zanth/" + suffix).c_str(), zanthUniversal, doc, size);
            benchmark::RegisterBenchmark(("ICU/" + suffix).c_str(), icuDetector, doc, size);
        }
    }
    return 0;
}();
} // namespace

BENCHMARK_MAIN();
