// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TOOL_H
#define ZANTH_TOOL_H

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QTextCodec;
class VelEncodingProber;

namespace ZanthTool
{

enum ExitCode {
    Success = 0,
    Failure = 1, // the job ran but failed (invalid address, unreadable file, ...)
    UsageError = 2,
};

// The tool's own texts share the library's catalogue, under the context "zanth".
class Text
{
    Q_DECLARE_TR_FUNCTIONS(zanth)
};

/**
 * The arguments after the command name as the shell passed them. A name
 * that is not valid in the local encoding only survives here, not in the
 * decoded QString arguments.
 */
void setRawArguments(const QList<QByteArray> &arguments);

// Writes "zanth <command>: <message>" to standard error.
void printError(const QString &command, const QString &message);
// Flushes what was written to standard output with fwrite; a failure is
// reported for @p command. Returns the exit code.
int finishStandardOutput(const QString &command);
// Writes a line to standard error as it is.
void printErrorLine(const QString &line);

/**
 * Notes which of the standard streams the tool was started without and puts
 * /dev/null in their place, so that no file the tool opens later takes
 * their descriptors. Call first thing in main().
 */
void guardStandardStreams();
bool standardInputClosed();
bool standardOutputClosed();

/**
 * Ignores SIGXFSZ, so that a write past the file-size limit fails as a
 * write error, and has SIGHUP, SIGINT, SIGPIPE and SIGTERM remove the
 * temporary file of an Output before they end the tool.
 */
void setUpSignals();

/**
 * Opens standard input for reading. On failure @p message says why as a
 * whole sentence ("standard input is closed", "cannot read standard
 * input: ...").
 */
bool openStandardInput(QFile &in, QString &message);

/**
 * Opens a file by the bytes of its name (a name that is not valid in the
 * local encoding does not survive the trip through QString), standard
 * input for "-". On failure @p message says why as a whole sentence naming
 * @p shownName.
 */
bool openInput(QFile &file, const QByteArray &rawName, const QString &shownName, QString &message);

/**
 * A field of line- or tab-separated output with its controls written as
 * escapes, so that a TAB or line break in decoded text cannot shift a
 * column or start a record: NUL, TAB, LF and CR become "\0", "\t", "\n"
 * and "\r", the other C0 controls and DEL "\xHH", the C1 controls
 * "\u00HH" (lower-case hex digits), and a backslash becomes two, so the
 * text can always be read back.
 */
QString escapedField(const QString &text);
// One sentence for a command's help that says its output is escaped.
QString escapingNote();

// The codec for a charset the user named, or null if the library does not
// know it (instead of quietly falling back to another one).
QTextCodec *codecForKnownCharset(const QString &name);

/**
 * Output to standard output or, with a file name, to a file. A regular file
 * (new or existing) only appears once everything was written: the bytes go
 * to a temporary file beside it that replaces it at the end, so a failure
 * leaves no partial file. An existing FIFO or device is written directly.
 */
class Output
{
public:
    Output();
    ~Output();
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // Standard output for an empty name or "-"; otherwise the file with
    // exactly these bytes as its name.
    bool open(const QByteArray &fileName);
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Writes @p line as it is, and a line break.
    bool writeLine(const QString &line);
    // Writes the fields separated by tabs, each escaped (escapedField()),
    // and a line break.
    bool writeRecord(const QStringList &fields);
    // Flushes standard output or commits the file; false if anything failed.
    bool finish();
    // Gives up: a file being written is removed, standard output flushed.
    void abort();
    // Why the output failed, e.g. "File too large".
    QString errorString() const { return m_error; }

private:
    bool fail(int error);
    bool flushBuffer();
    bool writeAll(const char *data, qint64 size);
    void discardTemporary();

    int m_fd = -1;
    bool m_ownsDescriptor = false;
    QByteArray m_target; // replaced by m_temporary once all is written
    QByteArray m_temporary;
    QByteArray m_buffer;
    QString m_error;
    bool m_failed = false;
};

/**
 * The -o/--output option of the commands that write data, for Output::open()
 * with Command::rawValue().
 */
QCommandLineOption outputFileOption();

/// The --declared option of the commands that detect a charset.
QCommandLineOption declaredCharsetOption();

/**
 * One subcommand: its parser (with --help and --version), argument parsing
 * with uniform error reporting, and input taken from the positional
 * arguments or, without any, from the lines of standard input.
 */
class Command
{
public:
    Command(const QString &name, const QString &description, const QString &syntax);

    QCommandLineParser &parser() { return m_parser; }
    const QString &name() const { return m_name; }

    // -1 to go on, otherwise the exit code (help and version count as success).
    int parse(const QStringList &arguments);

    int usageError(const QString &message) const;
    void error(const QString &message) const;

    QStringList positionalArguments() const { return m_parser.positionalArguments(); }
    // The positional arguments with the bytes the shell passed.
    QList<QByteArray> rawPositionalArguments() const;
    // The value of @p option with the bytes the shell passed.
    QByteArray rawValue(const QCommandLineOption &option) const;

    // Finishes @p out; a failure is reported for this command.
    bool finishOutput(Output &out) const;

    /**
     * Calls @p handle with each positional argument after the first @p skip
     * (as the bytes the shell passed) or, if
     * there are none, with each line of standard input without its line end.
     * Stops when @p handle returns false; returns false on a read error.
     */
    bool forEachInput(const std::function<bool(const QByteArray &)> &handle, int skip = 0) const;

    /** As forEachInput(), for text: arguments as given, input lines as UTF-8. */
    bool forEachText(const std::function<bool(const QString &)> &handle, int skip = 0) const;

    /**
     * Runs a command that answers each input on standard output: @p answer
     * gets each input as forEachInput() gives it and the output to write
     * to, and returns false to stop. Returns the exit code: Failure if the
     * input could not be read or the output not written.
     */
    int answerEachInput(const std::function<bool(const QByteArray &, Output &)> &answer) const;
    /** As answerEachInput(), for text as forEachText() gives it. */
    int answerEachText(const std::function<bool(const QString &, Output &)> &answer) const;

private:
    int finishAnswers(Output &out, bool read) const;

    QString m_name;
    QString m_syntax;
    QCommandLineParser m_parser;
};

/**
 * Gives @p prober the charset named by --declared, if any; an unknown name
 * is reported as a warning and left out.
 */
void declareCharset(Command &cmd, VelEncodingProber &prober, const QCommandLineOption &option);

using CommandFunction = int (*)(const QStringList &arguments);

int runDetect(const QStringList &arguments);
int runDecodeHeader(const QStringList &arguments);
int runEncodeHeader(const QStringList &arguments);
int runDecodeParam(const QStringList &arguments);
int runEncode(const QStringList &arguments);
int runDecode(const QStringList &arguments);
int runAddress(const QStringList &arguments);
int runCharsets(const QStringList &arguments);
int runEntities(const QStringList &arguments);
int runConvert(const QStringList &arguments);

} // namespace ZanthTool

#endif
