// SPDX-License-Identifier: LGPL-2.0-or-later
// zanth decode-param: RFC 2231 parameters of MIME header values.
#include "tool.h"

#include <zanthparameters.h>

namespace ZanthTool
{

namespace
{

// The problems of a parameter as words, "-" for none.
QString problemWords(Zanth::ParameterProblems problems)
{
    // The rows set the order of the words in the output. A new flag needs a row here: without one
    // it would go unmentioned, and on its own it would print as "-", as if there were no problem.
    static const struct
    {
        Zanth::ParameterProblem flag;
        const char *word;
    } words[] = {
        {Zanth::MissingFirstPiece, "missing-first-piece"}, {Zanth::MissingPiece, "missing-piece"},
        {Zanth::DuplicatePiece, "duplicate-piece"},        {Zanth::BadEscape, "bad-escape"},
        {Zanth::UnknownCharset, "unknown-charset"},        {Zanth::InvalidText, "invalid-text"},
        {Zanth::MalformedPiece, "malformed-piece"},        {Zanth::EncodedWordValue, "encoded-word"},
    };
    QStringList found;
    for (const auto &w : words) {
        if (problems & w.flag) {
            found.append(QLatin1String(w.word));
        }
    }
    // MissingPiece and BadEscape together give "missing-piece,bad-escape". The words hold neither
    // commas nor tabs, so the field can be split again.
    return found.isEmpty() ? QStringLiteral("-") : found.join(QLatin1Char(','));
}

// Used for the charset and language columns, where an empty field would be easy to overlook.
QString orDash(const QByteArray &text)
{
    return text.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(text);
}

} // namespace

int runDecodeParam(const QStringList &arguments)
{
    Command cmd(QStringLiteral("decode-param"),
                Text::tr("Decodes the parameters (RFC 2231 pieces, charsets and percent escapes included) of MIME "
                         "header values such as a Content-Disposition value, given as arguments or, without "
                         "arguments, one per line on standard input. Each parameter is printed as its name, "
                         "charset, language, the problems found (\"-\" for none) and its value, separated by "
                         "tabs.")
                    + QLatin1Char(' ') + escapingNote(),
                Text::tr("[value...]"));
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }

    // A value that yields no parameters prints no line, and one with three prints three, so output
    // lines do not match input lines one to one.
    return cmd.answerEachInput([&](const QByteArray &value, Output &out) {
        for (const Zanth::MimeParameter &p : Zanth::decodeRFC2231Parameters(value)) {
            // The value is printed without a dash for empty, since "-" could be a real value.
            if (!out.writeRecord({QString::fromLatin1(p.name), orDash(p.charset), orDash(p.language),
                                  problemWords(p.problems), p.value})) {
                // Stops the remaining inputs as well; the Output keeps the error for
                // finishAnswers() to report.
                return false;
            }
        }
        return true;
    });
}

} // namespace ZanthTool
