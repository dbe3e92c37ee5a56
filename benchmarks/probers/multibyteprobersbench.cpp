// SPDX-License-Identifier: LGPL-2.0-or-later
// Throughput of the multi-byte, Latin-1 and escape-sequence probers over
// 1 MiB of text in their own charset, fed in 4 KiB chunks. Peers measured on
// the same bytes: ICU's charset detector, and decoding with QTextCodec.
#include "escprober.h"
#include "latin1prober.h"
#include "multibyteprobermaker.h"
#include "multibyterows.h"

#include <QFile>
#include <QTextCodec>

#include <benchmark/benchmark.h>
#include <unicode/ucsdet.h>

#include <memory>

using namespace velencodingprober;

namespace
{

// TextSize must stay a multiple of ChunkSize, because runProber() passes the full ChunkSize for
// each chunk and has no shorter last one: 1048576 / 4096 gives exactly 256 chunks.
constexpr int TextSize = 1 << 20;
constexpr int ChunkSize = 4096;

// The values index the cache in text(), which has eight slots for these eight samples. A new
// sample needs a larger cache and a case in both codecName() and text().
enum Sample { Big5Text, EucJpText, EucKrText, Gb18030Text, SjisText, Latin1Text, Iso2022JpText, AsciiText };

QString fixture(const char *name)
{
    QFile f(QStringLiteral(ZANTH_SOURCE_DIR "/autotests/probers/data/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// These names select the QTextCodec that encodes the sample and the one BM_QtDecode decodes with,
// so both directions agree. Probers are chosen by their own names, which can differ in case.
const char *codecName(Sample s)
{
    switch (s) {
    case Big5Text:
        return "Big5";
    case EucJpText:
        return "EUC-JP";
    case EucKrText:
        return "EUC-KR";
    case Gb18030Text:
        return "GB18030";
    case SjisText:
        return "Shift_JIS";
    case Latin1Text:
        return "windows-1252";
    case Iso2022JpText:
        return "ISO-2022-JP";
    case AsciiText:
        break;
    }
    return "US-ASCII";
}

// 1 MiB of text of the sample's language in its charset.
const QByteArray &text(Sample s)
{
    // Each sample is built on first use and then shared by the benchmarks that ask for it, so
    // peers see identical bytes. The static array keeps the returned references valid until the
    // program exits.
    static QByteArray cache[8];
    QByteArray &bytes = cache[s];
    if (bytes.isEmpty()) {
        QString source;
        switch (s) {
        case Big5Text:
            source = fixture("zh_TW.txt");
            break;
        case Gb18030Text:
            source = fixture("zh_CN.txt");
            break;
        case EucKrText:
            source = fixture("ko.txt");
            break;
        case EucJpText:
        case SjisText:
        // Three samples share the Japanese source and differ only in the codec applied below.
        case Iso2022JpText:
            source = fixture("ja.txt");
            break;
        case Latin1Text:
            source = QStringLiteral(
                "Le caf\u00e9 de la gare ouvre \u00e0 sept heures. Les voyageurs press\u00e9s y prennent un "
                "cr\u00e8me et un croissant, tandis que les habitu\u00e9s lisent le journal. Im Sommer "
                "sitzen die G\u00e4ste drau\u00dfen und tr\u00e4umen von fr\u00fcheren Reisen; en "
                "espa\u00f1ol se dice que la se\u00f1ora del caf\u00e9 conoce a todo el mundo.\n");
            break;
        case AsciiText:
            source = QStringLiteral("The station cafe opens at seven. Hurried travellers take a coffee and a "
                                    "croissant while the regulars read the paper.\n");
            break;
        }
        QTextCodec *codec = QTextCodec::codecForName(codecName(s));
        const QByteArray piece = codec->fromUnicode(source);
        while (bytes.size() < TextSize) {
            bytes += piece;
        }
        // The loop stops at or past the target, so the surplus is cut: a piece of 3000 bytes is
        // added 350 times, giving 1050000 bytes, then trimmed to 1048576. The cut goes by bytes
        // and can split the last character.
        bytes.truncate(TextSize);
    }
    return bytes;
}

void runProber(benchmark::State &state, Sample sample, csCharSetProber &prober)
{
    // Fetched before the timed loop, so that reading and encoding the sample are not measured.
    const QByteArray &bytes = text(sample);
    for (auto _ : state) {
        // A prober carries its state from one feed() to the next; without the reset, later
        // iterations would start from the result of the previous one.
        prober.reset();
        for (int i = 0; i < bytes.size(); i += ChunkSize) {
            // The returned state is not acted on: the remaining chunks are still fed after a
            // decision, and the byte count below covers the full text either way.
            benchmark::DoNotOptimize(prober.feed(bytes.constData() + i, ChunkSize));
        }
        benchmark::DoNotOptimize(prober.confidence());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    // Read after the last iteration, so the label shows the charset the prober names at the end of
    // the text, or "-" if it gives none.
    state.SetLabel(prober.charsetName() ? prober.charsetName() : "-");
}

template<typename Prober>
void runProber(benchmark::State &state, Sample sample)
{
    Prober prober;
    runProber(state, sample, prober);
}

void runMultiByteProber(benchmark::State &state, Sample sample, const char *charsetName)
{
    runProber(state, sample, *makeMultiByteProber(charsetName));
}

void BM_IcuDetector(benchmark::State &state, Sample sample)
{
    const QByteArray &bytes = text(sample);
    // One status runs through all the ICU calls. ICU functions do nothing once it holds a failure,
    // so an early error lasts until the label, which then shows the error name.
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector *detector = ucsdet_open(&status);
    const char *name = "-";
    for (auto _ : state) {
        ucsdet_setText(detector, bytes.constData(), bytes.size(), &status);
        const UCharsetMatch *match = ucsdet_detect(detector, &status);
        if (match) {
            name = ucsdet_getName(match, &status);
        }
        benchmark::DoNotOptimize(match);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    // The name is owned by ICU, so the label has to be set before the detector is closed.
    state.SetLabel(U_SUCCESS(status) ? name : u_errorName(status));
    ucsdet_close(detector);
}

void BM_QtDecode(benchmark::State &state, Sample sample)
{
    const QByteArray &bytes = text(sample);
    QTextCodec *codec = QTextCodec::codecForName(codecName(sample));
    for (auto _ : state) {
        // Decodes the text in one call, not in chunks; creating and freeing the resulting string
        // is part of the measured time.
        benchmark::DoNotOptimize(codec->toUnicode(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_Big5Prober(benchmark::State &state, Sample s)
{
    runMultiByteProber(state, s, "Big5");
}
void BM_EUCJPProber(benchmark::State &state, Sample s)
{
    runMultiByteProber(state, s, "EUC-JP");
}
void BM_EUCKRProber(benchmark::State &state, Sample s)
{
    runMultiByteProber(state, s, "EUC-KR");
}
void BM_GB18030Prober(benchmark::State &state, Sample s)
{
    // Lower case as the prober spells it, unlike the codec's "GB18030".
    runMultiByteProber(state, s, "gb18030");
}
void BM_SJISProber(benchmark::State &state, Sample s)
{
    runMultiByteProber(state, s, "Shift_JIS");
}
void BM_Latin1Prober(benchmark::State &state, Sample s)
{
    runProber<csLatin1Prober>(state, s);
}
void BM_EscProber(benchmark::State &state, Sample s)
{
    runProber<csEscCharSetProber>(state, s);
}

} // namespace

// The second argument only names the case, as in BM_Big5Prober/Big5; the third selects the text.
// Keep the same sample across a charset's prober, ICU and Qt lines, or their figures no longer
// compare.
BENCHMARK_CAPTURE(BM_Big5Prober, Big5, Big5Text);
BENCHMARK_CAPTURE(BM_IcuDetector, Big5, Big5Text);
BENCHMARK_CAPTURE(BM_QtDecode, Big5, Big5Text);
BENCHMARK_CAPTURE(BM_EUCJPProber, EUC_JP, EucJpText);
BENCHMARK_CAPTURE(BM_IcuDetector, EUC_JP, EucJpText);
BENCHMARK_CAPTURE(BM_QtDecode, EUC_JP, EucJpText);
BENCHMARK_CAPTURE(BM_EUCKRProber, EUC_KR, EucKrText);
BENCHMARK_CAPTURE(BM_IcuDetector, EUC_KR, EucKrText);
BENCHMARK_CAPTURE(BM_QtDecode, EUC_KR, EucKrText);
BENCHMARK_CAPTURE(BM_GB18030Prober, GB18030, Gb18030Text);
BENCHMARK_CAPTURE(BM_IcuDetector, GB18030, Gb18030Text);
BENCHMARK_CAPTURE(BM_QtDecode, GB18030, Gb18030Text);
BENCHMARK_CAPTURE(BM_SJISProber, Shift_JIS, SjisText);
BENCHMARK_CAPTURE(BM_IcuDetector, Shift_JIS, SjisText);
BENCHMARK_CAPTURE(BM_QtDecode, Shift_JIS, SjisText);
BENCHMARK_CAPTURE(BM_Latin1Prober, windows_1252, Latin1Text);
BENCHMARK_CAPTURE(BM_IcuDetector, windows_1252, Latin1Text);
BENCHMARK_CAPTURE(BM_QtDecode, windows_1252, Latin1Text);
// The escape prober finds at the first escape sequence and skips the rest;
// plain 7-bit text keeps all four machines running over every byte.
BENCHMARK_CAPTURE(BM_EscProber, ISO_2022_JP, Iso2022JpText);
BENCHMARK_CAPTURE(BM_EscProber, ascii, AsciiText);
BENCHMARK_CAPTURE(BM_IcuDetector, ISO_2022_JP, Iso2022JpText);
BENCHMARK_CAPTURE(BM_QtDecode, ISO_2022_JP, Iso2022JpText);

BENCHMARK_MAIN();
