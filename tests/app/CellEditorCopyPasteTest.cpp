#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "OfferedEditors.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/signalling/DFCViewPages.h"
#include "rules/signalling/DFCViewRules.h"
#include "support/GridMouse.h"
#include "ui/MyFlexGrid.h"
#include "views/signalling/DFCView.h"
#include "views/zones/ZnInfoView.h"

// Ctrl+C and Ctrl+V are the row commands Copy and Paste of the NXDN screen. Over a cell editor
// opened by a click they end it first, storing the value typed, and then copy or paste rows, as
// with the grid focused: the edit never takes them for its own text. A value the cell refuses
// shows its box and stops the command there. Channel Information has no row commands: its cell
// editor keeps the keys for its text.

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRecordSize = 32;
constexpr std::size_t kIdWord = 18;
// "ＡＢ", what "AB" typed into a name becomes.
const Bytes kFullWidthAb{0x82, 0x60, 0x82, 0x61};
const QString kClipboardText = QStringLiteral("777");
constexpr int kTypedId = 150;

// Channel Information: channel 5's name.
constexpr int kChannelRow = 5;
constexpr int kChannelNameColumn = 5;

enum class Key { Copy, Paste };

const char* NameOf(Key key) {
    return key == Key::Copy ? "CtrlC" : "CtrlV";
}

void Press(QWidget* target, Key key) {
    QTest::keyClick(target, key == Key::Copy ? Qt::Key_C : Qt::Key_V, Qt::ControlModifier);
    app_test::Pump();
}

QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}

// One cell of the NXDN screen's grids, and what is typed into its editor.
struct NxdnCell {
    const char* what;
    int page;
    int gridId;
    int row;
    int column;
    const char* typed;
};

std::span<std::uint8_t> ListOf(int gridId) {
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    switch (gridId) {
        case CDFCView::kUnitGrid:
            return sections.UnitIdList;
        case CDFCView::kGroupGrid:
            return sections.GroupIdList;
        default:
            return sections.StatusList;
    }
}

Bytes Records(std::span<const std::uint8_t> list, std::size_t first, std::size_t count = 1) {
    const std::span<const std::uint8_t> records =
        list.subspan(first * kRecordSize, count * kRecordSize);
    return {records.begin(), records.end()};
}

Bytes Records(int gridId, std::size_t first, std::size_t count = 1) {
    return Records(ListOf(gridId), first, count);
}

template <class Case>
struct WithKey {
    Case cell;
    Key key;
};

template <class Case>
void PrintTo(const WithKey<Case>& param, std::ostream* out) {
    *out << NameOf(param.key) << " in " << param.cell.what;
}

void PrintTo(Key key, std::ostream* out) {
    *out << NameOf(key);
}

template <class Case>
std::vector<WithKey<Case>> EachKey(const std::vector<Case>& cells) {
    std::vector<WithKey<Case>> cases;
    for (const Case& cell : cells) {
        for (const Key key : {Key::Copy, Key::Paste}) {
            cases.push_back({cell, key});
        }
    }
    return cases;
}

std::string NameOfKey(const testing::TestParamInfo<Key>& info) {
    return NameOf(info.param);
}

template <class Case>
std::string NameOf(const testing::TestParamInfo<WithKey<Case>>& info) {
    return std::string(NameOf(info.param.key)) + "In" + info.param.cell.what;
}

class CellEditorKeysTest : public app_test::OfferedEditorTest {
protected:
    CDFCView* OpenNxdn(int page) {
        auto* view = Show<CDFCView>(cmd::kNxdn);
        if (view != nullptr) {
            ShowTab(*view, page);
        }
        return view;
    }

    // A click on the cell opens its editor, whose text is typed over and then selected, as for
    // a copy of the text.
    static QLineEdit* ClickAndType(CMyFlexGrid& grid, int row, int column, const QString& typed) {
        grid_mouse::ClickCell(grid, row, column);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor == nullptr || grid.GetOverlay() != editor) {
            return nullptr;
        }
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        editor->selectAll();
        app_test::Pump();
        return editor;
    }

    // The editor has gone and left the keyboard to its grid.
    static void ExpectEnded(const QLineEdit& editor, const CMyFlexGrid& grid) {
        EXPECT_FALSE(editor.isVisible()) << "the editor is still open";
        EXPECT_EQ(QApplication::focusWidget(), &grid);
    }
};

// ---- The unit and group ID lists: rows copied and pasted.

