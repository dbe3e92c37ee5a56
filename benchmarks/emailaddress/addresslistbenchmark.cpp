// SPDX-License-Identifier: LGPL-2.0-or-later
// Splitting and parsing real address headers (the unit-test fixture,
// repeated to about 1 MiB): splitAddressList + splitAddress against GMime's
// internet_address_list_parse, in one run, with the ratio printed at the end.
#include "fixturecases.h"
#include "ratioreporter.h"
#include "velemailaddress.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// The same headers in two forms: texts[i] is the UTF-16 string for our functions and utf8[i] the
// bytes for GMime. The byte count is that of the UTF-8 form and is used for both sides, so their
// rates share one unit.
struct Corpus
{
    std::vector<QString> texts;
    std::vector<QByteArray> utf8;
    int64_t bytes = 0;
};

// The fixture is read and converted once, on the first call. The benchmarks make that call before
// their timed loops, so file access and JSON parsing are not measured.
const Corpus &corpus()
{
    static const Corpus c = [] {
        Corpus result;
        const QJsonArray cases = fixtureCases("autotests/emailaddress/data/realaddresses.json");
        std::vector<QString> headers;
        for (const QJsonValue &value : cases) {
            headers.push_back(value.toObject().value(QStringLiteral("header")).toString());
        }
        // The size is tested only between full passes over the fixture, so each header occurs
        // equally often and the total ends somewhat above 1 MiB. Only header bytes advance the
        // loop, so the fixture must hold at least one non-empty header.
        while (result.bytes < (1 << 20)) {
            for (const QString &header : headers) {
                result.texts.push_back(header);
                result.utf8.push_back(header.toUtf8());
                result.bytes += result.utf8.back().size();
            }
        }
        return result;
    }();
    return c;
}

// Times both steps together, since GMime's parser also splits and parses in one call. The three
// output strings live outside the loop and are reused for each entry.
void zanthSplitAddresses(benchmark::State &state)
{
    const Corpus &c = corpus();
    QString displayName, addrSpec, comment;
    for (auto _ : state) {
        int found = 0;
        for (const QString &header : c.texts) {
            const QStringList entries = VelEmailAddress::splitAddressList(header);
            for (const QString &entry : entries) {
                // Entries with any other result are still parsed and timed, but not counted.
                if (VelEmailAddress::splitAddress(entry, displayName, addrSpec, comment)
                    == VelEmailAddress::AddressValid) {
                    ++found;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
}

// Passes the whole header in one call, without splitting it first as the other two benchmarks of
// our functions do.
void zanthNormalizeAddresses(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        for (const QString &header : c.texts) {
            benchmark::DoNotOptimize(VelEmailAddress::normalizeAddressesAndDecodeIdn(header));
        }
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
}

// compareEmail and the address book path: a name and a bare address from
// each entry of the split list.
void zanthExtractAddressAndName(benchmark::State &state)
{
    const Corpus &c = corpus();
    QString mail, name;
    for (auto _ : state) {
        int found = 0;
        for (const QString &header : c.texts) {
            const QStringList entries = VelEmailAddress::splitAddressList(header);
            for (const QString &entry : entries) {
                found += VelEmailAddress::extractEmailAddressAndName(entry, mail, name);
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
}

void gmimeListParse(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        int found = 0;
        for (const QByteArray &header : c.utf8) {
            // A null result means that no address was found and adds nothing to the count.
            // Otherwise the caller owns the list and must release it, or each iteration would leak
            // one list per header; the release is part of the measured time.
            if (InternetAddressList *list = internet_address_list_parse(nullptr, header.constData())) {
                found += internet_address_list_length(list);
                g_object_unref(list);
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
}

} // namespace

// The macro registers each benchmark under its function name, and main() looks up the rates by
// these names, so a renamed function needs the same change there.
BENCHMARK(zanthSplitAddresses)->Unit(benchmark::kMillisecond);
BENCHMARK(zanthNormalizeAddresses)->Unit(benchmark::kMillisecond);
BENCHMARK(zanthExtractAddressAndName)->Unit(benchmark::kMillisecond);
BENCHMARK(gmimeListParse)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    g_mime_init();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Gives 0 for a benchmark that did not run, for example because a filter excluded it.
    const auto rate = [&](const char *name) { return reporter.bytesPerSecond(name); };
    const double split = rate("zanthSplitAddresses");
    const double normalize = rate("zanthNormalizeAddresses");
    const double gmime = rate("gmimeListParse");
    std::printf("\ncorpus: %.2f MiB of address headers\n", double(corpus().bytes) / (1 << 20));
    std::printf("splitAddressList + splitAddress: %8.1f MB/s\n", split / 1e6);
    std::printf("normalizeAddressesAndDecodeIdn:  %8.1f MB/s\n", normalize / 1e6);
    std::printf("internet_address_list_parse:     %8.1f MB/s\n", gmime / 1e6);
    // Without a GMime rate there is nothing to divide by, so the ratios are omitted. With 150 MB/s
    // for ours and 100 MB/s for GMime the ratio is 1.50.
    if (gmime > 0) {
        std::printf("ratio split/GMime: %.2f (target >= 1.0)\n", split / gmime);
        std::printf("ratio normalize/GMime: %.2f\n", normalize / gmime);
    }
    g_mime_shutdown();
    benchmark::Shutdown();
    return 0;
}
