#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "SavedFileFixture.h"
#include "files/ExportData.h"

namespace files_test {
namespace {

// Each file is saved over by the super-user or by a user of its group, with Save and with Save
// As; it keeps its owner, group and mode, holds the new data, and nothing is left beside it. The
// last file is one the saver may write but not give away: it is written into.
TEST_F(SavedFileOwner, SaveAndSaveAsKeepTheOwnerGroupAndMode) {
    struct Case {
        const char* what;
        Identity file;
        uid_t saver;
    };
    const std::vector<Case> cases{
        {"nobody's private file", {kNobody, kNoGroup, 0600}, kRoot},
        {"the super-user's file its group reads", {kRoot, kNoGroup, 0640}, kRoot},
        {"an owner and group without names", {kUnnamedUser, kUnnamedGroup, 0604}, kRoot},
        {"a read-only file", {kNobody, kNoGroup, 0444}, kRoot},
        {"a user's file in another group of theirs",
         {kGroupMember, kUnnamedGroup, 0640},
         kGroupMember},
        {"another user's file its group writes", {kUnnamedUser, kUnnamedGroup, 0660}, kGroupMember},
    };
    int index = 0;
    for (const Case& c : cases) {
        for (const Command command : {Command::kSave, Command::kSaveAs}) {
            SCOPED_TRACE(std::string(c.what) + ", " + NameOf(command));
            const QDir folder = SharedFolder(QStringLiteral("owner%1").arg(index++));
            const QString path = folder.filePath(QStringLiteral("own.dat"));
            WriteData(path);
            GiveIdentity(path, c.file);
            EditSomething();
            const std::uint8_t changed = EditedByte();
            const int errorsBefore = ErrorBoxes();
            {
                std::optional<ScopedUser> user;
                if (c.saver != kRoot) {
                    user.emplace(c.saver, kMembersOwnGroup, c.file.group);
                    ASSERT_TRUE(user->Changed());
                }
                SaveOver(command, path);
            }
            EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
            EXPECT_EQ(IdentityOf(path), c.file);
            EXPECT_EQ(SavedByte(path), changed);
            EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("own.dat")});
        }
    }
}

// Saving over the file that the system has no room for keeps the file as it was when the save
// replaces it, and names the copy of the new data when the save writes into it; either way the
// box gives the system's reason.
TEST_F(SavedFileOwner, ASaveOntoAFullDiskGivesTheSystemsReason) {
    WriteData(PathOf("sized.dat"));
    const qint64 dataPages = (QFileInfo(PathOf("sized.dat")).size() + kPage - 1) / kPage;
    ASSERT_GT(dataPages, 2);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a file with two names" : "a file of one name");
        const QDir folder = SharedFolder(QStringLiteral("full%1").arg(linked ? 1 : 0));
        // Room for the old file and half the new one. The linked file is written into: it is
        // small, and the whole copy of the new data fits beside it first.
        const qint64 oldPages = linked ? 1 : dataPages;
        const qint64 copyPages = linked ? dataPages : 0;
        const ScopedSmallDisk disk(folder.path(), (oldPages + copyPages + dataPages / 2) * kPage);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        const QString path = folder.filePath(QStringLiteral("a.dat"));
        if (linked) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old", 3) == 3);
            old.close();
            ASSERT_EQ(::link(NativePath(path).constData(),
                             NativePath(folder.filePath(QStringLiteral("b.dat"))).constData()),
                      0);
        } else {
            WriteData(path);
        }
        const Bytes before = ReadBytes(path);
        const QStringList filesBefore = FilesIn(folder);
        EditSomething();
        const std::uint8_t changed = EditedByte();

        SaveOver(Command::kSave, path);
        const QString lead = Filled(Text(10026208), {path}) + "\n\n" + NoSpaceText();
        if (!linked) {
            EXPECT_EQ(LastBoxText().toStdString(), lead.toStdString());
            EXPECT_EQ(ReadBytes(path), before);
            EXPECT_EQ(FilesIn(folder), filesBefore);
            continue;
        }
        QStringList kept = FilesIn(folder);
        for (const QString& name : filesBefore) {
            kept.removeOne(name);
        }
        ASSERT_EQ(kept.size(), 1);
        const QString copy = folder.filePath(kept.front());
        EXPECT_EQ(LastBoxText().toStdString(),
                  (lead + "\n\n" + Filled(Text(10026210), {path, copy})).toStdString());
        EXPECT_EQ(SavedByte(copy), changed);
    }
}

