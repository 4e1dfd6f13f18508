/*
 * Hands named pipes to the data import, the message preview and the picture and display text
 * imports, and checks that each turns the pipe down with no reader left waiting on it. The imports
 * get the pipe as the scripted chooser's next answer, queued before the call, while the preview
 * takes the path directly. Each call runs while a PipeWriterGuard on that pipe is alive. After an
 * import, the message shown is compared with the language text and the memory image with the copy
 * taken beforehand.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "TextExchangeFixture.h"
#include "core/Language.h"
#include "files/BitmapDataFile.h"
#include "files/ImportData.h"
#include "files/dialogs/CustomFileDlg.h"
#include "rules/features/DispCustomDataFile.h"
#include "support/PipeWriterGuard.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace files_test {
namespace {

// Whatever reads a file the user picked reads only an ordinary file, and never waits on a named
// pipe that another program would have to write into.
class PipeReadersTest : public TextExchangeTest {
protected:
    // The name is joined on without a separator, so Folder() has to end in one. mkfifo fails on a
    // name already taken, so every pipe in a test needs its own.
    static QString MakePipe(const QString& name) {
        const QString path = Folder() + name;
        // Mode 0600 lets the owner read and write, so a refusal comes from the kind of file and
        // not from its permissions.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
};

TEST_F(PipeReadersTest, ImportRefusesANamedPipe) {
    FillDataSet();
    CDataFile::Instance().TakeSnapshot();
    const CMemory::ImageAreas before = Image();
    const QString pipe = MakePipe(QStringLiteral("pipe.itm"));
    test_objects::FileDialogs().AnswerNext(pipe);
    {
        // A blocking open of a pipe for reading waits for a writer, so the guard stands before the
        // import starts and is asked before it goes.
        const PipeWriterGuard guard(pipe);
        EXPECT_EQ(CImportData::Instance().Import(nullptr), CImportData::kResultCancelled);
        EXPECT_FALSE(guard.FoundAWaitingReader());
    }
    // Stops the test when no box was shown, since back() needs at least one.
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown().back().text.toStdString(),
              CLanguage::Instance().GetText(10026211));
    EXPECT_TRUE(ImageIs(before));
}

// Picking a pipe in the chooser that previews a data file's message shows none, at once.
TEST_F(PipeReadersTest, ThePreviewOfANamedPipeIsEmpty) {
    const QString pipe = MakePipe(QStringLiteral("pipe.dat"));
    std::string line1;
    std::string line2;
    {
        const PipeWriterGuard guard(pipe);
        EXPECT_EQ(CCustomFileDlg::ReadHeaderPreview(pipe, line1, line2),
                  CCustomFileDlg::kPreviewNoFile);
        EXPECT_FALSE(guard.FoundAWaitingReader());
    }
}

// The pictures and the display texts taken from files say they cannot read a pipe.
TEST_F(PipeReadersTest, PictureAndDisplayTextImportsCannotReadANamedPipe) {
    const CMemory::ImageAreas before = Image();
    struct Case {
        const char* what;
        QString pipe;
        std::function<void()> import;
    };
    // Building the table makes both pipes, before the first import runs.
    const std::vector<Case> cases{
        {"a power-on picture", MakePipe(QStringLiteral("pipe.bmp")),
         [] {
             CBitmapDataFile::Header header{};
             CBitmapDataFile::Bits bits{};
             QString folder = Folder();
             EXPECT_EQ(CBitmapDataFile::ImportBitmap(nullptr, header, bits, folder),
                       CBitmapDataFile::kCannotRead);
         }},
        {"display texts", MakePipe(QStringLiteral("texts.dat")),
         [] {
             std::array<std::uint8_t, CDispCustomDataFile::kHeaderSize> header{};
             CDispCustomDataFile file;
             EXPECT_EQ(file.ImportDisplayTexts(nullptr, header), CDispCustomDataFile::kCannotRead);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_objects::FileDialogs().AnswerNext(c.pipe);
        // Boxes add up over the cases, so each import is measured against the count just before
        // it.
        const std::size_t shown = test_objects::Modal().Shown().size();
        {
            const PipeWriterGuard guard(c.pipe);
            c.import();
            EXPECT_FALSE(guard.FoundAWaitingReader());
        }
        ASSERT_EQ(test_objects::Modal().Shown().size(), shown + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().text.toStdString(),
                  CLanguage::Instance().GetText(10026001));
        EXPECT_TRUE(ImageIs(before));
    }
}

}  // namespace
}  // namespace files_test
