#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/FullWidthText.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "support/EncryptionKeys.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/features/EncryptionView.h"

namespace {

namespace fb = feature_block;
using Rules = CEncryptionViewRules;

constexpr std::size_t kRecordSize = 32;
constexpr std::size_t kIdField = 16;
constexpr std::size_t kNameField = 2;
const int kTypeList = Rules::kItemRows[Rules::kTypeItem].inputId;
const int kSettingList = Rules::kItemRows[Rules::kSettingItem].inputId;
const int kSwitch = Rules::kItemRows[Rules::kCollectiveItem].labelId;
const int kCodeEdit = Rules::kItemRows[Rules::kCodeItem].inputId;

// The encryption screen on a new data set, opened by its command.
class EncryptionViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        view_ = OpenByCommand<CEncryptionView>(cmd::kEncryption);
        ASSERT_NE(view_, nullptr);
    }

    static std::span<std::uint8_t> Key(int key) {
        return CMemory::Instance().Sections().EncryptionKeyBlock.subspan(
            static_cast<std::size_t>(key) * kRecordSize, kRecordSize);
    }
    static int KeyId(int key) { return byteorder::ReadLe16(Key(key), kIdField); }
    static std::string Name(int key) {
        const auto name = Key(key).subspan(kNameField, Rules::kNameSize);
        return std::string(name.begin(), name.end());
    }
    static std::span<std::uint8_t> Common() { return CMemory::Instance().Sections().CommonArea; }
    static std::uint8_t Setting() {
        return CMemory::Instance().Sections().FeatureBlock[fb::kEncryptionSetting];
    }

    void Choose(int list, int value) {
        auto* combo = view_->GetItem<QComboBox>(list);
        ASSERT_NE(combo, nullptr);
        const int index = combo->findData(value);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        app_test::Pump();
    }
    void ChoosePerChannel() { ASSERT_NO_FATAL_FAILURE(Choose(kSettingList, fb::kPerChannelSetting)); }

    // Goes to the key's ID or name cell, types the text and presses Enter, as the user does.
    // The key's ID cell made current and its editor opened without the focus, as the spin's
    // tests need it; BeginCellEdit's answer.
    int BeginIdEdit(int key) {
        CMyFlexGrid* grid = view_->Grid();
        grid->SetFocus();
        app_test::Pump();
        grid->SetCurRow(key + 1);
        grid->SetCurCol(Rules::kIdColumn);
        return view_->BeginCellEdit(false);
    }
    void TypeIntoCell(int key, int column, const QString& text) {
        CMyFlexGrid* grid = view_->Grid();
        grid->SetFocus();
        app_test::Pump();
        grid->SetCurRow(key + 1);
        grid->SetCurCol(column);
        QTest::keyClick(grid, Qt::Key_Return);
        app_test::Pump();
        CInputChar* edit = view_->CellEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The test's key clicks carry plain ASCII only; a full-width text is inserted as a paste.
        bool ascii = true;
        for (const QChar character : text) {
            ascii = ascii && character.unicode() < 0x80;
        }
        if (ascii) {
            QTest::keyClicks(edit, text);
        } else {
            edit->insert(text);
        }
        QTest::keyClick(edit, Qt::Key_Return);
        app_test::Pump();
    }
    std::string CellText(int key, int column) const {
        return view_->Grid()->GetCellText(key + 1, column);
    }
    // Only these keys have an ID, and the screen shows it.
    void DefineOnly(const std::vector<int>& keys) {
        for (int key = 0; key < CEncryptionView::kKeyRows; ++key) {
            byteorder::WriteLe16(Key(key), kIdField, 0xFFFF);
        }
        for (const int key : keys) {
            test_keys::DefineKeyForPerChannelEncryption(static_cast<std::size_t>(key),
                                                        static_cast<std::uint16_t>(key + 1));
        }
        view_->RefreshAll();
    }

    CEncryptionView* view_ = nullptr;
};

