#include <QDir>

#include "views/nxdn/LuFailsoftView.h"
#include "views/nxdn/LuGpsDataView.h"
#include "views/nxdn/LuIdEditView.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/nxdn/LuScreenFixture.h"

// The Lumarion screens follow the Zone Information screen's zone and record, and a Lumarion zone
// keeps its bytes through a data file.
namespace {

using namespace lu_test;

constexpr int kOtherLuZone = 11;
constexpr std::size_t kCarriedCommon = 0x1240;

class LuScreensFollowTest : public LuScreenTest {
protected:
    void OpenAll() {
        zone_ = Open<CLuZoneEditView>(cmd::kLuZoneEdit);
        id_ = Open<CLuIdEditView>(cmd::kLuIdEdit);
        failsoft_ = Open<CLuFailsoftView>(cmd::kLuFailsoft);
        gps_ = Open<CLuGpsDataView>(cmd::kLuGpsData);
        ASSERT_TRUE(zone_ != nullptr && id_ != nullptr && failsoft_ != nullptr &&
                    gps_ != nullptr);
    }

    CLuZoneEditView* zone_ = nullptr;
    CLuIdEditView* id_ = nullptr;
    CLuFailsoftView* failsoft_ = nullptr;
    CLuGpsDataView* gps_ = nullptr;
};

TEST_F(LuScreensFollowTest, TheScreensFollowTheZoneAndRecordShown) {
    std::string text = "42";
    ASSERT_EQ(Lu().SetIdNumberText(text, kOtherLuZone, 3, L::kIdFieldNumber, false, nullptr), 1);
    OpenAll();
    CMyFlexGrid& grid = *info_->CurrentGrid();
    grid.SetFocus();
    grid.SetCurRow(2);
    app_test::Pump();
    EXPECT_EQ(id_->CurrentRecord(), 1);
    EXPECT_EQ(id_->GetItemText(CLuIdEditView::InputOf(L::kIdFieldNumber)), "101");

    info_->SelectZone(kOtherLuZone);
    app_test::Pump();
    EXPECT_EQ(zone_->CurrentZone(), kOtherLuZone);
    EXPECT_EQ(failsoft_->CurrentZone(), kOtherLuZone);
    EXPECT_EQ(gps_->CurrentZone(), kOtherLuZone);
    EXPECT_NE(zone_->windowTitle().toStdString().find("Zone - 12"), std::string::npos);

    // A zone of another kind closes them all.
    info_->SelectZone(kAnalogZone);
    PumpCloses();
    Activate(info_);
    EXPECT_EQ(frame_->FindView<CLuZoneEditView>(), nullptr);
    EXPECT_EQ(frame_->FindView<CLuIdEditView>(), nullptr);
    EXPECT_EQ(frame_->FindView<CLuFailsoftView>(), nullptr);
    EXPECT_EQ(frame_->FindView<CLuGpsDataView>(), nullptr);
}

TEST_F(LuScreensFollowTest, AnInactiveScreenClosesWhenItBecomesActiveOnAnotherKind) {
    zone_ = Open<CLuZoneEditView>(cmd::kLuZoneEdit);
    failsoft_ = Open<CLuFailsoftView>(cmd::kLuFailsoft);
    ASSERT_NE(failsoft_, nullptr);
    // The failsoft screen alone does not follow the zone while it is not active.
    zone_->SetClosingByOwner(true);
    zone_->CloseFrame();
    PumpCloses();
    EXPECT_EQ(frame_->FindView<CLuFailsoftView>(), nullptr);

    failsoft_ = Open<CLuFailsoftView>(cmd::kLuFailsoft);
    ASSERT_NE(failsoft_, nullptr);
    Activate(info_);
    info_->SelectZone(kAnalogZone);
    app_test::Pump();
    ASSERT_EQ(frame_->FindView<CLuFailsoftView>(), failsoft_);
    Activate(failsoft_);
    PumpCloses();
    EXPECT_EQ(frame_->FindView<CLuFailsoftView>(), nullptr);
}

TEST_F(LuScreensFollowTest, ALumarionZoneKeepsItsBytesThroughADataFile) {
    std::string home = "2";
    ASSERT_EQ(Lu().SetZoneFieldText(home, kLuZone, L::kZoneFieldHomeRecord), 1);
    ASSERT_EQ(Lu().InsertFailsoftEntry(kLuZone, 4), 1);
    byteorder::WriteLe16(Lu().GetFailsoftEntry(kLuZone, 4), L::kFailsoftFrequency, 17);
    std::string zone = "5";
    ASSERT_EQ(Lu().SetGpsEntryFieldFromControl(zone, kLuZone, 2, L::kListFieldFirst, false,
                                               nullptr),
              1);
    const QString path = QDir(test_objects::TemporaryFolder()).filePath(QStringLiteral("lu.dat"));
    QString error;
    ASSERT_EQ(CDataFile::Instance().WriteDataFile(path, error), CDataFile::kResultOk);
    // What the write itself stamps into the image is part of what the file carries.
    const CMemory::ImageAreas written = CMemory::Instance().Edit();
    CMemory::Instance().AsRead() = CMemory::ImageAreas{};
    CDataFile::ProductField header{};
    ASSERT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultOk);
    const CMemory::ImageAreas& read = CMemory::Instance().AsRead();
    EXPECT_EQ(read.main, written.main);
    EXPECT_EQ(read.channelSide, written.channelSide);
    // The common area's side tables of the zone (Zone Add, home IDs, scan add) lie before the
    // few bytes a data file does not carry.
    EXPECT_TRUE(std::equal(read.common.begin(), read.common.begin() + kCarriedCommon,
                           written.common.begin()));
}

}  // namespace
