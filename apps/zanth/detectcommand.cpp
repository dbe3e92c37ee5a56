// SPDX-License-Identifier: LGPL-2.0-or-later
// zanth detect: the encoding of files or standard input.
#include "tool.h"

#include <velencodingprober_p.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace ZanthTool
{

namespace
{
// Finds the encoding of each input by feeding it in chunks to a VelEncodingProber until the prober
// decides or the input ends. The family given with --type is first resolved to a prober type,
// which also narrows the list of charsets. Each file gets its own prober, while the read buffer
// and the declared charset are shared between files. Results go out as a line per file or are
// gathered into one JSON array, and a file that cannot be read is reported and skipped, turning
// the final status into Failure.
constexpr int chunkSize = 64 * 1024;
// Upper bound, inclusive, of the loops that walk the prober types by number from 0. A type added
// after this one would be neither matched nor listed until the bound is moved.
constexpr int lastProberType = VelEncodingProber::WesternEuropean;

// Makes spellings comparable: hyphens and underscores become spaces, runs of white space shrink to
// one, and case is folded. "Western_European" and "western-european" both become "western
// european".
QString normalizedFamily(QString name)
{
    name.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    return name.simplified().toCaseFolded();
}

// The family names in the user's language, then the English ones, without
// regard to case; "western-european" works in scripts.
bool proberTypeForFamily(const QString &family, VelEncodingProber::ProberType &type)
{
    const QString wanted = normalizedFamily(family);
    // Pass 0 tries the translated names of all types before pass 1 tries the English ones, so a
    // translated name wins if the two should clash. On failure type is left untouched.
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 0; t <= lastProberType; ++t) {
            const auto candidate = static_cast<VelEncodingProber::ProberType>(t);
            const QString name = pass == 0 ? VelEncodingProber::nameForProberType(candidate)
                                           : Zanth::ProberFamilies::untranslatedName(candidate);
            // Types without a name are passed over. Without the emptiness test, a family of "-",
            // which normalizes to nothing, would match the first of them.
            if (!name.isEmpty() && normalizedFamily(name) == wanted) {
                type = candidate;
                return true;
            }
        }
    }
    return false;
}

