// SPDX-License-Identifier: LGPL-2.0-or-later
// Whole-buffer encode and decode of 1 MiB of random bytes and of 1 MiB of
// plain text (and, for quoted-printable, of 1 MiB of accented prose), ours
// against peers on the same input, in one run. Every
// contender produces a fresh output buffer per iteration, as a whole-buffer
// call does. Prints MB/s and our/peer ratios at the end, and every row
// against a plain copy of the same input.
#include "zanthcodecs.h"

#include <benchmark/benchmark.h>
#include <gmime/gmime.h>
#include <modp_b64.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

// Compares the speed of Zanth's base64, "b" and quoted-printable codecs with Qt, GMime and
// modp_b64 on generated inputs. The inputs and their encoded forms are built once, on first use,
// and kept in function statics, so the timed loops see only the coding itself. main checks that
// decoders give the inputs back, then registers the rows, runs them and prints ratios. Row names
// have the form case/input/contender, and RatioReporter finds the rows to compare by taking these
// names apart, so a new row must keep to that form.
constexpr int inputSize = 1 << 20;

// The fixed seed gives the same bytes in each run, which keeps results of separate runs
// comparable.
const QByteArray &randomInput()
{
    static const QByteArray data = [] {
        QByteArray result(inputSize, Qt::Uninitialized);
        QRandomGenerator rng(1);
        for (char &c : result) {
            c = char(rng.bounded(256));
        }
        return result;
    }();
    return data;
}

// Plain ASCII prose in lines of about 70 characters.
const QByteArray &textInput()
{
    static const QByteArray data = [] {
        static const char *const words[] = {"the",        "message", "of",     "mail", "and",   "a",    "header",
                                            "line",       "with",    "quoted", "text", "in",    "it",   "for",
                                            "every",      "reader",  "to",     "see,", "body.", "From", "encoded",
                                            "characters", "are",     "rare",   "here"};
        QRandomGenerator rng(2);
        QByteArray result;
        // The loop below stops only after a word has crossed inputSize, so the spare 100 bytes
        // take the overshoot without a reallocation; truncate then cuts to the exact size, if need
        // be inside a word.
        result.reserve(inputSize + 100);
        int column = 0;
        while (result.size() < inputSize) {
            const char *word = words[rng.bounded(int(sizeof words / sizeof words[0]))];
            if (column > 0) {
                // A line breaks at the first word boundary past column 66: a word ending at column
                // 64 is followed by a space, one ending at column 67 by a newline, after which the
                // count restarts at 0.
                result.append(column > 66 ? '\n' : ' ');
                column = column > 66 ? 0 : column + 1;
            }
            result.append(word);
            column += int(qstrlen(word));
        }
        result.truncate(inputSize);
        return result;
    }();
    return data;
}

// UTF-8 prose in paragraphs of several hundred characters, with an accented
// letter every few words and now and then an "=": as quoted-printable it is
// mostly "=C3=A9"-style escapes between plain words, and soft line breaks.
const QByteArray &proseInput()
{
    static const QByteArray data = [] {
        // The literal is split after some escapes because a hex escape takes in all hex digits
        // that follow it: in "\xbcber" the letters "be" would become part of the escape.
        const QByteArrayList words = QByteArray("le courrier de l'\xc3\xa9t\xc3\xa9 d\xc3\xa9j\xc3\xa0 re\xc3\xa7u et "
                                                "la r\xc3\xa9ponse \xc3\xbc"
                                                "ber die Stra\xc3\x9f"
                                                "e und "
                                                "Gr\xc3\xbc\xc3\x9f"
                                                "e na\xc3\xafve caf\xc3\xa9 a message with x=1 "
                                                "the text of every line ni\xc3\xb1o m\xc3\xa5ste p\xc3\xa5 mail")
                                         .split(' ');
        QRandomGenerator rng(3);
        QByteArray result;
        result.reserve(inputSize + 100);
        int paragraph = 0;
        while (result.size() < inputSize) {
            const QByteArray &word = words.at(int(rng.bounded(words.size())));
            if (paragraph > 0) {
                // paragraph counts the bytes since the last break. Past 300, each word boundary
                // ends the paragraph with a chance of one in eight, so the lengths vary. The
                // random number is drawn only past 300, and changing that condition changes all
                // the text after it.
                const bool end = paragraph > 300 && rng.bounded(8) == 0;
                result.append(end ? "\n\n" : " ");
                paragraph = end ? 0 : paragraph + 1;
            }
            result.append(word);
            paragraph += word.size();
        }
        // May cut a two-byte letter in half, which does not matter to codecs that work on bytes.
        result.truncate(inputSize);
        return result;
    }();
    return data;
}

