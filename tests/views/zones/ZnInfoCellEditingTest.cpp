#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "support/GridMouse.h"
#include "ui/MySpin.h"
#include "ui/Ran.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoFixture.h"

// Typing into the cells of the fixed-plan grid through the editors laid over them, the keys that
// open, step on from and close the editors, and the collective settings that carry one change to
// the whole zone.

namespace {

using ZnInfoCellEditingTest = ZnInfoViewTest;

// Each column's editor takes what the user types or chooses; the value reaches the image and the
// row is drawn again from it.
TEST_F(ZnInfoCellEditingTest, ValuesEnteredInTheCellsReachTheImageAndTheRow) {
    DefineKey(0);
    DefineKey(1);
    struct Case {
        int column;
        int field;
        const char* typed;   // typed on the grid, then Enter; null: chosen from the list
        const char* result;  // the field's text afterwards
    };
    const std::vector<Case> cases{
        {kDecodeRanColumn, kDecodeRanField, "7", "7"},
        {kEncodeRanColumn, kEncodeRanField, "12", "12"},
        {kPowerColumn, kPowerField, nullptr, "Low"},
        {kScanAddColumn, kScanAddField, nullptr, "Off"},
        {kSignallingColumn, kSignallingField, nullptr, "On"},
        {kEncryptionColumn, kEncryptionField, nullptr, "On"},
        // Switching encryption on gave the channel the first key; the second is typed.
        {kMultiKeyColumn, kMultiKeyField, "2", "2"},
    };
    constexpr int kRow = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const std::vector<std::uint8_t> before = ImageBytes();
        if (c.typed != nullptr) {
            GoTo(kRow, c.column);
            Type(QString::fromLatin1(c.typed).left(1));
            ASSERT_NE(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
            Type(QString::fromLatin1(c.typed).mid(1));
            Key(Focused(), Qt::Key_Return);
        } else {
            ASSERT_NO_FATAL_FAILURE(ChooseInCell(kRow, c.column, c.result));
        }
        EXPECT_EQ(Field(kRow - 1, c.field), c.result);
        EXPECT_EQ(Grid().GetCellText(kRow, c.column), c.result);
        EXPECT_NE(ImageBytes(), before);
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    }
}

// Where Enter in an editor leads: the step depends on which fields of the channel follow.
TEST_F(ZnInfoCellEditingTest, EnterInAnEditorStepsOverTheFieldsThatDoNotApply) {
    struct Case {
        int row;
        int column;
        bool keyDefined;
        int columnAfter;
    };
    const std::vector<Case> cases{
        {1, kDecodeRanColumn, false, kEncodeRanColumn},
        {1, kEncodeRanColumn, false, kNameColumn},
        {1, kNameColumn, false, kPowerColumn},
        {1, kPowerColumn, false, kScanAddColumn},
        {1, kScanAddColumn, false, kSignallingColumn},
        // Without an encryption key the encryption and multi-key columns are passed over, and
        // so is the next row's receive frequency, which has no editor.
        {1, kSignallingColumn, false, kTxColumn},
        {1, kSignallingColumn, true, kEncryptionColumn},
        // Channel 31 has no transmit side: after its RAN decode comes its name.
        {31, kDecodeRanColumn, false, kNameColumn},
        // Channels 31 to 35 receive only and take no TX power: after the name comes Scan Add.
        {31, kNameColumn, false, kScanAddColumn},
        {35, kNameColumn, false, kScanAddColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.column << " " << c.keyDefined);
        if (c.keyDefined) {
            DefineKey(0);
        }
        ASSERT_NO_FATAL_FAILURE(EnterThroughEditor(c.row, c.column));
        EXPECT_EQ(Grid().GetCurCol(), c.columnAfter);
    }
}

// Channels 31 to 35 receive only, so their RAN Enc takes nothing: Enter on that cell opens no
// editor and sends the cell back to the row's first column, from the first of them on.
TEST_F(ZnInfoCellEditingTest, EnterOnTheRanEncOfAReceiveOnlyChannelGoesBackToTheFirstColumn) {
    for (const int row : {31, 32}) {
        SCOPED_TRACE(row);
        GoTo(row, kEncodeRanColumn);
        const std::vector<std::uint8_t> before = ImageBytes();
        Key(&Grid(), Qt::Key_Return);
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        EXPECT_EQ(Grid().GetCurRow(), row);
        EXPECT_EQ(Grid().GetCurCol(), kRxColumn);
        EXPECT_EQ(ImageBytes(), before);
    }
}

// A click or Enter on a cell the channel cannot change opens no editor: the cursor stays on the
// cell (Enter steps on to the next one), except that a receive-only channel (31 to 35) sends it
// back to its RX Freq and the TX Power of a channel without a TX frequency opens the TX Freq
// list. Nothing is stored on the way.
TEST_F(ZnInfoCellEditingTest, ACellTheChannelCannotChangeLeadsWhereItsRowCanBeEdited) {
    constexpr int kNoTxRow = 3;
    ASSERT_NO_FATAL_FAILURE(ChooseInCell(kNoTxRow, kTxColumn, "OFF"));
    constexpr int kCallRow = 15;
    constexpr int kNone = CMyFlexGrid::kOverlayNone;
    constexpr int kList = CMyFlexGrid::kOverlayList;
    struct Case {
        int row;
        int column;
        bool enter;  // else a click
        int overlay;
        int columnAfter;
    };
    const std::vector<Case> cases{
        // The call channel takes no RAN and no digital signalling.
        {kCallRow, kDecodeRanColumn, false, kNone, kDecodeRanColumn},
        {kCallRow, kDecodeRanColumn, true, kNone, kEncodeRanColumn},
        {kCallRow, kSignallingColumn, true, kNone, kEncryptionColumn},
        // Without an encryption key no channel takes encryption.
        {1, kEncryptionColumn, false, kNone, kEncryptionColumn},
        {1, kEncryptionColumn, true, kNone, kMultiKeyColumn},
        // A channel without a TX frequency sends no RAN, and needs one for its TX power.
        {kNoTxRow, kEncodeRanColumn, true, kNone, kNameColumn},
        {kNoTxRow, kPowerColumn, false, kList, kTxColumn},
        {kNoTxRow, kPowerColumn, true, kList, kTxColumn},
        // The receive-only channels go back to their receive frequency.
        {31, kTxColumn, true, kNone, kRxColumn},
        {31, kPowerColumn, true, kNone, kRxColumn},
        {31, kPowerColumn, false, kNone, kRxColumn},
        {35, kEncryptionColumn, true, kNone, kRxColumn},
        {35, kMultiKeyColumn, false, kNone, kRxColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.row << " " << c.column << (c.enter ? " Enter" : " click"));
        const std::vector<std::uint8_t> before = ImageBytes();
        GoTo(c.row, c.column);
        if (c.enter) {
            Key(&Grid(), Qt::Key_Return);
        } else {
            grid_mouse::ClickCell(Grid(), c.row, c.column);
        }
        EXPECT_EQ(Grid().GetOverlayKind(), c.overlay);
        EXPECT_EQ(Grid().GetCurRow(), c.row);
        EXPECT_EQ(Grid().GetCurCol(), c.columnAfter);
        if (c.overlay != kNone) {
            Key(Focused(), Qt::Key_Escape);
        }
        EXPECT_EQ(ImageBytes(), before);
    }
}

// Escape closes every kind of editor; the edits give back what they opened with and store
// nothing.
TEST_F(ZnInfoCellEditingTest, EscapeLeavesEveryEditorWithoutStoring) {
    DefineKey(0);
    SetChoice(0, kEncryptionField, "On");
    for (const int column : {kDecodeRanColumn, kPowerColumn, kMultiKeyColumn}) {
        SCOPED_TRACE(column);
        const std::vector<std::uint8_t> before = ImageBytes();
        GoTo(1, column);
        Key(&Grid(), Qt::Key_Return);
        ASSERT_NE(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        if (auto* edit = qobject_cast<QLineEdit*>(Focused())) {
            edit->setText(QStringLiteral("2"));
        }
        Key(Focused(), Qt::Key_Escape);
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        EXPECT_EQ(Grid().GetCurCol(), column);
        EXPECT_TRUE(Grid().hasFocus());
        EXPECT_EQ(ImageBytes(), before);
        EXPECT_EQ(Grid().GetCellText(1, column),
                  Field(0, zninfo::kFixedFields[static_cast<std::size_t>(column - 1)]));
    }
}

// A RAN Decode typed or chosen in the cell becomes RAN Encode too; one the user left as it was
// stores nothing, however the editor is left, so passing through the cell keeps the encode value.
TEST_F(ZnInfoCellEditingTest, PassingThroughTheRanDecodeCellKeepsRanEncode) {
    constexpr int kChannel = 3;
    constexpr int kRow = kChannel + 1;
    CZoneManage& zones = CZoneManage::Instance();
    zones.SetChannelFieldText("100", 0, kChannel, kDecodeRanField);
    zones.SetChannelFieldText("200", 0, kChannel, kEncodeRanField);
    view_->ReloadGrid();
    ASSERT_EQ(Field(kChannel, kEncodeRanField), "200");
    const std::vector<std::uint8_t> before = ImageBytes();

    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Enter", [this] { Key(Focused(), Qt::Key_Return); }},
        {"Tab", [this] { Key(Focused(), Qt::Key_Tab); }},
        {"Esc", [this] { Key(Focused(), Qt::Key_Escape); }},
        {"a click elsewhere",
         [this] {
             const QPoint centre = Grid().CellRectInGrid(1, 0).center();
             QWidget* target = Grid().childAt(centre) != nullptr ? Grid().childAt(centre) : &Grid();
             QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                               target->mapFrom(&Grid(), centre));
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        GoTo(kRow, kDecodeRanColumn);
        Key(&Grid(), Qt::Key_Return);
        ASSERT_NE(qobject_cast<CRan*>(Focused()), nullptr);
        leave();
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        EXPECT_EQ(ImageBytes(), before);
        EXPECT_EQ(Grid().GetCellText(kRow, kEncodeRanColumn), "200");
    }

    GoTo(kRow, kDecodeRanColumn);
    Key(&Grid(), Qt::Key_Return);
    Type(QStringLiteral("150"));
    Key(Focused(), Qt::Key_Return);
    EXPECT_EQ(Field(kChannel, kDecodeRanField), "150");
    EXPECT_EQ(Field(kChannel, kEncodeRanField), "150");
    EXPECT_EQ(Grid().GetCellText(kRow, kEncodeRanColumn), "150");

    zones.SetChannelFieldText("200", 0, kChannel, kEncodeRanField);
    GoTo(kRow, kDecodeRanColumn);
    Key(&Grid(), Qt::Key_Return);
    auto* picker = qobject_cast<CRan*>(Focused());
    ASSERT_NE(picker, nullptr);
    Choose(*picker, "77");
    Key(Focused(), Qt::Key_Return);
    EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    EXPECT_EQ(Field(kChannel, kDecodeRanField), "77");
    EXPECT_EQ(Field(kChannel, kEncodeRanField), "77");
}

// Backspace opens the column's edit emptied; typing on a column without type-in opens nothing.
TEST_F(ZnInfoCellEditingTest, BackspaceOpensAnEmptyEditAndListColumnsTakeNoTyping) {
    GoTo(2, kNameColumn);
    Key(&Grid(), Qt::Key_Backspace);
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->text().isEmpty());
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(Grid().GetCellText(2, kNameColumn), Field(1, kNameField));

    for (const int column : {kPowerColumn, kScanAddColumn}) {
        GoTo(2, column);
        Key(&Grid(), Qt::Key_L);
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone) << column;
    }
    // The receive frequency of the fixed plan has no editor at all.
    GoTo(2, kRxColumn);
    Key(&Grid(), Qt::Key_3);
    EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
}