// A file that the disk has no room for while it is written into keeps the whole new data in one
// copy beside it, which File > Open opens: "own.dat" keeps "own.kept-copy.dat", and the longest
// name a copy whose name is cut to fit, with its extension. The copy is no more open than the
// file: it has the file's group, and its ACL, where the saver may give it that group; else only
// the saver may read it.
TEST_F(SavedFileOwner, TheCopyKeptAfterAFailedWriteIsNoMoreOpenThanTheFileAndOpens) {
    WriteData(PathOf("sized.dat"));
    const qint64 dataPages = (QFileInfo(PathOf("sized.dat")).size() + kPage - 1) / kPage;
    const QString longest = QString(251, QLatin1Char('n')) + QStringLiteral(".dat");
    const QString own = QStringLiteral("own.dat");
    const QString ownCopy = QStringLiteral("own.kept-copy.dat");
    struct Case {
        const char* what;
        QString name;
        Identity file;
        std::optional<QByteArray> acl;
        uid_t saver;
        gid_t saversOtherGroup;
        Identity copy;
        // Empty where the name is cut to fit.
        QString copyName;
    };
    const std::vector<Case> cases{
        {"the super-user's file its group writes, saved by a member",
         own,
         {kRoot, kUnnamedGroup, 0660},
         std::nullopt,
         kGroupMember,
         kUnnamedGroup,
         {kGroupMember, kUnnamedGroup, 0660},
         ownCopy},
        {"a file others write, saved by a user outside its group",
         own,
         {kUnnamedUser, kUnnamedGroup, 0646},
         std::nullopt,
         kGroupMember,
         kNoGroup,
         {kGroupMember, kMembersOwnGroup, 0600},
         ownCopy},
        {"a file whose ACL lets the saver write and the group read, saved by a member",
         own,
         {kRoot, kUnnamedGroup, 0640},
         UserWritesGroupReadsAcl(kGroupMember),
         kGroupMember,
         kUnnamedGroup,
         {kGroupMember, kUnnamedGroup, 0660},
         ownCopy},
        {"nobody's file with two names, saved by the super-user",
         own,
         {kNobody, kNoGroup, 0640},
         std::nullopt,
         kRoot,
         kRoot,
         {kNobody, kNoGroup, 0640},
         ownCopy},
        {"the longest name, with two names",
         longest,
         {kNobody, kNoGroup, 0640},
         std::nullopt,
         kRoot,
         kRoot,
         {kNobody, kNoGroup, 0640},
         QString()},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDir folder = SharedFolder(QStringLiteral("copy%1").arg(index++));
        // Room for the old file, the whole copy of the new data and half of the new file.
        const ScopedSmallDisk disk(folder.path(), (1 + dataPages + dataPages / 2) * kPage);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        const QString path = folder.filePath(c.name);
        test_objects::WriteTemporaryFile(path, "old");
        if (c.saver == kRoot) {
            // Written into only for its second name.
            ASSERT_EQ(::link(NativePath(path).constData(),
                             NativePath(folder.filePath(QStringLiteral("other"))).constData()),
                      0);
        }
        GiveIdentity(path, c.file);
        if (c.acl && !SetAttribute(path, kAccessAcl, *c.acl)) {
            GTEST_SKIP() << "the file system keeps no ACLs: " << SystemText(errno).toStdString();
        }
        const QStringList before = FilesIn(folder);
        EditSomething();
        const std::uint8_t changed = EditedByte();
        {
            std::optional<ScopedUser> user;
            if (c.saver != kRoot) {
                user.emplace(c.saver, kMembersOwnGroup, c.saversOtherGroup);
                ASSERT_TRUE(user->Changed());
            }
            SaveOver(Command::kSave, path);
        }
        QStringList kept = FilesIn(folder);
        for (const QString& name : before) {
            kept.removeOne(name);
        }
        ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
        if (c.copyName.isEmpty()) {
            EXPECT_LE(NativePath(kept.front()).size(), 255);
            EXPECT_TRUE(kept.front().startsWith(QStringLiteral("nnnn")) &&
                        kept.front().endsWith(QStringLiteral(".kept-copy.dat")))
                << kept.front().toStdString();
        } else {
            EXPECT_EQ(kept.front(), c.copyName);
        }
        const QString copy = folder.filePath(kept.front());
        EXPECT_EQ(LastBoxText().toStdString(),
                  NotSavedText(path, NoSpaceText(), Filled(Text(10026210), {path, copy})));
        EXPECT_EQ(IdentityOf(copy), c.copy);
        EXPECT_EQ(AttributeOf(copy, kAccessAcl), c.acl);

        test_objects::Modal().AnswerNext(msgbox::kIdNo);
        test_objects::FileDialogs().AnswerNext(copy);
        EXPECT_EQ(DataFile().Open(nullptr), CDataFile::kResultOk) << LastBoxText().toStdString();
        EXPECT_EQ(CMemory::Instance().AsRead().main[kSomeMainByte], changed);
    }
}