// Rows 1-3 hold the IDs 101-103, rows 2-3 are copied (a drag down their numbers and Ctrl+C), and
// the clipboard holds "777". Then a click on row 1's cell, a value typed and the key.
class ListCellKeysTest : public CellEditorKeysTest,
                         public testing::WithParamInterface<WithKey<NxdnCell>> {
protected:
    void SetUp() override {
        CellEditorKeysTest::SetUp();
        for (int index = 0; index < 3; ++index) {
            std::string id = std::to_string(101 + index);
            if (Cell().gridId == CDFCView::kUnitGrid) {
                CDFCViewRules::SetUnitIdText(id, index, CDFCViewRules::kIdColumn);
            } else {
                CDFCViewRules::SetGroupIdText(id, index, CDFCViewRules::kIdColumn);
            }
        }
    }
    static const NxdnCell& Cell() { return GetParam().cell; }
};

TEST_P(ListCellKeysTest, TheKeyStoresTheEditorThenActsOnRows) {
    CDFCView* view = OpenNxdn(Cell().page);
    ASSERT_NE(view, nullptr);
    CMyFlexGrid& grid = *view->Grid(Cell().gridId);
    grid_mouse::DragDownRowNumbers(grid, 2, 3);
    Press(&grid, Key::Copy);
    QGuiApplication::clipboard()->setText(kClipboardText);
    const Bytes before = Records(Cell().gridId, 0, ListOf(Cell().gridId).size() / kRecordSize);

    QLineEdit* editor = ClickAndType(grid, Cell().row, Cell().column, Cell().typed);
    ASSERT_NE(editor, nullptr) << "no editor opened";
    Press(editor, GetParam().key);

    ExpectEnded(*editor, grid);
    EXPECT_EQ(Clipboard(), kClipboardText) << "the editor took the key";
    EXPECT_EQ(Boxes(), 0u);
    const int gridId = Cell().gridId;
    if (GetParam().key == Key::Paste) {
        // The rows copied, from the row edited on; the row after them keeps its own.
        EXPECT_EQ(Records(gridId, 0, 2), Records(before, 1, 2));
        EXPECT_EQ(Records(gridId, 2), Records(before, 2));
        EXPECT_EQ(grid.GetCellText(1, CDFCViewRules::kIdColumn), "102");
        return;
    }
    // The value typed is stored, and the copy is the row as it now is: Esc, a click on row 10's
    // number and Ctrl+V put it there, and only it.
    const Bytes edited = Records(gridId, 0);
    if (Cell().column == CDFCViewRules::kIdColumn) {
        EXPECT_EQ(byteorder::ReadLe16(edited, kIdWord), kTypedId);
    } else {
        EXPECT_EQ(Bytes(edited.begin(), edited.begin() + 4), kFullWidthAb);
    }
    QTest::keyClick(&grid, Qt::Key_Escape);
    grid_mouse::DragDownRowNumbers(grid, 10, 10);
    Press(&grid, Key::Paste);
    EXPECT_EQ(Records(gridId, 9), edited);
    EXPECT_EQ(Records(gridId, 10), Records(before, 10));
    EXPECT_EQ(grid.GetCellText(10, Cell().column), grid.GetCellText(1, Cell().column));
}

INSTANTIATE_TEST_SUITE_P(
    EachListCell, ListCellKeysTest,
    testing::ValuesIn(EachKey<NxdnCell>({
        {"UnitFixedId", CDFCViewPages::kUnitPage, CDFCView::kUnitGrid, 1,
         CDFCViewRules::kIdColumn, "150"},
        {"UnitName", CDFCViewPages::kUnitPage, CDFCView::kUnitGrid, 1,
         CDFCViewRules::kNameColumn, "AB"},
        {"GroupId", CDFCViewPages::kGroupPage, CDFCView::kGroupGrid, 1,
         CDFCViewRules::kIdColumn, "150"},
    })),
    NameOf<NxdnCell>);

// ---- The grids of the screen without a copy of rows: the keys end the editor, and no more.

class OtherGridKeysTest : public CellEditorKeysTest,
                          public testing::WithParamInterface<Key> {};

