// SPDX-License-Identifier: LGPL-2.0-or-later
// zanth address split|validate|normalize|to-idn|from-idn
#include "tool.h"

#include <velemailaddress.h>

namespace ZanthTool
{

// Turns e-mail address text, from the arguments or from lines of standard input, into results on
// standard output. The action word selects one callback, which Command::forEachText runs on each
// text; the callbacks share the Output and, where a text can fail, the allValid flag. A callback
// returns false only when a write fails, while a bad address merely clears allValid, so the texts
// after it are still handled. The output is finished first, and only then are the flags turned
// into the exit status.
int runAddress(const QStringList &arguments)
{
    Command cmd(QStringLiteral("address"),
                Text::tr("Works on e-mail addresses given as arguments or, without arguments, one per line on "
                         "standard input.\n"
                         "  split      print each address of an address list on a line of its own\n"
                         "  validate   print whether each address list is valid; exit status 1 if one is not\n"
                         "  normalize  rewrite address lists in a canonical form with Unicode domains\n"
                         "  to-idn     convert the domain of each address to its ASCII (IDNA) form\n"
                         "  from-idn   convert the domain of each address to its Unicode form")
                    + QLatin1Char('\n') + escapingNote(),
                Text::tr("split|validate|normalize|to-idn|from-idn [address...]"));
    QCommandLineParser &parser = cmd.parser();
    const QCommandLineOption aceOption(QStringLiteral("ace"),
                                       Text::tr("normalize: write domains in their ASCII form and leave encoded "
                                                "words in names as they are."));
    parser.addOption(aceOption);
    // A result of zero or more is an exit status to hand back at once; a negative one means the
    // command should go on.
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }
    if (parser.positionalArguments().isEmpty()) {
        return cmd.usageError(Text::tr("missing action (split, validate, normalize, to-idn or from-idn)"));
    }
    // The action is positional argument 0, so the texts start at index 1, the value passed to each
    // forEachText call below.
    const QString action = parser.positionalArguments().constFirst();

    Output out;
    out.open(QByteArray());
    // Two separate outcomes: allValid records texts with a bad content, read records whether the
    // loop over the texts went through. Either one being false makes the exit status Failure.
    bool allValid = true;
    bool read = true;
    using namespace VelEmailAddress;
    if (action == QLatin1String("split")) {
        read = cmd.forEachText(
            [&](const QString &text) {
                const QStringList entries = splitAddressList(text);
                for (const QString &entry : entries) {
                    // One text can give several records or, for an empty list, none. The first
                    // failed write ends the work on this text.
                    if (!out.writeRecord({entry})) {
                        return false;
                    }
                }
                return true;
            },
            1);
    } else if (action == QLatin1String("validate")) {
        read = cmd.forEachText(
            [&](const QString &text) {
                QString bad;
                const EmailParseResult result = isValidAddressList(text, bad);
                // One result per line: some messages have a line break of their own.
                const QString message = emailParseResultToString(result).simplified();
                // An invalid list is reported by the part left in bad, not by the whole text. It
                // is still a normal result line on the output, so the return value depends on the
                // write alone.
                if (result != AddressValid) {
                    allValid = false;
                    return out.writeLine(escapedField(bad) + QLatin1String(": ") + message);
                }
                return out.writeLine(escapedField(text) + QLatin1String(": ") + message);
            },
            1);
    } else if (action == QLatin1String("normalize")) {
        const bool ace = parser.isSet(aceOption);
        read = cmd.forEachText(
            [&](const QString &text) {
                return out.writeRecord(
                    {ace ? normalizeAddressesAndEncodeIdn(text) : normalizeAddressesAndDecodeIdn(text)});
            },
            1);
    } else if (action == QLatin1String("to-idn") || action == QLatin1String("from-idn")) {
        const bool toAce = action == QLatin1String("to-idn");
        read = cmd.forEachText(
            [&](const QString &text) {
                const QString converted = toAce ? toIdn(text) : fromIdn(text);
                // An empty result counts as a failure only for non-empty text; an empty input line
                // converts to an empty record. Returning true keeps one bad domain from stopping
                // the rest.
                if (converted.isEmpty() && !text.isEmpty()) {
                    // fromIdn() gives nothing for a domain that is not valid ACE.
                    cmd.error(Text::tr("cannot convert the domain of '%1'").arg(escapedField(text)));
                    allValid = false;
                    return true;
                }
                return out.writeRecord({converted});
            },
            1);
    } else {
        return cmd.usageError(Text::tr("unknown action '%1'").arg(action));
    }
    // Finished before the status is worked out, so the results for good addresses are delivered
    // even when others were invalid.
    if (!cmd.finishOutput(out)) {
        return Failure;
    }
    return read && allValid ? Success : Failure;
}

} // namespace ZanthTool