// After a failed write into the file, the next save of the file replaces the copy it kept, and
// removes it once the file is whole. The new copy takes the earlier one's place before the file is
// written, so the earlier one's room is free for the file, unless another program still has the
// earlier copy open. Where there is no room for a second copy, the data goes straight into the
// incomplete file. Every failure while the file is incomplete says so and names the copy that
// holds the data.
TEST_F(SavedFileOwner, TheNextSaveReplacesTheKeptCopyAndRemovesItOnceTheFileIsWhole) {
    WriteData(PathOf("sized.dat"));
    const qint64 dataPages = (QFileInfo(PathOf("sized.dat")).size() + kPage - 1) / kPage;
    ASSERT_GT(dataPages, 4);
    const qint64 firstDisk = 1 + dataPages + dataPages / 2;
    enum class Outcome { kSaved, kFirstCopyKept, kSecondCopyKept };
    struct Case {
        const char* what;
        // How much the disk grows before the next save; none with it made read-only instead.
        std::optional<qint64> grownPages;
        // Another program has the copy open during the save.
        bool copyOpen;
        Outcome outcome;
        int reason;
    };
    const std::vector<Case> cases{
        {"no room freed", 0, false, Outcome::kFirstCopyKept, ENOSPC},
        {"the disk made read-only", std::nullopt, false, Outcome::kFirstCopyKept, EROFS},
        {"room for the file without a second copy", dataPages / 2 + 3, false, Outcome::kSaved, 0},
        {"room for a second copy, and for the file in the earlier copy's room", dataPages + 2,
         false, Outcome::kSaved, 0},
        {"room for a second copy but not the file, the earlier copy open", dataPages + 2, true,
         Outcome::kSecondCopyKept, ENOSPC},
        {"room for a second copy and the file", 2 * dataPages + 2, false, Outcome::kSaved, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDir folder = SharedFolder(QStringLiteral("again%1").arg(index++));
        ScopedSmallDisk disk(folder.path(), firstDisk * kPage);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        // Two names, so that the file is written into.
        const QString path = folder.filePath(QStringLiteral("a.dat"));
        const QString alias = folder.filePath(QStringLiteral("b.dat"));
        test_objects::WriteTemporaryFile(path, "old");
        ASSERT_EQ(::link(NativePath(path).constData(), NativePath(alias).constData()), 0);
        const QString copy = folder.filePath(QStringLiteral("a.kept-copy.dat"));
        EditSomething();
        const std::uint8_t first = EditedByte();
        SaveOver(Command::kSave, path);
        ASSERT_EQ(LastBoxText().toStdString(),
                  NotSavedText(path, NoSpaceText(), Filled(Text(10026210), {path, copy})));

        ASSERT_TRUE(c.grownPages ? disk.Resize((firstDisk + *c.grownPages) * kPage)
                                 : disk.MakeReadOnly());
        EditSomething();
        const std::uint8_t second = EditedByte();
        const int errorsBefore = ErrorBoxes();
        QFile opened(copy);
        ASSERT_TRUE(!c.copyOpen || opened.open(QIODevice::ReadOnly));
        SaveOver(Command::kSave, path);
        opened.close();
        switch (c.outcome) {
            case Outcome::kSaved:
                EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
                EXPECT_EQ(SavedByte(path), second);
                EXPECT_EQ(ReadBytes(alias), ReadBytes(path));
                EXPECT_EQ(FilesIn(folder),
                          (QStringList{QStringLiteral("a.dat"), QStringLiteral("b.dat")}));
                break;
            case Outcome::kFirstCopyKept:
                EXPECT_EQ(
                    LastBoxText().toStdString(),
                    NotSavedText(path, SystemText(c.reason), Filled(Text(10026214), {path, copy})));
                EXPECT_EQ(SavedByte(copy), first);
                break;
            case Outcome::kSecondCopyKept:
                EXPECT_EQ(
                    LastBoxText().toStdString(),
                    NotSavedText(path, SystemText(c.reason), Filled(Text(10026210), {path, copy})));
                EXPECT_EQ(SavedByte(copy), second);
                break;
        }
        if (c.outcome != Outcome::kSaved) {
            EXPECT_EQ(FilesIn(folder),
                      (QStringList{QStringLiteral("a.dat"), QStringLiteral("a.kept-copy.dat"),
                                   QStringLiteral("b.dat")}));
        }
    }
}

using SavedFileLinks = DataFileTest;

// A file with a second name (a hard link) in another folder shows the saved data under both
// names, whichever name is saved, and stays one file with the mode it had.
TEST_F(SavedFileLinks, SaveAndSaveAsShowTheNewDataUnderEveryName) {
    const QDir folder(PathOf("site"));
    const QDir other(PathOf("elsewhere"));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")) && other.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("site.dat"));
    const QString alias = other.filePath(QStringLiteral("alias.dat"));
    QString error;
    ASSERT_EQ(DataFile().WriteDataFile(path, error), CDataFile::kResultOk);
    ASSERT_EQ(::chmod(NativePath(path).constData(), 0640), 0);
    ASSERT_EQ(::link(NativePath(path).constData(), NativePath(alias).constData()), 0);
    const ino_t file = StatusOf(path).st_ino;
    struct Case {
        Command command;
        QString saved;
    };
    for (const Case& c : {Case{Command::kSave, path}, Case{Command::kSaveAs, path},
                          Case{Command::kSave, alias}, Case{Command::kSaveAs, alias}}) {
        SCOPED_TRACE(std::string(NameOf(c.command)) + " " + c.saved.toStdString());
        EditSomething();
        const std::uint8_t changed = EditedByte();
        SaveOver(c.command, c.saved);
        EXPECT_EQ(SavedByte(path), changed);
        EXPECT_EQ(SavedByte(alias), changed);
        EXPECT_EQ(StatusOf(path).st_ino, file);
        EXPECT_EQ(StatusOf(alias).st_ino, file);
        EXPECT_EQ(IdentityOf(path).mode, 0640U);
        EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("site.dat")});
        EXPECT_EQ(FilesIn(other), QStringList{QStringLiteral("alias.dat")});
    }
}

