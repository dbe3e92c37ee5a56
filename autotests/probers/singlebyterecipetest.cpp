// SPDX-License-Identifier: LGPL-2.0-or-later
// Every row of the single-byte table comes with what adding a language
// model asks for: a committed sample of its language, which the group
// answers with the row's charset, and an accuracy row in probeaccuracy.
#include "sampletext.h"
#include "sbcharsetprober.h"
#include "sbcsgroupprober.h"
#include "singlebyterows.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace velencodingprober;

namespace
{

// Walks the single-byte table and, for each row, picks the samples its model fits, feeds them to a
// fresh group prober and looks for a matching entry in the accuracy tool. That tool is not linked
// in: its source is read as text at run time, so this path and the layout of its table matter
// here. Problems are collected as strings and reported together at the end.
const char accuracyTool[] = "benchmarks/probers/probeaccuracy.cpp";

// One parsed entry of that table. lang is compared with the base name of a sample file, and visual
// with the reversed flag of a row.
struct AccuracyTarget
{
    QString lang;
    QByteArray charset;
    bool visual;
};

// The Targets table of the accuracy tool, read from its source.
QList<AccuracyTarget> accuracyTargets()
{
    QFile file(QStringLiteral(ZANTH_SOURCE_DIR "/") + QLatin1String(accuracyTool));
    // An unreadable source gives an empty list, which the test reports as a failure before it
    // looks at any row.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString source = QString::fromUtf8(file.readAll());
    const int begin = source.indexOf(QLatin1String("Targets[] = {"));
    // The table ends at the first closing brace that starts a line, so entries must not contain
    // such a line.
    const int end = source.indexOf(QLatin1String("\n};"), begin);
    // Matches three quoted strings with exactly one space after each comma, then an optional ",
    // true". The first two must not be empty, the third may be. An entry spaced or wrapped
    // differently is passed over and counts as absent.
    const QRegularExpression row(QStringLiteral("\\{\"([^\"]+)\", \"([^\"]+)\", \"[^\"]*\"(, true)?\\}"));
    QList<AccuracyTarget> targets;
    auto match = row.globalMatch(source.mid(begin, end - begin));
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        // The third group is empty when ", true" is absent, which makes visual false.
        targets.append({m.captured(1), m.captured(2).toLatin1(), !m.captured(3).isEmpty()});
    }
    return targets;
}

QStringList sampleLanguages()
{
    QStringList langs = QDir(QStringLiteral(ZANTH_TEST_DATA_DIR "/singlebyte")).entryList({QStringLiteral("*.txt")});
    for (QString &lang : langs) {
        // Drops the four characters of ".txt", so "ru.txt" becomes "ru", the form that sample()
        // takes.
        lang.chop(4);
    }
    return langs;
}

// The sample in the row's charset, lines reversed for a row read in
// visual order.
QByteArray sampleBytes(const QString &lang, const SingleByteRow &row)
{
    const QByteArray logical = encoded(sample(lang.toLatin1().constData()), row.model->charsetName);
    if (!row.reversed) {
        return logical;
    }
    QByteArray visual;
    // Lines keep their order and only the bytes within each are reversed, which works because one
    // byte is one character here. Every piece gets a newline, so "ab\ncd" becomes "ba\ndc\n", one
    // newline longer than the input.
    for (const QByteArray &line : logical.split('\n')) {
        QByteArray reversed(line.size(), 0);
        std::reverse_copy(line.begin(), line.end(), reversed.begin());
        visual += reversed + '\n';
    }
    return visual;
}

// Whether the answer reads the language's letters as the row's charset
// does: look-alike charsets that agree on them cannot be told apart, and a
// visual Hebrew row is named after the visual charset.
bool readsTheLettersAlike(const QByteArray &bytes, const char *charset, const QByteArray &answer)
{
    QTextCodec *expected = QTextCodec::codecForName(charset);
    QTextCodec *answered = QTextCodec::codecForName(answer);
    if (!expected || !answered) {
        return false;
    }
    const QString text = expected->toUnicode(bytes);
    const QString read = answered->toUnicode(bytes);
    // The loop below compares by position, which needs both readings to have the same length.
    if (text.size() != read.size()) {
        return false;
    }
    for (int i = 0; i < text.size(); ++i) {
        // A difference counts only if at least one side is a letter. ISO-8859-1 and ISO-8859-15
        // may differ at 0xA4, currency sign against euro sign, but not at 0xA6, where the second
        // has a letter.
        if ((text.at(i).isLetter() || read.at(i).isLetter()) && text.at(i) != read.at(i)) {
            return false;
        }
    }
    return true;
}

