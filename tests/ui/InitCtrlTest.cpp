/*
 * Checks CInitCtrl, which prepares the controls of setting pages, together with the vocabulary
 * search in CCommon. The table tests pass small constant tables to static functions and compare
 * the index that comes back. The fixture tests load the shipped language and then work on the
 * object that Instance() hands out, so a font set by one test can still be there in the next. They
 * run its calls on real Qt widgets and read the outcome from the widgets themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <array>
#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "platform/FormView.h"
#include "support/TestObjects.h"
#include "ui/EditCbDummy.h"
#include "ui/FontTypeface.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"

namespace {

// A row holds the label id, the input id, the extra id and the text number, in that order, then
// the kind. The ids 101 to 106 do not repeat, so a search in the wrong field cannot hit by chance.
constexpr std::array kRows{
    SettingItemDesc{101, 102, 103, 10999001, ItemKind::EditWithSpin},
    SettingItemDesc{104, 105, 0, 10999002, ItemKind::Combo},
    SettingItemDesc{0, 106, 0, 0, ItemKind::Grid},
};

TEST(InitCtrlTables, FindSettingItemComparesTheChosenField) {
    struct Case {
        int value;
        int field;
        int index;
    };
    // 102 is the input id of row 0, so a search among the labels misses it. Zero is compared like
    // any other value and finds row 2. An unknown field selector such as 4 finds nothing, although
    // 101 is in the table.
    const Case cases[] = {
        {104, CInitCtrl::kFieldLabelId, 1},
        {105, CInitCtrl::kFieldInputId, 1},
        {103, CInitCtrl::kFieldExtraId, 0},
        {10999002, CInitCtrl::kFieldTextNumber, 1},
        {0, CInitCtrl::kFieldLabelId, 2},
        {102, CInitCtrl::kFieldLabelId, -1},
        {101, 4, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInitCtrl::FindSettingItem(kRows, c.value, c.field), c.index)
            << c.value << " field " << c.field;
    }
}

TEST(InitCtrlTables, FindSettingPageAnswersTheCountWhenNoPageHasTheKey) {
    // Key 8 stands twice and the first page with it wins. A miss gives the number of pages, here
    // 3, and not -1 as FindSettingItem does, so a caller must compare the answer with the count
    // before using it as an index.
    const std::array pages{SettingPageDesc{kRows, 3}, SettingPageDesc{kRows, 8},
                           SettingPageDesc{kRows, 8}};
    EXPECT_EQ(CInitCtrl::FindSettingPage(8, pages), 1);
    EXPECT_EQ(CInitCtrl::FindSettingPage(5, pages), 3);
    EXPECT_EQ(CInitCtrl::FindSettingPage(5, {}), 0);
}

TEST(InitCtrlTables, CycleIndexStepsThroughPages) {
    struct Case {
        int index;
        int count;
        int backwards;
        int next;
    };
    // Both ends wrap: 4 of 5 goes on to 0, and 0 of 5 goes back to 4. An index past the end (7 of
    // 2) restarts at 0 when stepping forwards, and with a count of 0 the index comes back
    // unchanged.
    const Case cases[] = {
        {0, 2, 0, 1}, {1, 2, 1, 0}, {7, 2, 0, 0}, {0, 1, 0, 0}, {3, 0, 1, 3},
        {0, 5, 1, 4}, {4, 5, 0, 0}, {2, 5, 0, 3}, {2, 5, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInitCtrl::CycleIndex(c.index, c.count, c.backwards), c.next)
            << c.index << "/" << c.count << " back " << c.backwards;
    }
}

TEST(InitCtrlTables, PackedVocabularyEntriesAreSearchedByTheirTexts) {
    test_objects::LoadShippedLanguage();
    // The entries hold text numbers, not words, so the language must be loaded before the search.
    // The answer is the position in the table: "Off" gives 1, not the entry's 0x31.
    const std::array entries{PackedComboVocabularyEntry{10029013, 0x30},
                             PackedComboVocabularyEntry{10029014, 0x31}};
    EXPECT_EQ(CCommon::FindVocabularyIndex("Off", entries), 1);
    EXPECT_EQ(CCommon::FindVocabularyIndex("On", std::span(entries)), 0);
    EXPECT_EQ(CCommon::FindVocabularyIndex("x", entries), -1);
}

class InitCtrlTest : public testing::Test {
protected:
    void SetUp() override { test_objects::LoadShippedLanguage(); }
    CInitCtrl& init = CInitCtrl::Instance();
};

TEST_F(InitCtrlTest, CombosKeepTheirValuesAsItemData) {
    QComboBox combo;
    // An entry from before the filling; the count of 3 below shows that it is cleared away first.
    combo.addItem("stale");
    const std::array<int, 3> texts{10029001, 10029013, 10029014};
    const std::array<int, 3> values{255, '1', '0'};
    EXPECT_EQ(init.FillComboFromTextIds(&combo, texts, values), 1);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "OFF");
    EXPECT_EQ(combo.itemText(2), "Off");
    EXPECT_EQ(CInitCtrl::FindComboItemData(&combo, '1'), 1);
    EXPECT_EQ(CInitCtrl::FindComboItemData(&combo, 255), 0);
    EXPECT_EQ(CInitCtrl::FindComboItemData(&combo, 7), -1);

    // Zero is the telling value to look for, because an unset QVariant converts to the integer 0.
    // A search that compared just the converted numbers would report the first item.
    init.FillComboFromTextIds(&combo, texts);
    EXPECT_EQ(CInitCtrl::FindComboItemData(&combo, 0), -1) << "no values: no item data";
}

TEST_F(InitCtrlTest, InitEditSetsTypeLimitSpinRangeAndFont) {
    QFont fixed("Liberation Mono");
    fixed.setPixelSize(13);
    init.SetFont(util::CFontTypeface::kRoleFixedPitch, fixed);
    CInputChar edit;
    CMySpin spin;
    const QFont before = edit.font();
    init.InitEdit(&edit, CInputChar::kTypeDigits, 4, &spin, CInitCtrl::kFontFixedPitch);
    EXPECT_EQ(edit.GetInputType(), CInputChar::kTypeDigits);
    EXPECT_EQ(edit.GetLimitText(), 4);
    EXPECT_EQ(spin.Lower(), 0);
    EXPECT_EQ(spin.Upper(), 1);
    EXPECT_EQ(edit.font(), fixed);

    CInputChar other;
    init.InitEdit(&other, CInputChar::kTypeAny, 8, nullptr, 9);
    EXPECT_EQ(other.font(), before) << "an unknown font kind keeps the font";
    init.InitEdit(&other, CInputChar::kTypeAny, 8, nullptr, CInitCtrl::kFontLcdSymbol);
    EXPECT_EQ(other.font(), before) << "a font that was not made changes nothing";
}

TEST_F(InitCtrlTest, FontsForEnglishLeaveOutTheLanguageFont) {
    util::CFontTypeface typeface([](int) { return QStringList{"Arial", "Courier"}; });
    init.CreateFonts(typeface);
    for (const int role : {0, 1, 2, 3, 6}) {
        EXPECT_TRUE(init.Font(role).has_value()) << role;
    }
    EXPECT_FALSE(init.Font(util::CFontTypeface::kRoleLanguage).has_value());
    // With no language font made for English, the getter falls back to the default font.
    EXPECT_EQ(init.GetLanguageFont(), *init.Font(util::CFontTypeface::kRoleDefault));

    QWidget window;
    auto* child = new QLabel(&window);
    const QFont before = child->font();
    init.ApplyLanguageFont(&window, 0);
    EXPECT_EQ(child->font(), before) << "not forced: English keeps the fonts";
    init.ApplyLanguageFont(&window, 1);
    EXPECT_EQ(child->font(), *init.Font(util::CFontTypeface::kRoleDefault));
}

class ButtonsForm final : public FormView {
public:
    ButtonsForm() {
        // The form has the help button but no close button, and of the label ids in kRows it has
        // 104 alone, so both calls in the test meet ids without a control.
        AddControl(CInitCtrl::kHelpButton, new QPushButton(this));
        AddControl(104, new QLabel(this));
    }
};

TEST_F(InitCtrlTest, HelpAndCloseTextsGoOnTheButtonsThatExist) {
    ButtonsForm form;
    EXPECT_EQ(init.SetHelpCloseTexts(form), 1);
    EXPECT_EQ(form.GetItemText(CInitCtrl::kHelpButton), "Help");
    EXPECT_EQ(init.SetItemTexts(form, kRows), 1);
    EXPECT_EQ(form.GetItemText(104), "");  // 10999002 is no shipped text: the empty text
}

TEST_F(InitCtrlTest, ComboShownOverAnEditTakesItsPlaceAndChoice) {
    QWidget container;
    auto* edit = new CEditCbDummy(&container);
    auto* combo = new QComboBox(&container);
    combo->addItems({"Low", "High"});
    edit->setGeometry(30, 40, 120, 22);
    // isVisible() is true only when the ancestors are shown too, so the container has to be on
    // screen.
    container.show();

    struct Case {
        std::string text;
        int selected;
    };
    // The text must match an item exactly: "high" and the empty text leave the combo without a
    // selection. Each round first puts both widgets into the opposite state, so the checks see
    // what the call itself did.
    for (const Case& c : {Case{"High", 1}, Case{"high", -1}, Case{"", -1}}) {
        combo->hide();
        combo->setEnabled(false);
        edit->show();
        EXPECT_EQ(init.ShowComboOverEdit(edit, combo, c.text, 0, &container), 1);
        EXPECT_EQ(combo->currentIndex(), c.selected) << c.text;
        EXPECT_EQ(combo->geometry().topLeft(), QPoint(30, 40));
        EXPECT_EQ(combo->width(), 120);
        EXPECT_TRUE(combo->isVisible() && combo->isEnabled());
        EXPECT_TRUE(edit->isHidden());
    }

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    edit->show();
    // The edit remembers this press. The first call below leaves it pending, and the call that
    // gives the combo the focus uses it up.
    QApplication::sendEvent(edit, &click);
    init.ShowComboOverEdit(edit, combo, "Low", 0, &container);
    EXPECT_EQ(edit->IsClicked(), 1) << "without the focus the list stays shut";
    init.ShowComboOverEdit(edit, combo, "Low", 1, &container);
    EXPECT_EQ(edit->IsClicked(), 0) << "with the focus the click opens the list";
    combo->hidePopup();
}

TEST_F(InitCtrlTest, ShowInsteadOfHidesDisablesAndMayEmpty) {
    QWidget container;
    auto* shown = new CInputChar(&container);
    auto* hidden = new CInputChar(&container);
    hidden->setText("old");
    shown->hide();
    EXPECT_EQ(init.ShowInsteadOf(shown, hidden, 0), 1);
    // The container is never shown, so isVisible() would be false for both fields; isHidden()
    // tells each field's own state.
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_EQ(hidden->text(), "old");
    init.ShowInsteadOf(shown, hidden, 1);
    EXPECT_EQ(hidden->text(), "");

    QPushButton button;
    EXPECT_EQ(init.SetDefaultButtonStyle(&button, 1), 1);
    EXPECT_TRUE(button.isDefault());
    EXPECT_EQ(init.SetDefaultButtonStyle(nullptr, 1), 0);
}

}  // namespace