TEST_P(OtherGridKeysTest, AStatusTextIsStoredAndNoRowMoves) {
    CDFCView* view = OpenNxdn(CDFCViewPages::kStatusPage);
    ASSERT_NE(view, nullptr);
    CMyFlexGrid& grid = *view->Grid(CDFCView::kStatusGrid);
    QGuiApplication::clipboard()->setText(kClipboardText);
    const std::span<const std::uint8_t> statuses = ListOf(CDFCView::kStatusGrid);
    const Bytes others = Records(statuses, 1, statuses.size() / kRecordSize - 1);

    QLineEdit* editor = ClickAndType(grid, 1, CDFCViewRules::kNameColumn, QStringLiteral("AB"));
    ASSERT_NE(editor, nullptr) << "no editor opened";
    Press(editor, GetParam());

    ExpectEnded(*editor, grid);
    EXPECT_EQ(Clipboard(), kClipboardText) << "the editor took the key";
    const Bytes edited = Records(statuses, 0);
    EXPECT_EQ(Bytes(edited.begin(), edited.begin() + 4), kFullWidthAb);
    EXPECT_EQ(Records(statuses, 1, statuses.size() / kRecordSize - 1), others);
    EXPECT_EQ(Boxes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachKey, OtherGridKeysTest, testing::Values(Key::Copy, Key::Paste),
                         NameOfKey);

// ---- A value the cell refuses: its one box, and the user stays in the editor.

class RefusedCellKeysTest : public CellEditorKeysTest,
                            public testing::WithParamInterface<WithKey<NxdnCell>> {};

TEST_P(RefusedCellKeysTest, TheBoxStopsTheKeyInTheEditor) {
    const NxdnCell& cell = GetParam().cell;
    CDFCView* view = OpenNxdn(cell.page);
    ASSERT_NE(view, nullptr);
    CMyFlexGrid& grid = *view->Grid(cell.gridId);
    QGuiApplication::clipboard()->setText(kClipboardText);
    before_ = std::make_unique<CMemory::ImageAreas>(CMemory::Instance().Edit());

    editor_ = ClickAndType(grid, cell.row, cell.column, QString::fromLatin1(cell.typed));
    ASSERT_FALSE(editor_.isNull()) << "no editor opened";
    typedText_ = QString::fromLatin1(cell.typed);
    boxes_ = Boxes();
    Press(editor_, GetParam().key);

    ExpectTheRefusedEditor(true);
    EXPECT_EQ(Clipboard(), kClipboardText);
}

INSTANTIATE_TEST_SUITE_P(
    EachRefusingCell, RefusedCellKeysTest,
    testing::ValuesIn(EachKey<NxdnCell>({
        // A new data set's first status has number 1.
        {"StatusNumber", CDFCViewPages::kStatusPage, CDFCView::kStatusGrid, 2,
         CDFCViewRules::kIdColumn, "1"},
        // A new data set's group list has entries 1 to 11.
        {"PersistentGroupId", CDFCViewPages::kGroupPage, CDFCView::kPersistentGidGrid, 2,
         CDFCViewRules::kIdColumn, "15"},
    })),
    NameOf<NxdnCell>);

// ---- Channel Information: the editor's own keys.

class ChannelCellKeysTest : public CellEditorKeysTest,
                            public testing::WithParamInterface<Key> {};

TEST_P(ChannelCellKeysTest, TheEditorKeepsTheKeysForItsText) {
    auto* view = Show<CZnInfoView>(cmd::kZoneInformation);
    ASSERT_NE(view, nullptr);
    CMyFlexGrid& grid = *view->CurrentGrid();
    QGuiApplication::clipboard()->setText(kClipboardText);
    before_ = std::make_unique<CMemory::ImageAreas>(CMemory::Instance().Edit());

    QLineEdit* editor = ClickAndType(grid, kChannelRow, kChannelNameColumn, QStringLiteral("AB"));
    ASSERT_NE(editor, nullptr) << "no editor opened";
    const QString typed = editor->text();
    Press(editor, GetParam());

    EXPECT_TRUE(editor->isVisible()) << "the editor is gone";
    EXPECT_EQ(QApplication::focusWidget(), editor);
    if (GetParam() == Key::Copy) {
        EXPECT_EQ(Clipboard(), typed);
        EXPECT_EQ(editor->text(), typed);
    } else {
        EXPECT_NE(editor->text(), typed) << "nothing was pasted";
        EXPECT_EQ(Clipboard(), kClipboardText);
    }
    EXPECT_FALSE(DataChanged()) << "stored before the editor was left";
    EXPECT_EQ(Boxes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachKey, ChannelCellKeysTest, testing::Values(Key::Copy, Key::Paste),
                         NameOfKey);

}  // namespace
