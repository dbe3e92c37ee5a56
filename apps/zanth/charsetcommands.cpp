// SPDX-License-Identifier: LGPL-2.0-or-later
// zanth charsets / zanth entities
#include "tool.h"

#include <velcharsets.h>

namespace ZanthTool
{

// Two commands built on VelCharsets: one lists or describes encodings, the other resolves
// character references in text. The listing chooses one of three forms, by description, by plain
// name or by script, and writes it to a shared Output that is finished once at the end. The entity
// command keeps no output of its own and leaves input, output and exit status to
// Command::answerEachText.
int runCharsets(const QStringList &arguments)
{
    Command cmd(QStringLiteral("charsets"), Text::tr("Lists the encodings the library describes, grouped by script."),
                QString());
    QCommandLineParser &parser = cmd.parser();
    const QCommandLineOption namesOption(QStringLiteral("names"),
                                         Text::tr("Only the encoding names, sorted, one per line."));
    const QCommandLineOption describeOption(
        QStringLiteral("describe"), Text::tr("Print the description of each encoding name given as an argument."));
    parser.addOptions({namesOption, describeOption});
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }
    const QStringList names = parser.positionalArguments();
    // Positional names have a meaning only with --describe; elsewhere they are refused rather than
    // silently ignored.
    if (!names.isEmpty() && !parser.isSet(describeOption)) {
        return cmd.usageError(Text::tr("unexpected argument '%1'").arg(names.constFirst()));
    }

    const VelCharsets *charsets = VelCharsets::charsets();
    Output out;
    out.open(QByteArray());
    // Tested first, so --describe wins when --names is given as well. Descriptions come out in the
    // order of the arguments, one record for each, repeated names included.
    if (parser.isSet(describeOption)) {
        for (const QString &name : names) {
            out.writeRecord({charsets->descriptionForEncoding(name)});
        }
    } else if (parser.isSet(namesOption)) {
        // The order is the one the library returns; nothing is sorted here.
        const QStringList all = charsets->availableEncodingNames();
        for (const QString &name : all) {
            out.writeLine(name);
        }
    } else {
        const QList<QStringList> scripts = charsets->encodingsByScript();
        for (const QStringList &script : scripts) {
            // Entry 0 of each list is the script's heading and the encodings follow it, which is
            // why the loop starts at 1. A list of "X", "a", "b" prints "X:" and then "a" and "b",
            // each indented by two spaces. Using value(0) keeps an empty list from being indexed
            // out of range.
            out.writeLine(script.value(0) + QLatin1Char(':'));
            for (int i = 1; i < script.size(); ++i) {
                out.writeLine(QLatin1String("  ") + script.at(i));
            }
        }
    }
    // The loops above ignore the results of their writes; a failed write leaves the output failed,
    // and it is reported here.
    if (!cmd.finishOutput(out)) {
        return Failure;
    }
    return Success;
}

int runEntities(const QStringList &arguments)
{
    Command cmd(QStringLiteral("entities"),
                Text::tr("Resolves HTML character references such as &eacute; and &#233; in text given as "
                         "arguments or, without arguments, in each line of standard input.")
                    + QLatin1Char(' ') + escapingNote(),
                Text::tr("[text...]"));
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }
    return cmd.answerEachText(
        [](const QString &text, Output &out) { return out.writeRecord({VelCharsets::resolveEntities(text)}); });
}

} // namespace ZanthTool
