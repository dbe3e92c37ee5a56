// SPDX-License-Identifier: LGPL-2.0-or-later
#include "tool.h"

#include <velencodingprober.h>

#include <velcharsets.h>

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Holds what the commands share: parsing of options, input from arguments or standard input, and
// error text with the exit status. A command builds a Command, calls parse() and then passes a
// callback to answerEachInput() or answerEachText(), which open an Output, feed the callback until
// it returns false, and finish the output. Two pieces of state belong to the whole process and
// must be set before a command runs: the raw arguments, in which Command finds the bytes behind
// Qt's decoded strings, and the record of standard streams that were closed at the start.
constexpr int inputBlockSize = 64 * 1024;
// Header values, addresses and text lines are far shorter; this keeps a
// stream without line breaks from exhausting memory.
constexpr int maxLineLength = 16 * 1024 * 1024;

// The list is built on first use, so it does not depend on the order in which static objects are
// initialized.
QList<QByteArray> &rawArguments()
{
    static QList<QByteArray> arguments;
    return arguments;
}

// Indexed by descriptor number, 0 to 2.
bool closedStreams[3] = {false, false, false};
} // namespace

namespace ZanthTool
{

void setRawArguments(const QList<QByteArray> &arguments)
{
    rawArguments() = arguments;
}

void printError(const QString &command, const QString &message)
{
    const QString prefix =
        command.isEmpty() ? QStringLiteral("zanth: ") : QLatin1String("zanth ") + command + QLatin1String(": ");
    printErrorLine(prefix + message);
}

int finishStandardOutput(const QString &command)
{
    // stdio buffers, so an error may show up only when flushing; ferror() also catches a write
    // that failed earlier, after which the flush alone could succeed.
    if (fflush(stdout) == 0 && !ferror(stdout)) {
        return Success;
    }
    printError(command, Text::tr("cannot write the output: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    return Failure;
}

void printErrorLine(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

void guardStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only EBADF means that the descriptor is closed; after any other error it is left alone.
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // Has to be remembered, because once the placeholder is in place the descriptor looks
        // open. openStandardInput() and Output::open() ask for this flag to give a clear error.
        closedStreams[fd] = true;
        // Reads from a write-only descriptor and writes to a read-only one
        // fail, should anything try; error text to stderr just vanishes.
        const int flags = fd == STDOUT_FILENO ? O_RDONLY : O_WRONLY;
        // open() returns the lowest free descriptor. As the loop goes upwards and fills the gaps
        // below, that is normally fd itself; otherwise dup2() moves it there.
        const int placeholder = ::open("/dev/null", flags);
        if (placeholder >= 0 && placeholder != fd) {
            ::dup2(placeholder, fd);
            ::close(placeholder);
        }
    }
}

bool standardInputClosed()
{
    return closedStreams[STDIN_FILENO];
}

bool standardOutputClosed()
{
    return closedStreams[STDOUT_FILENO];
}

bool openStandardInput(QFile &in, QString &message)
{
    if (standardInputClosed()) {
        message = Text::tr("standard input is closed");
        return false;
    }
    // DontCloseHandle leaves stdin open when the QFile is closed or destroyed.
    if (in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        return true;
    }
    message = Text::tr("cannot read standard input: %1").arg(in.errorString());
    return false;
}

// Opens the file by the exact bytes of rawName, with "-" for standard input; shownName appears
// only in the error text. The message is set only when the result is false.
bool openInput(QFile &file, const QByteArray &rawName, const QString &shownName, QString &message)
{
    if (rawName == "-") {
        return openStandardInput(file, message);
    }
    QString error;
    const QString name = QFile::decodeName(rawName);
    // QFile takes a QString, so it can be given the name only if the bytes survive the round trip.
    // In a UTF-8 locale a lone byte 0xE9 decodes to U+FFFD, which encodes to three other bytes and
    // so names a different file. Such names are opened through a descriptor.
    if (QFile::encodeName(name) == rawName) {
        file.setFileName(name);
        if (file.open(QIODevice::ReadOnly)) {
            return true;
        }
        error = file.errorString();
    } else {
        const int fd = ::open(rawName.constData(), O_RDONLY | O_CLOEXEC);
        struct stat info
        { };
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            error = QString::fromLocal8Bit(strerror(errno));
        } else if (S_ISDIR(info.st_mode)) {
            // open() with O_RDONLY succeeds on a directory and only reading fails, so it is
            // refused here.
            error = QString::fromLocal8Bit(strerror(EISDIR));
        } else if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            return true;
        } else {
            error = file.errorString();
        }
        // Reached only after a failure. On success the QFile has taken over the descriptor and
        // closes it, so it must not be closed here.
        if (fd >= 0) {
            ::close(fd);
        }
    }
    message = Text::tr("cannot open '%1': %2").arg(shownName, error);
    return false;
}

QTextCodec *codecForKnownCharset(const QString &name)
{
    bool ok = false;
    QTextCodec *codec = VelCharsets::charsets()->codecForName(name, ok);
    // The flag decides, not the pointer: callers take a non-null result to mean that the name is
    // known.
    return ok ? codec : nullptr;
}

