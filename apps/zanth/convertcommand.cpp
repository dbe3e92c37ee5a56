// SPDX-License-Identifier: LGPL-2.0-or-later
// zanth convert: text from one charset to another, the first one detected
// unless given.
#include "tool.h"

#include <velencodingprober.h>

#include <QFile>
#include <QTextCodec>

#include <cstring>
#include <memory>

namespace ZanthTool
{

namespace
{
// Detection sees this much of the input; conversion reads the rest in
// chunks of the same size, so memory use does not grow with the input.
constexpr int blockSize = 64 * 1024;
// The IANA numbers of "UTF-16" and "UTF-32", whose readers need a mark.
constexpr int utf16Mib = 1015;
constexpr int utf32Mib = 1017;
// The detector's answer when nothing fit: "UTF-8" at exactly this confidence.
constexpr float dontKnowConfidence = 0.2f;

// Reads until @p size bytes are in or the input ends (pipes deliver less
// at a time); -1 on a read error.
qint64 readBlock(QFile &in, char *data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 n = in.read(data + total, size - total);
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        total += n;
    }
    return total;
}

QString confidenceText(double confidence)
{
    return QString::number(confidence, 'f', 2);
}

// Text holds NUL bytes only in the encodings of 16 and 32 bits.
bool holdsNulOutsideWideEncoding(const char *data, qint64 size, const QByteArray &charset)
{
    const QByteArray name = charset.toUpper();
    return !name.startsWith("UTF-16") && !name.startsWith("UTF-32") && memchr(data, 0, size_t(size)) != nullptr;
}

// Why the detected charset is not to be used, or nothing. A negative
// @p minConfidence stands for the default: only the don't-know answer is
// refused.
QString refusalReason(const char *data, qint64 size, const QByteArray &charset, float confidence, double minConfidence)
{
    const bool byDefault = minConfidence < 0;
    if (holdsNulOutsideWideEncoding(data, size, charset) && (byDefault || minConfidence > 0)) {
        return Text::tr("not converting: the input holds NUL bytes, which text in %1 does not; name its charset "
                        "with --from")
            .arg(QString::fromLatin1(charset));
    }
    if (byDefault && confidence <= dontKnowConfidence) {
        return Text::tr("not converting: the detector cannot tell the charset; name it with --from, or give "
                        "--min-confidence 0 to convert anyway");
    }
    if (confidence < minConfidence) {
        return Text::tr("not converting: the confidence is below %1; name the charset with --from")
            .arg(confidenceText(minConfidence));
    }
    return QString();
}
} // namespace

