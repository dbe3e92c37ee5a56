// SPDX-License-Identifier: LGPL-2.0-or-later
#include "tool.h"
#include "zanth_version.h"
#include "zanthqtcompat_p.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

using namespace ZanthTool;

namespace
{
// Prepares the process, takes the first argument as a command name, looks it up in a table and
// returns whatever the function found there returns. The overview text is built from the same
// table, so a new entry is both callable and listed. The order of the steps in main() matters: the
// standard streams are guarded before anything else can open a descriptor, and the raw arguments
// are stored before a command runs, because Command looks file names up in them.
struct CommandEntry
{
    // Compared with the first argument exactly, case included.
    const char *name;
    // Only marked for translation here; printOverview() translates it under the same "zanth"
    // context, once the translators can be in place.
    const char *summary;
    // Gets the arguments that follow the command name and returns the exit status.
    CommandFunction run;
};

// The overview lists the commands in this order.
const CommandEntry commands[] = {
    {"detect", QT_TRANSLATE_NOOP("zanth", "detect the encoding of files or standard input"), &runDetect},
    {"convert", QT_TRANSLATE_NOOP("zanth", "convert text from one charset to another, detecting it if need be"),
     &runConvert},
    {"decode-header", QT_TRANSLATE_NOOP("zanth", "decode RFC 2047 encoded words in header values"), &runDecodeHeader},
    {"encode-header", QT_TRANSLATE_NOOP("zanth", "encode header values as RFC 2047 encoded words"), &runEncodeHeader},
    {"decode-param", QT_TRANSLATE_NOOP("zanth", "decode the RFC 2231 parameters of MIME header values"),
     &runDecodeParam},
    {"encode", QT_TRANSLATE_NOOP("zanth", "encode standard input with a transfer codec"), &runEncode},
    {"decode", QT_TRANSLATE_NOOP("zanth", "decode standard input with a transfer codec"), &runDecode},
    {"address", QT_TRANSLATE_NOOP("zanth", "split, validate, normalize and convert e-mail addresses"), &runAddress},
    {"charsets", QT_TRANSLATE_NOOP("zanth", "list the known encodings by script"), &runCharsets},
    {"entities", QT_TRANSLATE_NOOP("zanth", "resolve HTML character references in text"), &runEntities},
};

// Breaks a paragraph into lines of at most 79 columns at blanks.
QString wrapped(const QString &paragraph)
{
    constexpr int width = 79;
    QString result;
    int lineLength = 0;
    const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // The 1 is the blank before the word. After 70 columns a word of 8 letters still fits (70
        // + 1 + 8 = 79) and one of 9 starts a new line. A word longer than the width is not split,
        // and the test for a filled line keeps it from leaving an empty line before it.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            result += QLatin1Char('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            result += QLatin1Char(' ');
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
    }
    return result;
}

void printOverview(FILE *to)
{
    QString text = Text::tr("Usage: zanth COMMAND [options] [arguments]") + QLatin1String("\n\n")
                   + Text::tr("Commands:") + QLatin1Char('\n');
    for (const CommandEntry &c : commands) {
        // The negative width pads on the right, so "detect" gets 8 blanks to fill 14 columns. A
        // name longer than 14 characters would push its summary out of line.
        text += QStringLiteral("  %1  %2\n")
                    .arg(QLatin1String(c.name), -14)
                    .arg(QCoreApplication::translate("zanth", c.summary));
    }
    const QString notes[] = {
        Text::tr("Run 'zanth COMMAND --help' for the options of a command."),
        Text::tr("Text printed as lines or tab-separated fields has its control characters escaped: NUL, TAB, LF "
                 "and CR as \\0, \\t, \\n and \\r, other controls as \\xHH (\\u00HH from U+0080 to U+009F), "
                 "and a backslash as \\\\. What convert, encode and decode write is data and is never escaped; "
                 "--json output uses JSON's escapes."),
        Text::tr("-o FILE writes to a temporary file .FILE.zanth-XXXXXX beside FILE, which replaces FILE once "
                 "everything was written and is removed on failure or interruption. Only a tool killed outright "
                 "(SIGKILL, a crash, a power cut) can leave one behind; it may be deleted."),
        Text::tr("Exit status: 0 on success, 1 if the job failed, 2 for a usage error."),
    };
    for (const QString &note : notes) {
        text += QLatin1Char('\n') + wrapped(note) + QLatin1Char('\n');
    }
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}
} // namespace

int main(int argc, char **argv)
{
    // A closed descriptor 0, 1 or 2 would be handed to the next open(), and output meant for the
    // terminal could end up in some other file. This has to come before QCoreApplication, which
    // may open descriptors of its own.
    guardStandardStreams();
    setUpSignals();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zanth"));
    // The library the tool runs with, which is what a bug report needs.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Zanth::versionString()));
    // The library brings its own catalogue; Qt's texts (the option parser's)
    // are translated where Qt's catalogues are installed.
    QTranslator qtTranslator;
    // installTranslator() does not take ownership, so the translator has to live as long as texts
    // are looked up, here until main() ends. If no catalogue loads, Qt's texts stay in English.
    if (qtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          Zanth::QtCompat::translationsPath())) {
        QCoreApplication::installTranslator(&qtTranslator);
    }

    QList<QByteArray> rawArguments;
    // Starts at 2 to skip the program and the command name, as is done with the decoded arguments
    // below. For "zanth decode -o x" the list holds "-o" and "x". The bytes are kept because
    // decoding to QString can lose those that are invalid in the locale.
    for (int i = 2; i < argc; ++i) {
        rawArguments << QByteArray(argv[i]);
    }
    setRawArguments(rawArguments);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // A missing command is a usage error, so the overview goes to stderr and leaves stdout empty;
    // when asked for, it goes to stdout.
    if (arguments.isEmpty()) {
        printOverview(stderr);
        return UsageError;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printOverview(stdout);
        // Flushes, so that a write that failed, on a full disk say, changes the exit status. The
        // empty name makes the error start with "zanth: ".
        return finishStandardOutput(QString());
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        fprintf(stdout, "zanth %s\n", Zanth::versionString());
        return finishStandardOutput(QString());
    }
    for (const CommandEntry &c : commands) {
        if (name == QLatin1String(c.name)) {
            return c.run(arguments);
        }
    }
    printError(QString(), Text::tr("unknown command '%1'").arg(name));
    printErrorLine(Text::tr("Try 'zanth --help' for more information."));
    return UsageError;
}