TEST_F(EncryptionViewTest, ATypedKeyIdMakesANamedKey) {
    ASSERT_EQ(Setting(), fb::kCollectiveSetting) << "a new data set starts collective";
    ChoosePerChannel();
    ASSERT_EQ(Setting(), fb::kPerChannelSetting);

    TypeIntoCell(0, Rules::kIdColumn, "123");
    EXPECT_EQ(KeyId(0), 123);
    EXPECT_EQ(Key(0)[0], 255) << "no key number";
    EXPECT_EQ(Name(0), CFullWidthText::Convert("KEY  1") + std::string(2, '\0'));
    EXPECT_EQ(CellText(0, Rules::kIdColumn), "123");
    EXPECT_EQ(CellText(0, Rules::kNameColumn), CFullWidthText::Convert("KEY  1"));

    // The same ID on another key is refused and changes nothing.
    const auto before = std::vector<std::uint8_t>(Key(1).begin(), Key(1).end());
    TypeIntoCell(1, Rules::kIdColumn, "123");
    ASSERT_FALSE(test_objects::Modal().Shown().empty());
    EXPECT_EQ(test_objects::Modal().Shown().back().text.toStdString(), Text(10026133));
    EXPECT_EQ(std::vector<std::uint8_t>(Key(1).begin(), Key(1).end()), before);

    // A typed name replaces the default one.
    const std::string alpha = CFullWidthText::Convert("Alpha");
    TypeIntoCell(0, Rules::kNameColumn, Cp932::ToUnicode(alpha + "  "));
    EXPECT_EQ(Name(0), alpha + std::string(4, '\0')) << "trailing spaces are cut";

    // Typed on the keyboard, in full width: the name takes its twelve bytes to the last.
    TypeIntoCell(0, Rules::kNameColumn, "ABCDEFG");
    EXPECT_EQ(Name(0), CFullWidthText::Convert("ABCDEF") + std::string(2, '\0'));
}

TEST_F(EncryptionViewTest, ClearingAnIdDeletesTheKeyAndItsReferences) {
    ChoosePerChannel();
    CZoneManage& zones = CZoneManage::Instance();
    ASSERT_TRUE(zones.IsChannelPresent(0, 0)) << "a new data set has channel 1 of zone 1";
    TypeIntoCell(0, Rules::kIdColumn, "500");
    ASSERT_EQ(KeyId(0), 500);
    const std::span<std::uint8_t> side = CMemory::Instance().Sections().ChannelSideArea;
    side[0x100] = 1;  // channel 1 of zone 1 uses key 1
    side[0] = static_cast<std::uint8_t>(side[0] & ~1u);
    Common()[fb::kCommonEncryptionKeyRef] = 3;
    Common()[fb::kCommonEncryptionKeyIndex] = 1;

    TypeIntoCell(0, Rules::kIdColumn, "");
    EXPECT_EQ(KeyId(0), 0xFFFF);
    EXPECT_EQ(Name(0), std::string(Rules::kNameSize, '\xFF'));
    EXPECT_EQ(side[0x100], 0xFF);
    EXPECT_EQ(side[0] & 1, 1);
    EXPECT_EQ(Common()[fb::kCommonEncryptionKeyRef], 0xFF);
    EXPECT_EQ(Common()[fb::kCommonEncryptionKeyIndex], 0xFF);
    EXPECT_EQ(CellText(0, Rules::kNameColumn), "");
}

TEST_F(EncryptionViewTest, ASpinSkipsTheIdsOfOtherKeys) {
    ChoosePerChannel();
    TypeIntoCell(0, Rules::kIdColumn, "123");
    TypeIntoCell(1, Rules::kIdColumn, "124");
    TypeIntoCell(2, Rules::kIdColumn, "122");
    ASSERT_EQ(BeginIdEdit(2), 1);
    view_->CellSpin()->Step(CMySpin::kUp);
    app_test::Pump();
    EXPECT_EQ(KeyId(2), 125);
    EXPECT_EQ(view_->CellEdit()->text(), "125");
    view_->CellSpin()->Step(CMySpin::kDown);
    app_test::Pump();
    EXPECT_EQ(KeyId(2), 122);

    // An empty key spun to its first ID gets its default name.
    ASSERT_EQ(BeginIdEdit(4), 1);
    view_->CellSpin()->Step(CMySpin::kUp);
    app_test::Pump();
    EXPECT_EQ(KeyId(4), 1);
    EXPECT_EQ(Name(4).substr(0, 12), CFullWidthText::Convert("KEY  5"));
}