// 0 is random, 1 is text and other values are prose. The order must match inputNames in
// registerAll, which labels the rows by the same index.
const QByteArray &input(int which)
{
    switch (which) {
    case 0:
        return randomInput();
    case 1:
        return textInput();
    default:
        return proseInput();
    }
}

// The callers use the result without a null test, so the name must be one that the library knows.
const Zanth::Codec *codec(const char *name)
{
    return Zanth::Codec::codecForName(name);
}

// Codes the whole input in one call, with a fresh state each time, so nothing carries over between
// iterations.
QByteArray gmimeCode(const QByteArray &in, GMimeContentEncoding encoding, bool encode)
{
    GMimeEncoding state;
    if (encode) {
        g_mime_encoding_init_encode(&state, encoding);
    } else {
        g_mime_encoding_init_decode(&state, encoding);
    }
    // The buffer is sized by GMime's own estimate for this state and left uninitialized, so no
    // time goes into filling it. The real length is known only from the flush below, and truncate
    // cuts to it.
    QByteArray out(int(g_mime_encoding_outlen(&state, size_t(in.size()))), Qt::Uninitialized);
    // Flush rather than step, because it also writes what the encoder still holds back at the end,
    // such as the last incomplete base64 group and its padding.
    const size_t n = g_mime_encoding_flush(&state, in.constData(), size_t(in.size()), out.data());
    out.truncate(int(n));
    return out;
}

// Rates count @p bytes per call, by default the input's size.
template<typename Fn>
void runCase(benchmark::State &state, const QByteArray &data, Fn &&fn, qint64 bytes = -1)
{
    for (auto _ : state) {
        // The result is created and destroyed inside the loop, so each contender pays for its
        // allocation.
        QByteArray out = fn(data);
        // Exposing the pointer and then clobbering memory makes the compiler treat the written
        // bytes as read; otherwise it could drop the stores of an inlined copy.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // The default of -1 stands for the size of data. Cases whose contenders read inputs of
    // different length pass a common count instead, or their rates could not be compared.
    state.SetBytesProcessed(int64_t(state.iterations()) * (bytes < 0 ? data.size() : bytes));
}

// Base64 as mail and PEM carry it: the unbroken encoding of the random
// input with a line break every `width` characters.
struct LineShape
{
    // Serves both as the middle part of the row names and as the cache key in encodedInLines, so
    // it must be unique among the shapes.
    const char *name;
    int width;
    const char *lineBreak;
};
const LineShape lineShapes[] = {
    {"lf76", 76, "\n"},
    {"crlf76", 76, "\r\n"},
    {"lf64", 64, "\n"},
    {"crlf64", 64, "\r\n"},
};

QByteArray brokenIntoLines(const QByteArray &flat, const LineShape &shape)
{
    QByteArray result;
    // Allows two bytes for each line break and two more for a last short line. 100 characters at
    // width 76 reserve 100 + 1 * 2 + 2 = 104 bytes, just what lines of 76 and 24 characters with
    // CRLF take.
    result.reserve(flat.size() + flat.size() / shape.width * 2 + 2);
    for (int pos = 0; pos < flat.size(); pos += shape.width) {
        // The last line gets its break too, even if it is short.
        result.append(flat.mid(pos, shape.width)).append(shape.lineBreak);
    }
    return result;
}

// Inputs of the decoders: the encoded forms of the two inputs.
const QByteArray &encoded(const char *codecName, int which);

// Breaks up the "b" form of the random input, once for each shape. The returned reference stays
// valid while other shapes are added, because inserting into a std::map does not move its
// elements.
const QByteArray &encodedInLines(const LineShape &shape)
{
    static std::map<std::string, QByteArray> cache;
    auto it = cache.find(shape.name);
    if (it == cache.end()) {
        it = cache.emplace(shape.name, brokenIntoLines(encoded("b", 0), shape)).first;
    }
    return it->second;
}

// Encodes an input on first request and keeps the result under the codec name plus the input's
// digit, such as "b0" or "base641", so which must stay a single digit. The encoder is Zanth's own,
// so the peers decode exactly the bytes that Zanth decodes.
const QByteArray &encoded(const char *codecName, int which)
{
    static std::map<std::string, QByteArray> cache;
    const std::string key = std::string(codecName) + char('0' + which);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, codec(codecName)->encode(input(which))).first;
    }
    return it->second;
}