QCommandLineOption declaredCharsetOption()
{
    return QCommandLineOption(QStringLiteral("declared"),
                              Text::tr("The charset the text says it is in (a MIME charset parameter, say). It is "
                                       "the answer unless the bytes are not valid in it or the detector is sure of "
                                       "another; an unknown name is ignored with a warning."),
                              Text::tr("charset"));
}

// Call after parse() and before the prober is fed. An unknown name only causes a warning; the
// command goes on and its exit status is not affected.
void declareCharset(Command &cmd, VelEncodingProber &prober, const QCommandLineOption &option)
{
    const QCommandLineParser &parser = cmd.parser();
    if (!parser.isSet(option)) {
        return;
    }
    const QString label = parser.value(option);
    if (!prober.setDeclaredCharset(label.toLatin1())) {
        cmd.error(Text::tr("warning: ignoring the unknown declared charset '%1'; the detector decides").arg(label));
    }
}

QCommandLineOption outputFileOption()
{
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                              Text::tr("Write to this file instead of standard output. It only appears, or replaces "
                                       "the file of that name, when the whole input was processed; until then the "
                                       "output goes to a temporary file .FILE.zanth-XXXXXX beside it."),
                              Text::tr("file"));
}

// Help and version are added here, as parse() asks for both; the command adds its own options
// before it calls parse().
Command::Command(const QString &name, const QString &description, const QString &syntax)
    : m_name(name)
    , m_syntax(syntax)
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
}

// Returns -1 if the command should go on, and otherwise the exit status, with help, version or the
// error already printed.
int Command::parse(const QStringList &arguments)
{
    // Qt skips the first item as the program name, so one is put in front; without it the first
    // real argument would be lost. parse() is used because process() would exit by itself on an
    // error.
    if (!m_parser.parse(QStringList {QLatin1String("zanth ") + m_name} + arguments)) {
        return usageError(m_parser.errorText());
    }
    // The tool has no Qt options of interest: --help-all, which Qt's parser
    // offers beside --help, gives the same text.
    if (m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))) {
        // Qt's help begins with a usage line naming the program only.
        QString help = m_parser.helpText();
        const int lineEnd = help.indexOf(QLatin1Char('\n'));
        // Swaps the first line only, giving for instance "Usage: zanth decode-header [options]
        // [value...]". trimmed() removes the blank left by an empty syntax.
        help.replace(0, lineEnd, Text::tr("Usage: zanth %1 [options] %2").arg(m_name, m_syntax).trimmed());
        const QByteArray bytes = help.toUtf8();
        fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return finishStandardOutput(m_name);
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        const QByteArray line =
            (QLatin1String("zanth ") + QCoreApplication::applicationVersion() + QLatin1Char('\n')).toUtf8();
        fwrite(line.constData(), 1, size_t(line.size()), stdout);
        return finishStandardOutput(m_name);
    }
    return -1;
}

int Command::usageError(const QString &message) const
{
    error(message);
    printErrorLine(Text::tr("Try 'zanth %1 --help' for more information.").arg(m_name));
    return UsageError;
}

void Command::error(const QString &message) const
{
    printError(m_name, message);
}

// Finds the bytes by decoding the raw arguments in turn and comparing them with Qt's strings. With
// "-c", "latin1", "a", "b" and the positionals "a" and "b", the matches are at 2 and 3.
QList<QByteArray> Command::rawPositionalArguments() const
{
    // Positional arguments come in the order they were given; options and
    // their values in between are passed over.
    const QList<QByteArray> &raw = rawArguments();
    QList<QByteArray> result;
    int next = 0;
    const QStringList positional = m_parser.positionalArguments();
    for (const QString &arg : positional) {
        // The search goes on behind the last match, so an argument given twice is matched to two
        // entries and not to the same one.
        int found = next;
        while (found < raw.size() && QString::fromLocal8Bit(raw.at(found)) != arg) {
            ++found;
        }
        if (found < raw.size()) {
            result << raw.at(found);
            next = found + 1;
        } else {
            // Without a match the string is encoded again, so that the result keeps one entry for
            // each positional argument; next stays where it was for those that follow.
            result << arg.toLocal8Bit();
        }
    }
    return result;
}

QByteArray Command::rawValue(const QCommandLineOption &option) const
{
    // The last occurrence counts, spelled "-o NAME", "-oNAME", "--output NAME"
    // or "--output=NAME"; a candidate is taken only if it decodes to Qt's value.
    const QString value = m_parser.value(option);
    const QList<QByteArray> &raw = rawArguments();
    // The fallback when no raw argument matches, as for an option left at its default.
    QByteArray found = QFile::encodeName(value);
    for (int i = 0; i < raw.size(); ++i) {
        const QString arg = QString::fromLocal8Bit(raw.at(i));
        // What follows "--" is positional, even if it looks like the option.
        if (arg == QLatin1String("--")) {
            break;
        }
        QByteArray candidate;
        bool haveCandidate = false;
        const QStringList names = option.names();
        for (const QString &name : names) {
            const QString spelled = (name.size() == 1 ? QLatin1String("-") : QLatin1String("--")) + name;
            // The value is stepped over, so one that itself reads "-o" is not taken for the
            // option.
            if (arg == spelled && i + 1 < raw.size()) {
                candidate = raw.at(++i);
                haveCandidate = true;
                break;
            }
            // The option's spelling is ASCII: as many bytes as characters.
            const QString attached = name.size() == 1 ? spelled : spelled + QLatin1Char('=');
            // "-oout.txt" loses the 2 bytes of "-o", and "--output=out.txt" the 9 bytes of
            // "--output=".
            if (arg.startsWith(attached) && arg.size() > attached.size()) {
                candidate = raw.at(i).mid(attached.size());
                haveCandidate = true;
                break;
            }
        }
        if (haveCandidate && QString::fromLocal8Bit(candidate) == value) {
            // Overwritten by later matches, so the last one is what remains.
            found = candidate;
        }
    }
    return found;
}