// Each call uses a new prober, so no score carries over from an earlier sample or row.
float fit(const SingleByteRow &row, const QByteArray &bytes)
{
    csSingleByteCharSetProber prober(row.model, row.reversed);
    prober.feed(bytes.constData(), bytes.size());
    return prober.confidence();
}

// The samples that read as the row's language: its model fits them, and no
// other model of the same charset and direction fits them better.
QStringList samplesOf(int index, const QStringList &langs)
{
    const SingleByteRow &row = SingleByteRows[index];
    QTextCodec *const codec = QTextCodec::codecForName(row.model->charsetName);
    QStringList found;
    for (const QString &lang : langs) {
        const QByteArray bytes = sampleBytes(lang, row);
        const float own = fit(row, bytes);
        // Being the best of its rivals is not enough: a sample below 0.5 is dropped without trying
        // the other rows.
        bool best = own >= 0.5f;
        for (int other = 0; best && other < SingleByteRowCount; ++other) {
            const SingleByteRow &rival = SingleByteRows[other];
            // The order of the tests matters for cost: a rival is scored only if it shares
            // direction and codec with this row. Comparing codecs rather than names lets aliases
            // match. A tie keeps the sample, so one sample can belong to several rows.
            best = other == index || rival.reversed != row.reversed
                   || QTextCodec::codecForName(rival.model->charsetName) != codec || fit(rival, bytes) <= own;
        }
        if (best) {
            found.append(lang);
        }
    }
    return found;
}

} // namespace

class SingleByteRecipeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyRowHasItsCompanions()
    {
        const QStringList langs = sampleLanguages();
        const QList<AccuracyTarget> targets = accuracyTargets();
        // Checked first, because with no targets every row would be reported as unmeasured and
        // hide the real cause.
        QVERIFY2(!targets.isEmpty(), accuracyTool);
        QStringList missing;
        for (int i = 0; i < SingleByteRowCount; ++i) {
            const SingleByteRow &row = SingleByteRows[i];
            const QString name = QStringLiteral("row %1 (%2%3)")
                                     .arg(i)
                                     .arg(QLatin1String(row.model->charsetName),
                                          row.reversed ? QStringLiteral(", reversed") : QString());

            const QStringList own = samplesOf(i, langs);
            if (own.isEmpty()) {
                missing.append(QStringLiteral("%1 has no sample: no text in autotests/probers/data/singlebyte/ "
                                              "reads as its language")
                                   .arg(name));
                // Without a sample there is nothing to feed, and the message further down calls
                // own.first(), which needs a non-empty list.
                continue;
            }
            QStringList answeredWrongly;
            bool answered = false;
            bool measured = false;
            QTextCodec *const codec = QTextCodec::codecForName(row.model->charsetName);
            for (const QString &lang : own) {
                const QByteArray bytes = sampleBytes(lang, row);
                csSBCSGroupProber group;
                group.feed(bytes.constData(), bytes.size());
                // One sample read correctly is enough for the row. Wrong answers are kept only for
                // the message shown when none is.
                if (readsTheLettersAlike(bytes, row.model->charsetName, group.charsetName())) {
                    answered = true;
                } else {
                    answeredWrongly.append(
                        QStringLiteral("%1 for the %2 sample").arg(QLatin1String(group.charsetName()), lang));
                }
                // Stays true once any sample has a target. A reversed row matches on language and
                // direction alone, as its target may name the visual charset instead of the
                // model's; other rows must also agree on the codec.
                measured = measured || std::any_of(targets.begin(), targets.end(), [&](const AccuracyTarget &target) {
                               return target.lang == lang && target.visual == row.reversed
                                      && (row.reversed || QTextCodec::codecForName(target.charset) == codec);
                           });
            }
            if (!answered) {
                missing.append(
                    QStringLiteral("the group answers %1 of %2").arg(answeredWrongly.join(QLatin1String(", ")), name));
            }
            if (!measured) {
                // Suggests the entry to add, with the first fitting sample as its language, for
                // example {"ru", "KOI8-R", ...}.
                missing.append(
                    QStringLiteral("%1 has no accuracy row {\"%2\", \"%3\", ...} in Targets of %4")
                        .arg(name, own.first(), QLatin1String(row.model->charsetName), QLatin1String(accuracyTool)));
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String("; "))));
    }
};

QTEST_GUILESS_MAIN(SingleByteRecipeTest)

#include "singlebyterecipetest.moc"