// Registers one row for each contender, case and input. The lambdas run only after this function
// has returned, so they capture which by value; shape may be captured by reference because it
// refers to an element of the static lineShapes array.
void registerAll()
{
    const char *const inputNames[] = {"random", "text", "prose"};
    auto add = [](const std::string &name, auto fn) {
        benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMicrosecond);
    };

    // The physical limit: a plain copy of each input into a fresh buffer.
    for (int which = 0; which < 3; ++which) {
        // printRatios looks these rows up as "memcpy/" + input + "/copy", so both the prefix and
        // the last part are fixed.
        add("memcpy/" + std::string(inputNames[which]) + "/copy", [which](benchmark::State &s) {
            runCase(s, input(which), [](const QByteArray &d) {
                QByteArray out(d.size(), Qt::Uninitialized);
                std::memcpy(out.data(), d.constData(), size_t(d.size()));
                return out;
            });
        });
    }

    for (int which = 0; which < 2; ++which) {
        const std::string in = inputNames[which];

        // base64 with 76-character lines.
        add("base64_encode/" + in + "/zanth", [which](benchmark::State &s) {
            runCase(s, input(which), [](const QByteArray &d) { return codec("base64")->encode(d); });
        });
        // Qt writes unbroken base64 here, while the rows beside it also insert line breaks.
        add("base64_encode/" + in + "/qt", [which](benchmark::State &s) {
            runCase(s, input(which), [](const QByteArray &d) { return d.toBase64(); });
        });
        add("base64_encode/" + in + "/gmime", [which](benchmark::State &s) {
            runCase(s, input(which),
                    [](const QByteArray &d) { return gmimeCode(d, GMIME_CONTENT_ENCODING_BASE64, true); });
        });
        add("base64_decode/" + in + "/zanth", [which](benchmark::State &s) {
            // encoded() is evaluated before runCase enters its timed loop, so a first-time
            // encoding does not count towards the decoding rate.
            runCase(s, encoded("base64", which), [](const QByteArray &d) { return codec("base64")->decode(d); });
        });
        add("base64_decode/" + in + "/qt", [which](benchmark::State &s) {
            // fromBase64 skips characters outside the alphabet by default, which is why it can
            // read the broken lines as they are.
            runCase(s, encoded("base64", which), [](const QByteArray &d) { return QByteArray::fromBase64(d); });
        });
        add("base64_decode/" + in + "/gmime", [which](benchmark::State &s) {
            runCase(s, encoded("base64", which),
                    [](const QByteArray &d) { return gmimeCode(d, GMIME_CONTENT_ENCODING_BASE64, false); });
        });

        // "b": unbroken base64.
        add("b_encode/" + in + "/zanth", [which](benchmark::State &s) {
            runCase(s, input(which), [](const QByteArray &d) { return codec("b")->encode(d); });
        });
        add("b_encode/" + in + "/modp", [which](benchmark::State &s) {
            runCase(s, input(which), [](const QByteArray &d) {
                // The length macro includes room for the terminating null that modp_b64 writes.
                // The returned length leaves it out, and truncate drops it from the array.
                QByteArray out(int(modp_b64_encode_len(size_t(d.size()))), Qt::Uninitialized);
                out.truncate(int(modp_b64_encode(out.data(), d.constData(), size_t(d.size()))));
                return out;
            });
        });
        add("b_decode/" + in + "/zanth", [which](benchmark::State &s) {
            runCase(s, encoded("b", which), [](const QByteArray &d) { return codec("b")->decode(d); });
        });
        add("b_decode/" + in + "/modp", [which](benchmark::State &s) {
            runCase(s, encoded("b", which), [](const QByteArray &d) {
                QByteArray out(int(modp_b64_decode_len(size_t(d.size()))), Qt::Uninitialized);
                out.truncate(int(modp_b64_decode(out.data(), d.constData(), size_t(d.size()))));
                return out;
            });
        });
    }

    // Base64 in lines against modp_b64 on the same data without the line
    // breaks, every rate counted in decoded bytes; a copy of those bytes
    // beside them.
    for (const LineShape &shape : lineShapes) {
        const std::string in = shape.name;
        // Copies the random input under the shape's name, because printRatios searches for a copy
        // row with the same middle part, such as "memcpy/crlf64/copy".
        add("memcpy/" + in + "/copy", [](benchmark::State &s) {
            runCase(s, input(0), [](const QByteArray &d) {
                QByteArray out(d.size(), Qt::Uninitialized);
                std::memcpy(out.data(), d.constData(), size_t(d.size()));
                return out;
            });
        });
        add("base64_lines_decode/" + in + "/zanth", [&shape](benchmark::State &s) {
            runCase(
                s, encodedInLines(shape), [](const QByteArray &d) { return codec("base64")->decode(d); },
                input(0).size());
        });
        add("base64_lines_decode/" + in + "/modp", [](benchmark::State &s) {
            runCase(
                s, encoded("b", 0),
                [](const QByteArray &d) {
                    QByteArray out(int(modp_b64_decode_len(size_t(d.size()))), Qt::Uninitialized);
                    out.truncate(int(modp_b64_decode(out.data(), d.constData(), size_t(d.size()))));
                    return out;
                },
                input(0).size());
        });
    }

    // quoted-printable, also on prose.
    for (int which = 0; which < 3; ++which) {
        const std::string in = inputNames[which];
        add("qp_encode/" + in + "/zanth", [which](benchmark::State &s) {
            runCase(s, input(which), [](const QByteArray &d) { return codec("quoted-printable")->encode(d); });
        });
        add("qp_encode/" + in + "/gmime", [which](benchmark::State &s) {
            runCase(s, input(which),
                    [](const QByteArray &d) { return gmimeCode(d, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, true); });
        });
        add("qp_decode/" + in + "/zanth", [which](benchmark::State &s) {
            runCase(s, encoded("quoted-printable", which),
                    [](const QByteArray &d) { return codec("quoted-printable")->decode(d); });
        });
        add("qp_decode/" + in + "/gmime", [which](benchmark::State &s) {
            runCase(s, encoded("quoted-printable", which),
                    [](const QByteArray &d) { return gmimeCode(d, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, false); });
        });
    }
}

