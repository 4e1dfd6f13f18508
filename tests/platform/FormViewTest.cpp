/*
 * Drives real Qt widgets inside small test forms and checks what the forms make of them. Controls
 * are registered under integer ids; their clicks, edits, selections and focus changes then arrive
 * as OnCommand or OnNotify calls, which one form records and another answers by refusing values.
 * The focus tests need a shown, active window, and they run the event loop before looking at where
 * the focus ended. The dialog tests script the answer before the modal call, since that call
 * returns only when the dialog is over.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Message.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/FormDialog.h"
#include "platform/FormView.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

using Notice = std::tuple<int, int, int>;  // id, code, value (0 for commands)

constexpr int kButton = 10;
constexpr int kEdit = 11;
constexpr int kCombo = 12;
constexpr int kCheck = 13;
constexpr int kLabel = 14;
constexpr int kGroup = 15;
constexpr int kTabs = 16;

// A form that records what its controls tell it.
class RecordingForm final : public FormView {
public:
    RecordingForm() {
        auto* layout = new QVBoxLayout(this);
        Add(kButton, new QPushButton(this));
        Add(kEdit, new QLineEdit(this));
        auto* combo = new QComboBox(this);
        combo->addItems({"zero", "one", "two"});
        Add(kCombo, combo);
        Add(kCheck, new QCheckBox(this));
        Add(kLabel, new QLabel(this));
        Add(kGroup, new QGroupBox(this));
        auto* tabs = new QTabBar(this);
        // Both tabs are added before the bar is registered. The first tab put into an empty
        // QTabBar becomes current and emits currentChanged, so registering earlier could leave a
        // notice in the list before a test has done anything.
        tabs->addTab("first");
        tabs->addTab("second");
        Add(kTabs, tabs);
        // Every control goes into the layout by way of its id, so a control that was not
        // registered would be missing from the form.
        for (const int id : ControlIds()) {
            layout->addWidget(GetDlgItem(id));
        }
    }

    std::vector<Notice> notices;
    std::vector<unsigned> messages;
    int initialUpdates = 0;

protected:
    void OnInitialUpdate() override { ++initialUpdates; }
    bool OnCommand(int id, int notification) override {
        // Commands carry no value, so the third place is filled with 0 to let both kinds of notice
        // share one list, in the order they arrived.
        notices.emplace_back(id, notification, 0);
        return true;
    }
    bool OnNotify(int id, int code, int value) override {
        notices.emplace_back(id, code, value);
        return true;
    }
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override {
        messages.push_back(message);
        // The sum shows that both parameters arrived and that the answer gets back to the sender:
        // 2 and 3 must come back as 5.
        return wParam + lParam;
    }

private:
    void Add(int id, QWidget* control) { AddControl(id, control); }
};

TEST(FormView, ControlsAreFoundByTheirIds) {
    RecordingForm form;
    EXPECT_NE(form.GetItem<QPushButton>(kButton), nullptr);
    EXPECT_EQ(form.GetItem<QLineEdit>(kButton), nullptr) << "wrong class";
    EXPECT_EQ(form.GetDlgItem(999), nullptr);
    EXPECT_EQ(form.GetControlId(form.GetDlgItem(kCombo)), kCombo);
    // The form is not one of its own controls, so it has no id and the answer is 0.
    EXPECT_EQ(form.GetControlId(&form), 0);
    EXPECT_EQ(form.ControlIds(),
              (std::vector<int>{kButton, kEdit, kCombo, kCheck, kLabel, kGroup, kTabs}));
    EXPECT_EQ(ControlHost::Find(form.GetDlgItem(kEdit)), &form);

    delete form.GetDlgItem(kLabel);
    EXPECT_EQ(form.GetDlgItem(kLabel), nullptr) << "a destroyed control is gone from the map";
    form.ShowItem(kLabel, true);  // passes over the missing control
    form.SetItemText(999, "x");
    EXPECT_EQ(form.GetItemText(999), "");
}

// The builder runs on the first lookup of an id in its list and registers both controls in one go.
// Looking up an unlisted id, or listing the ids, must not run it: the count stays at the 7
// controls of the constructor. The two lookups that follow leave the counter at 1.
TEST(FormView, DeferredControlsAreMadeWhenOneOfThemIsFirstAskedFor) {
    RecordingForm form;
    constexpr int kLaterButton = 20;
    constexpr int kLaterEdit = 21;
    int made = 0;
    form.DeferControls({kLaterButton, kLaterEdit}, [&form, &made] {
        ++made;
        form.AddControl(kLaterButton, new QPushButton(&form));
        form.AddControl(kLaterEdit, new QLineEdit(&form));
    });
    EXPECT_EQ(form.GetDlgItem(999), nullptr);
    EXPECT_EQ(form.ControlIds().size(), 7u);
    EXPECT_EQ(made, 0) << "other ids leave them unmade";
    EXPECT_NE(form.GetItem<QLineEdit>(kLaterEdit), nullptr);
    EXPECT_NE(form.GetItem<QPushButton>(kLaterButton), nullptr);
    EXPECT_EQ(made, 1);

    // A control registered again under its id still tells its form once.
    form.AddControl(kLaterButton, form.GetDlgItem(kLaterButton));
    form.GetItem<QPushButton>(kLaterButton)->click();
    // One click must give one notice; a second connection made by registering the button again
    // would give two.
    EXPECT_EQ(form.notices, (std::vector<Notice>{{kLaterButton, ctlnotify::kButtonClicked, 0}}));
}

TEST(FormView, TextsByIdAreCp932BytesForEveryKindOfControl) {
    RecordingForm form;
    const std::string text = "\x83\x65\x83\x58\x83\x67 1";  // "テスト 1"
    for (const int id : {kButton, kEdit, kCheck, kLabel, kGroup}) {
        form.SetItemText(id, text);
        EXPECT_EQ(form.GetItemText(id), text) << id;
    }
    // For a list that cannot be typed into, setting the text selects the item with that text:
    // "two" is the third item, so the index becomes 2.
    form.SetItemText(kCombo, "two");
    EXPECT_EQ(form.GetItem<QComboBox>(kCombo)->currentIndex(), 2);
    EXPECT_EQ(form.GetItemText(kCombo), "two");
    // The widget itself holds the decoded Unicode text; the CP932 bytes exist only on the by-id
    // side.
    EXPECT_EQ(form.GetItem<QLabel>(kLabel)->text(), QString("テスト 1"));
}

TEST(FormView, ShowAndEnableById) {
    RecordingForm form;
    // QWidget::isVisible() is false for a child while its window is not shown, so the form's
    // answer must not depend on the window. An item counts as visible here until it is hidden by
    // id, and a hidden one stays hidden when the form is shown.
    EXPECT_TRUE(form.IsItemVisible(kEdit)) << "visible before the form is first shown";
    form.ShowItem(kEdit, false);
    form.EnableItem(kCombo, false);
    EXPECT_FALSE(form.IsItemVisible(kEdit));
    EXPECT_FALSE(form.IsItemEnabled(kCombo));
    form.show();
    EXPECT_FALSE(form.GetDlgItem(kEdit)->isVisible());
    EXPECT_TRUE(form.GetDlgItem(kButton)->isVisible());
    EXPECT_FALSE(form.IsItemEnabled(999));
}

TEST(FormView, ClicksEditsAndUserSelectionsReachOnCommand) {
    RecordingForm form;
    form.GetItem<QPushButton>(kButton)->click();
    form.GetItem<QCheckBox>(kCheck)->click();
    // An edit also reports text set by the program, unlike the list below, and the whole text
    // gives one notice, not one for each character.
    form.GetItem<QLineEdit>(kEdit)->setText("12");
    form.GetItem<QComboBox>(kCombo)->setCurrentIndex(1);  // the program's choice: no notice
    // The Down key moves the list from item 1 to item 2 as a user would, which is the one
    // selection that must be reported.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(form.GetDlgItem(kCombo), &down);
    EXPECT_EQ(form.notices, (std::vector<Notice>{{kButton, ctlnotify::kButtonClicked, 0},
                                                 {kCheck, ctlnotify::kButtonClicked, 0},
                                                 {kEdit, ctlnotify::kEditChange, 0},
                                                 {kCombo, ctlnotify::kComboSelChange, 0}}));
}

TEST(FormView, FocusChangesAreToldAsSetAndKillFocus) {
    RecordingForm form;
    form.show();
    // Qt gives the keyboard focus to widgets of the active window, so without this call the
    // setFocus() calls below would bring no focus events.
    QApplication::setActiveWindow(&form);
    form.GetDlgItem(kEdit)->setFocus();
    form.GetDlgItem(kCombo)->setFocus();
    // Moving on to the button makes the list lose the focus. The button's own gain of the focus
    // adds no notice.
    form.GetDlgItem(kButton)->setFocus();
    EXPECT_EQ(form.notices, (std::vector<Notice>{{kEdit, ctlnotify::kEditSetFocus, 0},
                                                 {kEdit, ctlnotify::kEditKillFocus, 0},
                                                 {kCombo, ctlnotify::kComboSetFocus, 0},
                                                 {kCombo, ctlnotify::kComboKillFocus, 0}}));
}

// A form whose fields answer their loss of the focus as the screens' fields do: two edits and a
// typed-into list refuse the text "bad" with an error box, which is all a handler does to refuse;
// the range edit stores any number and warns with a box when it lies outside 1-99, refusing
// nothing.
class RefusingForm final : public FormView {
public:
    static constexpr int kRefusingEdit = 21;
    static constexpr int kRefusingList = 22;
    static constexpr int kNextEdit = 23;
    static constexpr int kOtherRefusingEdit = 24;
    static constexpr int kRangeEdit = 25;

    // The range edit's text as it was when the field last lost the focus, kept even when the
    // number lies outside the range.
    std::string storedRange;

    RefusingForm() {
        auto* layout = new QVBoxLayout(this);
        auto* list = new QComboBox(this);
        list->setEditable(true);
        // Qt's default tab order follows the order in which the widgets are created. The range
        // edit is therefore made directly before the next edit, whatever their id numbers, so that
        // Tab leads from the one to the other as the warning test expects.
        for (const auto& [id, control] :
             {std::pair<int, QWidget*>{kRefusingEdit, new QLineEdit(this)},
              std::pair<int, QWidget*>{kRefusingList, list},
              std::pair<int, QWidget*>{kRangeEdit, new QLineEdit(this)},
              std::pair<int, QWidget*>{kNextEdit, new QLineEdit(this)},
              std::pair<int, QWidget*>{kOtherRefusingEdit, new QLineEdit(this)}}) {
            AddControl(id, control);
            layout->addWidget(control);
        }
    }

protected:
    bool OnCommand(int id, int notification) override {
        const bool killFocus =
            notification == ctlnotify::kEditKillFocus || notification == ctlnotify::kComboKillFocus;
        // The next edit takes any text, so the tests have a field that can always be left without
        // a box.
        if (!killFocus || id == kNextEdit) {
            return true;
        }
        if (id == kRangeEdit) {
            // The text is stored before the check, so "150" is kept and then warned about. Text
            // that does not start with a number is read by atoi as 0 and also draws the warning.
            storedRange = GetItemText(id);
            const int value = std::atoi(storedRange.c_str());
            if (value < 1 || value > 99) {
                CMessage::Instance().ShowWarningText(this, "outside 1-99, stored all the same");
            }
        } else if (GetItemText(id) == "bad") {
            // The handler neither moves the focus nor reports failure: it returns true as for a
            // good value. The error box is the only sign of the refusal, where the range edit
            // shows a warning box instead.
            CMessage::Instance().ShowErrorText(this, "refused");
        }
        return true;
    }
};

class RefusingFormTest : public testing::Test {
protected:
    // The form must be shown and active before each test, or the fields would not gain and lose
    // the focus.
    void SetUp() override {
        form_.show();
        QApplication::setActiveWindow(&form_);
    }

    // Puts the field in front of the user with the text typed into it.
    void Type(int id, const QString& text) {
        // The focus comes first because the keys are sent to whichever widget has it. The field is
        // then emptied so that text left from an earlier round does not join the typed text.
        form_.GetDlgItem(id)->setFocus();
        form_.SetItemText(id, "");
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The number of boxes shown so far. Tests compare it before and after a step, so boxes from
    // earlier steps do not matter.
    static std::size_t Boxes() { return test_objects::Modal().Shown().size(); }
    QWidget* Field(int id) { return form_.GetDlgItem(id); }

    RefusingForm form_;
};

// When the box about a refused value closes, the refused field has the focus again with its text
// selected, however the focus left it; a value that is taken lets the focus go on.
TEST_F(RefusingFormTest, ARefusedFieldHasTheFocusAgainWithItsTextSelected) {
    auto* next = form_.GetItem<QLineEdit>(RefusingForm::kNextEdit);
    const auto typedText = [this](int id) {
        // An editable list keeps its typed text in an inner line edit. The lookup as a list gives
        // null for a plain edit, and the field itself is then read.
        auto* list = form_.GetItem<QComboBox>(id);
        QLineEdit* edit = list != nullptr ? list->lineEdit() : form_.GetItem<QLineEdit>(id);
        return std::pair{edit->text(), edit->selectedText()};
    };
    // The two ways differ in the reason Qt attaches to the focus change. The click is played by
    // setting the focus with the mouse reason; no mouse event is sent.
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> leaves{
        {"Tab", [](QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }},
        {"click elsewhere", [next](QWidget*) { next->setFocus(Qt::MouseFocusReason); }},
    };
    for (const int id : {RefusingForm::kRefusingEdit, RefusingForm::kRefusingList}) {
        for (const auto& [way, leave] : leaves) {
            Type(id, QStringLiteral("bad"));
            const std::size_t boxes = Boxes();
            leave(Field(id));
            QApplication::processEvents();
            ASSERT_EQ(Boxes(), boxes + 1) << id << way;
            EXPECT_EQ(QApplication::focusWidget(), Field(id)) << id << way;
            // The selected text must equal the whole text, so the user's next key replaces the
            // refused value.
            EXPECT_EQ(typedText(id), std::pair(QStringLiteral("bad"), QStringLiteral("bad")))
                << id << way;
        }
        form_.SetItemText(id, "good");
        next->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), next) << id;
    }
}

// A box that refuses nothing, such as the warning about a value stored outside its range, lets
// the focus go where the user sent it.
TEST_F(RefusingFormTest, AWarningAboutAStoredValueLetsTheFocusGoOn) {
    QWidget* range = Field(RefusingForm::kRangeEdit);
    QWidget* next = Field(RefusingForm::kNextEdit);  // the field after it
    const std::vector<std::pair<const char*, std::function<void()>>> leaves{
        {"Tab", [range] { QTest::keyClick(range, Qt::Key_Tab); }},
        {"click elsewhere", [next] { next->setFocus(Qt::MouseFocusReason); }},
    };
    for (const auto& [way, leave] : leaves) {
        // 150 is above 99, so leaving the field stores it and shows one warning, and the focus
        // must still reach the next field.
        Type(RefusingForm::kRangeEdit, QStringLiteral("150"));
        const std::size_t boxes = Boxes();
        leave();
        QApplication::processEvents();
        ASSERT_EQ(Boxes(), boxes + 1) << way;
        EXPECT_EQ(form_.storedRange, "150") << way;
        EXPECT_EQ(QApplication::focusWidget(), next) << way;
    }
}

// Two fields that both refuse what they hold: a click from one into the other shows one box, and
// the focus settles on the field whose value was refused instead of passing back and forth.
TEST_F(RefusingFormTest, AClickBetweenTwoRefusingFieldsShowsOneBoxAndTheFocusSettles) {
    QWidget* first = Field(RefusingForm::kRefusingEdit);
    QWidget* second = Field(RefusingForm::kOtherRefusingEdit);
    form_.SetItemText(RefusingForm::kRefusingEdit, "bad");
    form_.SetItemText(RefusingForm::kOtherRefusingEdit, "bad");
    first->setFocus();
    QApplication::processEvents();
    // The second click starts from where the first one ended, with the focus back on the first
    // field and "bad" still in it, so it must again give exactly one box.
    for (int click = 1; click <= 2; ++click) {
        const std::size_t boxes = Boxes();
        second->setFocus(Qt::MouseFocusReason);
        // Handing the focus back makes the second field lose it while it too holds "bad". Several
        // passes of the event loop give any further box or focus change time to appear before the
        // count is checked.
        for (int round = 0; round < 5; ++round) {
            QApplication::processEvents();
        }
        EXPECT_EQ(Boxes(), boxes + 1) << click;
        EXPECT_EQ(QApplication::focusWidget(), first) << click;
    }
}

TEST(FormView, TabChangesAndControlNotificationsReachOnNotify) {
    RecordingForm form;
    // A change of tab made by the program is reported as well, unlike one in a list: first the
    // changing notice with 0, then the change notice with the new index 1.
    form.GetItem<QTabBar>(kTabs)->setCurrentIndex(1);
    form.SendNotify(form.GetDlgItem(kEdit), ctlnotify::kSpinDeltaPos, -1);
    form.SendNotify(&form, ctlnotify::kSpinDeltaPos, 1);  // not one of its controls
    EXPECT_EQ(form.notices, (std::vector<Notice>{{kTabs, ctlnotify::kTabSelChanging, 0},
                                                 {kTabs, ctlnotify::kTabSelChange, 1},
                                                 {kEdit, ctlnotify::kSpinDeltaPos, -1}}));
}

TEST(FormView, ProgramMessagesAreAnsweredAndInitialUpdateRunsOnce) {
    RecordingForm form;
    EXPECT_EQ(AppMessageEvent::Send(&form, appmsg::kRefreshView, 2, 3), 5);
    AppMessageEvent::Post(&form, appmsg::kEditSetFocus);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.messages, (std::vector<unsigned>{appmsg::kRefreshView, appmsg::kEditSetFocus}));

    // The update is asked for before the form is shown; showing it, hiding it and showing it again
    // must not run it a second time.
    form.InitialUpdate();
    form.show();
    form.hide();
    form.show();
    EXPECT_EQ(form.initialUpdates, 1);
}

class SmallDialog final : public FormDialog {
public:
    SmallDialog() {
        AddControl(kIdOk, new QPushButton("OK", this));
        AddControl(kIdCancel, new QPushButton("Cancel", this));
        AddControl(kButton, new QPushButton("Other", this));
    }
    int initDialogs = 0;
    bool keepOpen = false;

protected:
    void OnInitDialog() override { ++initDialogs; }
    bool OnCommand(int id, int notification) override {
        if (keepOpen && id == kIdOk) {
            // Returning before the base class is reached keeps the dialog open, since
            // FormDialog::OnCommand is what ends it for OK and Cancel.
            return true;
        }
        return FormDialog::OnCommand(id, notification);
    }
};

TEST(FormDialog, OkAndCancelButtonsEndTheDialogUnlessTheDialogTakesThem) {
    struct Case {
        int clicked;
        bool keepOpen;
        int result;
    };
    const Case cases[] = {
        {FormDialog::kIdOk, false, QDialog::Accepted},
        {FormDialog::kIdCancel, false, QDialog::Rejected},
        {FormDialog::kIdOk, true, -1},
        {kButton, false, -1},
    };
    for (const Case& c : cases) {
        SmallDialog dialog;
        dialog.keepOpen = c.keepOpen;
        // The handler must be in place before DoModal() is called, because it does the clicking
        // while the dialog is up.
        test_objects::Modal().HandleNextDialog([&c](QDialog& shown) {
            auto& box = static_cast<SmallDialog&>(shown);
            // Neither Accepted (1) nor Rejected (0) equals -1, so a result still at -1 afterwards
            // shows that the click did not end the dialog. OK with keepOpen set and the "Other"
            // button both leave it there.
            box.setResult(-1);
            box.GetItem<QPushButton>(c.clicked)->click();
            return box.result();
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.clicked << " " << c.keepOpen;
        EXPECT_EQ(dialog.initDialogs, 1);
    }
}

}  // namespace
