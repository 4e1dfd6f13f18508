/*
 * Keeps one record number for a dialog and moves it between a three-digit edit, a spin and a
 * zero-based member. A derived dialog places the controls with PlaceRows, then calls InitNumber,
 * which needs the kind set beforehand. From then on, leaving the edit or pressing the spin runs
 * the text through ReadNumber, and ShowNumber writes the result back.
 */
#include "views/zones/RecordNumberDlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/ZoneManage.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"

namespace {

constexpr int kNumberLength = 3;
constexpr int kCancelText = text_number::kCancel;
constexpr int kHelpText = text_number::kHelp;
constexpr int kChannelLabelText = 10030001;
constexpr int kRecordLabelText = 10030030;
constexpr int kLuRecordLabelText = 10039204;

}  // namespace

CRecordNumberDlg::CRecordNumberDlg(QWidget* parent, const Layout& layout)
    : FormDialog(parent), layout_(layout) {}

// Installs the dialog's main layout, so it is called once for a dialog. The controls get their ids
// here, and InitNumber and OnNotify find them by those ids.
void CRecordNumberDlg::PlaceRows(QHBoxLayout* row) {
    auto* edit = new CInputChar(this);
    auto* spin = new CMySpin(this);
    spin->SetBuddy(edit);
    row->addWidget(edit);
    row->addWidget(spin);
    AddControl(layout_.numberEdit, edit);
    AddControl(layout_.numberSpin, spin);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(
        MakeButtonRow({kIdOk, kIdCancel, layout_.helpButton}, ButtonRowAlign::kLeft));
}

std::string CRecordNumberDlg::InitNumber(int number) {
    const CLanguage& language = CLanguage::Instance();
    number_ = number;
    // The conventional title and the channel label stand for any kind that is neither trunking nor
    // LU.
    int title = layout_.convTitle;
    int label = kChannelLabelText;
    if (kind_ == CZoneManage::kKindTrunk) {
        title = layout_.trunkTitle;
        label = kRecordLabelText;
    } else if (kind_ == CZoneManage::kKindLu) {
        title = layout_.luTitle;
        label = kLuRecordLabelText;
    }
    setWindowTitle(language.GetUiText(title));
    SetItemText(kIdOk, language.GetText(layout_.okText));
    SetItemText(kIdCancel, language.GetText(kCancelText));
    SetItemText(layout_.helpButton, language.GetText(kHelpText));
    CInitCtrl::Instance().InitEdit(GetItem<CInputChar>(layout_.numberEdit),
                                   CInputChar::kTypeDigits, kNumberLength,
                                   GetItem<CMySpin>(layout_.numberSpin), CMyFlexGrid::kFontDefault);
    ShowNumber();
    return language.GetText(label);
}

int CRecordNumberDlg::MaxNumber() const {
    return CZoneManage::Instance().GetRecordLimit(kind_);
}

void CRecordNumberDlg::ReadNumber() {
    QString text = Cp932::ToUnicode(GetItemText(layout_.numberEdit));
    // The text is clamped between 1 and the limit for the kind, then stored one lower: a typed 12
    // becomes 11 and is shown as 12 again.
    number_ = CCommon::ClampIntCString(text, MaxNumber(), 1, 1) - 1;
    ShowNumber();
}

void CRecordNumberDlg::ShowNumber() {
    SetItemText(layout_.numberEdit, std::to_string(number_ + 1));
}

bool CRecordNumberDlg::OnCommand(int id, int notification) {
    if (id == layout_.numberEdit && notification == ctlnotify::kEditKillFocus) {
        ReadNumber();
        return true;
    }
    if (id == layout_.helpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, 0, 0);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

bool CRecordNumberDlg::OnNotify(int id, int code, int value) {
    if (id != layout_.numberSpin || code != ctlnotify::kSpinDeltaPos) {
        return FormDialog::OnNotify(id, code, value);
    }
    // Reading the edit first makes the step start from digits typed but not yet taken. With 12
    // typed, one step up goes to 13, whatever number was held before.
    ReadNumber();
    number_ = CCommon::SpinValue(number_ + 1, MaxNumber(), 1, 1, value) - 1;
    ShowNumber();
    if (auto* edit = GetItem<CInputChar>(layout_.numberEdit)) {
        edit->selectAll();
    }
    return true;
}
