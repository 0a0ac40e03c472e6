// The banner, cup and combination files of a data folder from elsewhere: one
// that is there but cannot be read is said with a beep and never saved over.
#include <QFile>
#include <functional>

#include "OtherUser.h"
#include "TestSupport.h"
#include "core/SharedState.h"
#include "lists/CombinationFile.h"
#include "platform/Beep.h"
#include "race/Banners.h"
#include "scoring/CupFile.h"

namespace {

using UnreadableCupFilesTest = DataDirTest;

TEST_F(UnreadableCupFilesTest, FileThatCannotBeRead_BeepsAndIsNotSavedOver)
{
    ASSERT_TRUE(openFolderToAll(path(QString())));
    Rec.RaceRecordNo = 5;
    const struct {
        const char *name;
        std::function<void()> read;
        std::function<bool()> write;
    } files[] = {
        {"werbung.dat",
         [] {
             BannerTable banners = DefaultBanners();
             EXPECT_FALSE(ReadBannerFile(banners));
         },
         [] { return WriteBannerFile(DefaultBanners()); }},
        {"Cup.dat", [] { EXPECT_FALSE(ReadCupFile().exists); },
         [] { return WriteCupFile(QStringLiteral("Cup"), {1, 2}); }},
        {"Z 5.dat", [] { EXPECT_EQ(ReadCombinationFile(), 0); }, [] { return WriteCombinationFile(); }},
    };
    for (const auto &f : files) {
        for (const auto &spoil : SpoilFile) {
            SCOPED_TRACE(f.name);
            const QString name = QString::fromLatin1(f.name);
            writeBytes(name, QByteArray("alt\r\n"));
            ASSERT_TRUE(spoil(path(name)));
            const unsigned kind = fileKind(path(name));
            {
                AsOtherUser other;
                resetBeepCount();
                f.read();
                EXPECT_EQ(beepCount(), 1);
                EXPECT_FALSE(f.write());
            }
            EXPECT_EQ(fileKind(path(name)), kind);
            if (kind == S_IFREG) {
                EXPECT_EQ(readBytes(name), QByteArray("alt\r\n"));
            }
            ASSERT_TRUE(QFile::remove(path(name)));
        }
    }
}

} // namespace
