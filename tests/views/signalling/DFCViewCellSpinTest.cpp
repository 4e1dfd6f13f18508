#include <QToolButton>

#include <string>
#include <vector>

#include "platform/ByteOrder.h"
#include "ui/MySpin.h"
#include "views/signalling/DFCViewFixture.h"

// The spins of the list cells' editors, clicked and keyed in the screen's own frame: each step
// stores the value, shows it in the editor, which stays open, and wraps at the ends.

namespace {

constexpr std::size_t kIdWord = 18;
constexpr std::size_t kPersistentGids = 0x6A;
constexpr int kGroupIdZeroText = 10071502;
constexpr int kNoneText = 10029001;

// How a step is asked for: a click on the spin's arrow, or the arrow key in the editor.
enum class By { Mouse, Key };

class DFCViewCellSpinTest : public DFCViewFixture {
protected:
    void OpenScreen() override { OpenInFrame(); }

    // Opens the cell's editor with Enter and types the text into it.
    void OpenAndType(int gridId, int row, const char* text) {
        GoTo(gridId, row, CDFCViewRules::kIdColumn);
        Key(&Grid(gridId), Qt::Key_Return);
        auto* edit = qobject_cast<QLineEdit*>(Focused());
        ASSERT_NE(edit, nullptr) << "no cell editor opened";
        edit->selectAll();
        Type(edit, text);
    }

    void Step(int spinId, int direction, By by) {
        if (by == By::Key) {
            Key(Focused(), direction > 0 ? Qt::Key_Up : Qt::Key_Down);
            return;
        }
        auto* spin = Item<CMySpin>(spinId);
        QToolButton* arrow = direction > 0 ? spin->UpButton() : spin->DownButton();
        QTest::mouseClick(arrow, Qt::LeftButton, Qt::NoModifier, arrow->rect().center());
        QCoreApplication::processEvents();
    }
};

struct Spun {
    int direction;
    int stored;
    std::string shown;
};

struct SpinCase {
    const char* list;
    int page;
    int gridId;
    int editId;
    int spinId;
    int row;
    const char* typed;
    std::vector<Spun> steps;
};

int StoredValue(const SpinCase& test) {
    switch (test.gridId) {
        case CDFCView::kUnitGrid:
            return byteorder::ReadLe16(DFCViewDriver::Unit(test.row - 1), kIdWord);
        case CDFCView::kGroupGrid:
            return byteorder::ReadLe16(DFCViewDriver::Group(test.row - 1), kIdWord);
        default:
            return byteorder::ReadLe16(
                DFCViewDriver::Signalling(),
                kPersistentGids + 2 * static_cast<std::size_t>(test.row - 1));
    }
}

TEST_F(DFCViewCellSpinTest, ArrowsAndArrowKeysStepTheTypedValueAndWrap) {
    const std::string all = Text(kGroupIdZeroText);
    const std::string none = Text(kNoneText);
    // A new data set has group records 1-11 in use (the 11th with ID 0) and persistent GID slot
    // 1 on group record 1.
    const SpinCase cases[] = {
        {"unit ID",
         CDFCView::kUnitPage,
         CDFCView::kUnitGrid,
         CDFCView::kUnitEdit,
         CDFCView::kUnitSpin,
         2,
         "65518",
         {{+1, 65519, "65519"}, {+1, 1, "1"}, {-1, 65519, "65519"}, {-1, 65518, "65518"}}},
        {"group ID",
         CDFCView::kGroupPage,
         CDFCView::kGroupGrid,
         CDFCView::kGroupEdit,
         CDFCView::kGroupSpin,
         3,
         "65519",
         {{+1, 0, all}, {+1, 1, "1"}, {-1, 0, all}, {-1, 65519, "65519"}}},
        {"persistent GID",
         CDFCView::kGroupPage,
         CDFCView::kPersistentGidGrid,
         CDFCView::kPersistentGidEdit,
         CDFCView::kPersistentGidSpin,
         1,
         "5",
         {{+1, 6, "6"}, {-1, 5, "5"}, {-1, 4, "4"}, {+1, 5, "5"}}},
        {"persistent GID at its ends",
         CDFCView::kGroupPage,
         CDFCView::kPersistentGidGrid,
         CDFCView::kPersistentGidEdit,
         CDFCView::kPersistentGidSpin,
         2,
         "11",
         {{+1, 0xFFFF, none}, {+1, 1, "1"}, {-1, 0xFFFF, none}, {-1, 11, "11"}}},
    };
    for (const By by : {By::Mouse, By::Key}) {
        for (const SpinCase& test : cases) {
            SCOPED_TRACE(std::string(test.list) + (by == By::Mouse ? " by mouse" : " by keys"));
            ShowTab(test.page);
            ASSERT_NO_FATAL_FAILURE(OpenAndType(test.gridId, test.row, test.typed));
            QWidget* edit = Control(test.editId);
            for (const Spun& step : test.steps) {
                Step(test.spinId, step.direction, by);
                EXPECT_EQ(StoredValue(test), step.stored);
                EXPECT_EQ(View().GetItemText(test.editId), step.shown);
                ASSERT_TRUE(edit->isVisible()) << "the step closed the editor";
                EXPECT_EQ(Focused(), edit);
            }
            Key(edit, Qt::Key_Return);
            EXPECT_EQ(Cell(test.gridId, test.row, CDFCViewRules::kIdColumn),
                      test.steps.back().shown);
        }
    }
}

}  // namespace
