// SPDX-License-Identifier: LGPL-2.0-or-later
// zanth encode|decode --codec NAME: a transfer codec as a streaming filter.
#include "tool.h"

#include <codecregistry_p.h>
#include <zanthcodecs.h>

#include <QFile>

#include <memory>

namespace ZanthTool
{

namespace
{
// Fixed buffers: memory use does not depend on the input size.
constexpr int inputChunk = 64 * 1024;
constexpr int outputChunk = 64 * 1024;

QString knownCodecs()
{
    return QString::fromLatin1(Zanth::CodecRegistry::names().join(", "));
}

// Drives one step function (encode/decode or finish) until it reports done,
// flushing the output buffer each time it fills up. A step may also stop
// early having only consumed input (a decoder passing over padding), so it is
// stuck only when neither @p source (the step's source cursor, if any) nor
// the output moved.
template<typename Step>
bool drive(Step step, const char *const *source, char *buffer, Output &out, bool &stuck)
{
    while (true) {
        const char *const sourceBefore = source ? *source : nullptr;
        char *dcursor = buffer;
        const bool done = step(dcursor, buffer + outputChunk);
        if (!out.write(buffer, dcursor - buffer)) {
            return false;
        }
        if (done) {
            return true;
        }
        if (dcursor == buffer && (!source || *source == sourceBefore)) {
            // Neither done nor any progress with a whole empty buffer.
            stuck = true;
            return false;
        }
    }
}

int runCodec(const QStringList &arguments, bool encoding)
{
    const QString name = encoding ? QStringLiteral("encode") : QStringLiteral("decode");
    Command cmd(
        name,
        encoding ? Text::tr("Encodes standard input with a transfer codec and writes the result to standard output.")
                 : Text::tr("Decodes standard input with a transfer codec and writes the result to standard output."),
        QString());
    QCommandLineParser &parser = cmd.parser();
    const QCommandLineOption codecOption({QStringLiteral("c"), QStringLiteral("codec")},
                                         Text::tr("The transfer codec: %1.").arg(knownCodecs()), Text::tr("name"));
    const QCommandLineOption crlfOption(QStringLiteral("crlf"), Text::tr("Write line breaks as CR LF instead of LF."));
    const QCommandLineOption outputOption = outputFileOption();
    const QCommandLineOption listOption(QStringLiteral("list-codecs"),
                                        Text::tr("List the names of the codecs this command can use and exit."));
    parser.addOptions({codecOption, crlfOption, outputOption, listOption});
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }
    if (parser.isSet(listOption)) {
        Output out;
        out.open(QByteArray());
        // Only the codecs this command can use.
        for (const QByteArray &codecName : Zanth::CodecRegistry::names()) {
            const Zanth::Codec *codec = Zanth::CodecRegistry::find(codecName);
            const bool usable = encoding ? std::unique_ptr<Zanth::Encoder>(codec->makeEncoder()) != nullptr
                                         : std::unique_ptr<Zanth::Decoder>(codec->makeDecoder()) != nullptr;
            if (usable) {
                out.write(codecName + '\n');
            }
        }
        return cmd.finishOutput(out) ? Success : Failure;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return cmd.usageError(Text::tr("unexpected argument '%1'; input is read from standard input")
                                  .arg(parser.positionalArguments().constFirst()));
    }
    if (!parser.isSet(codecOption)) {
        return cmd.usageError(Text::tr("missing --codec"));
    }
    const QString codecName = parser.value(codecOption);
    // The quiet lookup: an unknown name is the tool's to report, as a usage error.
    const Zanth::Codec *codec = Zanth::CodecRegistry::find(codecName.toLatin1());
    if (!codec) {
        return cmd.usageError(Text::tr("unknown codec '%1' (known: %2)").arg(codecName, knownCodecs()));
    }
    const Zanth::Codec::NewlineType newline =
        parser.isSet(crlfOption) ? Zanth::Codec::NewlineCRLF : Zanth::Codec::NewlineLF;

    std::unique_ptr<Zanth::Encoder> encoder;
    std::unique_ptr<Zanth::Decoder> decoder;
    if (encoding) {
        encoder.reset(codec->makeEncoder(newline));
        if (!encoder) {
            cmd.error(Text::tr("the codec '%1' cannot encode").arg(codecName));
            return Failure;
        }
    } else {
        decoder.reset(codec->makeDecoder(newline));
        if (!decoder) {
            cmd.error(Text::tr("the codec '%1' cannot decode").arg(codecName));
            return Failure;
        }
    }

    QFile in;
    QString message;
    if (!openStandardInput(in, message)) {
        cmd.error(message);
        return Failure;
    }
    Output out;
    if (!out.open(cmd.rawValue(outputOption))) {
        cmd.error(Text::tr("cannot write '%1': %2").arg(parser.value(outputOption), out.errorString()));
        return Failure;
    }

    std::unique_ptr<char[]> input(new char[inputChunk]);
    std::unique_ptr<char[]> output(new char[outputChunk]);
    bool stuck = false;
    bool ok = true;
    while (ok) {
        const qint64 n = in.read(input.get(), inputChunk);
        if (n < 0) {
            cmd.error(Text::tr("cannot read standard input: %1").arg(in.errorString()));
            out.abort();
            return Failure;
        }
        if (n == 0) {
            break;
        }
        const char *scursor = input.get();
        const char *const send = scursor + n;
        ok = drive(
            [&](char *&dcursor, const char *dend) {
                return encoder ? encoder->encode(scursor, send, dcursor, dend)
                               : decoder->decode(scursor, send, dcursor, dend);
            },
            &scursor, output.get(), out, stuck);
    }
    if (ok) {
        ok = drive(
            [&](char *&dcursor, const char *dend) {
                return encoder ? encoder->finish(dcursor, dend) : decoder->finish(dcursor, dend);
            },
            nullptr, output.get(), out, stuck);
    }
    if (stuck) {
        cmd.error(Text::tr("the codec '%1' stopped making progress").arg(codecName));
        out.abort();
        return Failure;
    }
    // A failed write has left the output failed: finishing reports it.
    return cmd.finishOutput(out) ? Success : Failure;
}
} // namespace

int runEncode(const QStringList &arguments)
{
    return runCodec(arguments, true);
}

int runDecode(const QStringList &arguments)
{
    return runCodec(arguments, false);
}

} // namespace ZanthTool
