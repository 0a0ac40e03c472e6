/*
 * Wraps POSIX file calls for saving and reading, retrying EINTR and short writes. Every writing
 * step (createNew, the writes, sync, close, rename, remove, syncFolder) first passes stepAllowed,
 * which counts it in the one shared FaultState and may fail it with errno set. Writes also spend a
 * byte budget in writeLoop. The faults functions set, reset and read that state. The read helpers
 * build on openRegular and are not counted as steps.
 */
#include "FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileops {

namespace {

// steps counts the steps since the last reset; failStep 0 means no step fails; bytesLeft is the
// write budget.
struct FaultState {
    int steps = 0;
    int failStep = 0;
    bool failLater = false;
    int stepError = 0;
    std::int64_t bytesLeft = -1;   // -1: no limit
    int bytesError = 0;
};

FaultState Faults;

// Counts one step; false (errno set) when the test hook makes it fail.
bool stepAllowed()
{
    const int step = ++Faults.steps;
    // With failStep 3, steps 1 and 2 pass and step 3 fails; step 4 passes unless failLater is set.
    if (Faults.failStep > 0
        && (step == Faults.failStep || (Faults.failLater && step > Faults.failStep))) {
        errno = Faults.stepError;
        return false;
    }
    return true;
}

// How many of size bytes the hook lets through.
std::size_t bytesAllowed(std::size_t size)
{
    // With bytesLeft 10 and size 25, 10 bytes are let through.
    if (Faults.bytesLeft < 0 || std::int64_t(size) <= Faults.bytesLeft)
        return size;
    return std::size_t(Faults.bytesLeft);
}

void countBytes(std::size_t size)
{
    if (Faults.bytesLeft >= 0)
        Faults.bytesLeft -= std::int64_t(size);
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Writes with write or pwrite until every byte is out; a short write is
// retried, as the system may stop early without an error.
template <typename WriteFn> bool writeLoop(const char *data, std::size_t size, WriteFn write)
{
    if (!stepAllowed())
        return false;
    const std::size_t allowed = bytesAllowed(size);
    std::size_t done = 0;
    while (done < allowed) {
        // The third argument lets pwrite move its offset on by what is already written.
        const ssize_t n = write(data + done, allowed - done, done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            countBytes(done);
            return false;
        }
        // A write of nothing would loop for ever, so it fails with EIO.
        if (n == 0) {
            countBytes(done);
            errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    countBytes(done);
    // In the case above, 10 bytes are written, bytesLeft drops to 0 and the call fails with
    // bytesError.
    if (done < size) {
        errno = Faults.bytesError;
        return false;
    }
    return true;
}

} // namespace

int createNew(const QString &path)
{
    if (!stepAllowed())
        return -1;
    const QByteArray name = native(path);
    // Unlinking first lets O_EXCL succeed and removes a link instead of following it; nothing
    // there is fine.
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return -1;
    int fd;
    do {
        // O_EXCL with O_NOFOLLOW fails if anything has appeared at the path since the unlink,
        // rather than opening it.
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const char *data, std::size_t size)
{
    return writeLoop(data, size, [fd](const char *p, std::size_t n, std::size_t) {
        return ::write(fd, p, n);
    });
}

bool writeAt(int fd, std::int64_t offset, const char *data, std::size_t size)
{
    return writeLoop(data, size, [fd, offset](const char *p, std::size_t n, std::size_t done) {
        return ::pwrite(fd, p, n, off_t(offset + std::int64_t(done)));
    });
}

bool sync(int fd)
{
    if (!stepAllowed())
        return false;
#if defined(__APPLE__)
    return ::fsync(fd) == 0;
#else
    return ::fdatasync(fd) == 0;
#endif
}

bool close(int fd)
{
    // A failed step still closes the descriptor, keeping the hook's errno.
    if (!stepAllowed()) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    // After an interrupted close the descriptor is gone all the same on
    // Linux; retrying could close another file's.
    return ::close(fd) == 0 || errno == EINTR;
}

bool rename(const QString &from, const QString &to)
{
    if (!stepAllowed())
        return false;
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

bool remove(const QString &path)
{
    if (!stepAllowed())
        return false;
    const QByteArray name = native(path);
    struct stat st {};
    // lstat looks at a link itself; nothing there counts as removed.
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISDIR(st.st_mode))
        return false;
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

bool syncFolder(const QString &path)
{
    if (!stepAllowed())
        return false;
    QString folder = QFileInfo(path).path();
    // A bare file name has its folder in the current directory.
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // errno is kept across the close, which may change it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

int openRegular(const QString &path, int flags, bool *missing)
{
    if (missing)
        *missing = false;
    int fd;
    do {
        fd = ::open(native(path).constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (missing)
            *missing = errno == ENOENT || errno == ENOTDIR;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat failed, st is still all zero, so the error is EINVAL.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

ReadResult readRegular(const QString &path, std::int64_t maxBytes, QByteArray &bytes)
{
    bytes.clear();
    bool missing = false;
    const int fd = openRegular(path, O_RDONLY, &missing);
    if (fd < 0)
        return missing ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    ::fstat(fd, &st);
    // The size is a hint only (a file may grow or claim nothing): reading
    // goes on to the end or to maxBytes, whichever comes first.
    const std::int64_t limit = std::max<std::int64_t>(maxBytes, 0);
    // With maxBytes 1000 and a 300-byte file, 300 bytes are allocated first. When they are full,
    // the buffer grows to min(1000, 300 + 65536), and the next read returns 0.
    qsizetype room = qsizetype(std::min<std::int64_t>(limit, std::max<off_t>(st.st_size, 0)));
    bytes.resize(room);
    std::int64_t done = 0;
    bool failed = false;
    while (done < limit) {
        if (done == bytes.size())
            bytes.resize(qsizetype(std::min<std::int64_t>(limit, done + 65536)));
        const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed = true;
            break;
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    if (failed) {
        bytes.clear();
        return ReadResult::Unreadable;
    }
    // Drops the unfilled part of the last growth.
    bytes.truncate(qsizetype(done));
    return ReadResult::Read;
}

bool unreadable(const QString &path)
{
    bool missing = false;
    const int fd = openRegular(path, O_RDONLY, &missing);
    // Nothing at the path is not unreadable; any other open failure is.
    if (fd < 0)
        return !missing;
    ::close(fd);
    return false;
}

bool linksOutsideItsFolder(const QString &path)
{
    const QFileInfo link(path);
    if (!link.isSymLink())
        return false;
    const QString target = link.canonicalFilePath();
    const QString folder = QDir(link.absolutePath()).canonicalPath();
    // A target or folder that cannot be resolved counts as outside.
    if (target.isEmpty() || folder.isEmpty())
        return true;
    // The trailing slash keeps a target in /a/bc from passing as inside /a/b.
    const QString inside = folder.endsWith(u'/') ? folder : folder + u'/';
    return !target.startsWith(inside);
}

namespace faults {

void failStep(int step, int error, bool allLater)
{
    // Resets the count, so step counts from the next step taken.
    Faults.steps = 0;
    Faults.failStep = step;
    Faults.stepError = error;
    Faults.failLater = allLater;
}

void failAfterBytes(std::int64_t bytes, int error)
{
    // A negative limit counts as 0: the next write writes nothing and fails.
    Faults.bytesLeft = bytes < 0 ? 0 : bytes;
    Faults.bytesError = error;
}

void clear()
{
    Faults = FaultState{};
}

int steps()
{
    return Faults.steps;
}

} // namespace faults

} // namespace fileops