// Signal Conf, Encryption Conf and Multi Conf carry a change to every channel whose field
// applies; clear, only the one channel changes, whichever other boxes are ticked. A Multi-Key List
// number goes so whether typed or stepped with the cell's spin.
TEST_F(ZnInfoCellEditingTest, CollectiveSettingsCarryAChangeToTheWholeZone) {
    constexpr int kOther = 1;
    DefineKey(0);
    DefineKey(1);
    for (int channel = 0; channel < kChannels; ++channel) {
        SetChoice(channel, kEncryptionField, "On");
    }
    view_->ReloadGrid();
    struct Case {
        int box;
        int column;
        int field;
        const char* value;
        // Stepped up once with the spin from the first key; typed and entered otherwise.
        bool stepped = false;
    };
    const std::vector<Case> cases{
        {zninfo::kSignalConfBox, kSignallingColumn, kSignallingField, "On"},
        {zninfo::kEncryptionConfBox, kEncryptionColumn, kEncryptionField, "Off"},
        {zninfo::kMultiConfBox, kMultiKeyColumn, kMultiKeyField, "2"},
        {zninfo::kMultiConfBox, kMultiKeyColumn, kMultiKeyField, "2", true},
    };
    const auto tick = [this](int id, bool ticked) {
        auto* box = view_->GetItem<QAbstractButton>(id);
        ASSERT_TRUE(box->isEnabled());
        if (box->isChecked() != ticked) {
            box->click();
        }
    };
    for (const Case& c : cases) {
        for (const bool collective : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.field << (c.stepped ? " stepped " : " ") << collective);
            // The case's box alone ticked, or every box but it.
            for (const int id :
                 {zninfo::kSignalConfBox, zninfo::kEncryptionConfBox, zninfo::kMultiConfBox}) {
                ASSERT_NO_FATAL_FAILURE(tick(id, id == c.box ? collective : !collective));
            }
            const std::string before = Field(kOther, c.field);
            if (c.stepped) {
                GoTo(1, c.column);
                Key(&Grid(), Qt::Key_Return);
                const auto spins = view_->findChildren<CMySpin*>();
                const auto spin = std::ranges::find_if(
                    spins, [](const CMySpin* each) { return each->GetBuddy() == Focused(); });
                ASSERT_NE(spin, spins.end()) << "the cell's editor has no spin";
                QTest::mouseClick((*spin)->UpButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
                Key(Focused(), Qt::Key_Return);
            } else if (c.field == kMultiKeyField) {
                GoTo(1, c.column);
                Type(QString::fromLatin1(c.value));
                Key(Focused(), Qt::Key_Return);
            } else {
                ASSERT_NO_FATAL_FAILURE(ChooseInCell(1, c.column, c.value));
            }
            EXPECT_EQ(Field(0, c.field), c.value);
            EXPECT_EQ(Field(kOther, c.field) == c.value, collective);
            EXPECT_EQ(Grid().GetCellText(kOther + 1, c.column), Field(kOther, c.field));
            // Back to the value of the other channels for the next round.
            for (int channel = 0; channel < kChannels; ++channel) {
                SetChoice(channel, c.field, before);
            }
            view_->ReloadGrid();
        }
    }
}

}  // namespace

