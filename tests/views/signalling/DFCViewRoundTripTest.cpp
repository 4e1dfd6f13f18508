/*
 * Enters values through the signalling screen, keeps a snapshot of the bytes behind them, and
 * checks that the same bytes come back after leaving memory. SetUp opens the screen on a new data
 * set, types the values and stores the snapshot in entered_. A test then sends the data out,
 * replaces or clears what memory holds, brings it back and compares a fresh snapshot. File and
 * radio reads land in AsRead(), so TakeWhatWasRead has to run before the comparison; the text
 * import is compared without that step.
 */
#include <QTemporaryDir>

#include <vector>

#include "files/ExportData.h"
#include "files/ImportData.h"
#include "link/ReadRadioDlg.h"
#include "link/WriteRadioFixture.h"
#include "platform/ByteOrder.h"
#include "views/signalling/DFCViewFixture.h"

// What the signalling screen stores survives the data file, the text exchange (the lists) and the
// radio.

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kOwnIdEdit = 1361;
constexpr int kEmergencyStatusBox = 2097;
// Seven bytes, 0x442 to 0x448, of the common area, which lies outside the signalling block.
constexpr std::size_t kCommonAudioFirst = 0x442;
constexpr std::size_t kCommonAudioBytes = 7;

Bytes Copy(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// The bytes the screen edits: the signalling block, the three lists, the audio bytes.
struct Edited {
    Bytes signalling;
    Bytes lists;
    Bytes audio;

    // Copies the bytes instead of keeping spans, because spans would follow the live image and a
    // later comparison would test it against itself. The lists are joined in the order unit,
    // group, status.
    static Edited Now() {
        CMemory::SectionPointers& sections = CMemory::Instance().Sections();
        Bytes lists = Copy(sections.UnitIdList);
        for (const auto list : {sections.GroupIdList, sections.StatusList}) {
            lists.insert(lists.end(), list.begin(), list.end());
        }
        return {Copy(sections.SignallingBlock), lists,
                Copy(std::span(CMemory::Instance().Edit().common)
                         .subspan(kCommonAudioFirst, kCommonAudioBytes))};
    }
    bool operator==(const Edited&) const = default;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // Each line is a copy, so chopping the carriage return leaves the split list alone. Text that
    // ends in a newline yields a last empty line: "A\r\nB\r\n" gives "A", "B" and "".
    for (QByteArray line : QByteArray::fromStdString(text).split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        lines.push_back(line.toStdString());
    }
    return lines;
}

class DFCViewRoundTripTest : public write_test::WriteRadioFixture, public DFCViewDriver {
protected:
    void SetUp() override {
        WriteRadioFixture::SetUp();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        Open();
        EnterOnTheScreen();
        entered_ = Edited::Now();
        // The snapshot is complete by now; closing the screen leaves the tests with stored data
        // only.
        view_.reset();
    }

    // Another data set in the image, which the way back must replace.
    void ForgetWhatWasEntered() {
        CDataFile::Instance().InitNewData();
        ASSERT_NE(Edited::Now(), entered_);
    }

    // A setting of each kind and a row of each list.
    void EnterOnTheScreen() {
        QWidget* ownId = Control(kOwnIdEdit);
        Item<QLineEdit>(kOwnIdEdit)->selectAll();
        Type(ownId, "4321");
        Key(ownId, Qt::Key_Return);
        Item<QCheckBox>(kEmergencyStatusBox)->click();
        ShowTab(CDFCView::kUnitPage);
        TypeIntoCell(CDFCView::kUnitGrid, 2, CDFCViewRules::kIdColumn, "55");
        ShowTab(CDFCView::kGroupPage);
        TypeIntoCell(CDFCView::kGroupGrid, 15, CDFCViewRules::kIdColumn, "777");
        // Group row 15 got its ID 777 just above, and it needs one: a persistent GID naming a
        // group without an ID is refused. Grid row 3 is slot 2, so the number lands at 0x6A + 2 *
        // 2.
        TypeIntoCell(CDFCView::kPersistentGidGrid, 3, 1, "15");
        ShowTab(CDFCView::kStatusPage);
        TypeIntoCell(CDFCView::kStatusGrid, 25, CDFCViewRules::kIdColumn, "99");
        ASSERT_EQ(byteorder::ReadLe16(Signalling(), 0x6A + 4), 15);
    }

    // As the main frame does after an open or a read: what was read becomes the data.
    static void TakeWhatWasRead() {
        CMemory::Instance().Edit() = CMemory::Instance().AsRead();
        // Comes after the image is replaced, since Edited::Now reads the lists through the section
        // pointers.
        CMemory::Instance().SetIdListPointers();
    }

    static int RunRead() {
        // The handler is registered before Run, which opens the dialog. The cast to a reference
        // throws if another dialog comes up.
        test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
            dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
            return dialog.result();
        });
        return CReadRadioDlg::Run(nullptr);
    }

    Edited entered_;
};

TEST_F(DFCViewRoundTripTest, SaveAndOpenKeepWhatWasEntered) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("signalling.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(nullptr, path));
    ForgetWhatWasEntered();
    ASSERT_EQ(CDataFile::Instance().OpenPath(nullptr, path), 0);
    TakeWhatWasRead();
    EXPECT_EQ(Edited::Now(), entered_);
}

TEST_F(DFCViewRoundTripTest, ExportAndImportKeepTheLists) {
    // The text is built before the lists are cleared, so the import alone can restore them.
    const std::string text = CExportData::BuildText();
    for (const int list :
         {CDFCViewRules::kUnitList, CDFCViewRules::kGroupList, CDFCViewRules::kStatusList}) {
        CDFCViewRules::ClearList(list);
    }
    ASSERT_NE(Edited::Now().lists, entered_.lists);
    ASSERT_EQ(CImportData::Instance().ImportLines(Lines(text)), CImportData::kResultOk);
    EXPECT_EQ(Edited::Now().lists, entered_.lists);
}

TEST_F(DFCViewRoundTripTest, WriteToTheRadioAndReadBack) {
    ASSERT_EQ(RunWrite().result, QDialog::Accepted);
    ForgetWhatWasEntered();
    ASSERT_EQ(RunRead(), QDialog::Accepted);
    TakeWhatWasRead();
    EXPECT_EQ(Edited::Now(), entered_);
}

}  // namespace
