/*
 * Runs one name entry for two jobs, rename and add, told apart by mode_. The mode has to be set
 * before OnInitDialog, which fixes the list, the format index and the name first shown. OnOK
 * checks the typed text and then has CMemoryFormat make the change. Each failed step goes through
 * Refuse and returns, so accept() is reached only after the change was reported as done.
 */
#include "fivetone/FormatNameDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "fivetone/FormatName.h"
#include "fivetone/MemoryFormat.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

namespace Transceiver::Fivetone {

namespace {
constexpr int kCaption = 10150070;
constexpr int kUnsetChoiceText = 10029001;
constexpr int kInvalidNameText = 10150073;
constexpr int kNameUsedText = 10150074;
constexpr int kBlankInNameText = 10150075;
constexpr int kRenameTopic = 0x4B002;
constexpr int kAddTopic = 0x4B003;
constexpr int kHelpCommand = 15;
constexpr int kHelpButton = 111;
constexpr int kDefaultFont = 1;

// For text that is empty or all white space the search gives npos, and npos + 1 wraps to 0, so
// everything is erased. For "AB " the last other character is at 1, and erasing from 2 leaves
// "AB".
std::string TrimTrailingWhiteSpace(std::string text) {
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}
}  // namespace

CFormatNameDialog::CFormatNameDialog(CMemoryFormat& formats, QWidget* parent)
    : FormDialog(parent), formats_(formats) {
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameEdit_ = new CInputChar(this);
    AddControl(kLabel, label);
    AddControl(kNameEdit, nameEdit_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(nameEdit_);
    auto* buttons = MakeButtonRow({kIdOk, kIdCancel}, ButtonRowAlign::kLeft);
    // The stretch keeps Help at the far end of the row, apart from OK and Cancel.
    buttons->addStretch(1);
    buttons->addWidget(MakeButtons({kHelpButton}).front());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CFormatNameDialog::OnInitDialog() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaption));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, Text(text_number::kOk));
    SetItemText(kIdCancel, Text(text_number::kCancel));
    SetItemText(kHelpButton, Text(text_number::kHelp));
    SetItemText(kLabel, Text(FormatName::kCaption));
    CInitCtrl::Instance().InitEdit(nameEdit_, CInputChar::kTypeAny, kMaxLength, nullptr,
                                   kDefaultFont);
    // The list is read once here, so the name check and the change in OnOK work on the same list.
    list_ = formats_.GetCurrentList();
    // With mode_ still 0, format_ keeps its initial -1 and OnOK refuses the operation.
    if (mode_ == kRenameMode) {
        name_ = formats_.GetCurrentFormatName();
        format_ = formats_.GetCurrentFormat();
    } else if (mode_ == kAddMode) {
        format_ = formats_.FindFreeFormat(list_, name_);
    }
    SetItemText(kNameEdit, name_);
    nameEdit_->setFocus();
}

// name_ is updated along with the edit because the next OnOK takes it as the name to fall back to.
void CFormatNameDialog::Refuse(int textNumber, const std::string& shownName) {
    name_ = shownName;
    SetItemText(kNameEdit, name_);
    nameEdit_->setFocus();
    CMessage::Instance().ShowErrorText(this, Text(textNumber));
}

void CFormatNameDialog::OnOK() {
    // Kept so that a name with a blank in it can be replaced by the name shown before.
    const std::string previous = name_;
    name_ = TrimTrailingWhiteSpace(GetItemText(kNameEdit));
    // The trim has already turned an all-blank entry into an empty one. In the text handed back,
    // blanks become underscores, so "A B" would return as "A_B".
    if (name_.empty() || name_ == Text(kUnsetChoiceText)) {
        std::string shown = name_;
        std::replace(shown.begin(), shown.end(), ' ', '_');
        Refuse(kInvalidNameText, shown);
        return;
    }
    // Trailing blanks are gone by now, so this finds leading or inner ones: "AB " passes as "AB",
    // "A B" is refused.
    if (name_.find(' ') != std::string::npos) {
        Refuse(kBlankInNameText, previous);
        return;
    }
    if (formats_.IsNameUsed(name_, list_, format_)) {
        Refuse(kNameUsedText, name_);
        return;
    }
    // A refused operation (no free record, a record that changed meanwhile) is told, not
    // passed off as done.
    const bool done =
        format_ >= 0 && ((mode_ == kRenameMode && formats_.RenameFormat(format_, list_, name_)) ||
                         (mode_ == kAddMode && formats_.AddFormat(format_, list_, name_)));
    if (!done) {
        Refuse(kInvalidNameText, name_);
        return;
    }
    accept();
}

bool CFormatNameDialog::OnCommand(int id, int notification) {
    if (id == kHelpButton) {
        OnHelp();
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

// F1 is taken here and reported as handled, so the base class does not see it.
bool CFormatNameDialog::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<const QKeyEvent*>(event)->key() == Qt::Key_F1) {
        OnHelp();
        return true;
    }
    return FormDialog::event(event);
}

void CFormatNameDialog::OnHelp() {
    const int topic = mode_ == kRenameMode ? kRenameTopic : mode_ == kAddMode ? kAddTopic : 0;
    CCommonWindow::HtmlHelp(this, topic, kHelpCommand);
}

}  // namespace Transceiver::Fivetone
