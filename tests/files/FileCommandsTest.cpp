/*
 * Drives the file commands of CDataFile (Open, OpenPath, Save, Save As, New and the question about
 * unsaved changes) and checks what each leaves on disk, in the names and in memory. A test first
 * queues the answers for the message boxes, file choosers and password prompts, then calls the
 * command, then looks at the result code, the recorded boxes and requests, and the files. The
 * state is shared through singletons: saves write the edit area, reads fill the read area, and
 * IsModified compares the edit area with the last snapshot. An open leaves its data in the read
 * area, so a test that goes on working with it calls CopyReadToEdit and then TakeSnapshot, in that
 * order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "DataFileFixture.h"
#include "EditedDataHelpers.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "files/Merge.h"
#include "files/dialogs/CustomFileDlg.h"
#include "model/Memory.h"
#include "platform/MessageBoxStyle.h"
#include "support/FilePasswordAnswers.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace files_test {
namespace {

CDataFile& DataFile() {
    return CDataFile::Instance();
}
CDataFileNames& Names() {
    return CDataFileNames::Instance();
}

// The record of boxes grows during a test, so a check in the middle of one compares the count
// before and after a call instead of expecting a fixed number.
int BoxesShown() {
    return static_cast<int>(test_objects::Modal().Shown().size());
}

// Builds the whole text of the replace question: the first line, an empty line, then the second
// text, " : " and the bare file name without its folder.
QString ReplaceQuestion(const QString& fileName) {
    return Text(10026011) + "\n\n" + Text(10026012) + " : " + fileName;
}

using ModifiedTest = DataFileTest;

// IsModified has to answer true for a change in five of the areas and false for the radio
// read-only area and the option summary, which may change without leading to a save question.
TEST_F(ModifiedTest, CountsOnlyTheAreasAFileKeeps) {
    CMemory::ImageAreas& edit = CMemory::Instance().Edit();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool modified;
    };
    // The last case flips the same bit twice, and x ^ 1 ^ 1 is x again. It is expected to count as
    // unmodified, so the answer must come from comparing contents with the snapshot, not from
    // noting that an edit took place.
    const std::vector<Case> cases{
        {"nothing", [] {}, false},
        {"main image", [&edit] { edit.main[0x3000] ^= 1; }, true},
        {"common area", [&edit] { edit.common[0x10] ^= 1; }, true},
        {"channel side area", [&edit] { edit.channelSide[0x10] ^= 1; }, true},
        {"extra area", [&edit] { edit.extra[0] ^= 1; }, true},
        {"extra tail", [&edit] { edit.extraTail[0] ^= 1; }, true},
        {"radio read-only area", [&edit] { edit.radioReadOnly[0] ^= 1; }, false},
        {"option summary", [&edit] { edit.optionSummary[0] ^= 1; }, false},
        {"an edit undone by hand",
         [&edit] {
             edit.main[0x3000] ^= 1;
             edit.main[0x3000] ^= 1;
         },
         false},
    };
    for (const Case& c : cases) {
        // The changes of earlier cases stay in the edit area, so each case needs a snapshot of its
        // own. Without it the radio read-only case would still see the flipped byte of the main
        // image and report a modification.
        DataFile().TakeSnapshot();
        c.change();
        EXPECT_EQ(DataFile().IsModified(), c.modified) << c.what;
    }
}

using SaveQuestion = DataFileTest;

TEST_F(SaveQuestion, IsNotAskedWithoutChanges) {
    EXPECT_EQ(DataFile().AskSaveChanges(nullptr), 0);
    EXPECT_EQ(BoxesShown(), 0);
}

// A result of 0 lets the calling command go on and 1 stops it. "No" gives 0 although the data
// stays modified; "Yes" gives 0 only when the Save As that follows has really written the file.
TEST_F(SaveQuestion, AnswersDecideWhetherTheCommandGoesOn) {
    struct Case {
        const char* what;
        int answer;
        QString savePath;  // empty: Save As is cancelled
        int result;
        bool saved;
    };
    const std::vector<Case> cases{
        {"Cancel", msgbox::kIdCancel, {}, 1, false},
        {"No", msgbox::kIdNo, {}, 0, false},
        {"Yes, then saved", msgbox::kIdYes, PathOf("answer.dat"), 0, true},
        // Nothing unsaved is thrown away: a Save As that did not happen stops the command.
        {"Yes, then Save As cancelled", msgbox::kIdYes, {}, 1, false},
    };
    for (const Case& c : cases) {
        // The third case writes this file and the fourth expects none, so a file left from the
        // round before would make the fourth fail.
        QFile::remove(PathOf("answer.dat"));
        // EditSomething flips one bit, so two calls against the same snapshot would cancel out and
        // no question would be asked. A snapshot before each edit keeps every round modified by
        // exactly one flip.
        DataFile().TakeSnapshot();
        EditSomething();
        test_objects::Modal().AnswerNext(c.answer);
        // A file chooser without a queued answer behaves as cancelled, which is how the last case
        // gets its Save As that does not happen.
        if (!c.savePath.isEmpty()) {
            test_objects::FileDialogs().AnswerNext(c.savePath);
        }
        EXPECT_EQ(DataFile().AskSaveChanges(nullptr), c.result) << c.what;
        EXPECT_EQ(QFile::exists(PathOf("answer.dat")), c.saved) << c.what;
        EXPECT_EQ(DataFile().IsModified(), !c.saved) << c.what;
    }
    // The first box belongs to the Cancel case, shown before any case had saved under answer.dat,
    // so it still quotes the name the test started with.
    const ShownMessageBox& box = test_objects::Modal().Shown().front();
    EXPECT_EQ(box.text, Text(10026010) + QStringLiteral(" \"ztr5k.dat\" ?"));
    EXPECT_EQ(box.caption, QStringLiteral("ZTR-5K"));
    EXPECT_EQ(box.style & msgbox::kButtonMask, msgbox::kYesNoCancel);
}

using FileCommands = DataFileTest;

// The save question comes before the file chooser: after Cancel no chooser has been requested at
// all, and the edit still counts as unsaved.
TEST_F(FileCommands, OpenWithUnsavedChangesAndCancelOpensNothing) {
    EditSomething();
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_EQ(DataFile().Open(nullptr), 1);
    EXPECT_TRUE(test_objects::FileDialogs().Requests().empty());
    EXPECT_TRUE(DataFile().IsModified());
}

TEST_F(FileCommands, OpenReadsAnyDataExtensionAndTakesTheNameAndFolder) {
    SavedFile(QStringLiteral("radio.DATA"));
    // A take zone, a source file name and a data folder are set to values that a successful open
    // must replace. If they were left at their defaults, the checks at the end would pass even
    // when Open touched nothing.
    CMerge::Instance().SetZoneNumberText("3", 0, CMerge::kTakeMap);
    Names().SetSourceFileName(QStringLiteral("other.sdt"));
    Names().SetDataFolder(QStringLiteral("/nowhere/"));
    test_objects::FileDialogs().AnswerNext(PathOf("radio.DATA"));

    // The chosen name ends in .DATA while the chooser's filter reads *.dat. The open succeeds
    // because the extension only has to begin with .dat, in either case.
    EXPECT_EQ(DataFile().Open(nullptr), CDataFile::kResultOk);

    const FileDialogRequest& request = test_objects::FileDialogs().Requests().front();
    EXPECT_EQ(request.kind, QStringLiteral("open"));
    EXPECT_EQ(request.start, QStringLiteral("/nowhere/"));
    EXPECT_EQ(request.filter, Text(10007001) + QStringLiteral(" (*.dat)"));
    // After the open the data file name and folder come from the chosen path, the source file name
    // is back at its default, and the take zone set above is 0 again.
    EXPECT_EQ(Names().DataFileName(), QStringLiteral("radio.DATA"));
    EXPECT_EQ(Names().DataFolder(), Folder());
    EXPECT_EQ(Names().SourceFileName(), CDataFileNames::kDefaultSourceFileName);
    EXPECT_EQ(CMerge::Instance().GetTakeZone(0), 0);
}

// "... was not opened. File > Open goes by a file's name and opens only names whose extension
// begins with .dat."
QString RefusedNameText(const QString& name) {
    return Text(10026218).replace(QStringLiteral("%s"), name);
}

// A whole data file of this model under a name File > Open does not go by, a hidden one too, is
// refused for its name, never for its content.
TEST_F(FileCommands, FailedOpenReportsAndKeepsTheNames) {
    struct Case {
        const char* what;
        QString name;
        Bytes content;
        int code;
        // Empty where the message names the file in a text of its own.
        QString message;
    };
    // The name is judged before the content. The same 100 bytes of 'x' give kResultNotDataFile as
    // text.dat but kResultRefusedName as Radio.data/readme, and a whole valid file is still
    // refused as notes.txt.
    const Bytes saved = SavedFile();
    Bytes refusedImage = saved;
    // The index comes to 114 + 1 + 480 + 11 - 50 = 556. Flipping a single bit there leaves the
    // rest equal to the good file, so the wrong-model result can come only from this byte.
    refusedImage[114 + 1 + 0x1E0 + 11 - 50] ^= 0x01;  // the image's own frequency code
    const std::vector<Case> cases{
        {"not a data file", QStringLiteral("text.dat"), Bytes(100, 'x'),
         CDataFile::kResultNotDataFile, QString()},
        {"short", QStringLiteral("short.dat"), Bytes(saved.begin(), saved.begin() + 300),
         CDataFile::kResultFileError, Text(10026001)},
        {"another extension", QStringLiteral("notes.txt"), saved, CDataFile::kResultRefusedName,
         RefusedNameText(QStringLiteral("notes.txt"))},
        {"a hidden name of another extension", QStringLiteral(".ztr5k-8a346d94.tmp"), saved,
         CDataFile::kResultRefusedName, RefusedNameText(QStringLiteral(".ztr5k-8a346d94.tmp"))},
        // A folder's name is no part of the file's: only the file's own name has an extension.
        {"a name without extension in a folder of the data extension", QStringLiteral("y.dat/f"),
         saved, CDataFile::kResultRefusedName, RefusedNameText(QStringLiteral("f"))},
        {"a text without extension in a folder of a longer data extension",
         QStringLiteral("Radio.data/readme"), Bytes(100, 'x'), CDataFile::kResultRefusedName,
         RefusedNameText(QStringLiteral("readme"))},
        {"image of another model", QStringLiteral("refused.dat"), refusedImage,
         CDataFile::kResultWrongModel, Text(10026014)},
    };
    for (const Case& c : cases) {
        // For "y.dat/f" this makes the folder y.dat, without which the file could not be written.
        // For a plain name the path part is ".", and mkpath succeeds on a folder that is already
        // there.
        ASSERT_TRUE(QDir(Folder()).mkpath(QFileInfo(c.name).path()));
        // Neither value belongs to any of the cases, so a failed open that stored the chosen name
        // or folder would show up in the checks below. They are set again each round to keep the
        // cases independent.
        Names().SetDataFileName(QStringLiteral("mine.dat"));
        Names().SetDataFolder(QStringLiteral("/mine/"));
        test_objects::FileDialogs().AnswerNext(WriteBytes(c.name, c.content));
        EXPECT_EQ(DataFile().Open(nullptr), c.code) << c.what;
        // The case without an expected message only has to name the file somewhere in the box; the
        // others must match the whole text.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(LastBoxText(), c.message) << c.what;
        } else {
            EXPECT_TRUE(LastBoxText().contains(c.name)) << c.what;
        }
        EXPECT_EQ(Names().DataFileName(), QStringLiteral("mine.dat")) << c.what;
        EXPECT_EQ(Names().DataFolder(), QStringLiteral("/mine/")) << c.what;
    }
}

TEST_F(FileCommands, ReportGivesEachCodeItsMessage) {
    struct Case {
        int code;
        QString text;
    };
    CDataFile::ProductField sister{'W', 'L', 'S', '4', '7', '0', 'F', 0xFF, 0xFF, 0xFF};
    // Wrong model and wrong type share one text. The text for something that is not a data file
    // holds two %s: the first is replaced by position, two characters at indexOf, because
    // QString::replace with a search string fills every occurrence and would put x.dat in both
    // places. The second then takes the product name, where the 0xFF padding of the field must not
    // appear.
    const std::vector<Case> cases{
        {CDataFile::kResultFileError, Text(10026001)},
        {CDataFile::kResultWrongModel, Text(10026014)},
        {CDataFile::kResultWrongType, Text(10026014)},
        {CDataFile::kResultOptionWordSet, Text(10026103)},
        {CDataFile::kResultOtherFrequencyCode, Text(10026105)},
        {CDataFile::kResultUnloadableZone, Text(10026106)},
        {CDataFile::kResultNewerVersion, Text(10026142)},
        {CDataFile::kResultNoMemory, Text(10026008)},
        {CDataFile::kResultFlag4Clear,
         Text(10026197).replace(QStringLiteral("%s"), QStringLiteral("ZTR-5K"))},
        {CDataFile::kResultNotDataFile,
         Text(10026061)
             .replace(Text(10026061).indexOf(QStringLiteral("%s")), 2, QStringLiteral("x.dat"))
             .replace(QStringLiteral("%s"), QStringLiteral("WLS470F"))},
    };
    for (const Case& c : cases) {
        DataFile().ReportOpenResult(nullptr, c.code, 'D', QStringLiteral("x.dat"),
                                    QStringLiteral("/x/x.dat"), sister);
        EXPECT_EQ(LastBoxText(), c.text) << c.code;
    }
    // A cancelled password prompt is the user's own choice and is not reported: the number of
    // boxes must stay the same.
    const int before = BoxesShown();
    DataFile().ReportOpenResult(nullptr, CDataFile::kResultPasswordCancelled, 'D',
                                QStringLiteral("x.dat"), QStringLiteral("/x/x.dat"), sister);
    EXPECT_EQ(BoxesShown(), before);
}

// OpenPath takes its path from the caller, so no chooser answer is queued. A missing file is a
// file error, while start.bin, written the same way as start.dat, is refused for its extension
// with the same text that File > Open uses.
TEST_F(FileCommands, OpenPathNeedsAnExistingDataFile) {
    SavedFile(QStringLiteral("start.dat"));
    SavedFile(QStringLiteral("start.bin"));
    EXPECT_EQ(DataFile().OpenPath(nullptr, PathOf("missing.dat")), CDataFile::kResultFileError);
    EXPECT_EQ(DataFile().OpenPath(nullptr, PathOf("start.bin")), CDataFile::kResultRefusedName);
    EXPECT_EQ(LastBoxText(), RefusedNameText(QStringLiteral("start.bin")));
    EXPECT_EQ(DataFile().OpenPath(nullptr, PathOf("start.dat")), CDataFile::kResultOk);
    EXPECT_EQ(Names().DataFileName(), QStringLiteral("start.dat"));
}

// A whole data file whose own name has no extension is refused by its name by the start argument,
// and the chooser that previews a data file's message shows none of it, also in a folder whose
// name has the data extension; the same file under a name of the data extension is previewed
// there.
TEST_F(FileCommands, StartArgumentAndPreviewGoByTheFilesOwnName) {
    // The message goes into the data before the files are saved, so both files of each folder
    // carry it. An empty preview can then only mean that the chooser declined the name, not that
    // there was nothing to show.
    const std::string message = "FLEET 12";
    std::ranges::copy(message, CMemory::Instance().Sections().EmbeddedMessageBlock.begin());
    for (const QString& folder :
         {QStringLiteral("plain"), QStringLiteral("y.dat"), QStringLiteral("Radio.data")}) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir(Folder()).mkpath(folder));
        const QString path = folder + QStringLiteral("/f");
        SavedFile(path);
        SavedFile(path + QStringLiteral(".dat"));
        Names().SetDataFileName(QStringLiteral("mine.dat"));
        EXPECT_EQ(DataFile().OpenPath(nullptr, PathOf(path)), CDataFile::kResultRefusedName);
        EXPECT_EQ(LastBoxText().toStdString(), RefusedNameText(QStringLiteral("f")).toStdString());
        EXPECT_EQ(Names().DataFileName().toStdString(), "mine.dat");

        CCustomFileDlg chooser(true, QStringLiteral("dat"), QString(), QStringLiteral("(*.dat)"),
                               nullptr, 0);
        // The file with the data extension is previewed first on purpose. The empty text expected
        // afterwards then also proves that changing to a refused name clears what the previous
        // file had shown.
        chooser.OnFileNameChange(PathOf(path + QStringLiteral(".dat")));
        EXPECT_EQ(chooser.GetItemText(CCustomFileDlg::kLine1Edit), message);
        chooser.OnFileNameChange(PathOf(path));
        EXPECT_EQ(chooser.GetItemText(CCustomFileDlg::kLine1Edit), "");
    }
}

// Save returns 1 when the file was written and 0 when the user declined. The first save finds no
// file of that name, so it writes without a box; from the second on the file exists and the
// replace question appears.
TEST_F(FileCommands, SaveWritesTheCurrentNameAskingOnlyOverAnExistingFile) {
    EditSomething();
    EXPECT_EQ(DataFile().Save(nullptr), 1);
    EXPECT_EQ(BoxesShown(), 0);
    EXPECT_TRUE(QFile::exists(PathOf("ztr5k.dat")));
    EXPECT_FALSE(DataFile().IsModified());

    // The bytes of the first save serve twice: after Cancel the file must still equal them, and
    // after OK it must differ, because the edit made in between has then been written.
    const Bytes before = ReadBytes(PathOf("ztr5k.dat"));
    EditSomething();
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_EQ(DataFile().Save(nullptr), 0);
    EXPECT_EQ(ReadBytes(PathOf("ztr5k.dat")), before);
    EXPECT_TRUE(DataFile().IsModified());
    const ShownMessageBox& box = test_objects::Modal().Shown().back();
    EXPECT_EQ(box.text, Text(10026011) + "\n\n" + Text(10026012) + " : ztr5k.dat");
    EXPECT_EQ(box.style & msgbox::kDefaultButtonMask, msgbox::kDefaultButton2);

    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_EQ(DataFile().Save(nullptr), 1);
    EXPECT_NE(ReadBytes(PathOf("ztr5k.dat")), before);
}

// The data folder comes from the settings file as it was written there, with or without the
// separator at its end; either way the file goes inside it, never beside it.
TEST_F(FileCommands, SaveAndSaveAsWorkInsideTheDataFolderHoweverItEnds) {
    const QString radio = PathOf("Radio");
    ASSERT_TRUE(QDir(radio).mkpath(QStringLiteral(".")));
    const QString inside = radio + QStringLiteral("/ztr5k.dat");
    for (const QString& folder : {radio + '/', radio}) {
        SCOPED_TRACE(folder.toStdString());
        // The second round would otherwise meet the file of the first and raise the replace
        // question, for which no answer is queued.
        QFile::remove(inside);
        Names().SetDataFolder(folder);
        EXPECT_EQ(DataFile().Save(nullptr), 1);
        EXPECT_TRUE(QFile::exists(inside));
        // Gluing folder and name together without a separator would give "Radioztr5k.dat" beside
        // the Radio folder. Only files are listed here, so the list stays empty as long as nothing
        // lands outside Radio.
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{});

        EXPECT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 0);  // cancelled
        EXPECT_EQ(test_objects::FileDialogs().Requests().back().start, inside);
    }
}

TEST_F(FileCommands, SaveAsPutsTheDataExtensionInPlaceOfAnother) {
    struct Case {
        QString typed;
        QString saved;
    };
    // Only the last extension is exchanged: two.dots.sdt becomes two.dots.dat, not two.dat. A bare
    // name gets .dat added, and an extension that already fits keeps its own spelling, as
    // upper.DAT does.
    const std::vector<Case> cases{
        {QStringLiteral("typed.txt"), QStringLiteral("typed.dat")},
        {QStringLiteral("bare"), QStringLiteral("bare.dat")},
        {QStringLiteral("upper.DAT"), QStringLiteral("upper.DAT")},
        {QStringLiteral("two.dots.sdt"), QStringLiteral("two.dots.dat")},
    };
    for (const Case& c : cases) {
        test_objects::FileDialogs().AnswerNext(PathOf(c.typed));
        EXPECT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 1) << c.typed.toStdString();
        EXPECT_TRUE(QFile::exists(PathOf(c.saved))) << c.saved.toStdString();
        EXPECT_EQ(Names().DataFileName(), c.saved);
    }
    // The first request is the one to look at, because each successful Save As changes the current
    // name and with it the path at which a later chooser starts.
    const FileDialogRequest& request = test_objects::FileDialogs().Requests().front();
    EXPECT_EQ(request.kind, QStringLiteral("save"));
    EXPECT_EQ(request.start, PathOf("ztr5k.dat"));
}

TEST_F(FileCommands, SaveAsAsksOnceBeforeReplacingTheFileTheNameBecomes) {
    struct Case {
        int type;
        QString typed;
        QString replaced;
        bool dialogAsks;  // the dialog itself asked about the name it gave back
    };
    // The chooser adds its default suffix to a bare name, so for "site" it asks about site.dat
    // itself and a second question would be one too many. For "site.txt" it has no reason to ask
    // about site.dat; the command makes that name afterwards and has to ask on its own.
    const std::vector<Case> cases{
        {CDataFile::kSaveData, QStringLiteral("site"), QStringLiteral("site.dat"), true},
        {CDataFile::kSaveData, QStringLiteral("site.txt"), QStringLiteral("site.dat"), false},
        {CDataFile::kSaveData, QStringLiteral("site.dat"), QStringLiteral("site.dat"), true},
        {CDataFile::kSaveSource, QStringLiteral("site"), QStringLiteral("site.sdt"), true},
        {CDataFile::kSaveSource, QStringLiteral("site.txt"), QStringLiteral("site.sdt"), false},
    };
    const Bytes old{'o', 'l', 'd'};
    const QString question = Text(10026011) + "\n\n" + Text(10026012) + " : ";
    // Counts only boxes that begin with the replace question, so another box shown by a command
    // would not disturb the count.
    const auto questions = [&question] {
        return std::ranges::count_if(test_objects::Modal().Shown(), [&](const auto& box) {
            return box.text.startsWith(question);
        });
    };
    for (const Case& c : cases) {
        // The dialog's own question is taken as answered Yes; ours is answered both ways.
        for (const int answer : {msgbox::kIdCancel, msgbox::kIdOk}) {
            // Where the chooser asks, the command shows no box of its own that could be cancelled,
            // so only the OK round makes sense.
            if (c.dialogAsks && answer == msgbox::kIdCancel) {
                continue;
            }
            SCOPED_TRACE(c.typed.toStdString() + (answer == msgbox::kIdOk ? ", OK" : ", Cancel"));
            // Puts the old three bytes back each round. The comparison below can then tell a
            // replaced file from an untouched one, whatever the round before wrote.
            WriteBytes(c.replaced, old);
            const auto questionsBefore = questions();
            // An answer is queued only when a box is expected; one left unused would be given to
            // the box of a later round.
            if (!c.dialogAsks) {
                test_objects::Modal().AnswerNext(answer);
            }
            test_objects::FileDialogs().AnswerNext(PathOf(c.typed));

            const bool replaced = answer == msgbox::kIdOk;
            EXPECT_EQ(DataFile().SaveAs(nullptr, c.type), replaced ? 1 : 0);
            EXPECT_EQ(test_objects::FileDialogs().Requests().back().askedToReplace, c.dialogAsks);
            EXPECT_EQ(questions() - questionsBefore, c.dialogAsks ? 0 : 1);
            EXPECT_EQ(ReadBytes(PathOf(c.replaced)) != old, replaced);
            if (!c.dialogAsks) {
                EXPECT_EQ(LastBoxText(), question + c.replaced);
            }
        }
    }
    // The first case saves data and the last one saves a source file, so the two ends of the
    // request list show both default suffixes.
    EXPECT_EQ(test_objects::FileDialogs().Requests().front().defaultSuffix, QStringLiteral("dat"));
    EXPECT_EQ(test_objects::FileDialogs().Requests().back().defaultSuffix, QStringLiteral("sdt"));
}

TEST_F(FileCommands, FailedSaveKeepsNamesFolderAndSnapshot) {
    EditSomething();
    const QString folder = Names().DataFolder();
    // The folders in this path do not exist, so the write fails after the chooser has already
    // given a name. Name, folder and snapshot must change only once the file is written, or the
    // unsaved edit would look saved.
    test_objects::FileDialogs().AnswerNext(PathOf("no/such/folder/x.dat"));
    EXPECT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 0);
    EXPECT_EQ(Names().DataFileName(), CDataFileNames::kDefaultDataFileName);
    EXPECT_EQ(Names().DataFolder(), folder);
    EXPECT_TRUE(DataFile().IsModified());
    EXPECT_EQ(test_objects::Modal().Shown().back().style & msgbox::kIconMask, msgbox::kIconError);
}

TEST_F(FileCommands, SaveOverAnExistingFileNeverLeavesItHalfWritten) {
    const Bytes first = SavedFile(QStringLiteral("keep.dat"));
    // A folder in the way of the file cannot be replaced: the write fails as a whole.
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("blocked.dat")));
    // A failed write is told in two ways: a code other than kResultOk, and a reason in this
    // string, which must not be empty.
    QString error;
    EXPECT_NE(DataFile().WriteDataFile(PathOf("blocked.dat"), error), CDataFile::kResultOk);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(PathOf("keep.dat")), first);
}

// The owner, group and other bits of a file's mode, as in "ls -l" (0644).
unsigned ModeOf(const QString& path) {
    // status() follows a link and so gives the mode of the file behind it. The mask perms::all is
    // 0777, which drops the set-id and sticky bits.
    return static_cast<unsigned>(
        std::filesystem::status(QFile(path).filesystemFileName()).permissions() &
        std::filesystem::perms::all);
}

void SetMode(const QString& path, unsigned mode) {
    // The values of std::filesystem::perms are the POSIX mode bits, so an octal number such as
    // 0640 can be cast directly. Without a further option the call replaces the mode with exactly
    // these bits, and the umask plays no part.
    std::filesystem::permissions(QFile(path).filesystemFileName(),
                                 static_cast<std::filesystem::perms>(mode));
}

// Saving replaces the file whole and leaves nothing beside it; the file keeps exactly the mode it
// had, and a link to a data file stays a link to the saved file. A read-only file is replaced only
// by a user the system lets write it (the super-user), and stays read-only; anyone else is refused
// and the file stays as it was.
TEST_F(FileCommands, SaveOverAFileKeepsItsModeAndLinks) {
    constexpr unsigned kOwnerWrite = 0200;
    const bool superUser = ::geteuid() == 0;
    // None of these is 0644, the mode a new file gets under the common umask of 022, so a save
    // that created a fresh file without carrying the mode over would be noticed.
    const std::vector<unsigned> modes{0600, 0640, 0604, 0444};
    for (std::size_t index = 0; index < modes.size(); ++index) {
        const unsigned mode = modes[index];
        SCOPED_TRACE(QString::number(mode, 8).toStdString());
        const QDir folder(PathOf(QStringLiteral("kept%1").arg(index)));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        const QString target = folder.filePath(QStringLiteral("target.dat"));
        const QString link = folder.filePath(QStringLiteral("link.dat"));
        QString error;
        // The file is written first and given its mode afterwards; with mode 0444 already set, the
        // preparation itself would be refused for an ordinary user.
        ASSERT_EQ(DataFile().WriteDataFile(target, error), CDataFile::kResultOk);
        SetMode(target, mode);
        ASSERT_TRUE(QFile::link(target, link));
        // For 0444 the owner's write bit is 0444 & 0200 = 0, so only the super-user may save; the
        // other three modes have it set.
        const bool writable = superUser || (mode & kOwnerWrite) != 0;

        for (const QString& saved : {target, link}) {
            SCOPED_TRACE(saved.toStdString());
            // Reading the file back fills the read area only, so the edit that follows still
            // starts from the data in the edit area. The value is kept to show that a refused save
            // left the file alone.
            const std::uint8_t before = SavedByte(target);
            EditSomething();
            const std::uint8_t changed = EditedByte();
            EXPECT_EQ(DataFile().WriteDataFile(saved, error) == CDataFile::kResultOk, writable);
            EXPECT_EQ(SavedByte(target), writable ? changed : before);
            // Replacing the link itself would leave a regular file named link.dat and an old
            // target. The link must survive and the new byte must be found in the target.
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(ModeOf(target), mode) << "mode now " << std::oct << ModeOf(target);
            // Hidden and system entries are listed as well, so a temporary file left behind by the
            // save would appear beside the two expected names.
            EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System),
                      (QStringList{QStringLiteral("link.dat"), QStringLiteral("target.dat")}));
        }
    }
}

TEST_F(FileCommands, SaveWritesTheFileNamedWhateverCharactersItsNameHolds) {
    // Only '/' parts a folder from a name here; each name is saved, changed, saved again, then
    // opened, changed and saved once more, in a folder of its own. The longest names the file
    // system takes (255 bytes, the last one in three-byte characters) are saved over as well.
    const QStringList names{QStringLiteral("10:30.dat"),
                            QStringLiteral("a\\b.dat"),
                            QStringLiteral("\u5165\u53e3.dat"),
                            QStringLiteral("two words.dat"),
                            QString(244, QLatin1Char('n')) + QStringLiteral(".dat"),
                            QString(245, QLatin1Char('n')) + QStringLiteral(".dat"),
                            QString(251, QLatin1Char('n')) + QStringLiteral(".dat"),
                            QString(83, QChar(0x5165)) + QStringLiteral("nn.dat")};
    // With the four characters of ".dat" the names of n come to 248, 249 and 255 bytes, and the
    // last name to 83 * 3 + 2 + 4 = 255. At 255 no longer name can exist in the folder, so a save
    // cannot rely on adding something to the file's own name.
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QString& name = names[index];
        SCOPED_TRACE(name.toStdString());
        const QDir folder(PathOf(QStringLiteral("case%1").arg(index)));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        const QString path = folder.filePath(name);
        test_objects::FileDialogs().AnswerNext(path);
        ASSERT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 1);
        // The first pass saves over the file just made by Save As, the second over the file after
        // opening it again, so the name must survive both ways of becoming the current one.
        for (const bool reopen : {false, true}) {
            if (reopen) {
                test_objects::FileDialogs().AnswerNext(path);
                ASSERT_EQ(DataFile().Open(nullptr), CDataFile::kResultOk);
                // Open has filled only the read area. The copy comes before the snapshot so that
                // the snapshot holds the loaded data and the next edit counts as the only change.
                DataFile().CopyReadToEdit();
                DataFile().TakeSnapshot();
            }
            EditSomething();
            const std::uint8_t changed = EditedByte();
            test_objects::Modal().AnswerNext(msgbox::kIdOk);
            EXPECT_EQ(DataFile().Save(nullptr), 1);
            EXPECT_EQ(LastBoxText(), ReplaceQuestion(name));
            // Exactly one entry with exactly this name means that no character was altered or cut
            // off, and that no hidden working file remained.
            EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{name});
            EXPECT_EQ(SavedByte(path), changed);
        }
        // No answer is queued, so the chooser is cancelled, but its request is still recorded. Its
        // start path shows that folder and name were kept whole, including a colon or a backslash.
        EXPECT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 0);
        EXPECT_EQ(test_objects::FileDialogs().Requests().back().start, path);
    }
}

TEST_F(FileCommands, AFailedSaveOrOpenNamesTheFileTheDataAndTheReason) {
    // A regular file named "plain" makes plain/site.dat impossible to create or open, since a file
    // cannot act as a folder.
    WriteBytes(QStringLiteral("plain"), {1});
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("folder.dat")));
    struct Case {
        const char* what;
        QString path;
    };
    // Each fails for any user, the super-user included.
    const std::vector<Case> cases{
        {"a folder that cannot hold files", PathOf("plain/site.dat")},
        {"a folder in the file's place", PathOf("folder.dat")},
        {"a name too long for the file system", PathOf(QString(300, QLatin1Char('n')) + ".dat")},
    };
    // The lead names the file; the system's reason follows it.
    const auto expectBox = [](int lead, const QString& path) {
        // The box must begin with the lead text holding the full path and an empty line. Being
        // longer than that start is what proves a reason follows; its wording comes from the
        // system and is not compared.
        const QString text = LastBoxText();
        const QString start = Text(lead).replace(QStringLiteral("%s"), path) + "\n\n";
        EXPECT_TRUE(text.startsWith(start) && text.size() > start.size()) << text.toStdString();
        EXPECT_EQ(test_objects::Modal().Shown().back().style & msgbox::kIconMask,
                  msgbox::kIconError);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Names().SetDataFileName(QStringLiteral("mine.dat"));
        // The edit of the round before was never saved. Without a new snapshot the next flip would
        // undo it, the data would count as unmodified, and the save question answered below would
        // not come.
        DataFile().TakeSnapshot();
        EditSomething();

        test_objects::FileDialogs().AnswerNext(c.path);
        EXPECT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 0);
        expectBox(10026208, c.path);
        EXPECT_TRUE(DataFile().IsModified());

        const auto edited = CMemory::Instance().Edit().main;

        // The data is still modified after the failed save, so Open asks about it first. "No" lets
        // the command go on to the chooser, where the same bad path is given.
        test_objects::Modal().AnswerNext(msgbox::kIdNo);
        test_objects::FileDialogs().AnswerNext(c.path);
        EXPECT_EQ(DataFile().Open(nullptr), CDataFile::kResultFileError);
        expectBox(10026209, c.path);
        // "No" gives permission to discard the edit, yet a failed open must still leave the edited
        // data and the name as they were.
        EXPECT_EQ(CMemory::Instance().Edit().main, edited);
        EXPECT_EQ(Names().DataFileName(), QStringLiteral("mine.dat"));
    }
}

TEST_F(FileCommands, NewAsksThenMakesANewDataSet) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        int result;
        bool renewed;
    };
    // New shows up to two boxes: a warning, then the save question because the data was edited.
    // Cancel on either gives 4 and changes nothing; only passing both gives 0, unmodified data and
    // the default name.
    const std::vector<Case> cases{
        {"Cancel on the warning", {msgbox::kIdCancel}, 4, false},
        {"OK, then Cancel on the save question", {msgbox::kIdOk, msgbox::kIdCancel}, 4, false},
        {"OK, then No", {msgbox::kIdOk, msgbox::kIdNo}, 0, true},
    };
    for (const Case& c : cases) {
        Names().SetDataFileName(QStringLiteral("mine.dat"));
        EditSomething();
        for (const int answer : c.answers) {
            test_objects::Modal().AnswerNext(answer);
        }
        EXPECT_EQ(DataFile().NewData(nullptr), c.result) << c.what;
        EXPECT_EQ(DataFile().IsModified(), !c.renewed) << c.what;
        EXPECT_EQ(Names().DataFileName() == CDataFileNames::kDefaultDataFileName, c.renewed)
            << c.what;
        // Prepares the next round: after a cancelled case the flipped bit is still there, and a
        // second flip against the old snapshot would restore the data and suppress the save
        // question.
        DataFile().TakeSnapshot();
    }
}

// A data file that another program protected with the password 4711; this program's own
// data-file password setting stays off.
class ProtectedFileCommands : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        SavedFile(QStringLiteral("plain.dat"));
        SavedProtectedFile(QStringLiteral("locked.dat"), "4711");
    }

    // File > Open of the protected file with its password, as the main frame loads it.
    static void OpenLocked() {
        test_objects::FileDialogs().AnswerNext(PathOf("locked.dat"));
        // The password is queued before Open because the prompt appears while the file is being
        // read.
        test_objects::AnswerFilePassword({"4711"});
        ASSERT_EQ(DataFile().Open(nullptr), CDataFile::kResultOk);
        DataFile().CopyReadToEdit();
        DataFile().TakeSnapshot();
    }

    // Goes straight to ReadDataFile, past the chooser and the report of the result, so the current
    // names stay as they are. A protected file still asks for its password, and the data lands in
    // the read area.
    static int Reopen(const QString& name) {
        CDataFile::ProductField header{};
        return DataFile().ReadDataFile(PathOf(name), header);
    }
};

TEST_F(ProtectedFileCommands, EverySaveKeepsThePasswordOfTheFileOpened) {
    struct Case {
        const char* what;
        std::function<void()> save;
        QString saved;
    };
    // Each case saves by another route and names the file to examine. The first one overwrites
    // locked.dat itself, which stays usable for the later rounds only because the password is
    // kept.
    const std::vector<Case> cases{
        {"Save",
         [] {
             test_objects::Modal().AnswerNext(msgbox::kIdOk);
             DataFile().Save(nullptr);
         },
         QStringLiteral("locked.dat")},
        {"Save As",
         [] {
             test_objects::FileDialogs().AnswerNext(PathOf("copy"));
             DataFile().SaveAs(nullptr, CDataFile::kSaveData);
         },
         QStringLiteral("copy.dat")},
        {"Yes to saving the changes",
         [] {
             EditSomething();
             test_objects::Modal().AnswerNext(msgbox::kIdYes);
             test_objects::FileDialogs().AnswerNext(PathOf("changed.dat"));
             DataFile().AskSaveChanges(nullptr);
         },
         QStringLiteral("changed.dat")},
        {"Save As after an open that failed",
         [] {
             // The one-byte file cannot be opened, so the data in memory is still that of
             // locked.dat. Its password has to stay with it, and the next Save As must write a
             // protected file.
             test_objects::FileDialogs().AnswerNext(WriteBytes(QStringLiteral("short.dat"), {1}));
             DataFile().Open(nullptr);
             test_objects::FileDialogs().AnswerNext(PathOf("after-failed.dat"));
             DataFile().SaveAs(nullptr, CDataFile::kSaveData);
         },
         QStringLiteral("after-failed.dat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLocked();
        c.save();
        const int wrongBefore = test_objects::WrongFilePasswordBoxes();
        // Three wrong answers end the read with a file error, with one box for each. They include
        // the right digits in another order and a number that differs in the last digit only, so a
        // loose comparison would not pass.
        test_objects::AnswerFilePassword({"1147", "4712", "0"});
        EXPECT_EQ(Reopen(c.saved), CDataFile::kResultFileError);
        EXPECT_EQ(test_objects::WrongFilePasswordBoxes() - wrongBefore, 3);
        test_objects::AnswerFilePassword({"4711"});
        EXPECT_EQ(Reopen(c.saved), CDataFile::kResultOk);
    }
}

TEST_F(ProtectedFileCommands, DataNotFromTheProtectedFileIsSavedWithoutAPassword) {
    struct Case {
        const char* what;
        std::function<void()> replaceData;
    };
    const std::vector<Case> cases{
        {"New",
         [] {
             // One answer is enough here: OpenLocked ended with a snapshot, so New shows its
             // warning but has no changes to ask about.
             test_objects::Modal().AnswerNext(msgbox::kIdOk);
             ASSERT_EQ(DataFile().NewData(nullptr), CDataFile::kResultOk);
         }},
        {"an open of a file without a password",
         [] {
             test_objects::FileDialogs().AnswerNext(PathOf("plain.dat"));
             ASSERT_EQ(DataFile().Open(nullptr), CDataFile::kResultOk);
         }},
        // The password read with a file serves the report of that open only.
        {"a later success reported without a read",
         [] {
             // OpenLocked has already reported its own open, and that report used up the password
             // read with the file. A further success reported without a read therefore stands for
             // data without a password.
             DataFile().ReportOpenResult(nullptr, CDataFile::kResultOk, 'D',
                                         QStringLiteral("plain.dat"), PathOf("plain.dat"), {});
         }},
        {"New after a read that was not reported",
         [] {
             // Here a password has been read but no report has taken it up. New must drop it, or
             // the success reported afterwards would attach 4711 to data that did not come from
             // the protected file.
             test_objects::AnswerFilePassword({"4711"});
             ASSERT_EQ(Reopen(QStringLiteral("locked.dat")), CDataFile::kResultOk);
             test_objects::Modal().AnswerNext(msgbox::kIdOk);
             ASSERT_EQ(DataFile().NewData(nullptr), CDataFile::kResultOk);
             DataFile().ReportOpenResult(nullptr, CDataFile::kResultOk, 'D',
                                         QStringLiteral("plain.dat"), PathOf("plain.dat"), {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLocked();
        c.replaceData();
        // From the second round on open.dat already exists. The name is given with its extension,
        // so the question about replacing it belongs to the chooser and no box answer has to be
        // queued.
        test_objects::FileDialogs().AnswerNext(PathOf("open.dat"));
        ASSERT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 1);
        const Bytes saved = ReadBytes(PathOf("open.dat"));
        // A file saved without a password holds six bytes of 0xFF at kPasswordOffset. Looking at
        // the bytes themselves checks the file independently of the reading code used below.
        EXPECT_TRUE(std::all_of(saved.begin() + CDataFile::kPasswordOffset,
                                saved.begin() + CDataFile::kPasswordOffset + 6,
                                [](std::uint8_t b) { return b == 0xFF; }));
        // No question: with none answering, a protected file would stay shut.
        EXPECT_EQ(Reopen(QStringLiteral("open.dat")), CDataFile::kResultOk);
    }
}

TEST(DataFilePaths, ExtensionAndFolderHelpers) {
    struct ExtensionCase {
        const char* path;
        const char* extension;
        bool has;
    };
    // Only the last extension of the file's own name counts, and it has to begin with the one
    // asked for, whatever the case. So A.DATA has .dat, while a.dat.bak and /x.dat/file do not.
    for (const ExtensionCase& c : {
             ExtensionCase{"a.dat", ".dat", true},
             ExtensionCase{"A.DATA", ".dat", true},
             ExtensionCase{"a.sdt", ".dat", false},
             ExtensionCase{"dat", ".dat", false},
             ExtensionCase{"/x.dat/file", ".dat", false},
             ExtensionCase{"/x.sdt/file.dat", ".dat", true},
             ExtensionCase{"a.dat.bak", ".dat", false},
             ExtensionCase{"a.SDT", ".sdt", true},
         }) {
        EXPECT_EQ(
            CDataFile::HasExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.extension)),
            c.has)
            << c.path;
    }
    struct FolderCase {
        const char* path;
        const char* folder;
    };
    // The path is cut after its last '/', which stays: /home/user/a.dat becomes /home/user/. A
    // path without any '/' is left unchanged, so a caller cannot take the result for a folder
    // without having had one in the path.
    for (const FolderCase& c : {
             FolderCase{"/home/user/a.dat", "/home/user/"},
             // A colon or a backslash is part of a name on this system.
             FolderCase{"/home/user/10:30.dat", "/home/user/"},
             FolderCase{"/home/a\\b/c\\d.dat", "/home/a\\b/"},
             FolderCase{"C:a.dat", "C:a.dat"},
             FolderCase{"a.dat", "a.dat"},
             FolderCase{"/", "/"},
         }) {
        // TruncateToFolder changes the string it is given, so each case works on a fresh QString.
        QString path = QString::fromUtf8(c.path);
        CDataFile::TruncateToFolder(path);
        EXPECT_EQ(path, QString::fromUtf8(c.folder)) << c.path;
    }
}

}  // namespace
}  // namespace files_test