// Gives the translated names only, skipping types without one; it serves both --list-types and the
// error for an unknown family.
QStringList familyNames()
{
    QStringList names;
    for (int t = 0; t <= lastProberType; ++t) {
        const QString name = VelEncodingProber::nameForProberType(static_cast<VelEncodingProber::ProberType>(t));
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

// These words are values in the JSON output, so they are not translated, unlike the messages.
// Probing leaves the switch and takes the return at the end.
QString stateName(VelEncodingProber::ProberState state)
{
    switch (state) {
    case VelEncodingProber::Identified:
        return QStringLiteral("identified");
    case VelEncodingProber::Excluded:
        return QStringLiteral("excluded");
    case VelEncodingProber::Probing:
        break;
    }
    return QStringLiteral("probing");
}
} // namespace

int runDetect(const QStringList &arguments)
{
    Command cmd(QStringLiteral("detect"),
                Text::tr("Detects the encoding of each file, or of standard input without files (or for \"-\"), "
                         "and prints it with the detector's confidence from 0 to 1."),
                Text::tr("[file...]"));
    QCommandLineParser &parser = cmd.parser();
    const QCommandLineOption typeOption({QStringLiteral("t"), QStringLiteral("type")},
                                        Text::tr("Only consider the encodings of this family (default Universal)."),
                                        Text::tr("family"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), Text::tr("Print the results as a JSON array."));
    const QCommandLineOption listOption(QStringLiteral("list-types"), Text::tr("List the family names and exit."));
    const QCommandLineOption charsetsOption(
        QStringLiteral("list-charsets"),
        Text::tr("List the charset names the detector can answer (for the family of --type) and exit."));
    const QCommandLineOption declaredOption = declaredCharsetOption();
    parser.addOptions({typeOption, jsonOption, listOption, charsetsOption, declaredOption});
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }

    Output out;
    out.open(QByteArray());
    // Handled before --type is looked at, so the family names can be listed even alongside an
    // unknown family.
    if (parser.isSet(listOption)) {
        const QStringList names = familyNames();
        for (const QString &name : names) {
            out.writeLine(name);
        }
        return cmd.finishOutput(out) ? Success : Failure;
    }

    VelEncodingProber::ProberType type = VelEncodingProber::Universal;
    // Without --type the lookup is not run and type stays Universal.
    if (parser.isSet(typeOption) && !proberTypeForFamily(parser.value(typeOption), type)) {
        return cmd.usageError(Text::tr("unknown encoding family '%1'; choose one of: %2")
                                  .arg(parser.value(typeOption), familyNames().join(QLatin1String(", "))));
    }
    // Comes after the family is resolved because the list depends on it.
    if (parser.isSet(charsetsOption)) {
        const QList<QByteArray> names = VelEncodingProber::detectableCharsets(type);
        for (const QByteArray &name : names) {
            out.writeLine(QString::fromLatin1(name));
        }
        return cmd.finishOutput(out) ? Success : Failure;
    }

    QStringList files = parser.positionalArguments();
    // Runs parallel to files: index i must mean the same argument in both, the raw bytes for
    // opening and the decoded text for messages and results. That is why the "-" for standard
    // input is added to both lists.
    QList<QByteArray> rawFiles = cmd.rawPositionalArguments();
    if (files.isEmpty()) {
        files << QStringLiteral("-");
        rawFiles << QByteArrayLiteral("-");
    }
    const bool json = parser.isSet(jsonOption);
    QJsonArray results;
    // Cleared by a failed open or read; the loop then goes on with the next file, and the exit
    // status tells of it at the end.
    bool allRead = true;
    std::unique_ptr<char[]> buffer(new char[chunkSize]);
    QByteArray declared;
    for (int i = 0; i < files.size(); ++i) {
        const QString &fileName = files.at(i);
        QFile file;
        QString openError;
        if (!openInput(file, rawFiles.at(i), fileName, openError)) {
            cmd.error(openError);
            allRead = false;
            continue;
        }
        // A new prober for each file, so that nothing seen in one file affects the answer for the
        // next.
        VelEncodingProber prober(type);
        // Warned about once, for the first file.
        if (i == 0) {
            declareCharset(cmd, prober, declaredOption);
            declared = prober.declaredCharset();
        } else {
            prober.setDeclaredCharset(declared);
        }
        bool readFailed = false;
        // Stop reading as soon as the prober has made up its mind.
        while (true) {
            const qint64 n = file.read(buffer.get(), chunkSize);
            if (n < 0) {
                readFailed = true;
                break;
            }
            // The end of input is tested first, so the prober is never fed an empty chunk. Input
            // that ends before a decision leaves the state at Probing, and the encoding and
            // confidence are still read from the prober below.
            if (n == 0 || prober.feed(buffer.get(), int(n)) != VelEncodingProber::Probing) {
                break;
            }
        }
        if (readFailed) {
            cmd.error(Text::tr("cannot read '%1': %2").arg(fileName, file.errorString()));
            allRead = false;
            continue;
        }
        const QString encoding = QString::fromLatin1(prober.encoding());
        const double confidence = prober.confidence();
        const bool declaredUsed = prober.declaredCharsetUsed();
        if (json) {
            // The confidence is rounded to three decimals: 0.98765 becomes 987.65, then 988, then
            // 0.988. The text form shows two decimals, 0.99 for the same value.
            QJsonObject result {
                {QStringLiteral("file"), fileName},
                {QStringLiteral("encoding"), encoding},
                {QStringLiteral("confidence"), qRound(confidence * 1000) / 1000.0},
                {QStringLiteral("state"), stateName(prober.state())},
            };
            // The key appears only when a charset was declared; its value says whether that
            // charset was the one used, not which it was.
            if (!declared.isEmpty()) {
                result.insert(QStringLiteral("declared"), declaredUsed);
            }
            results.append(result);
        } else if (declaredUsed) {
            out.writeLine(Text::tr("%1: %2 (declared; detector's confidence %3)")
                              .arg(escapedField(fileName), encoding, QString::number(confidence, 'f', 2)));
        } else {
            out.writeLine(Text::tr("%1: %2 (confidence %3)")
                              .arg(escapedField(fileName), encoding, QString::number(confidence, 'f', 2)));
        }
    }
    // Written once after the loop, so the output is a complete array whatever happened to single
    // files. Files that failed have no entry, and if all did the array is empty.
    if (json) {
        out.write(QJsonDocument(results).toJson(QJsonDocument::Indented));
    }
    if (!cmd.finishOutput(out)) {
        return Failure;
    }
    return allRead ? Success : Failure;
}

} // namespace ZanthTool
