#pragma once
// Files that are there but cannot be read, as a data folder made by another
// user has them. The tests run as root, whom permissions do not stop: for the
// life of an AsOtherUser the file accesses of this thread are checked as an
// ordinary user's (setfsuid), so a file of root's with mode 0 cannot be read,
// while the folder (opened to everybody) can still be written.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <functional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

class AsOtherUser {
public:
    AsOtherUser()
    {
        if (::geteuid() == 0) {
            ::setfsgid(NobodyId);
            ::setfsuid(NobodyId);
        }
    }
    ~AsOtherUser()
    {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    AsOtherUser(const AsOtherUser &) = delete;
    AsOtherUser &operator=(const AsOtherUser &) = delete;

private:
    static constexpr unsigned NobodyId = 65534;
};

// The folder open to every user, so that the other user may write in it
// and only the file itself stands in the way.
inline bool openFolderToAll(const QString &folder)
{
    return ::chmod(QFile::encodeName(folder).constData(), 0777) == 0;
}

// No one but root may read or write the file any more.
inline bool makeUnreadable(const QString &file)
{
    return ::chmod(QFile::encodeName(file).constData(), 0) == 0;
}

// A FIFO at path: a plain open for reading waits for a writer for ever.
inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

// A link at path to /dev/zero: a read to the end never ends.
inline bool linkToDevZero(const QString &path)
{
    return ::symlink("/dev/zero", QFile::encodeName(path).constData()) == 0;
}

// The kind of file at path (S_IFREG, S_IFIFO, S_IFLNK), 0 when nothing.
inline unsigned fileKind(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

// The special files made where nothing stands yet: a FIFO, a link to
// /dev/zero.
inline const std::array<std::function<bool(const QString &)>, 2> MakeSpecialFile = {
    makeFifo, linkToDevZero};

// Ways a file that is there becomes one that cannot be read: another user's,
// a FIFO or a link to /dev/zero in its place.
inline const std::array<std::function<bool(const QString &)>, 3> SpoilFile = {
    makeUnreadable,
    [](const QString &p) { return QFile::remove(p) && makeFifo(p); },
    [](const QString &p) { return QFile::remove(p) && linkToDevZero(p); },
};