int runConvert(const QStringList &arguments)
{
    Command cmd(QStringLiteral("convert"),
                Text::tr("Converts a file, or standard input without one (or for \"-\"), from one charset to another. "
                         "With --from auto the charset is detected on the first 64 KiB of the input; the charset "
                         "found and the detector's confidence are reported on standard error."),
                Text::tr("[file]"));
    QCommandLineParser &parser = cmd.parser();
    const QCommandLineOption fromOption({QStringLiteral("f"), QStringLiteral("from")},
                                        Text::tr("The charset of the input, or \"auto\" to detect it (default)."),
                                        Text::tr("charset"), QStringLiteral("auto"));
    const QCommandLineOption toOption({QStringLiteral("t"), QStringLiteral("to")},
                                      Text::tr("The charset to write (default UTF-8)."), Text::tr("charset"),
                                      QStringLiteral("UTF-8"));
    const QCommandLineOption minConfidenceOption(
        QStringLiteral("min-confidence"),
        Text::tr("Refuse to convert, writing nothing, when the detector is less sure than this (0 to 1). "
                 "Without it, only the detector's answer for input it cannot tell (confidence 0.20) is "
                 "refused; 0 converts whatever was detected. Input holding NUL bytes counts as confidence 0 "
                 "unless it was detected as UTF-16 or UTF-32."),
        Text::tr("number"));
    const QCommandLineOption outputOption = outputFileOption();
    const QCommandLineOption declaredOption = declaredCharsetOption();
    parser.addOptions({fromOption, toOption, minConfidenceOption, outputOption, declaredOption});
    const int parsed = cmd.parse(arguments);
    if (parsed >= 0) {
        return parsed;
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return cmd.usageError(Text::tr("unexpected argument '%1'; give one file at most").arg(files.at(1)));
    }
    const QString toName = parser.value(toOption);
    QTextCodec *const toCodec = codecForKnownCharset(toName);
    if (!toCodec) {
        return cmd.usageError(Text::tr("unknown charset '%1'").arg(toName));
    }
    const QString fromName = parser.value(fromOption);
    const bool detecting = fromName.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
    QTextCodec *fromCodec = detecting ? nullptr : codecForKnownCharset(fromName);
    if (!detecting && !fromCodec) {
        return cmd.usageError(Text::tr("unknown charset '%1'").arg(fromName));
    }
    // Negative for the default, which refuses only the don't-know answer.
    double minConfidence = -1;
    if (parser.isSet(minConfidenceOption)) {
        bool ok = false;
        minConfidence = parser.value(minConfidenceOption).toDouble(&ok);
        if (!ok || !(minConfidence >= 0 && minConfidence <= 1)) {
            return cmd.usageError(
                Text::tr("invalid confidence '%1'; give a number from 0 to 1").arg(parser.value(minConfidenceOption)));
        }
        if (!detecting) {
            return cmd.usageError(Text::tr("--min-confidence only applies to --from auto"));
        }
    }
    if (parser.isSet(declaredOption) && !detecting) {
        return cmd.usageError(Text::tr("--declared only applies to --from auto"));
    }

    const QString fileName = files.value(0, QStringLiteral("-"));
    const QByteArray rawFileName = files.isEmpty() ? QByteArrayLiteral("-") : cmd.rawPositionalArguments().value(0);
    QFile in;
    QString message;
    if (!openInput(in, rawFileName, fileName, message)) {
        cmd.error(message);
        return Failure;
    }
    const auto readFailed = [&]() {
        cmd.error(Text::tr("cannot read '%1': %2").arg(fileName, in.errorString()));
        return Failure;
    };

    // The first block serves detection and is then converted like the rest:
    // the input is read once, so pipes work too.
    std::unique_ptr<char[]> block(new char[blockSize]);
    qint64 n = readBlock(in, block.get(), blockSize);
    if (n < 0) {
        return readFailed();
    }
    if (detecting) {
        VelEncodingProber prober(VelEncodingProber::Universal);
        declareCharset(cmd, prober, declaredOption);
        prober.feed(block.get(), int(n));
        const QString detected = QString::fromLatin1(prober.encoding());
        const float confidence = prober.confidence();
        const bool declaredUsed = prober.declaredCharsetUsed();
        if (declaredUsed) {
            cmd.error(Text::tr("using the declared charset %1").arg(detected));
        } else {
            if (!prober.declaredCharset().isEmpty()) {
                cmd.error(Text::tr("overriding the declared charset %1: the bytes are not valid in it or read "
                                   "better in another")
                              .arg(QString::fromLatin1(prober.declaredCharset())));
            }
            cmd.error(Text::tr("detected %1 (confidence %2)").arg(detected, confidenceText(confidence)));
        }
        // Empty input converts to nothing whatever its charset: nothing to
        // refuse; nor is a declared charset that the bytes allow.
        const QString refusal = n == 0 || declaredUsed
                                    ? QString()
                                    : refusalReason(block.get(), n, prober.encoding(), confidence, minConfidence);
        if (!refusal.isEmpty()) {
            cmd.error(refusal);
            return Failure;
        }
        fromCodec = codecForKnownCharset(detected);
        if (!fromCodec) {
            cmd.error(Text::tr("no codec reads the detected charset %1").arg(detected));
            return Failure;
        }
    }

    // Opened only now: a refusal leaves no file, not even an empty one.
    Output out;
    if (!out.open(cmd.rawValue(outputOption))) {
        cmd.error(Text::tr("cannot write '%1': %2").arg(parser.value(outputOption), out.errorString()));
        return Failure;
    }
    const std::unique_ptr<QTextDecoder> decoder(fromCodec->makeDecoder());
    // A byte-order mark only where the charset leaves the byte order open.
    const int mib = toCodec->mibEnum();
    const bool markOrder = mib == utf16Mib || mib == utf32Mib;
    const std::unique_ptr<QTextEncoder> encoder(
        toCodec->makeEncoder(markOrder ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader));
    QString text;
    while (n > 0) {
        // Qt appends to the text for some codecs and replaces it for others.
        text.resize(0);
        decoder->toUnicode(&text, block.get(), int(n));
        if (!out.write(encoder->fromUnicode(text))) {
            break;
        }
        n = readBlock(in, block.get(), blockSize);
        if (n < 0) {
            out.abort();
            return readFailed();
        }
    }
    const bool truncated = decoder->needsMoreData();
    if (truncated) {
        out.write(encoder->fromUnicode(QString(QChar::ReplacementCharacter)));
    }
    if (!cmd.finishOutput(out)) {
        return Failure;
    }
    if (truncated) {
        cmd.error(Text::tr("the input ends inside a character; it was replaced"));
    }
    if (decoder->hasFailure()) {
        cmd.error(Text::tr("the input holds bytes that are not valid %1; they were replaced")
                      .arg(QString::fromLatin1(fromCodec->name())));
    }
    if (encoder->hasFailure()) {
        cmd.error(Text::tr("%1 cannot represent some of the characters; they were replaced")
                      .arg(QString::fromLatin1(toCodec->name())));
    }
    return Success;
}

} // namespace ZanthTool
