// SPDX-License-Identifier: LGPL-2.0-or-later
// Cached charset lookup against Qt's own lookup of the same name, and
// entity resolution over entity-rich HTML against plain string replacement.
#include "velcharsets.h"

#include <QString>
#include <QStringList>
#include <QTextCodec>

#include <benchmark/benchmark.h>

namespace
{

const char *const lookupNames[] = {"utf-8", "iso-8859-15", "Windows-1252", "ks_c_5601-1987", "us-ascii"};

void BM_LookupZanthCached(benchmark::State &state)
{
    const QString name = QString::fromLatin1(lookupNames[state.range(0)]);
    VelCharsets *charsets = VelCharsets::charsets();
    charsets->codecForName(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(charsets->codecForName(name));
    }
    state.SetLabel(lookupNames[state.range(0)]);
}
BENCHMARK(BM_LookupZanthCached)->DenseRange(0, 4);

void BM_LookupQt(benchmark::State &state)
{
    const QByteArray name(lookupNames[state.range(0)]);
    QTextCodec::codecForName(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QTextCodec::codecForName(name));
    }
    state.SetLabel(lookupNames[state.range(0)]);
}
BENCHMARK(BM_LookupQt)->DenseRange(0, 4);

// About 1 MiB of markup in which roughly every tenth character belongs to a
// reference: named, decimal, hexadecimal, unknown and unterminated ones.
QString entityRichHtml()
{
    const QString paragraph = QStringLiteral(
        "<p>Caf&eacute; &amp; cr&egrave;me &mdash; &quot;&Ccaron;esk&aacute; Republika&quot; costs &euro;5 "
        "&lt;today&gt;, &#169; 2024 &#x2122; &nbsp;&hellip; AT&T; &unknown; R&D &amp;amp; x&sup2;&frac12;</p>\n");
    QString html;
    html.reserve(1 << 20);
    while (html.size() * 2 < (1 << 20)) {
        html += paragraph;
    }
    return html;
}

void BM_ResolveEntities(benchmark::State &state)
{
    const QString html = entityRichHtml();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VelCharsets::resolveEntities(html));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * html.size() * 2);
}
BENCHMARK(BM_ResolveEntities)->Unit(benchmark::kMicrosecond);

// The usual shortcut: replacing the five XML references one after another.
void BM_ReplaceFiveReferences(benchmark::State &state)
{
    const QString html = entityRichHtml();
    for (auto _ : state) {
        QString text = html;
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * html.size() * 2);
}
BENCHMARK(BM_ReplaceFiveReferences)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