// Keeps every rate so that the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The base class prints the usual table; without this call the run would show no rows.
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Aggregates such as mean and median are left out, as are runs that failed. With
            // repetitions, a later run of the same name replaces the earlier one, so the last
            // repetition is what the ratios use.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // The library derives this counter from SetBytesProcessed in runCase; a row that
                // doesn't set it gets no ratio.
                const auto it = run.counters.find("bytes_per_second");
                if (it != run.counters.end()) {
                    rates[run.benchmark_name()] = it->second.value;
                }
            }
        }
    }

    // Must run after the benchmarks, since it reads only what ReportRuns has stored. Rows left out
    // by a filter are absent from the map, and the lines that need them are skipped.
    void printRatios() const
    {
        std::printf("\n%-28s %10s %10s %-6s %8s\n", "case", "ours MB/s", "peer MB/s", "peer", "ratio");
        for (const auto &entry : rates) {
            const std::string &name = entry.first;
            // "base64_encode/text/qt" splits into the group "base64_encode/text" and the contender
            // "qt", whose counterpart is then "base64_encode/text/zanth".
            const std::string::size_type slash = name.rfind('/');
            const std::string group = name.substr(0, slash);
            const std::string who = name.substr(slash + 1);
            if (who == "zanth") {
                continue;
            }
            // The memcpy rows have no such counterpart and drop out here as well.
            const auto ours = rates.find(group + "/zanth");
            if (ours == rates.end()) {
                continue;
            }
            // Above 1 means that Zanth is faster: 900 against 600 MB/s prints 1.50.
            std::printf("%-28s %10.1f %10.1f %-6s %8.2f\n", group.c_str(), ours->second / 1e6, entry.second / 1e6,
                        who.c_str(), ours->second / entry.second);
        }

        // Every row against a copy of its input's size.
        std::printf("\n%-28s %10s %10s %8s\n", "case", "MB/s", "copy MB/s", "of copy");
        for (const auto &entry : rates) {
            const std::string &name = entry.first;
            const std::string::size_type first = name.find('/');
            const std::string::size_type last = name.rfind('/');
            if (name.compare(0, first, "memcpy") == 0) {
                continue;
            }
            // Keeps the part from the first slash up to the last: "qp_decode/prose/gmime" gives
            // "/prose" and so the row "memcpy/prose/copy".
            const auto copy = rates.find("memcpy" + name.substr(first, last - first) + "/copy");
            if (copy != rates.end()) {
                std::printf("%-28s %10.1f %10.1f %8.2f\n", name.c_str(), entry.second / 1e6, copy->second / 1e6,
                            entry.second / copy->second);
            }
        }
    }

    // Bytes per second by full row name. The map is sorted, so the contenders of one case and
    // input are printed next to each other.
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the first GMime call, which is already in the checks below.
    g_mime_init();
    // Sanity: every contender decodes to the same bytes.
    for (int which = 0; which < 2; ++which) {
        // The checks run before any timing and end the program with 1 on a mismatch, so no rates
        // are printed for a decoder that gives wrong bytes.
        const QByteArray &b64 = encoded("base64", which);
        if (codec("base64")->decode(b64) != input(which) || QByteArray::fromBase64(b64) != input(which)
            || gmimeCode(b64, GMIME_CONTENT_ENCODING_BASE64, false) != input(which)) {
            std::fprintf(stderr, "base64 decoders disagree\n");
            return 1;
        }
    }
    for (const LineShape &shape : lineShapes) {
        // Only Zanth is checked on broken lines, for each width and kind of line break.
        if (codec("base64")->decode(encodedInLines(shape)) != input(0)) {
            std::fprintf(stderr, "base64 in %s lines does not decode back\n", shape.name);
            return 1;
        }
    }
    // Quoted-printable gives line breaks back as LF.
    for (int which = 0; which < 3; ++which) {
        const QByteArray &qp = encoded("quoted-printable", which);
        // Works on a copy, because replace changes the array in place and the shared input must
        // stay as it is. The random input is affected too: among 2^20 random bytes a CR LF pair
        // turns up about 16 times on average.
        const QByteArray expected = QByteArray(input(which)).replace("\r\n", "\n");
        if (codec("quoted-printable")->decode(qp) != expected
            || gmimeCode(qp, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, false) != expected) {
            std::fprintf(stderr, "quoted-printable decoders disagree\n");
            return 1;
        }
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios need the rates of the whole run, so they can only follow it.
    reporter.printRatios();
    benchmark::Shutdown();
    g_mime_shutdown();
    return 0;
}