// A key's own ID typed again over itself is no duplicate: it is stored without a box, the key
// keeps its name and the cursor goes on, on the first key and on the last.
TEST_F(EncryptionViewTest, RetypingAKeysOwnIdIsNoDuplicate) {
    constexpr int kLastKey = CEncryptionView::kKeyRows - 1;
    ChoosePerChannel();
    TypeIntoCell(7, Rules::kIdColumn, "124");
    for (const int key : {0, kLastKey}) {
        SCOPED_TRACE("key " + std::to_string(key + 1));
        TypeIntoCell(key, Rules::kIdColumn, "123");
        TypeIntoCell(key, Rules::kNameColumn, "Own");
        const std::vector<std::uint8_t> before(Key(key).begin(), Key(key).end());
        const std::size_t boxes = test_objects::Modal().Shown().size();

        TypeIntoCell(key, Rules::kIdColumn, "123");
        EXPECT_EQ(test_objects::Modal().Shown().size(), boxes);
        EXPECT_EQ(std::vector<std::uint8_t>(Key(key).begin(), Key(key).end()), before);
        EXPECT_EQ(CellText(key, Rules::kIdColumn), "123");
        EXPECT_FALSE(view_->CellEdit()->isVisible());
        EXPECT_EQ(view_->Grid()->GetCurRow(), key + 1);
        EXPECT_EQ(view_->Grid()->GetCurCol(), Rules::kNameColumn);
        TypeIntoCell(key, Rules::kIdColumn, "");
    }
}

// An ID held by any other key, the first and the last among them, is refused when typed and
// passed over by the spin.
TEST_F(EncryptionViewTest, AnIdHeldByAnyOtherKeyIsRefusedAndSpunOver) {
    constexpr int kDuplicateIdText = 10026133;
    constexpr int kLastKey = CEncryptionView::kKeyRows - 1;
    ChoosePerChannel();
    struct Case {
        int holder;
        int other;
    };
    for (const Case& test : {Case{kLastKey, 0}, Case{0, kLastKey}, Case{kLastKey, 7}}) {
        SCOPED_TRACE("key " + std::to_string(test.holder + 1) + " holds the ID, key " +
                     std::to_string(test.other + 1) + " asks for it");
        const int held = 300 + test.holder;
        TypeIntoCell(test.holder, Rules::kIdColumn, QString::number(held));
        ASSERT_EQ(KeyId(test.holder), held);
        TypeIntoCell(test.other, Rules::kIdColumn, QString::number(held - 1));
        ASSERT_EQ(KeyId(test.other), held - 1);

        const std::size_t boxes = test_objects::Modal().Shown().size();
        TypeIntoCell(test.other, Rules::kIdColumn, QString::number(held));
        ASSERT_EQ(test_objects::Modal().Shown().size(), boxes + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().text,
                  CLanguage::Instance().GetUiText(kDuplicateIdText));
        EXPECT_EQ(KeyId(test.other), held - 1);
        QTest::keyClick(view_->CellEdit(), Qt::Key_Escape);
        app_test::Pump();
        EXPECT_EQ(CellText(test.other, Rules::kIdColumn), std::to_string(held - 1));

        ASSERT_EQ(BeginIdEdit(test.other), 1);
        view_->CellSpin()->Step(CMySpin::kUp);
        app_test::Pump();
        EXPECT_EQ(KeyId(test.other), held + 1);
        view_->CellSpin()->Step(CMySpin::kDown);
        app_test::Pump();
        EXPECT_EQ(KeyId(test.other), held - 1);
        view_->Grid()->SetFocus();
        app_test::Pump();
        EXPECT_EQ(KeyId(test.holder), held);
        // The next case starts afresh.
        TypeIntoCell(test.holder, Rules::kIdColumn, "");
        TypeIntoCell(test.other, Rules::kIdColumn, "");
    }
}

