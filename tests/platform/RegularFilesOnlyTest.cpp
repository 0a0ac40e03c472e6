// The readers of the platform layer open regular files only and read them
// bounded; what is there but cannot be read is told apart from what is missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <unistd.h>

#include "OtherUser.h"
#include "TestSupport.h"
#include "platform/RecordFile.h"
#include "platform/TextFile.h"

namespace {

class RegularFilesOnlyTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        ASSERT_TRUE(openFolderToAll(path(QString())));
    }
};

enum class Seen { Missing, Read, Unreadable };

struct Kind {
    const char *name;
    std::function<bool(const QString &)> make;   // makes a file of the kind at the path
    Seen seen;
    bool recordFileOpens;   // a dangling link is opened for reading only: no file
};

bool writeFile(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::WriteOnly) && f.write(" 7 \r\n") == 5
        && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                            | QFileDevice::WriteOther);
}

const Kind Kinds[] = {
    {"regular file", writeFile, Seen::Read, true},
    {"nothing", [](const QString &) { return true; }, Seen::Missing, true},
    {"link that leads nowhere",
     [](const QString &p) { return ::symlink("fehlt", QFile::encodeName(p).constData()) == 0; },
     Seen::Missing, false},
    {"another user's file", [](const QString &p) { return writeFile(p) && makeUnreadable(p); },
     Seen::Unreadable, false},
    {"folder", [](const QString &p) { return QDir().mkdir(p); }, Seen::Unreadable, false},
    {"FIFO", makeFifo, Seen::Unreadable, false},
    {"link to /dev/zero", linkToDevZero, Seen::Unreadable, false},
};

// Runs check with a file of each kind at p, removed again afterwards (and
// whatever a dangling link's target became).
void withEachKind(const QString &p, const std::function<void(const Kind &)> &check)
{
    for (const Kind &k : Kinds) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(k.make(p));
        check(k);
        if (!QDir().rmdir(p))
            QFile::remove(p);
        QFile::remove(QFileInfo(p).dir().filePath(QStringLiteral("fehlt")));
    }
}

} // namespace

TEST_F(RegularFilesOnlyTest, ReaderTellsMissingFromUnreadableAndNeverWaits)
{
    const QString p = path(QStringLiteral("Datei.dat"));
    withEachKind(p, [&](const Kind &k) {
        AsOtherUser other;
        TextReader in(p);
        EXPECT_EQ(in.exists(), k.seen == Seen::Read);
        EXPECT_EQ(in.unreadable(), k.seen == Seen::Unreadable);
        EXPECT_EQ(in.lineCount(), k.seen == Seen::Read ? 1 : 0);
    });
}

// A file longer than its kind can be is read as far as the limit only: a
// gigabyte hole behind the first lines costs nothing.
TEST_F(RegularFilesOnlyTest, ReaderReadsNoFurtherThanItsLimit)
{
    const QString p = path(QStringLiteral("Gross.dat"));
    writeBytes(QStringLiteral("Gross.dat"), QByteArray(" 12 \r\n 3 \r\n").repeated(1000));
    TextReader whole(p);
    EXPECT_EQ(whole.lineCount(), 2000);
    TextReader cut(p, 11);
    EXPECT_EQ(cut.lineCount(), 2);
    EXPECT_EQ(cut.readNumber(), 12);
    EXPECT_EQ(cut.readNumber(), 3);

    ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), off_t(1) << 30), 0);
    TextReader sparse(p, 100);
    EXPECT_TRUE(sparse.exists());
    EXPECT_EQ(sparse.readNumber(), 12);
}

// A save never replaces what it could not read; a missing file (or a link
// that leads nowhere) is written as always.
TEST_F(RegularFilesOnlyTest, WriterNeverReplacesAFileThatCannotBeRead)
{
    const QString p = path(QStringLiteral("Datei.dat"));
    withEachKind(p, [&](const Kind &k) {
        const unsigned kind = fileKind(p);
        bool saved = false;
        {
            AsOtherUser other;
            TextWriter out(p);
            out.line(QStringLiteral("neu"));
            saved = out.commit();
        }
        EXPECT_EQ(saved, k.seen != Seen::Unreadable);
        if (saved) {
            EXPECT_EQ(readBytes(QStringLiteral("Datei.dat")), QByteArray("neu\r\n"));
        } else {
            EXPECT_EQ(fileKind(p), kind);
            EXPECT_FALSE(QFile::exists(TextWriter::temporaryPath(p)));
        }
    });
}

// A record file is a regular file or it is not opened: the open of a FIFO
// does not wait, a device is not taken for a file of records.
TEST_F(RegularFilesOnlyTest, RecordFileOpensRegularFilesOnly)
{
    const QString p = path(QStringLiteral("Daten.rec"));
    withEachKind(p, [&](const Kind &k) {
        RecordFile f;
        bool opened = false;
        {
            AsOtherUser other;
            opened = f.open(p, 4);
        }
        EXPECT_EQ(opened, k.recordFileOpens);
        EXPECT_EQ(f.isOpen(), opened);
    });
}
