/*
 * Builds a small form from a table of rows, fills its controls from the application's flags and
 * handles its buttons and keys. The constructor creates and registers the controls, and
 * OnInitialUpdate then gives them texts and values. RefreshItem carries a row's value to its
 * control; in the other direction only a click on the File Information box changes a flag. Input
 * to the wait time is read and dropped, and the row is refreshed to 0.
 */
#include "app/SupportUtilView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "app/QPXApp.h"
#include "core/Common.h"
#include "core/Language.h"
#include "ui/CmdUI.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"

namespace {

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;
// The wait time's caption, kept from the form's design: the row is never shown.
constexpr const char* kWaitTimeCaption = "Test Mode Wait Time [ms] @";

}  // namespace

// The order must match the row constants, since RefreshItem uses the row number as the index. A
// check box row names the same id twice because the box carries its own caption.
const std::array<SettingItemDesc, CSupportUtilView::kRowCount> CSupportUtilView::kItemRows{{
    {kEncryptModeBox, kEncryptModeBox, 0, 10135002, ItemKind::CheckBox},
    {kFileInformationBox, kFileInformationBox, 0, 10135003, ItemKind::CheckBox},
    {kWaitTimeLabel, kWaitTimeEdit, kWaitTimeSpin, 0, ItemKind::EditWithSpin},
}};

CSupportUtilView::CSupportUtilView() {
    FormBuilder builder(*this);
    QWidget* rows = builder.BuildRows(kItemRows, this);
    auto* help = new QPushButton(this);
    auto* close = new QPushButton(this);
    // Registering the buttons by id lets GetDlgItem and ControlIds find them, which the filter
    // loop below depends on.
    AddControl(kHelpButton, help);
    AddControl(kCloseButton, close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rows);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The Encrypt Mode box and the wait time are kept out of the user's way.
    SetItemText(kWaitTimeLabel, kWaitTimeCaption);
    // Hiding and disabling need the controls to exist, so this follows BuildRows. RefreshItem
    // still writes to them while they are hidden.
    for (const int id : {kEncryptModeBox, kWaitTimeLabel, kWaitTimeEdit, kWaitTimeSpin}) {
        ShowItem(id, false);
        EnableItem(id, false);
    }
    // Key presses go to the focused control first, so the filter sits on each control and not on
    // the form. This must come after the last AddControl, or a later control would miss it.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CSupportUtilView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionTextNumber));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    init.SetItemTexts(*this, kItemRows);
    init.InitEdit(GetItem<CInputChar>(kWaitTimeEdit), CInputChar::kTypeDigits, kWaitTimeDigits,
                  GetItem<CMySpin>(kWaitTimeSpin), 0);
    // The values are set after InitEdit has prepared the wait time's edit.
    for (int row = 0; row < kRowCount; ++row) {
        RefreshItem(row);
    }
    // Resizing comes last, because the font and the texts decide how much room the controls need.
    adjustSize();
}

void CSupportUtilView::RefreshItem(int row) {
    // Rows such as -1 or 3 are ignored, which keeps the table index in range.
    if (row < 0 || row >= kRowCount) {
        return;
    }
    const SettingItemDesc& item = kItemRows[static_cast<std::size_t>(row)];
    std::string text;
    // One call yields both forms: check boxes use the returned number, edits use the text. For a
    // check box row the text stays empty.
    const int value = GetItemText(row, text);
    switch (item.kind) {
        case ItemKind::CheckBox:
            if (auto* box = GetItem<QCheckBox>(item.labelId); box != nullptr) {
                box->setChecked(value != 0);
            }
            break;
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
            SetItemText(item.inputId, text);
            break;
        default:
            break;
    }
}

int CSupportUtilView::StoreItem(int row) {
    if (row != kWaitTimeRow) {
        return 0;
    }
    // Nine digits give at most 999999999, which fits a 32-bit int, so atoi cannot overflow. An
    // empty edit gives 0.
    const std::string text = GetItemText(kWaitTimeEdit).substr(0, kWaitTimeReadLength);
    return std::atoi(text.c_str());
}

bool CSupportUtilView::OnCmdMsg(int command) {
    // Returning true claims the command although nothing is done; other commands are reported as
    // not handled.
    return command == kServiceCommand;
}

bool CSupportUtilView::OnUpdateCmdUI(CCmdUI& state) {
    if (state.Id() != kServiceCommand) {
        return false;
    }
    state.Enable(true);
    return true;
}

bool CSupportUtilView::OnCommand(int id, int notification) {
    if (id == kWaitTimeEdit && notification == ctlnotify::kEditKillFocus) {
        // With 250 typed in, StoreItem returns 250, the result is dropped and the refresh puts 0
        // back.
        StoreItem(kWaitTimeRow);
        RefreshItem(kWaitTimeRow);
        return true;
    }
    // Past this point only button clicks remain, so the ids below need no further check of the
    // notification.
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kFileInformationBox:
            // The box has already changed when its click arrives, so its present state is the new
            // flag.
            CQPXApp::Instance().SetFileInformation(
                GetItem<QCheckBox>(kFileInformationBox)->isChecked() ? 1 : 0);
            return true;
        case kEncryptModeBox:
            // The flag is fixed for the run; the box only shows it.
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CSupportUtilView::OnNotify(int id, int code, int value) {
    if (id != kWaitTimeSpin || code != ctlnotify::kSpinDeltaPos) {
        return FormView::OnNotify(id, code, value);
    }
    // The stepped value has nowhere to go: the row shows 0 again.
    CCommon::SpinValue(StoreItem(kWaitTimeRow), kWaitTimeMaximum, kWaitTimeMinimum, kWaitTimeStep,
                       value);
    RefreshItem(kWaitTimeRow);
    return true;
}

bool CSupportUtilView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the Close button is left to the button itself.
        if (enter && watched != GetDlgItem(kCloseButton)) {
            focusNextChild();
            // Swallowing the key keeps the control that had the focus from acting on Enter as
            // well.
            return true;
        }
        // A plain Tab lacks the modifier and falls through to the usual focus handling.
        if (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

// The rows read the application's flags only.
int CSupportUtilView::GetItemText(int row, std::string& text) {
    const CQPXApp& app = CQPXApp::Instance();
    switch (row) {
        case kEncryptModeRow:
            // Only a flag of exactly 1 counts as on: a value of 2 would show an unchecked box.
            return app.EncryptMode() == 1 ? 1 : 0;
        case kFileInformationRow:
            return app.FileInformation() == 1 ? 1 : 0;
        case kWaitTimeRow:
            // The wait time is kept nowhere: the row always reads 0.
            text = std::to_string(0);
            return 0;
        default:
            return 0;
    }
}
