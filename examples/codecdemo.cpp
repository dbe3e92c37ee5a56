// SPDX-License-Identifier: LGPL-2.0-or-later
// Runs the transfer codecs over the sample files given on the command line:
// *.uu files are uudecoded, *.b45 files base45-decoded, anything else is
// encoded with base64 and quoted-printable and decoded again.
#include <zanthcodecs.h>

#include <QFile>
#include <QTextStream>

#include <memory>

namespace
{

// Streams data through an encoder with a deliberately tiny buffer, the way
// a caller writing to a socket would.
QByteArray encodeInSmallSteps(const Zanth::Codec *codec, const QByteArray &data)
{
    // makeEncoder() hands over a new encoder, which the unique_ptr deletes on return. Its state
    // must last through both loops, since bytes held back by encode() come out in finish().
    std::unique_ptr<Zanth::Encoder> encoder(codec->makeEncoder());
    QByteArray result;
    char buffer[16];
    const char *in = data.constData();
    const char *const end = in + data.size();
    bool done = false;
    // encode() moves both in and out, and returns false when the buffer filled up before the input
    // was used up. Each pass therefore empties the buffer and resumes at in. For example, 20 bytes
    // make 28 base64 characters, which cannot all leave through 16 bytes at once.
    while (!done) {
        char *out = buffer;
        done = encoder->encode(in, end, out, buffer + sizeof buffer);
        // Only the part up to out was written in this pass; the rest of the buffer is stale.
        result.append(buffer, int(out - buffer));
    }
    // The first loop leaves done true, so without this reset finish() would not run and the tail
    // of the output would be lost. finish() may need several passes too.
    done = false;
    while (!done) {
        char *out = buffer;
        done = encoder->finish(out, buffer + sizeof buffer);
        result.append(buffer, int(out - buffer));
    }
    return result;
}

bool roundTrip(QTextStream &out, const char *codecName, const QByteArray &data)
{
    const Zanth::Codec *codec = Zanth::Codec::codecForName(codecName);
    const QByteArray encoded = codec->encode(data);
    const QByteArray decoded = codec->decode(encoded);
    // Compares the streamed bytes with the one-call encoding, so a result that depends on where
    // the buffer ends shows up here.
    const bool streamedSame = encodeInSmallSteps(codec, data) == encoded;
    // Quoted-printable gives line breaks back as LF.
    const bool same = decoded == QByteArray(data).replace("\r\n", "\n");
    out << "  " << codecName << ", " << encoded.size() << " bytes:\n" << encoded;
    // Keeps the verdict on its own line when the encoded text has no final line break.
    if (!encoded.endsWith('\n')) {
        out << '\n';
    }
    out << "  decodes back to the input: " << (same ? "yes" : "NO")
        << "; streaming in 16-byte steps gives the same: " << (streamedSame ? "yes" : "NO") << "\n";
    return same && streamedSame;
}

} // namespace

// Returns 2 without arguments and 1 if a file cannot be opened or a check fails. An unopened file
// ends the run at once, while a failed check only clears ok and the remaining files are still
// handled.
int main(int argc, char **argv)
{
    QTextStream out(stdout);
    if (argc < 2) {
        QTextStream(stderr) << "usage: " << argv[0] << " FILE...\n";
        return 2;
    }
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot open " << name << '\n';
            return 1;
        }
        const QByteArray data = file.readAll();
        out << "== " << name << " (" << data.size() << " bytes)\n";
        // Declared inside the loop so that flags from one file do not carry over to the next. The
        // encoding branch leaves it untouched.
        Zanth::DecodeProblems problems;
        if (name.endsWith(QLatin1String(".uu"))) {
            const QByteArray decoded = Zanth::uudecode(data, &problems);
            out << "  uudecoded, " << decoded.size() << " bytes: " << QString::fromUtf8(decoded);
            ok = ok && !decoded.isEmpty();
        } else if (name.endsWith(QLatin1String(".b45"))) {
            // The line break that usually ends a text file is not in the base45 alphabet and would
            // count as damage, hence trimmed().
            const QByteArray decoded = Zanth::base45Decode(data.trimmed(), &problems);
            out << "  base45-decoded: " << QString::fromUtf8(decoded) << '\n';
            ok = ok && !decoded.isEmpty();
        } else {
            // roundTrip() stands left of && so that it runs and prints even after an earlier
            // failure; the other order would skip it.
            ok = roundTrip(out, "base64", data) && ok;
            ok = roundTrip(out, "quoted-printable", data) && ok;
            const QByteArray firstLine = data.left(data.indexOf('\n'));
            out << "  first line as RFC 2047 \"B\": =?UTF-8?B?" << Zanth::Codec::codecForName("b")->encode(firstLine)
                << "?=\n";
            out << "  first line as RFC 2047 \"Q\": =?UTF-8?Q?" << Zanth::Codec::codecForName("q")->encode(firstLine)
                << "?=\n";
        }
        if (problems != Zanth::NoDecodeProblem) {
            out << "  damaged input (problem flags 0x" << QString::number(int(problems), 16) << ")\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
