#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <sys/statvfs.h>
#include <unistd.h>

#include "SavedFileFixture.h"

// The copy a save keeps beside a file it could not finish writing into: the texts, the disks
// and the failed saves its tests share.
namespace files_test {

// "... may now be incomplete. The new data is complete in ..." and "... is still incomplete from
// an earlier save that failed. The data of that save is complete in ...".
constexpr int kNewDataKeptText = 10026210;
constexpr int kStillIncompleteText = 10026214;

inline qint64 UsedPages(const QString& folder) {
    struct statvfs disk {};
    EXPECT_EQ(::statvfs(NativePath(folder).constData(), &disk), 0);
    return static_cast<qint64>((disk.f_blocks - disk.f_bfree) * disk.f_frsize) / kPage;
}

inline qint64 DataPages() {
    return (kDataFileBytes + kPage - 1) / kPage;
}

inline void HardLink(const QString& from, const QString& to) {
    ASSERT_EQ(::link(NativePath(from).constData(), NativePath(to).constData()), 0);
}

// How the next save ends, and the disk made ready for it.
enum class Outcome { kSaved, kNoRoom, kReadOnly };

inline void PrepareFor(Outcome outcome, ScopedSmallDisk& disk, const QString& folder) {
    switch (outcome) {
        case Outcome::kSaved:
            ASSERT_TRUE(disk.Resize(kRoomyDisk));
            break;
        case Outcome::kNoRoom:
            // Not even half a data file fits beside what is there.
            ASSERT_TRUE(disk.Resize((UsedPages(folder) + 2) * kPage));
            break;
        case Outcome::kReadOnly:
            ASSERT_TRUE(disk.MakeReadOnly());
            break;
    }
}

// Gives the disk room for a whole copy of the new data beside what is there, and for two pages
// more: a write into a small file then fails half-way, and the copy is kept.
inline void RoomForACopyOnly(ScopedSmallDisk& disk, const QString& folder) {
    ASSERT_TRUE(disk.Resize((UsedPages(folder) + DataPages() + 2) * kPage));
}

// Leaves the file at the path, made with a second name "other" beside it, incomplete: a save that
// writes into it fails for lack of room on the disk, and the copy holds the data of that save.
inline void LeaveIncomplete(ScopedSmallDisk& disk, const QString& diskFolder, const QString& path,
                            const QString& copy) {
    test_objects::WriteTemporaryFile(path, "old");
    HardLink(path, QFileInfo(path).dir().filePath(QStringLiteral("other")));
    RoomForACopyOnly(disk, diskFolder);
    EditSomething();
    SaveOver(Command::kSave, path);
    ASSERT_EQ(LastBoxText().toStdString(),
              NotSavedText(path, NoSpaceText(), Filled(Text(kNewDataKeptText), {path, copy})));
}
}  // namespace files_test