// A file written into whose new content is shorter than its old one ends where the new content
// ends, under both its names: nothing of the old content follows. So for a data file saved with
// Save and with Save As, and for an export.
TEST_F(SavedFileLinks, AFileWrittenIntoThatGetsShorterHoldsOnlyTheNewContent) {
    const std::string old(3 * kDataFileBytes, 'x');
    enum class Saving { kSave, kSaveAs, kExport };
    struct Case {
        const char* what;
        Saving saving;
        const char* name;
    };
    int index = 0;
    for (const Case& c :
         {Case{"Save", Saving::kSave, "long.dat"}, Case{"Save As", Saving::kSaveAs, "long.dat"},
          Case{"Export", Saving::kExport, "long.itm"}}) {
        SCOPED_TRACE(c.what);
        const QDir folder(PathOf(QStringLiteral("shorter%1").arg(index++)));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        const QString alias = folder.filePath(QStringLiteral("alias"));
        test_objects::WriteTemporaryFile(path, old);
        ASSERT_EQ(::link(NativePath(path).constData(), NativePath(alias).constData()), 0);
        EditSomething();
        const std::uint8_t changed = EditedByte();
        if (c.saving == Saving::kExport) {
            test_objects::FileDialogs().AnswerNext(path);
            ASSERT_EQ(CExportData::Instance().Export(nullptr), CExportData::kResultOk);
            const Bytes text = ReadBytes(path);
            EXPECT_EQ(std::string(text.begin(), text.end()), CExportData::BuildText());
        } else {
            SaveOver(c.saving == Saving::kSave ? Command::kSave : Command::kSaveAs, path);
            EXPECT_EQ(static_cast<qint64>(ReadBytes(path).size()), kDataFileBytes);
            EXPECT_EQ(SavedByte(path), changed);
        }
        EXPECT_EQ(ReadBytes(alias), ReadBytes(path));
        EXPECT_EQ(StatusOf(alias).st_ino, StatusOf(path).st_ino);
    }
}
}  // namespace
}  // namespace files_test
