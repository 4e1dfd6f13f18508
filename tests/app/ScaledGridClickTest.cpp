#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "OfferedScreenPages.h"
#include "model/ZoneManage.h"
#include "platform/FormView.h"
#include "support/NewDataFrameTest.h"
#include "support/ScaledScreen.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZnInfoView.h"

// Channel Information as a technician's laptop scaled to 125 %, 150 %, 175 % or 200 % shows it,
// and at 100 %: a click or a double click on the outermost device pixels of a channel's CH Name
// cell, just inside its lines, opens that channel's name editor, and the name typed next is
// stored on that channel and on no other. On every grid of the offered screens the mouse over such
// a pixel is over the cell drawn there.

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kZone = 0;
constexpr int kNameColumn = 5;
constexpr int kFirstDataColumn = 1;
constexpr std::size_t kName = 20;
constexpr std::size_t kNameBytes = 14;  // the rest of a shorter name is zeros
// The channels, from the first shown, whose cells are clicked.
constexpr std::size_t kChannelsClicked = 3;
// Full-width capital A in CP932, which the name cell turns a typed A into.
constexpr std::uint8_t kFullWidthLead = 0x82;
constexpr std::uint8_t kFullWidthA = 0x60;

constexpr double kScales[] = {1.0, 1.25, 1.5, 1.75, 2.0};

enum class Clicks { kOne, kDouble };

// The name typed for a case: two capitals, different for every case.
QString NameFor(int number) {
    constexpr int kLetters = 26;
    return QString(QChar(u'A' + number / kLetters)) + QChar(u'A' + number % kLetters);
}

Bytes StoredFormOf(const QString& typed) {
    Bytes stored;
    for (const QChar letter : typed) {
        stored.push_back(kFullWidthLead);
        stored.push_back(static_cast<std::uint8_t>(kFullWidthA + (letter.unicode() - u'A')));
    }
    return stored;
}

class ScaledGridClickTest : public NewDataFrameTest, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        view_ = OpenActiveByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(view_, nullptr);
    }

    static std::vector<Bytes> Records(int channels) {
        std::vector<Bytes> records;
        for (int channel = 0; channel < channels; ++channel) {
            const auto record = CZoneManage::Instance().GetChannelRecord(kZone, channel);
            records.emplace_back(record.begin(), record.end());
        }
        return records;
    }

    // Clicks (or double-clicks) the pixel, types the name into the editor that opened and
    // stores it with Enter; checks that it is the channel's name that changed, and nothing else.
    void CheckNameTyped(QPoint pixel, int row, Clicks clicks) {
        CMyFlexGrid& grid = *view_->CurrentGrid();
        const int channel = row - 1;
        const int channels = grid.GetRowCount() - 1;
        const QString typed = NameFor(casesRun_++);
        std::vector<Bytes> expected = Records(channels);
        Bytes name = StoredFormOf(typed);
        name.resize(kNameBytes, 0);
        std::copy(name.begin(), name.end(), expected[channel].begin() + kName);

        QWidget& window = *view_->window();
        clicks == Clicks::kOne ? scaled_screen::Click(window, pixel)
                               : scaled_screen::DoubleClick(window, pixel);
        app_test::Pump();
        EXPECT_EQ(grid.GetCurRow(), row);
        EXPECT_EQ(grid.GetCurCol(), kNameColumn);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor took the focus";
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        app_test::Pump();

        const std::vector<Bytes> stored = Records(channels);
        for (int each = 0; each < channels; ++each) {
            EXPECT_EQ(stored[each], expected[each]) << "channel " << each + 1;
        }
        // Back to the grid, with any editor the Enter moved on to put away unchanged.
        grid.SetFocus();
        app_test::Pump();
    }

    CZnInfoView* view_ = nullptr;
    int casesRun_ = 0;
};

TEST_P(ScaledGridClickTest, ANameTypedAfterAClickOnTheCellsOutermostPixelsGoesToThatChannel) {
    if (!scaled_screen::RunsAt(GetParam())) {
        return;
    }
    CMyFlexGrid& grid = *view_->CurrentGrid();
    // The current cell elsewhere, so that every name cell is drawn alike.
    grid.SetFocus();
    grid.SetCurCol(kFirstDataColumn);
    app_test::Pump();
    const scaled_screen::DrawnCells rows = scaled_screen::DrawnRows(grid, kNameColumn);
    ASSERT_GE(rows.cells.size(), kChannelsClicked);
    std::vector<scaled_screen::DrawnCell> channels(rows.cells.begin(),
                                                   rows.cells.begin() + kChannelsClicked);
    for (const auto& cell : channels) {
        ASSERT_TRUE(CZoneManage::Instance().IsChannelPresent(kZone, cell.index - 1));
        const scaled_screen::DrawnCells cols = scaled_screen::DrawnCols(grid, cell.index);
        const auto name = std::find_if(cols.cells.begin(), cols.cells.end(),
                                       [](const auto& col) { return col.index == kNameColumn; });
        ASSERT_NE(name, cols.cells.end());
        const struct {
            const char* which;
            QPoint pixel;
        } edges[] = {{"top pixel row", {rows.along, cell.first}},
                     {"bottom pixel row", {rows.along, cell.last}},
                     {"left pixel column", {name->first, cols.along}},
                     {"right pixel column", {name->last, cols.along}}};
        for (const auto& edge : edges) {
            for (const Clicks clicks : {Clicks::kOne, Clicks::kDouble}) {
                SCOPED_TRACE(std::string(edge.which) + " of channel " + std::to_string(cell.index) +
                             (clicks == Clicks::kOne ? ", click" : ", double click"));
                CheckNameTyped(edge.pixel, cell.index, clicks);
            }
        }
    }
}

// The mouse, moved with no button held, over the outermost pixels of the cells drawn in the first
// shown data column and along the first shown data row: the grid takes the cell drawn there for
// the one under the mouse, which a press then acts on.
TEST_P(ScaledGridClickTest, EveryOfferedGridFindsTheCellDrawnUnderTheMouse) {
    if (!scaled_screen::RunsAt(GetParam())) {
        return;
    }
    int gridsChecked = 0;
    app_test::ForEachOfferedPage(
        *frame_, [&gridsChecked](FormView& view, const OfferedScreen&, const std::string& place) {
            for (CMyFlexGrid* grid : view.findChildren<CMyFlexGrid*>()) {
                if (!grid->isVisible() || !grid->isEnabled()) {
                    continue;
                }
                ++gridsChecked;
                for (const bool rows : {true, false}) {
                    const scaled_screen::DrawnCells drawn =
                        rows ? scaled_screen::DrawnRows(*grid, grid->GetLeftCol())
                             : scaled_screen::DrawnCols(*grid, grid->GetTopRow());
                    EXPECT_FALSE(drawn.cells.empty()) << place;
                    for (const auto& cell : drawn.cells) {
                        for (const int pixel : {cell.first, cell.last}) {
                            const QPoint at =
                                rows ? QPoint(drawn.along, pixel) : QPoint(pixel, drawn.along);
                            scaled_screen::MoveTo(*view.window(), at, Qt::NoButton);
                            EXPECT_EQ(rows ? grid->GetMouseRow() : grid->GetMouseCol(), cell.index)
                                << place << (rows ? ", row" : ", column") << " at device pixel "
                                << pixel;
                        }
                    }
                }
            }
        });
    EXPECT_GT(gridsChecked, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledGridClickTest, testing::ValuesIn(kScales),
                         [](const testing::TestParamInfo<double>& scale) {
                             return "Scale" + std::to_string(static_cast<int>(scale.param * 100));
                         });

}  // namespace