bool Command::finishOutput(Output &out) const
{
    if (out.finish()) {
        return true;
    }
    error(Text::tr("cannot write the output: %1").arg(out.errorString()));
    return false;
}

int Command::answerEachInput(const std::function<bool(const QByteArray &, Output &)> &answer) const
{
    Output out;
    // An empty name means standard output. The result can be ignored, because a failed Output
    // refuses writes and finish() returns false, which finishOutput() reports.
    out.open(QByteArray());
    const bool read = forEachInput([&](const QByteArray &input) { return answer(input, out); });
    return finishAnswers(out, read);
}

int Command::answerEachText(const std::function<bool(const QString &, Output &)> &answer) const
{
    Output out;
    out.open(QByteArray());
    const bool read = forEachText([&](const QString &text) { return answer(text, out); });
    return finishAnswers(out, read);
}

// Finishes the output before looking at the input, so the answers given before a read error are
// still written out. Success needs both to have worked.
int Command::finishAnswers(Output &out, bool read) const
{
    if (!finishOutput(out)) {
        return Failure;
    }
    return read ? Success : Failure;
}

// Skips the first positional arguments, which the command uses for something else, and reads
// standard input if none are left. The result tells whether the input could be read, so it is true
// even if the callback stopped early.
bool Command::forEachText(const std::function<bool(const QString &)> &handle, int skip) const
{
    const QStringList args = m_parser.positionalArguments().mid(skip);
    if (!args.isEmpty()) {
        for (const QString &arg : args) {
            if (!handle(arg)) {
                break;
            }
        }
        return true;
    }
    // The QByteArray overload would stop at the first NUL byte.
    return forEachInput(
        [&](const QByteArray &line) { return handle(QString::fromUtf8(line.constData(), line.size())); }, skip);
}

bool Command::forEachInput(const std::function<bool(const QByteArray &)> &handle, int skip) const
{
    const QList<QByteArray> args = rawPositionalArguments().mid(skip);
    if (!args.isEmpty()) {
        for (const QByteArray &arg : args) {
            if (!handle(arg)) {
                break;
            }
        }
        return true;
    }
    // Read in blocks and split the lines here: a line may hold NUL bytes,
    // and one without end must not take all memory.
    QFile in;
    QString message;
    if (!openStandardInput(in, message)) {
        error(message);
        return false;
    }
    std::unique_ptr<char[]> block(new char[inputBlockSize]);
    QByteArray line;
    qint64 lineNumber = 1;
    // Removes one CR, so that "a\r\n" arrives as "a", while "a\r\r\n" keeps its first CR. The
    // callback's result says whether to go on.
    const auto emitLine = [&]() {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const bool goOn = handle(line);
        line.clear();
        ++lineNumber;
        return goOn;
    };
    while (true) {
        const qint64 n = in.read(block.get(), inputBlockSize);
        if (n < 0) {
            error(Text::tr("cannot read standard input: %1").arg(in.errorString()));
            return false;
        }
        if (n == 0) {
            // A last line without a line feed still counts. After "a\n" nothing is left, so no
            // extra empty line follows, while the empty line inside "a\n\nb" does reach the
            // callback.
            if (!line.isEmpty()) {
                emitLine();
            }
            return true;
        }
        const char *begin = block.get();
        const char *const end = begin + n;
        while (begin < end) {
            const char *newline = static_cast<const char *>(memchr(begin, '\n', size_t(end - begin)));
            const char *const stop = newline ? newline : end;
            // Checked before appending, so the line never grows past the limit; exactly 16 MiB is
            // still accepted. Lines handled before this one keep their answers.
            if (line.size() + (stop - begin) > maxLineLength) {
                error(Text::tr("line %1 of standard input is longer than %2 MiB")
                          .arg(lineNumber)
                          .arg(maxLineLength / (1024 * 1024)));
                return false;
            }
            // A line can span blocks: "ab" at the end of one and "c\n" at the start of the next
            // give "abc". The piece is at most one block long, so it fits an int.
            line.append(begin, int(stop - begin));
            begin = stop;
            if (newline) {
                ++begin;
                if (!emitLine()) {
                    // The callback asked to stop, which is not a read error.
                    return true;
                }
            }
        }
    }
}

} // namespace ZanthTool
