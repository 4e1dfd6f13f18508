#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "SavedFileFixture.h"

// The copy a save keeps beside a file it could not finish writing into: which file the program
// takes for its own copy, what the messages say of it, and that it opens.
namespace files_test {
namespace {

// "... may now be incomplete. The new data is complete in ..." and "... is still incomplete from
// an earlier save that failed. The data of that save is complete in ...".
constexpr int kNewDataKeptText = 10026210;
constexpr int kStillIncompleteText = 10026214;

qint64 UsedPages(const QString& folder) {
    struct statvfs disk {};
    EXPECT_EQ(::statvfs(NativePath(folder).constData(), &disk), 0);
    return static_cast<qint64>((disk.f_blocks - disk.f_bfree) * disk.f_frsize) / kPage;
}

qint64 DataPages() {
    return (kDataFileBytes + kPage - 1) / kPage;
}

// Opens the file with File > Open, as the user does, and gives the byte the tests edit as it
// came from the file; none when the file does not open.
std::optional<std::uint8_t> OpenedByte(const QString& path) {
    test_objects::Modal().AnswerNext(msgbox::kIdNo);
    test_objects::FileDialogs().AnswerNext(path);
    if (DataFile().Open(nullptr) != CDataFile::kResultOk) {
        return std::nullopt;
    }
    return CMemory::Instance().AsRead().main[kSomeMainByte];
}

void HardLink(const QString& from, const QString& to) {
    ASSERT_EQ(::link(NativePath(from).constData(), NativePath(to).constData()), 0);
}

using KeptCopy = SavedFileOwner;

// A folder holds a file, its other names (a second hard name, or a link of the data extension to
// a file named without it), and perhaps a data file of the user's own that has the name of a
// kept copy. The file is whole, or was left incomplete by a save that failed while writing into
// it. Save As through one of the names then succeeds, fails for lack of room, or fails on a
// read-only file system. The user's file is never touched; the message names the incomplete
// file, and the copy with the data, only when the file is incomplete; a successful save removes
// only the program's own copy; and the program's copy opens with File > Open.
TEST_F(KeptCopy, OnlyTheProgramsOwnCopyIsTouchedAndNamedAndItOpens) {
    enum class Outcome { kSaved, kNoRoom, kReadOnly };
    struct Layout {
        const char* what;
        const char* file;
        // The name the save goes through, and how it leads to the file: the file's own name, a
        // second hard name, or a symbolic link.
        const char* through;
        enum { kSame, kHardLink, kSymbolicLink } kind;
        // A second hard name besides, so that the file is written into and may become incomplete.
        bool linked;
        // The copy the program keeps of it, and the name of a user's file in its way.
        const char* copy;
        const char* numberedCopy;
    };
    const std::vector<Layout> layouts{
        {"a file of one name", "X.dat", "X.dat", Layout::kSame, false, "X.kept-copy.dat",
         "X.kept-copy-2.dat"},
        {"a file of two names, saved through the first", "X.dat", "X.dat", Layout::kSame, true,
         "X.kept-copy.dat", "X.kept-copy-2.dat"},
        {"a file of two names, saved through the second", "X.dat", "X2.dat", Layout::kHardLink,
         true, "X.kept-copy.dat", "X.kept-copy-2.dat"},
        {"a file without extension, saved through a link", "Yfile", "Y.dat", Layout::kSymbolicLink,
         true, "Yfile.kept-copy.dat", "Yfile.kept-copy-2.dat"},
    };
    int index = 0;
    for (const Layout& layout : layouts) {
        for (const bool usersFile : {false, true}) {
            for (const bool incomplete : {false, true}) {
                if (incomplete && !layout.linked) {
                    continue;
                }
                for (const Outcome outcome :
                     {Outcome::kSaved, Outcome::kNoRoom, Outcome::kReadOnly}) {
                    SCOPED_TRACE(std::string(layout.what) +
                                 (usersFile ? ", a user's file of the copy's name" : "") +
                                 (incomplete ? ", left incomplete" : ", whole") + ", outcome " +
                                 std::to_string(static_cast<int>(outcome)));
                    const QDir folder = SharedFolder(QStringLiteral("case%1").arg(index++));
                    const QString file = folder.filePath(QString::fromLatin1(layout.file));
                    const QString through = folder.filePath(QString::fromLatin1(layout.through));
                    const QString users = folder.filePath(QString::fromLatin1(layout.copy));
                    const QString own = folder.filePath(
                        QString::fromLatin1(usersFile ? layout.numberedCopy : layout.copy));
                    // Room for the user's file, the small incomplete file, a whole copy of the
                    // new data and half of the file: the write into the file fails half-way.
                    ScopedSmallDisk disk(folder.path(), incomplete
                                                            ? ((usersFile ? DataPages() : 0) + 1 +
                                                               DataPages() + DataPages() / 2) *
                                                                  kPage
                                                            : kRoomyDisk);
                    if (!disk.Mounted()) {
                        GTEST_SKIP() << "no file system of its own could be mounted";
                    }
                    if (incomplete) {
                        test_objects::WriteTemporaryFile(file, "old");
                    } else {
                        WriteData(file);
                    }
                    if (layout.linked) {
                        HardLink(file, folder.filePath(QStringLiteral("other")));
                    }
                    if (layout.kind == Layout::kHardLink) {
                        HardLink(file, through);
                    } else if (layout.kind == Layout::kSymbolicLink) {
                        ASSERT_TRUE(QFile::link(QString::fromLatin1(layout.file), through));
                    }
                    if (usersFile) {
                        EditSomething();
                        WriteData(users);
                    }
                    std::optional<std::uint8_t> earlier;
                    if (incomplete) {
                        // Made incomplete through its first name.
                        const QString first = layout.kind == Layout::kSymbolicLink ? through : file;
                        EditSomething();
                        earlier = EditedByte();
                        SaveOver(Command::kSaveAs, first, false);
                        ASSERT_EQ(LastBoxText().toStdString(),
                                  NotSavedText(first, NoSpaceText(),
                                               Filled(Text(kNewDataKeptText), {file, own})));
                    }
                    const Bytes usersBytes = usersFile ? ReadBytes(users) : Bytes{};
                    const Bytes fileBytes = ReadBytes(file);
                    const QStringList files = FilesIn(folder);

                    switch (outcome) {
                        case Outcome::kSaved:
                            ASSERT_TRUE(disk.Resize(kRoomyDisk));
                            break;
                        case Outcome::kNoRoom:
                            // Not even half a data file fits beside what is there.
                            ASSERT_TRUE(disk.Resize((UsedPages(folder.path()) + 2) * kPage));
                            break;
                        case Outcome::kReadOnly:
                            ASSERT_TRUE(disk.MakeReadOnly());
                            break;
                    }
                    EditSomething();
                    const std::uint8_t changed = EditedByte();
                    const int errorsBefore = ErrorBoxes();
                    SaveOver(Command::kSaveAs, through, outcome == Outcome::kSaved);

                    if (usersFile) {
                        EXPECT_EQ(ReadBytes(users), usersBytes);
                    }
                    QStringList expected = files;
                    if (outcome == Outcome::kSaved) {
                        EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
                        EXPECT_EQ(SavedByte(through), changed);
                        // The program's copy goes with the incomplete file; nothing else does.
                        expected.removeOne(own.section('/', -1));
                        EXPECT_EQ(FilesIn(folder).join(" ").toStdString(),
                                  expected.join(" ").toStdString());
                        continue;
                    }
                    // The message names the file by the name saved, a link followed to its end.
                    const QString named = layout.kind == Layout::kSymbolicLink ? file : through;
                    const QString still =
                        incomplete ? Filled(Text(kStillIncompleteText), {named, own}) : QString();
                    EXPECT_EQ(LastBoxText().toStdString(),
                              NotSavedText(through,
                                           SystemText(outcome == Outcome::kNoRoom ? ENOSPC : EROFS),
                                           still));
                    EXPECT_EQ(FilesIn(folder).join(" ").toStdString(),
                              expected.join(" ").toStdString());
                    if (!incomplete) {
                        EXPECT_EQ(ReadBytes(file), fileBytes);
                    } else {
                        EXPECT_EQ(OpenedByte(own), earlier);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace files_test
