// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_BENCHMARK_FIXTURECASES_H
#define ZANTH_BENCHMARK_FIXTURECASES_H

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

// The "cases" of a unit-test fixture, @p path relative to the source tree;
// the benchmarks measure on real data or not at all, so a fixture that
// cannot be read ends the run.
inline QJsonArray fixtureCases(const char *path)
{
    QFile file(QLatin1String(ZANTH_SOURCE_DIR "/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
}

#endif
