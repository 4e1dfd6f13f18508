/*
 * Builds forms from small tables of row descriptions and checks the widgets that come out: class,
 * id, text, parent, position, visibility, enabled state and tab order. The fixture first loads a
 * language file, because the captions are looked up by text id while a form is built. Most tests
 * then make a TestForm from the shared kRows table, and the tests of pages, provided controls and
 * tab order set up a FormBuilder of their own. Positions mean something only after Show has laid
 * the form out, so tests that compare coordinates call it first. CInitCtrl hides, shows and
 * enables rows by the same tables the form was built from.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "core/Language.h"
#include "platform/FormView.h"
#include "support/TestObjects.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/Ran.h"

namespace {

// Each record is "^#id,text" ended by CR LF. The ids are the ones in the fourth member of the
// kRows entries, so a row added there with a new text id needs a record here too.
constexpr std::string_view kTexts =
    "^#10999001,Zone name\r\n^#10999002,Scan weight\r\n^#10999003,TX power\r\n"
    "^#10999004,Talk around\r\n^#10999005,Timers\r\n^#10999006,Time-out timer (sec)\r\n"
    "^#10999007,Penalty timer\r\n^#10999008,Optional signalling\r\n^#10999009,Table...\r\n";

// A small screen: plain rows, a group box of two spin rows, a separator line and a button.
constexpr std::array kRows{
    SettingItemDesc{3001, 3002, 0, 10999001, ItemKind::Edit},
    SettingItemDesc{3003, 3004, 3005, 10999002, ItemKind::EditWithSpin},
    SettingItemDesc{3006, 3007, 0, 10999003, ItemKind::Combo},
    SettingItemDesc{3008, 0, 0, 10999004, ItemKind::CheckBox},
    SettingItemDesc{3009, 0, 0, 10999005, ItemKind::GroupBox},
    SettingItemDesc{3010, 3011, 3012, 10999006, ItemKind::EditWithSpin},
    SettingItemDesc{3013, 3014, 3015, 10999007, ItemKind::EditWithSpin},
    SettingItemDesc{3016, 0, 0, 0, ItemKind::StaticText},
    SettingItemDesc{3017, 3018, 0, 10999008, ItemKind::ComboOrText},
    SettingItemDesc{3019, 0, 0, 10999009, ItemKind::PushButton},
};
constexpr int kGroupRow = 4;
constexpr int kLastInGroup = 6;

// A form holding all of kRows, built in its constructor. The group extent and the unshown mark are
// given to the builder before BuildRows, the call that makes the controls.
class TestForm final : public FormView {
public:
    // An unshown form makes its controls as for a page that is never shown.
    explicit TestForm(bool unshown = false) {
        auto* layout = new QVBoxLayout(this);
        FormBuilder builder(*this);
        if (unshown) {
            builder.MarkUnshown();
        }
        builder.SetGroupExtent(kGroupRow, kLastInGroup);
        layout->addWidget(builder.BuildRows(kRows, this));
        // The stretch takes spare height below the rows, so a taller form does not spread them
        // apart.
        layout->addStretch();
    }
};

class FormBuilderTest : public testing::Test {
protected:
    // Runs before each test, so the texts are in the language singleton by the time a test body
    // builds its form. A failed ASSERT here keeps the test body from running, which spares a row
    // of misleading caption failures.
    void SetUp() override {
        const QString path = test_objects::WriteTemporaryFile(
            QStringLiteral("forms.lng"), test_objects::LanguageFileWith(kTexts));
        ASSERT_TRUE(CLanguage::Instance().LoadFromPath(path));
    }

    static void Show(QWidget& form) {
        // Height 0 is not what the form ends up with: its layout enforces a minimum size, so it
        // becomes 420 wide and as high as the rows need. Handling the pending events finishes the
        // layout before a test reads coordinates.
        form.resize(420, 0);
        form.show();
        QApplication::processEvents();
    }
    // Maps to the form's own coordinates. A plain y() is relative to the parent, so controls
    // inside the group box could not be compared with those outside it. The id must belong to a
    // control of the form.
    static int TopOf(const TestForm& form, int id) {
        return form.GetDlgItem(id)->mapTo(&form, QPoint(0, 0)).y();
    }
    // The top of a row: its tallest control fills the row.
    static int RowTopOf(const TestForm& form, const SettingItemDesc& row) {
        // The smallest y wins, since a shorter control may start lower in the row. Zero ids stand
        // for no control and are skipped; a row with only zero ids would give INT_MAX.
        int top = INT_MAX;
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            if (id != 0) {
                top = std::min(top, TopOf(form, id));
            }
        }
        return top;
    }
    static int LeftOf(const TestForm& form, int id) {
        return form.GetDlgItem(id)->mapTo(&form, QPoint(0, 0)).x();
    }
};

// Also when the rows are made for a page that is never shown.
TEST_F(FormBuilderTest, EveryKindGetsItsControlWithItsIdAndText) {
    struct Expected {
        int id;
        const char* className;
        QString text;
    };
    // An empty text is expected of the inputs, the spin and the line, as a row's caption goes to
    // its label, or to the control itself for a check box, group box or button.
    const Expected expected[] = {
        {3001, "QLabel", "Zone name"},
        {3002, "CInputChar", ""},
        {3005, "CMySpin", ""},
        {3007, "QComboBox", ""},
        {3008, "QCheckBox", "Talk around"},
        {3009, "QGroupBox", "Timers"},
        {3016, "QFrame", ""},
        {3018, "CEditCbDummy", ""},
        {3019, "QPushButton", "Table..."},
    };
    for (const bool unshown : {false, true}) {
        const TestForm form(unshown);
        for (const Expected& e : expected) {
            const QWidget* control = form.GetDlgItem(e.id);
            ASSERT_NE(control, nullptr) << e.id << " unshown " << unshown;
            // Compares the exact class name, where a cast would also accept a subclass. That
            // matters for 3016: a QLabel is a QFrame too, but the line has to be a plain QFrame.
            EXPECT_STREQ(control->metaObject()->className(), e.className) << e.id;
            EXPECT_EQ(QString::fromStdString(form.GetItemText(e.id)), e.text) << e.id;
        }
        EXPECT_EQ(form.GetItem<CMySpin>(3005)->GetBuddy(), form.GetDlgItem(3004));
        // Row by row the table has 2+3+2+1+1+3+3+1+2+1 = 19 non-zero ids, so adding a row changes
        // this number.
        EXPECT_EQ(form.ControlIds().size(), 19u) << "every non-zero id of the table";
    }
}

TEST_F(FormBuilderTest, GroupBoxHoldsItsRowsAndTheRowsAfterItStayOutside) {
    for (const bool unshown : {false, true}) {
        const TestForm form(unshown);
        const QWidget* box = form.GetDlgItem(3009);
        for (const int inside : {3010, 3011, 3012, 3013, 3014, 3015}) {
            // Asks for the direct parent, so wrapping these rows in another widget inside the box
            // would fail here.
            EXPECT_EQ(form.GetDlgItem(inside)->parentWidget(), box) << inside << " " << unshown;
        }
        for (const int outside : {3002, 3016, 3018}) {
            EXPECT_NE(form.GetDlgItem(outside)->parentWidget(), box) << outside << " " << unshown;
        }
    }
}

TEST_F(FormBuilderTest, LabelsLineUpInsideAndOutsideTheGroupBox) {
    TestForm form;
    Show(form);
    // The input fields are compared, not the captions: they line up only if the label column is
    // equally wide in every row. For 3011 the box's own margin has to be made up for as well.
    EXPECT_EQ(LeftOf(form, 3004), LeftOf(form, 3002));
    EXPECT_EQ(LeftOf(form, 3011), LeftOf(form, 3002));
    EXPECT_EQ(LeftOf(form, 3005), LeftOf(form, 3004) + form.GetDlgItem(3004)->width() + 6)
        << "the spin sits right beside its field";
}

TEST_F(FormBuilderTest, HiddenRowsLeaveNoGapAndComeBack) {
    TestForm form;
    Show(form);
    // Both tops are taken before anything is hidden; they are the places row 2 must move to and
    // later return to.
    const int secondRowTop = RowTopOf(form, kRows[1]);
    const int thirdRowTop = RowTopOf(form, kRows[2]);
    CInitCtrl& init = CInitCtrl::Instance();
    // subspan(1, 1) is row 1 alone, ids 3003 to 3005. Closing the gaps is a separate step after
    // the change of visibility, and it gets the whole table.
    init.ShowItemControls(form, std::span(kRows).subspan(1, 1), CInitCtrl::kHide);
    init.CloseGapsOfHiddenItems(form, kRows);
    EXPECT_FALSE(form.IsItemVisible(3004));
    EXPECT_FALSE(form.IsItemVisible(3005));
    EXPECT_EQ(RowTopOf(form, kRows[2]), secondRowTop)
        << "the next row moves up into the hidden row";

    // The spin stays hidden while its field does.
    form.ShowItem(3005, true);
    EXPECT_FALSE(form.IsItemVisible(3005));

    init.ShowItemControls(form, std::span(kRows).subspan(1, 1), CInitCtrl::kShow);
    init.CloseGapsOfHiddenItems(form, kRows);
    EXPECT_TRUE(form.IsItemVisible(3005));
    EXPECT_EQ(RowTopOf(form, kRows[2]), thirdRowTop);
}

TEST_F(FormBuilderTest, EnablingRowsSkipsTheNamedRow) {
    TestForm form;
    CInitCtrl& init = CInitCtrl::Instance();
    // Flag 0 disables, and the last argument is the index of the row to leave alone. Row 1 keeps
    // the enabled state it was built with, so just 3003 to 3005 stay enabled.
    init.EnableItemControls(form, kRows, 0, 1);
    for (std::size_t index = 0; index < kRows.size(); ++index) {
        for (const int id : {kRows[index].labelId, kRows[index].inputId, kRows[index].extraId}) {
            if (id != 0) {
                EXPECT_EQ(form.IsItemEnabled(id), index == 1) << id;
            }
        }
    }
    // No row has index -1, so none is skipped. 3001 was disabled above, while 3005 belongs to the
    // row skipped before.
    init.EnableItemControls(form, kRows, 1, -1);
    EXPECT_TRUE(form.IsItemEnabled(3001));
    EXPECT_TRUE(form.IsItemEnabled(3005));
}

TEST_F(FormBuilderTest, PagesShareThePlaceOfTheShownPage) {
    constexpr std::array kFirstPage{SettingItemDesc{4001, 4002, 0, 10999001, ItemKind::Edit},
                                    SettingItemDesc{4003, 4004, 0, 10999003, ItemKind::Combo}};
    constexpr std::array kSecondPage{SettingItemDesc{4101, 4102, 0, 10999006, ItemKind::Edit}};
    const std::array pages{SettingPageDesc{kFirstPage, 7}, SettingPageDesc{kSecondPage, 9}};

    class PagedForm final : public FormView {};
    PagedForm form;
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(FormBuilder(form).BuildPages(pages, &form));
    layout->addStretch();
    CInitCtrl& init = CInitCtrl::Instance();
    // The second page is hidden before the form is first shown, so firstTop is measured with the
    // first page alone in place.
    init.ShowItemControls(form, pages[1].rows, CInitCtrl::kHide);
    Show(form);
    const int firstTop = form.GetDlgItem(4002)->mapTo(&form, QPoint(0, 0)).y();

    // Looks a page up by its number and gives its position in the array: 9 belongs to the second
    // entry, so the index is 1.
    const int shown = CInitCtrl::FindSettingPage(9, pages);
    init.ShowItemControls(form, pages[0].rows, CInitCtrl::kHide);
    init.ShowItemControls(form, pages[static_cast<std::size_t>(shown)].rows, CInitCtrl::kShow);
    init.CloseGapsOfHiddenItems(form, pages[1].rows);
    EXPECT_EQ(form.GetDlgItem(4102)->mapTo(&form, QPoint(0, 0)).y(), firstTop);
    EXPECT_EQ(form.GetItemText(4101), "Time-out timer (sec)");
}

TEST_F(FormBuilderTest, ProvidedControlsTakeThePlaceOfTheDefaults) {
    class ProvidedForm final : public FormView {};
    ProvidedForm form;
    // Made without a parent, so the check of its parent below proves that the build puts it into
    // the page. Row 0 is an Edit row and would otherwise get a CInputChar.
    auto* special = new QComboBox;
    FormBuilder builder(form);
    builder.Provide(3002, special);
    auto* page = builder.BuildRows(std::span(kRows).first(1), &form);
    EXPECT_EQ(form.GetDlgItem(3002), special);
    EXPECT_EQ(special->parentWidget(), page);
}

// Tab goes down the form in table order and Shift+Tab back up, also through the controls the
// screen made before the build: a picker whose edit part comes with its first fill, a list that
// could be typed into from the start and an edit with a button beside it. A spin's arrows,
// labels, the group box and the line are passed over.
TEST_F(FormBuilderTest, TabFollowsTheTableOrderDownAndBackUp) {
    class PickerForm final : public FormView {};
    PickerForm form;
    auto* picker = new CRan(&form);
    auto* typedList = new QComboBox(&form);
    typedList->setEditable(true);
    auto* editWithButton = new QWidget(&form);
    auto* typed = new QLineEdit(editWithButton);
    auto* browse = new QPushButton(editWithButton);
    auto* parts = new QHBoxLayout(editWithButton);
    parts->addWidget(typed);
    parts->addWidget(browse);
    // Made before the build too, and shown above the rows.
    auto* above = new QPushButton(&form);
    FormBuilder builder(form);
    builder.Provide(3007, picker);
    builder.Provide(3011, typedList);
    builder.Provide(3018, editWithButton);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(above);
    layout->addWidget(builder.BuildRows(kRows, &form));
    // Filled only after the build, so the tab order has to survive the edit part being added
    // later.
    picker->FillRan8();
    Show(form);
    form.activateWindow();
    // Keyboard focus exists only in the active window; without it focusWidget() could be null and
    // the key clicks below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The first button stands at both ends, so the walk also covers the wrap from the last control
    // to the first. Eleven entries make ten steps each way.
    const std::vector<QWidget*> downwards{above,
                                          form.GetDlgItem(3002),
                                          form.GetDlgItem(3004),
                                          picker,
                                          form.GetDlgItem(3008),
                                          typedList,
                                          form.GetDlgItem(3014),
                                          typed,
                                          browse,
                                          form.GetDlgItem(3019),
                                          above};
    above->setFocus();
    for (std::size_t step = 1; step < downwards.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), downwards[step]) << "Tab " << step;
    }
    // The first loop ends on the last entry, so the way back starts there: at step 10 Shift+Tab
    // must reach entry 9, the push button 3019.
    for (std::size_t step = downwards.size() - 1; step > 0; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), downwards[step - 1]) << "Shift+Tab " << step;
    }
}

// A picture of the form, saved in the test's own folder.
TEST_F(FormBuilderTest, ScreenshotOfTheTestForm) {
    TestForm form;
    auto* combo = form.GetItem<QComboBox>(3007);
    CInitCtrl::Instance().FillComboFromStrings(combo, std::array<std::string, 2>{"High", "Low"});
    form.SetItemText(3002, "Zone 1");
    form.SetItemText(3018, "None");
    form.GetItem<QCheckBox>(3008)->setChecked(true);
    Show(form);
    form.adjustSize();
    const QImage picture = form.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // The suffix selects the PNG format, and save() returns false if the file can't be written.
    // How the picture looks is not compared with anything.
    EXPECT_TRUE(
        picture.save(QDir(test_objects::TemporaryFolder()).filePath("forms_test_form.png")));
}

}  // namespace
