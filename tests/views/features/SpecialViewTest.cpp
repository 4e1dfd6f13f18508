/*
 * Runs the special settings view against the live data memory and checks both what its controls
 * show and which values change in memory. The grid is worked with real key clicks that pass
 * through its cell edit, while items on the hidden pages get their text set and the matching
 * command or notification sent by hand. Results are read from the band frequency and feature
 * blocks. The view and the tests share these blocks, so a test that writes to them directly
 * redraws or reloads the view before it uses the controls. Some checks call the rule functions
 * alone, with no control involved.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <memory>
#include <span>
#include <string>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/features/SpecialView.h"

// The special settings screen on a new data set, shown on its own. Its hidden pages are worked
// through their controls as the screen's own notifications would.

namespace {

using Rules = CSpecialViewRules;

// All four bytes are 0xFF, the pattern for an entry with no frequency; it differs from 0 Hz.
constexpr std::uint32_t kUnset = 0xFFFFFFFF;

class SpecialViewTest : public testing::Test {
protected:
    // The model and the new data set come before the view, because the tests expect the view to
    // show the defaults already in memory. The window is made active because the grid tests
    // compare the focus widget, and Qt gives keyboard focus only within an active window.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        view_ = std::make_unique<CSpecialView>();
        view_->show();
        QApplication::setActiveWindow(view_.get());
        view_->InitialUpdate();
        QCoreApplication::processEvents();
    }

    CMyFlexGrid& Grid() { return *view_->Grid(); }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static std::span<std::uint8_t> Feature() {
        return CMemory::Instance().Sections().FeatureBlock;
    }
    // An entry takes 8 bytes: the receive frequency in Hz at +0 and the transmit frequency at +4,
    // both little-endian. Entry 1 receive is at offset 8, entry 3 transmit at 3 * 8 + 4 = 28.
    // Entries count from 0 but grid rows from 1, so entry 1 is shown in row 2.
    static std::uint32_t Tuning(int entry, int column) {
        const std::size_t offset = static_cast<std::size_t>(entry) * 8 + (column == 2 ? 4 : 0);
        return byteorder::ReadLe32(CMemory::Instance().Sections().BandFrequencyBlock, offset);
    }
    // Writes straight to memory, past the view; the grid keeps its old text until DrawGrid is
    // called.
    static void SetTuning(int entry, int column, std::uint32_t hz) {
        const std::size_t offset = static_cast<std::size_t>(entry) * 8 + (column == 2 ? 4 : 0);
        byteorder::WriteLe32(CMemory::Instance().Sections().BandFrequencyBlock, offset, hz);
    }
    // The zone is one 16-bit count of minutes, so hours and minutes are two views of the same
    // word: 3:45 is stored as 225.
    static std::uint16_t TimeZone() { return byteorder::ReadLe16(Feature(), Rules::kTimeZoneWord); }
    static void Key(QWidget* target, int key) {
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        QCoreApplication::processEvents();
    }
    // Opens the cell with Enter, types the text and stores it with Enter.
    void TypeIntoCell(int row, int column, const QString& text) {
        Grid().SetFocus();
        Grid().SetCurRow(row);
        Grid().SetCurCol(column);
        Key(&Grid(), Qt::Key_Return);
        // A fatal assertion leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_EQ(Focused(), view_->GetDlgItem(CSpecialView::kCellEdit));
        // Emptied first so that the typed digits replace whatever text the edit opened with
        // instead of joining it.
        view_->GetItem<CInputChar>(CSpecialView::kCellEdit)->clear();
        QTest::keyClicks(Focused(), text);
        Key(Focused(), Qt::Key_Return);
    }
    static const SettingItemDesc& Row(int page, int item) {
        return Rules::kPages[static_cast<std::size_t>(page)].rows[static_cast<std::size_t>(item)];
    }
    // Types into an item's edit and lets the edit lose the focus.
    void TypeItem(int page, int item, const char* text) {
        auto* edit = view_->GetItem<CInputChar>(Row(page, item).inputId);
        edit->setText(QString::fromLatin1(text));
        // setText alone stores nothing here; the kill-focus command is what makes the view read
        // the edit. Sending it by hand means that the edit needs no real focus, which a hidden
        // control could not take.
        view_->SendCommand(edit, ctlnotify::kEditKillFocus);
    }
    // The spin belongs to the same row description as the edit, under extraId, and delta carries
    // the direction: 1 up, -1 down.
    void SpinItem(int page, int item, int delta) {
        view_->SendNotify(view_->GetDlgItem(Row(page, item).extraId), ctlnotify::kSpinDeltaPos,
                          delta);
    }
    std::string Shown(int page, int item) const {
        return view_->ControlHost::GetItemText(Row(page, item).inputId);
    }
    static QString Text(int number) { return CLanguage::Instance().GetUiText(number); }

    std::unique_ptr<CSpecialView> view_;
};

TEST_F(SpecialViewTest, ShowsOnlyTheTuningTableWithTheModelDefaults) {
    EXPECT_EQ(view_->windowTitle(), Text(CSpecialView::kCaptionText));
    EXPECT_FALSE(view_->GetDlgItem(CSpecialView::kTabControl)->isVisible());
    EXPECT_TRUE(Grid().isVisible());
    // One battery edit stands in for the hidden pages: the control exists, since it is found by
    // its id, but it is not visible.
    EXPECT_FALSE(view_->GetDlgItem(Row(Rules::kBatteryPage, 1).inputId)->isVisible());
    // Entry 0 is read from row 1, and column 0 must hold some label. The frequencies are shown in
    // MHz with six decimals.
    for (int entry = 0; entry < Rules::kTuningEntries; ++entry) {
        EXPECT_EQ(Grid().GetCellText(entry + 1, 1), "351.287500");
        EXPECT_EQ(Grid().GetCellText(entry + 1, 2), "351.312500");
        EXPECT_FALSE(Grid().GetCellText(entry + 1, 0).empty());
    }
}

TEST_F(SpecialViewTest, TypedTuningFrequenciesAndTheirFallbacks) {
    // Row 2 is entry 1: "351.35" is stored as 351350000 Hz and shown again padded to six decimals.
    TypeIntoCell(2, Rules::kReceiveColumn, QStringLiteral("351.35"));
    EXPECT_EQ(Tuning(1, Rules::kReceiveColumn), 351350000u);
    EXPECT_EQ(Grid().GetCellText(2, 1), "351.350000");

    // An emptied cell takes the model's default again.
    const struct {
        int column;
        std::uint32_t modelDefault;
    } emptied[] = {{Rules::kReceiveColumn, 351287500}, {Rules::kTransmitColumn, 351312500}};
    for (const auto& cell : emptied) {
        // Another frequency is stored first, because on new data the cell already holds the
        // default and the test would pass even if nothing were written.
        SetTuning(3, cell.column, 351400000);
        view_->DrawGrid();
        Grid().SetFocus();
        Grid().SetCurRow(4);
        Grid().SetCurCol(cell.column);
        // Delete opens the edit without its old text, so the Enter that follows stores an empty
        // entry.
        Key(&Grid(), Qt::Key_Delete);
        ASSERT_EQ(Focused(), view_->GetDlgItem(CSpecialView::kCellEdit));
        Key(Focused(), Qt::Key_Return);
        EXPECT_EQ(Tuning(3, cell.column), cell.modelDefault) << cell.column;
    }
    // Neither a valid frequency nor an emptied cell may bring up a message. This also fixes the
    // starting count for the two warnings below.
    EXPECT_TRUE(test_objects::Modal().Shown().empty());

    // Outside the band: the warning, and the range end is kept.
    TypeIntoCell(1, Rules::kReceiveColumn, QStringLiteral("999"));
    // The limit is taken from the first refused value and compared with the second, so 999 and
    // 2000 must end at the same frequency. The exact limit is left open; the test only requires it
    // to be below 999 MHz and no lower than the default transmit frequency.
    const std::uint32_t rangeEnd = Tuning(0, Rules::kReceiveColumn);
    TypeIntoCell(1, Rules::kReceiveColumn, QStringLiteral("2000"));
    EXPECT_EQ(Tuning(0, Rules::kReceiveColumn), rangeEnd);
    EXPECT_LT(rangeEnd, 999000000u);
    EXPECT_GE(rangeEnd, 351312500u);
    ASSERT_EQ(test_objects::Modal().Shown().size(), 2u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text, Text(10026016));
}

TEST_F(SpecialViewTest, TransmitCellWaitsForItsReceiveFrequency) {
    // Both halves are cleared, since the transmit cell is closed only while its own entry has no
    // receive frequency.
    SetTuning(2, Rules::kReceiveColumn, kUnset);
    SetTuning(2, Rules::kTransmitColumn, kUnset);
    view_->DrawGrid();
    Grid().SetFocus();
    Grid().SetCurRow(3);
    Grid().SetCurCol(Rules::kTransmitColumn);
    Key(&Grid(), Qt::Key_Return);
    EXPECT_NE(Focused(), view_->GetDlgItem(CSpecialView::kCellEdit));
    // A typed digit goes to the receive cell instead.
    Grid().SetCurRow(3);
    Grid().SetCurCol(Rules::kTransmitColumn);
    // The key that moves the cursor to the receive column also becomes the first character of the
    // edit: '3' followed by "51.3" gives 351.3 MHz.
    Key(&Grid(), '3');
    EXPECT_EQ(Grid().GetCurCol(), Rules::kReceiveColumn);
    ASSERT_EQ(Focused(), view_->GetDlgItem(CSpecialView::kCellEdit));
    QTest::keyClicks(Focused(), QStringLiteral("51.3"));
    Key(Focused(), Qt::Key_Return);
    EXPECT_EQ(Tuning(2, Rules::kReceiveColumn), 351300000u);
    // The unset transmit half takes 351.300000, not the model default of 351.312500.
    EXPECT_EQ(Tuning(2, Rules::kTransmitColumn), 351300000u) << "the receive value is taken";
}

TEST_F(SpecialViewTest, TimeZoneHoursAndMinutes) {
    // 13 hours would be 780 minutes; the value is held at 12 * 60 = 720 and the edit is rewritten
    // to match.
    TypeItem(Rules::kTimePage, Rules::kHoursItem, "13");
    EXPECT_EQ(TimeZone(), 720);
    EXPECT_EQ(Shown(Rules::kTimePage, Rules::kHoursItem), "12");
    TypeItem(Rules::kTimePage, Rules::kHoursItem, "3");
    TypeItem(Rules::kTimePage, Rules::kMinutesItem, "50");
    EXPECT_EQ(TimeZone(), 3 * 60 + 45);
    EXPECT_EQ(Shown(Rules::kTimePage, Rules::kMinutesItem), "45");
    // The 45 minutes from the step before are still in force, so 12 hours would give 765 and the
    // cap has to drop the minutes.
    TypeItem(Rules::kTimePage, Rules::kHoursItem, "12");
    EXPECT_EQ(TimeZone(), 720) << "12:45 is kept at 12:00";

    const struct {
        int from;
        int delta;
        int to;
    } spins[] = {{11 * 60 + 30, 1, 720}, {720, 1, 0}, {0, -1, 720}};
    for (const auto& spin : spins) {
        byteorder::WriteLe16(Feature(), Rules::kTimeZoneWord, static_cast<std::uint16_t>(spin.from));
        // The word was written behind the view's back, so the edits must be reloaded before the
        // spin works on them.
        view_->LoadAll();
        SpinItem(Rules::kTimePage, Rules::kHoursItem, spin.delta);
        EXPECT_EQ(TimeZone(), spin.to) << spin.from;
        EXPECT_EQ(Shown(Rules::kTimePage, Rules::kMinutesItem), "00");
    }
}

TEST_F(SpecialViewTest, ParameterAndBatteryThresholds) {
    TypeItem(Rules::kParameterPage, Rules::kParameterItem, "2");
    EXPECT_EQ(Feature()[Rules::kParameterByte], 2);
    const std::string word = CLanguage::Instance().GetText(Rules::kParameterSpecialText);
    // The first character of the special word is enough: it is stored as 255 and the edit is
    // completed to the whole word.
    TypeItem(Rules::kParameterPage, Rules::kParameterItem, word.substr(0, 1).c_str());
    EXPECT_EQ(Feature()[Rules::kParameterByte], 255);
    EXPECT_EQ(Shown(Rules::kParameterPage, Rules::kParameterItem), word);

    const struct {
        const char* typed;
        int stored;
        const char* volts;
    } steps[] = {{"0", 0, "6.19"}, {"132", 132, "8.99"}, {"200", 132, "8.99"}, {"40", 40, "7.04"}};
    for (const auto& step : steps) {
        TypeItem(Rules::kBatteryPage, Rules::kSufficientStepItem, step.typed);
        EXPECT_EQ(Feature()[Rules::kSufficientStepByte], step.stored) << step.typed;
        EXPECT_EQ(Shown(Rules::kBatteryPage, Rules::kSufficientStepItem + 1), step.volts);
    }
    SpinItem(Rules::kBatteryPage, Rules::kLowStepItem, -1);
    EXPECT_EQ(Feature()[Rules::kLowStepByte], 3);
    EXPECT_EQ(Shown(Rules::kBatteryPage, Rules::kLowStepItem + 1), "6.26");
}

// Bytes 129 and 130 are written together: 180 has its own companion, the other phases share one.
TEST_F(SpecialViewTest, XtPhaseWritesItsCompanionByte) {
    const struct {
        int phase;
        int companion;
        int text;
    } phases[] = {{240, 180, 10131503}, {120, 180, 10131502}, {180, 150, 10131501}};
    for (const auto& p : phases) {
        // Both bytes are zeroed so that neither expected value can be left over from the phase
        // before.
        Feature()[Rules::kXtPhaseByte] = 0;
        Feature()[Rules::kXtCompanionByte] = 0;
        Rules::SetXtPhase(p.phase);
        EXPECT_EQ(Feature()[Rules::kXtPhaseByte], p.phase);
        EXPECT_EQ(Feature()[Rules::kXtCompanionByte], p.companion) << p.phase;
        std::string text;
        Rules::GetItemText(text, Rules::kXtPhaseItem);
        EXPECT_EQ(text, CLanguage::Instance().GetText(p.text)) << p.phase;
    }
}

TEST_F(SpecialViewTest, GpsItemsAreDisabledAndPrintTheirTexts) {
    // Disabled here is only the rule's answer; the time zone test still changes the hours, because
    // it sends the notification itself.
    for (int item = Rules::kAdjustByGpsItem; item <= Rules::kMinutesItem; ++item) {
        EXPECT_EQ(Rules::IsItemEnabled(Rules::kTimePage, item), 0) << item;
    }
    EXPECT_EQ(Rules::IsItemEnabled(Rules::kParameterPage, 0), 0);
    EXPECT_EQ(Rules::IsItemEnabled(Rules::kBatteryPage, 1), 1);
    std::string text;
    // The text is filled in although the return value is 0, so 0 does not mean that there is no
    // text. The text number is the one for phase 180, which is what new data holds.
    EXPECT_EQ(Rules::GetItemText(text, Rules::kXtPhaseItem), 0);
    EXPECT_EQ(text, CLanguage::Instance().GetText(10131501));
    EXPECT_EQ(Rules::GetItemText(text, Rules::kAdjustByGpsItem), 0);
    EXPECT_EQ(text, CLanguage::Instance().GetText(10029014));

    // The TVU check box stores at once, checked as 0.
    auto* tvu = view_->GetItem<QCheckBox>(Row(Rules::kTimePage, Rules::kTvuModeItem).labelId);
    // A click is enough, with no kill-focus command as the edits need. The inverted bit means that
    // checking the box clears it.
    tvu->click();
    EXPECT_EQ(Feature()[Rules::kTvuModeByte] & Rules::kTvuModeBit, 0);
}

}  // namespace