// Enter on a refused key ID leaves the user where they typed it: the cursor stays on the cell and
// the editor stays open over it, holding the refused ID selected, for a key with an ID of its own
// (whose name cell comes next) and for one without (whose next stop is the next key's ID).
TEST_F(EncryptionViewTest, EnterOnARefusedIdStaysInTheCellWithTheTextSelected) {
    constexpr int kDuplicateIdText = 10026133;
    constexpr int kHolder = 2;
    constexpr int kHeldId = 300;
    ChoosePerChannel();
    TypeIntoCell(kHolder, Rules::kIdColumn, QString::number(kHeldId));
    struct Case {
        const char* what;
        int key;
        int ownId;
    };
    for (const Case& test : {Case{"a key with an ID", 5, 400}, Case{"a key without", 9, 0}}) {
        SCOPED_TRACE(test.what);
        if (test.ownId != 0) {
            TypeIntoCell(test.key, Rules::kIdColumn, QString::number(test.ownId));
        }
        const std::vector<std::uint8_t> before(Key(test.key).begin(), Key(test.key).end());
        const std::size_t boxes = test_objects::Modal().Shown().size();

        TypeIntoCell(test.key, Rules::kIdColumn, QString::number(kHeldId));

        ASSERT_EQ(test_objects::Modal().Shown().size(), boxes + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().text,
                  CLanguage::Instance().GetUiText(kDuplicateIdText));
        EXPECT_EQ(std::vector<std::uint8_t>(Key(test.key).begin(), Key(test.key).end()), before);
        CMyFlexGrid* grid = view_->Grid();
        EXPECT_EQ(grid->GetCurRow(), test.key + 1);
        EXPECT_EQ(grid->GetCurCol(), Rules::kIdColumn);
        CInputChar* edit = view_->CellEdit();
        ASSERT_TRUE(edit->isVisible());
        EXPECT_TRUE(grid->GetCellRect(view_, Rules::kIdColumn, test.key + 1)
                        .contains(edit->geometry().center()));
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->text(), QString::number(kHeldId));
        EXPECT_EQ(edit->selectedText(), edit->text());

        // The user types over it, and this ID is stored.
        const QString corrected = QString::number(kHeldId + 1 + test.key);
        QTest::keyClicks(edit, corrected);
        QTest::keyClick(edit, Qt::Key_Return);
        app_test::Pump();
        EXPECT_EQ(KeyId(test.key), corrected.toInt());
        EXPECT_EQ(CellText(test.key, Rules::kIdColumn), corrected.toStdString());
    }
}

// The editor opened by a click lies in its cell, the first one after the screen opened too, the
// spin of an ID editor at the cell's right edge.
TEST_F(EncryptionViewTest, EveryCellEditorLiesInItsCell) {
    ChoosePerChannel();
    CMyFlexGrid* grid = view_->Grid();
    auto clickAndCheck = [&](int row, int column) {
        SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
        const QPoint centre = grid->CellRectInGrid(row, column).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->viewport()->mapFrom(grid, centre));
        app_test::Pump();
        ASSERT_TRUE(view_->CellEdit()->isVisible());
        ASSERT_EQ(grid->GetCurRow(), row);
        ASSERT_EQ(grid->GetCurCol(), column);
        // The cell as shown, grown by the grid lines around it.
        const QRect lines = grid->GetCellRect(view_, column, row);
        const QRect cell = lines.adjusted(2, 2, -2, -2);
        const QRect edit = view_->CellEdit()->geometry();
        EXPECT_TRUE(cell.contains(edit)) << "editor at " << edit.x() << "," << edit.y()
                                         << ", cell at " << cell.x() << "," << cell.y();
        if (column == Rules::kIdColumn) {
            const QRect spin = view_->CellSpin()->geometry();
            EXPECT_TRUE(lines.contains(spin));
            EXPECT_EQ(spin.right(), lines.right());
        }
        QTest::keyClick(view_->CellEdit(), Qt::Key_Escape);
        app_test::Pump();
    };
    clickAndCheck(1, Rules::kIdColumn);
    clickAndCheck(3, Rules::kIdColumn);
    TypeIntoCell(1, Rules::kIdColumn, "7");
    clickAndCheck(2, Rules::kNameColumn);
}

