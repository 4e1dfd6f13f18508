#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/AppTestSupport.h"
#include "files/DataFile.h"
#include "link/RadioLinkFixture.h"
#include "link/ReadRadioDlg.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "support/EncryptionKeys.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoFixture.h"
#include "views/zones/ZnInfoView.h"

// Whatever brings new data into the program, the Zone Information screen opens again on it: a new
// data set, a data file saved and opened again, and a read from the radio. The collective boxes
// keep their ticks across these loads.

namespace {

class ZnInfoLoadTest : public RadioLinkFixture {
protected:
    void SetUp() override {
        RadioLinkFixture::SetUp();
        frame_ = &app_test::StartFrame();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        CDataFile::Instance().TakeSnapshot();
        ASSERT_TRUE(folder_.isValid());
    }

    // The open screen after the load's posted command ran; null when none opened.
    CZnInfoView* Screen() {
        app_test::Pump();
        return frame_->FindView<CZnInfoView>();
    }
    static void NameChannelOne(const QString& name) {
        CZoneManage::Instance().SetChannelFieldText(Cp932::FromUnicode(name), 0, 0, kNameField);
    }
    // The radio holds the data as it is now.
    void PutDataIntoRadio() {
        const CMemory::ImageAreas& radioData = CMemory::Instance().Edit();
        std::ranges::copy(radioData.main, radio.Main().begin());
        std::copy_n(radioData.common.begin(), 0x1200, radio.SecondMemory().begin());
        std::copy_n(radioData.common.begin() + 0x1200, 0x100,
                    radio.SecondMemory().begin() + 0x3100);
        std::ranges::copy(radioData.channelSide, radio.SecondMemory().begin() + 0x2B00);
    }
    // Reads the radio, as the Program menu's Read does with OK in its dialog.
    void Read() {
        test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
            dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
            return dialog.result();
        });
        frame_->RouteCommand(cmd::kProgramRead);
    }
    static std::string StoredName() {
        std::string text;
        CZoneManage::Instance().GetChannelFieldText(0, 0, kNameField, text);
        return text;
    }
    // The screen shows zone 1's 35 channels as the image holds them, the first named so.
    static void ExpectShows(CZnInfoView& view, const QString& name) {
        const CMyFlexGrid& grid = *view.CurrentGrid();
        EXPECT_EQ(view.GetCurrentZone(), 0);
        ASSERT_EQ(grid.GetRowCount(), kChannels + 1);
        EXPECT_EQ(grid.GetCellText(1, kNameColumn), Cp932::FromUnicode(name));
        EXPECT_EQ(grid.GetCellText(1, kNameColumn), StoredName());
        EXPECT_TRUE(view.isVisible());
        EXPECT_NE(view.Frame(), nullptr);
    }

    CMainFrame* frame_ = nullptr;
    QTemporaryDir folder_;
    const QString renamed_ = QStringLiteral("\uFF32\uFF21\uFF24\uFF29\uFF2F");
};

TEST_F(ZnInfoLoadTest, ANewDataSetShowsItsDefaultChannels) {
    NameChannelOne(renamed_);
    test_objects::Modal().AnswerNext(msgbox::kIdOk);  // make a new data set
    test_objects::Modal().AnswerNext(msgbox::kIdNo);  // without saving the changes
    frame_->RouteCommand(cmd::kFileNew);

    CZnInfoView* view = Screen();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(StoredName(), Cp932::FromUnicode(renamed_));
    ExpectShows(*view, Cp932::ToUnicode(StoredName()));
}

TEST_F(ZnInfoLoadTest, ASavedFileOpenedAgainShowsItsChannels) {
    const QString path = folder_.filePath(QStringLiteral("zones.dat"));
    NameChannelOne(renamed_);
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    CDataFile::Instance().InitNewData();
    CDataFile::Instance().TakeSnapshot();
    ASSERT_NE(StoredName(), Cp932::FromUnicode(renamed_));

    test_objects::FileDialogs().AnswerNext(path);
    frame_->RouteCommand(cmd::kFileOpen);

    CZnInfoView* view = Screen();
    ASSERT_NE(view, nullptr);
    ExpectShows(*view, renamed_);
}

TEST_F(ZnInfoLoadTest, DataReadFromTheRadioShowsItsChannels) {
    // The radio holds a data set whose first channel has a name of its own.
    NameChannelOne(renamed_);
    PutDataIntoRadio();
    CDataFile::Instance().InitNewData();
    CDataFile::Instance().TakeSnapshot();

    Read();

    CZnInfoView* view = Screen();
    ASSERT_NE(view, nullptr);
    ExpectShows(*view, renamed_);
}

// Once ticked, UC Collect and the Conf boxes stay ticked while the program runs: on the screen
// closed and opened again, and on the screen that New, Open and Read open.
TEST_F(ZnInfoLoadTest, TheCollectiveBoxesStayTickedOnEveryScreenOpenedAfter) {
    // Data with an encryption key, which offers Encryption Conf and Multi Conf.
    test_keys::DefineKeyForPerChannelEncryption(0, 0x1234);
    const QString path = folder_.filePath(QStringLiteral("keys.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    PutDataIntoRadio();
    frame_->RouteCommand(cmd::kZoneInformation);
    ASSERT_NE(Screen(), nullptr);

    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"closed and opened again",
         [this] {
             Screen()->GetItem<QPushButton>(zninfo::kCloseButton)->click();
             ASSERT_EQ(Screen(), nullptr);
             frame_->RouteCommand(cmd::kZoneInformation);
         }},
        {"Open",
         [this, path] {
             test_objects::FileDialogs().AnswerNext(path);
             frame_->RouteCommand(cmd::kFileOpen);
         }},
        {"Read", [this] { Read(); }},
        // Last: the new data has no key, so its screen offers the key boxes greyed.
        {"New",
         [this] {
             test_objects::Modal().AnswerNext(msgbox::kIdOk);
             frame_->RouteCommand(cmd::kFileNew);
         }},
    };
    constexpr int kBoxes[] = {zninfo::kUcConfBox, zninfo::kPowerConfBox, zninfo::kSignalConfBox,
                              zninfo::kEncryptionConfBox, zninfo::kMultiConfBox};
    for (const auto& [way, load] : ways) {
        SCOPED_TRACE(way);
        const QPointer<CZnInfoView> before = Screen();
        ASSERT_FALSE(before.isNull());
        for (const int id : kBoxes) {
            auto* box = before->GetItem<QCheckBox>(id);
            if (!box->isChecked()) {
                box->click();
            }
            ASSERT_TRUE(box->isChecked()) << id;
        }
        CDataFile::Instance().TakeSnapshot();
        load();
        CZnInfoView* after = Screen();
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(before.isNull()) << "the screen was built anew";
        for (const int id : kBoxes) {
            EXPECT_TRUE(after->GetItem<QCheckBox>(id)->isChecked()) << id;
        }
    }
}

}  // namespace
