// SPDX-License-Identifier: LGPL-2.0-or-later
// Output to standard output, a FIFO or device, or a file replaced whole.
#include "tool.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Output gathers small writes up to this many bytes, so that many short lines cost one system
// call. write() empties the buffer before it would overflow and finish() sends what is left.
constexpr int bufferSize = 64 * 1024;

QString errorText(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// The file a name stands for: a symbolic link is written through, not
// replaced by a regular file.
QByteArray resolvedTarget(const QByteArray &name)
{
    struct stat info
    { };
    // lstat() looks at the link itself, where stat() would already have followed it.
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return name;
    }
    char resolved[PATH_MAX];
    return ::realpath(name.constData(), resolved) ? QByteArray(resolved) : name;
}

// The temporary file being written, for the signal handler to remove.
char pendingTemporary[PATH_MAX + 1];
volatile sig_atomic_t havePendingTemporary = 0;

void setPendingTemporary(const QByteArray &name)
{
    havePendingTemporary = 0;
    if (name.size() <= PATH_MAX) {
        memcpy(pendingTemporary, name.constData(), size_t(name.size()) + 1);
        havePendingTemporary = 1;
    }
}

void removeTemporaryAndDie(int signalNumber)
{
    if (havePendingTemporary) {
        ::unlink(pendingTemporary);
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// ".<name>.zanth-XXXXXX" beside the target, so a file left behind by a
// process killed outright says what it was for; a long name is cut to fit.
QByteArray temporaryNameFor(const QByteArray &target)
{
    static const QByteArray suffix = QByteArrayLiteral(".zanth-XXXXXX");
    const int slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArrayLiteral(".") : target.left(slash);
    const QByteArray base = target.mid(slash + 1).left(NAME_MAX - 1 - suffix.size());
    return dir + '/' + '.' + base + suffix;
}

mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A umask of 022 gives
    // 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

namespace ZanthTool
{

void setUpSignals()
{
    // A write past the file-size limit fails with EFBIG and is reported
    // like any other failed write, instead of killing the tool.
    ::signal(SIGXFSZ, SIG_IGN);
    for (const int signalNumber : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) {
        struct sigaction action
        { };
        // Left ignored if whoever started us ignores it (nohup).
        if (::sigaction(signalNumber, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
            action.sa_handler = &removeTemporaryAndDie;
            sigemptyset(&action.sa_mask);
            action.sa_flags = 0;
            ::sigaction(signalNumber, &action, nullptr);
        }
    }
}

Output::Output() = default;

// If finish() has not succeeded, the temporary file goes, the target stays as it was and bytes
// still in the buffer are dropped.
Output::~Output()
{
    discardTemporary();
}

// Keeps the first error, the one errorString() should name. Returns false so that callers can end
// with its result.
bool Output::fail(int error)
{
    if (!m_failed) {
        m_error = errorText(error);
    }
    m_failed = true;
    return false;
}

bool Output::open(const QByteArray &fileName)
{
    m_buffer.reserve(bufferSize);
    if (fileName.isEmpty() || fileName == "-") {
        if (standardOutputClosed()) {
            m_error = Text::tr("standard output is closed");
            m_failed = true;
            return false;
        }
        m_fd = STDOUT_FILENO;
        return true;
    }
    // Shells write into FIFOs and devices (/dev/null, a terminal) in place;
    // so do we, a rename would put a regular file in their stead.
    struct stat info
    { };
    mode_t mode = newFileMode();
    if (::stat(fileName.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return fail(EISDIR);
        }
        if (!S_ISREG(info.st_mode)) {
            m_fd = ::open(fileName.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (m_fd < 0) {
                return fail(errno);
            }
            m_ownsDescriptor = true;
            return true;
        }
        // Replacing the file would get round its write protection.
        if (::faccessat(AT_FDCWD, fileName.constData(), W_OK, AT_EACCESS) != 0) {
            return fail(errno);
        }
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(errno);
    }

    m_target = resolvedTarget(fileName);
    m_temporary = temporaryNameFor(m_target);
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_temporary.clear();
        return fail(errno);
    }
    setPendingTemporary(m_temporary);
    m_ownsDescriptor = true;
    // Keep the permissions of the file replaced.
    if (::fchmod(m_fd, mode) != 0) {
        return fail(errno);
    }
    return true;
}

bool Output::writeAll(const char *data, qint64 size)
{
    while (size > 0) {
        // write() may take less than asked: of 100 bytes it may accept 40, and the loop goes on
        // with the other 60.
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        data += written;
        size -= written;
    }
    return true;
}

bool Output::flushBuffer()
{
    if (m_failed) {
        return false;
    }
    const bool ok = writeAll(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return ok;
}

bool Output::write(const char *data, qint64 size)
{
    if (m_failed) {
        return false;
    }
    // With 60000 bytes held and 10000 to come, 70000 is more than 65536: the 60000 go out first,
    // which keeps the order, and the 10000 are held. A piece of 65536 bytes or more is written
    // directly.
    if (m_buffer.size() + size > bufferSize) {
        if (!flushBuffer()) {
            return false;
        }
        if (size >= bufferSize) {
            return writeAll(data, size);
        }
    }
    m_buffer.append(data, int(size));
    return true;
}

bool Output::writeLine(const QString &line)
{
    return write((line + QLatin1Char('\n')).toUtf8());
}

bool Output::writeRecord(const QStringList &fields)
{
    QString line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += QLatin1Char('\t');
        }
        line += escapedField(fields.at(i));
    }
    return writeLine(line);
}

void Output::discardTemporary()
{
    if (m_ownsDescriptor) {
        ::close(m_fd);
        m_ownsDescriptor = false;
    }
    m_fd = -1;
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
        havePendingTemporary = 0;
    }
}

void Output::abort()
{
    // The flag set below makes flushBuffer() refuse, so standard output has to be flushed before
    // it.
    if (m_fd == STDOUT_FILENO && !m_failed) {
        flushBuffer();
    }
    m_failed = true;
    discardTemporary();
}

bool Output::finish()
{
    if (m_fd < 0 && !m_failed) {
        return true; // never opened: nothing to write
    }
    if (!flushBuffer()) {
        abort();
        return false;
    }
    if (!m_temporary.isEmpty()) {
        // On disk before it takes the old file's place.
        if (::fsync(m_fd) != 0 && errno != EINVAL) {
            fail(errno);
        }
    }
    if (m_ownsDescriptor) {
        m_ownsDescriptor = false;
        if (::close(m_fd) != 0 && errno != EINTR) {
            fail(errno);
        }
    }
    if (!m_failed && !m_temporary.isEmpty()) {
        if (::rename(m_temporary.constData(), m_target.constData()) == 0) {
            m_temporary.clear();
            havePendingTemporary = 0;
        } else {
            fail(errno);
        }
    }
    if (m_failed) {
        discardTemporary();
        return false;
    }
    m_fd = -1;
    return true;
}

} // namespace ZanthTool