// Left and Right stop only on the cells a key can be given: every key's ID, and the name of a key
// that has an ID. They go on from row to row, stay put at the first and last such cells, and the
// cell they reach is in view.
TEST_F(EncryptionViewTest, LeftAndRightStopOnlyOnCellsThatCanBeEdited) {
    constexpr int kId = Rules::kIdColumn;
    constexpr int kName = Rules::kNameColumn;
    constexpr int kLast = CEncryptionView::kKeyRows;
    struct Cell {
        int row;
        int column;
    };
    struct Case {
        const char* name;
        std::vector<int> keysWithId;  // 0-based
        Cell from;
        std::vector<int> keys;
        Cell to;
    };
    const Case cases[] = {
        {"Right past a name without an ID", {0}, {3, kId}, {Qt::Key_Right}, {4, kId}},
        {"Right onto a name with an ID", {0}, {1, kId}, {Qt::Key_Right}, {1, kName}},
        {"Right from a name to the next row", {0}, {1, kName}, {Qt::Key_Right}, {2, kId}},
        {"End, then Right: no ID", {0}, {1, kId}, {Qt::Key_End, Qt::Key_Right}, {kLast, kId}},
        {"Right onto the last key's name", {0, 15}, {kLast, kId}, {Qt::Key_Right}, {kLast, kName}},
        {"Right at the last name", {15}, {kLast, kName}, {Qt::Key_Right}, {kLast, kName}},
        {"Left back over a name without an ID", {0}, {4, kId}, {Qt::Key_Left}, {3, kId}},
        {"Left back onto a name with an ID", {0}, {2, kId}, {Qt::Key_Left}, {1, kName}},
        {"Left from a name to its ID", {0}, {1, kName}, {Qt::Key_Left}, {1, kId}},
        {"Left into the rows above the view", {}, {9, kId}, {Qt::Key_Left}, {8, kId}},
        {"Left at the first cell", {0}, {1, kId}, {Qt::Key_Left}, {1, kId}},
    };
    ChoosePerChannel();
    CMyFlexGrid* grid = view_->Grid();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DefineOnly(test.keysWithId);
        grid->SetFocus();
        app_test::Pump();
        // The start row at the top of the view, as far as the grid scrolls.
        grid->SetCurRow(test.from.row);
        grid->SetCurCol(test.from.column);
        grid->SetTopRow(test.from.row);
        for (const int key : test.keys) {
            QTest::keyClick(grid, static_cast<Qt::Key>(key));
            app_test::Pump();
        }
        EXPECT_EQ(grid->GetCurRow(), test.to.row);
        EXPECT_EQ(grid->GetCurCol(), test.to.column);
        EXPECT_TRUE(grid->IsRowVisible(grid->GetCurRow()));
        EXPECT_FALSE(view_->CellEdit()->isVisible());
    }
}

