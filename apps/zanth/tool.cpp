// SPDX-License-Identifier: LGPL-2.0-or-later
#include "tool.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
constexpr int inputBlockSize = 64 * 1024;
// Header values, addresses and text lines are far shorter; this keeps a
// stream without line breaks from exhausting memory.
constexpr int maxLineLength = 16 * 1024 * 1024;

QList<QByteArray> &rawArguments()
{
    static QList<QByteArray> arguments;
    return arguments;
}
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

Output::Output() = default;
Output::~Output() = default;

bool Output::open(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String("-")) {
        auto *out = new QFile;
        m_stdout.reset(out);
        m_device = out;
        if (!out->open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            m_failed = true;
        }
    } else {
        m_file = std::make_unique<QSaveFile>(fileName);
        m_device = m_file.get();
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_failed = true;
        }
    }
    return !m_failed;
}

bool Output::write(const char *data, qint64 size)
{
    if (m_failed) {
        return false;
    }
    while (size > 0) {
        const qint64 written = m_device->write(data, size);
        if (written <= 0) {
            m_failed = true;
            if (m_file) {
                m_file->cancelWriting();
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool Output::writeLine(const QString &line)
{
    return write((line + QLatin1Char('\n')).toUtf8());
}

void Output::abort()
{
    m_failed = true;
    if (m_file) {
        m_file->cancelWriting();
        m_file->commit(); // discards the temporary file
    } else if (m_stdout) {
        m_stdout->flush();
    }
}

bool Output::finish()
{
    if (m_failed) {
        abort();
        return false;
    }
    if (m_file) {
        m_failed = !m_file->commit();
    } else if (m_device) {
        m_failed = !m_stdout->flush();
    }
    return !m_failed;
}

QString Output::errorString() const
{
    if (!m_device) {
        return QString();
    }
    return m_device->errorString();
}

Command::Command(const QString &name, const QString &description, const QString &syntax)
    : m_name(name)
    , m_syntax(syntax)
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
}

int Command::parse(const QStringList &arguments)
{
    if (!m_parser.parse(QStringList {QLatin1String("zanth ") + m_name} + arguments)) {
        return usageError(m_parser.errorText());
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        // Qt's help begins with a usage line naming the program only.
        QString help = m_parser.helpText();
        const int lineEnd = help.indexOf(QLatin1Char('\n'));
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

QList<QByteArray> Command::rawPositionalArguments() const
{
    // Positional arguments come in the order they were given; options and
    // their values in between are passed over.
    const QList<QByteArray> &raw = rawArguments();
    QList<QByteArray> result;
    int next = 0;
    const QStringList positional = m_parser.positionalArguments();
    for (const QString &arg : positional) {
        int found = next;
        while (found < raw.size() && QString::fromLocal8Bit(raw.at(found)) != arg) {
            ++found;
        }
        if (found < raw.size()) {
            result << raw.at(found);
            next = found + 1;
        } else {
            result << arg.toLocal8Bit();
        }
    }
    return result;
}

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
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        error(Text::tr("cannot read standard input: %1").arg(in.errorString()));
        return false;
    }
    std::unique_ptr<char[]> block(new char[inputBlockSize]);
    QByteArray line;
    qint64 lineNumber = 1;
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
            if (line.size() + (stop - begin) > maxLineLength) {
                error(Text::tr("line %1 of standard input is longer than %2 MiB")
                          .arg(lineNumber)
                          .arg(maxLineLength / (1024 * 1024)));
                return false;
            }
            line.append(begin, int(stop - begin));
            begin = stop;
            if (newline) {
                ++begin;
                if (!emitLine()) {
                    return true;
                }
            }
        }
    }
}

} // namespace ZanthTool
