// SPDX-License-Identifier: LGPL-2.0-or-later
// zanth decode-header / encode-header: RFC 2047 encoded words.
#include "tool.h"

#include <zanthencodedwords.h>

namespace ZanthTool
{

// Runs two commands on header values: one turns encoded words into text, the other turns text into
// encoded words. Each sets up its options on a Command, parses, checks the option values and then
// hands over a lambda, which is called once per input and writes its result to an Output. Decoding
// takes its inputs as bytes and encoding takes them as text. The parser's values can be read only
// after parse() has returned a negative number; any other number is the exit status to return.
int runDecodeHeader(const QStringList &arguments)
{
    Command cmd(QStringLiteral("decode-header"),
                Text::tr("Decodes the RFC 2047 encoded words of header values given as arguments or, without "
                         "arguments, one per line on standard input. Each result is printed as the charset used "
                         "(\"-\" for none), a tab and the decoded text.")
                    + QLatin1Char(' ') + escapingNote(),
                Text::tr("[value...]"));
    QCommandLineParser &parser = cmd.parser();
    const QCommandLineOption charsetOption({QStringLiteral("c"), QStringLiteral("charset")},
                                           Text::tr("The charset of encoded words that name none or an unknown one."),
                                           Text::tr("charset"));
    const QCommandLineOption forceOption(QStringLiteral("force-charset"),
                                         Text::tr("Decode every word with --charset, whatever charset it names."));
    parser.addOptions({charsetOption, forceOption});
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }
    const QString charset = parser.value(charsetOption);
    // An empty charset passes, because without the option value() gives an empty string, and then
    // the words are decoded with no default.
    if (!charset.isEmpty() && !codecForKnownCharset(charset)) {
        return cmd.usageError(Text::tr("unknown charset '%1'").arg(charset));
    }
    // This tests the value and not isSet(), so --charset with an empty value counts as missing
    // here too.
    if (parser.isSet(forceOption) && charset.isEmpty()) {
        return cmd.usageError(Text::tr("--force-charset needs --charset"));
    }
    const Zanth::CharsetOption option =
        parser.isSet(forceOption) ? Zanth::OnlyDefaultCharset : Zanth::PreferWordCharset;

    return cmd.answerEachInput([&](const QByteArray &value, Output &out) {
        QByteArray used;
        const QString text = Zanth::decodeRFC2047String(value, &used, charset.toLatin1(), option);
        // The dash keeps the first column filled: a value for which no charset is reported comes
        // out as "-", a tab and the text.
        const QString label = used.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(used);
        // A false result from a failed write ends the loop over the inputs; the error itself stays
        // in the Output and is reported at the end.
        return out.writeRecord({label, text});
    });
}

int runEncodeHeader(const QStringList &arguments)
{
    Command cmd(QStringLiteral("encode-header"),
                Text::tr("Encodes header values given as arguments or, without arguments, one per line on "
                         "standard input, putting the parts that need it into an RFC 2047 encoded word."),
                Text::tr("[value...]"));
    QCommandLineParser &parser = cmd.parser();
    const QCommandLineOption charsetOption({QStringLiteral("c"), QStringLiteral("charset")},
                                           Text::tr("The charset to encode in (default UTF-8); text it cannot "
                                                    "hold is encoded in UTF-8."),
                                           Text::tr("charset"), QStringLiteral("UTF-8"));
    const QCommandLineOption foldOption(
        QStringLiteral("fold"),
        Text::tr("Write encoded words of at most 75 characters, each word encoded on its own, and fold the "
                 "value into lines of at most 78 characters."));
    const QCommandLineOption offsetOption(QStringLiteral("offset"),
                                          Text::tr("With --fold: the length of what precedes the value on its "
                                                   "first line, such as 9 for \"Subject: \" (default 0)."),
                                          Text::tr("n"), QStringLiteral("0"));
    parser.addOptions({charsetOption, foldOption, offsetOption});
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }
    const QString charset = parser.value(charsetOption);
    // Unlike in decoding, an empty charset is refused: the default is UTF-8, so the value is empty
    // only if the user gave it so.
    if (charset.isEmpty() || !codecForKnownCharset(charset)) {
        return cmd.usageError(Text::tr("unknown charset '%1'").arg(charset));
    }
    bool offsetOk = false;
    const int offset = parser.value(offsetOption).toInt(&offsetOk);
    // toInt() returns 0 for text that is not a number, which the range check would accept, so the
    // flag is needed as well. 0 and 998 pass; -1, 999 and "9x" do not.
    if (!offsetOk || offset < 0 || offset > 998) {
        return cmd.usageError(Text::tr("invalid offset '%1'").arg(parser.value(offsetOption)));
    }
    // isSet() does not count the default "0", so a plain call without either option gets past
    // this.
    if (parser.isSet(offsetOption) && !parser.isSet(foldOption)) {
        return cmd.usageError(Text::tr("--offset needs --fold"));
    }
    const bool fold = parser.isSet(foldOption);

    return cmd.answerEachText([&](const QString &value, Output &out) {
        // The result is written as it is and not through writeRecord(), which would escape the
        // line breaks that folding puts in. A folded value can therefore take several output
        // lines.
        const QByteArray encoded =
            fold ? Zanth::encodeRFC2047Header(value, charset.toLatin1(), offset, Zanth::FoldNewline::LF)
                 : Zanth::encodeRFC2047String(value, charset.toLatin1());
        return out.write(encoded + '\n');
    });
}

} // namespace ZanthTool