TEST_F(EncryptionViewTest, ACollectiveSettingLocksTheGridAndTheSwitchNeedsACode) {
    ASSERT_EQ(Setting(), fb::kCollectiveSetting);
    const auto keys = CMemory::Instance().Sections().EncryptionKeyBlock;
    const std::vector<std::uint8_t> before(keys.begin(), keys.end());
    CMyFlexGrid* grid = view_->Grid();
    grid->SetFocus();
    app_test::Pump();
    grid->SetCurRow(1);
    grid->SetCurCol(Rules::kIdColumn);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClicks(grid, "77");
    app_test::Pump();
    EXPECT_FALSE(view_->CellEdit()->isVisible());
    EXPECT_EQ(std::vector<std::uint8_t>(keys.begin(), keys.end()), before);
    EXPECT_EQ(Rules::IsKeyCellEnabled(0, Rules::kIdColumn), 0);
    EXPECT_EQ(grid->GetColWidth(Rules::kNumberColumn), 0) << "this model hides key numbers";

    auto* box = view_->GetItem<QCheckBox>(kSwitch);
    ASSERT_EQ(byteorder::ReadLe16(Common(), fb::kCommonCollectiveCodeWord), 0xFFFF);
    EXPECT_FALSE(box->isEnabled()) << "no code, no switch";

    struct Case {
        QString typed;
        int code;
        QString shown;
    };
    for (const Case& test : {Case{"40000", 32767, "32767"}, Case{"0", 1, "1"},
                             Case{"1234", 1234, "1234"}}) {
        auto* edit = view_->GetItem<CInputChar>(kCodeEdit);
        edit->setFocus();
        app_test::Pump();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, test.typed);
        view_->GetItem<QComboBox>(kTypeList)->setFocus();
        app_test::Pump();
        EXPECT_EQ(byteorder::ReadLe16(Common(), fb::kCommonCollectiveCodeWord), test.code)
            << test.typed.toStdString();
        EXPECT_EQ(edit->text(), test.shown);
    }
    EXPECT_TRUE(box->isEnabled());
    box->click();
    app_test::Pump();
    EXPECT_EQ(Common()[fb::kCommonFlags449] & fb::kCollectiveEncryptionSwitchBit, 0) << "on";

    view_->SetItemText(kCodeEdit, "");
    view_->StoreItem(Rules::kCodeItem);
    EXPECT_EQ(byteorder::ReadLe16(Common(), fb::kCommonCollectiveCodeWord), 0xFFFF);
    EXPECT_NE(Common()[fb::kCommonFlags449] & fb::kCollectiveEncryptionSwitchBit, 0) << "off";
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
}

// How the cell is painted: its background and text colours.
std::string CellColours(const CMyFlexGrid& grid, int row, int column) {
    const CMSFlexGrid::CellLook look = grid.LookOf(row, column);
    return look.back.name().toStdString() + " " + look.fore.name().toStdString();
}

// A collective setting leaves the keys to no channel: a key's Name cell is locked just as its ID
// cell is, painted the same, and Enter there opens no editor. Set per channel again, the name of a
// key with an ID is open to editing.
TEST_F(EncryptionViewTest, ACollectiveSettingLocksTheNameCellLikeTheIdCell) {
    ChoosePerChannel();
    TypeIntoCell(0, Rules::kIdColumn, "123");
    ASSERT_EQ(KeyId(0), 123);
    CMyFlexGrid* grid = view_->Grid();
    const std::string open = CellColours(*grid, 1, Rules::kNameColumn);
    ASSERT_EQ(open, CellColours(*grid, 1, Rules::kIdColumn));
    struct Case {
        const char* setting;
        int value;
        bool locked;
    };
    for (const Case& test : {Case{"collective", fb::kCollectiveSetting, true},
                             Case{"per channel", fb::kPerChannelSetting, false}}) {
        SCOPED_TRACE(test.setting);
        ASSERT_NO_FATAL_FAILURE(Choose(kSettingList, test.value));
        for (const int row : {1, 2}) {
            EXPECT_EQ(CellColours(*grid, row, Rules::kNameColumn),
                      CellColours(*grid, row, Rules::kIdColumn))
                << "key " << row;
        }
        EXPECT_EQ(CellColours(*grid, 1, Rules::kNameColumn) != open, test.locked);

        grid->SetFocus();
        app_test::Pump();
        grid->SetCurRow(1);
        grid->SetCurCol(Rules::kNameColumn);
        QTest::keyClick(grid, Qt::Key_Return);
        app_test::Pump();
        EXPECT_EQ(view_->CellEdit()->isVisible(), !test.locked);
        if (view_->CellEdit()->isVisible()) {
            QTest::keyClick(view_->CellEdit(), Qt::Key_Escape);
            app_test::Pump();
        }
    }
}

}  // namespace