namespace {

// Whether the grid paints its focus frame round the cell: the frame's top edge, just inside the
// cell, is not painted as the same place of a cell that is not current.
bool ShowsFocusFrame(CMyFlexGrid& grid, int row, int column) {
    const QImage shot = grid.grab().toImage();
    const QRect cell = grid.CellRectInGrid(row, column);
    const QRect other = grid.CellRectInGrid(row == 1 ? row + 1 : row - 1, column);
    for (int x = cell.left() + cell.width() / 3; x < cell.left() + 2 * cell.width() / 3; ++x) {
        for (int dy = 1; dy <= 2; ++dy) {
            if (shot.pixel(x, cell.top() + dy) != shot.pixel(x, other.top() + dy)) {
                return true;
            }
        }
    }
    return false;
}

// The name editor opened by a click gives the grid back its focus when it closes, and the grid
// shows its current cell at once, whichever key closed it.
TEST_F(ZnInfoCellEditingTest, TheGridShowsItsCurrentCellWhenAClickedEditorCloses) {
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(closing == Qt::Key_Escape ? "Esc" : "Enter");
        CMyFlexGrid& grid = Grid();
        const QPoint centre = grid.CellRectInGrid(5, kNameColumn).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid.viewport()->mapFrom(&grid, centre));
        QCoreApplication::processEvents();
        ASSERT_NE(grid.GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        Type(QStringLiteral("AB"));
        Key(Focused(), closing);
        ASSERT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        EXPECT_EQ(Focused(), &grid);
        EXPECT_TRUE(ShowsFocusFrame(grid, grid.GetCurRow(), grid.GetCurCol()));
    }
}

}  // namespace
