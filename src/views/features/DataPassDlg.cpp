/*
 * Edits a read password and an overwrite password, the latter typed twice. One label and one edit
 * are made for each row of kItemRows, and the item numbers used throughout are indexes into that
 * table. The fields are filled from the rules when the dialog opens, and each change of the
 * overwrite field decides whether the confirmation is available. OK compares the two and stores
 * both passwords only when they agree.
 */
#include "views/features/DataPassDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/CommonWindow.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

CDataPassDlg::CDataPassDlg(QWidget* parent) : FormDialog(parent) {
    auto* grid = new QGridLayout;
    for (int item = 0; item < static_cast<int>(kItemRows.size()); ++item) {
        const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
        auto* label = new QLabel(this);
        auto* edit = new CInputChar(this);
        AddControl(row.labelId, label);
        AddControl(row.inputId, edit);
        grid->addWidget(label, item, 0);
        grid->addWidget(edit, item, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight));
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The index is not checked, so the item must be a valid row of kItemRows.
int CDataPassDlg::InputOf(int item) {
    return kItemRows[static_cast<std::size_t>(item)].inputId;
}

void CDataPassDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    CInitCtrl& init = CInitCtrl::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    init.ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(text_number::kOk));
    SetItemText(kIdCancel, language.GetText(text_number::kCancel));
    SetItemText(kHelpButton, language.GetText(text_number::kHelp));
    init.SetItemTexts(*this, kItemRows);
    for (int item = 0; item < static_cast<int>(kItemRows.size()); ++item) {
        auto* edit = GetItem<CInputChar>(InputOf(item));
        init.InitEdit(edit, CInputChar::kTypeDigits, static_cast<int>(kMaxDigits), nullptr,
                      CInitCtrl::kFontFixedPitch);
        // Limits typing to the number of digits that InitEdit was given as well.
        edit->setMaxLength(static_cast<int>(kMaxDigits));
        // No password is ever shown on the screen.
        edit->setEchoMode(QLineEdit::Password);
        std::string text;
        CDataPassDlgRules::GetItemText(text, item);
        SetItemText(InputOf(item), text);
    }
    // Has to follow the loop, because it looks at the overwrite text that was just filled in.
    EnableItems();
}

// The confirmation is wanted only while there is an overwrite password to confirm.
void CDataPassDlg::EnableItems() {
    const bool overwriteTyped = !ControlHost::GetItemText(InputOf(kOverwriteItem)).empty();
    if (!overwriteTyped) {
        // Text left in a disabled confirmation would differ from the empty overwrite password and
        // make OK fail.
        SetItemText(InputOf(kConfirmationItem), {});
    }
    EnableItem(InputOf(kConfirmationItem), overwriteTyped);
}

void CDataPassDlg::OnOK() {
    // Brings the confirmation in line before the comparison: with an empty overwrite field both
    // texts are empty and count as equal, so an empty overwrite password can be stored.
    EnableItems();
    const std::string read = ControlHost::GetItemText(InputOf(kReadItem));
    const std::string overwrite = ControlHost::GetItemText(InputOf(kOverwriteItem));
    const std::string confirmation = ControlHost::GetItemText(InputOf(kConfirmationItem));
    // With "1234" against "123" the dialog stays open with the focus on the confirmation, and not
    // even the read password is stored.
    if (overwrite != confirmation) {
        CMessage::Instance().ShowErrorId(this, kMismatchText);
        GetDlgItem(InputOf(kConfirmationItem))->setFocus();
        return;
    }
    StorePassword(kReadItem, read);
    StorePassword(kOverwriteItem, overwrite);
    accept();
}

bool CDataPassDlg::OnCommand(int id, int notification) {
    // Runs at each edit of the overwrite field, so the confirmation opens with the first digit and
    // is emptied when the last one is deleted. Going from "12" to "123" leaves the confirmation
    // text alone, and the difference shows at OK.
    if (id == InputOf(kOverwriteItem) && notification == ctlnotify::kEditChange) {
        EnableItems();
        return true;
    }
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, 0, 0);
        return true;
    }
    // Other commands, OK and Cancel among them, go on to the base class.
    return FormDialog::OnCommand(id, notification);
}
