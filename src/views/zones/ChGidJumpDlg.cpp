#include "views/zones/ChGidJumpDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "model/ZoneManage.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/Common.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/Language.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kNumberLabel = 1399;
constexpr int kNumberLength = 3;
constexpr int kJumpText = 10002021;
constexpr int kCloseText = 10002002;
constexpr int kHelpText = 10002004;
constexpr int kShowTopAndCurrent = 2;

struct KindTexts {
    int kind;
    int title;
    int label;
};
constexpr std::array<KindTexts, 3> kKindTexts{{
    {CZoneManage::kKindConv, 10031501, 10030001},
    {CZoneManage::kKindTrunk, 10031601, 10030030},
    {CZoneManage::kKindLu, 10031701, 10039204},
}};

const KindTexts& TextsOf(int kind) {
    for (const KindTexts& texts : kKindTexts) {
        if (texts.kind == kind) {
            return texts;
        }
    }
    return kKindTexts.front();
}

}  // namespace

CChGidJumpDlg::CChGidJumpDlg(QWidget* parent) : FormDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(this);
    auto* edit = new CInputChar(this);
    auto* spin = new CMySpin(this);
    spin->SetBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit);
    row->addWidget(spin);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* jump = new QPushButton(this);
    auto* close = new QPushButton(this);
    auto* help = new QPushButton(this);
    jump->setDefault(true);
    buttons->addWidget(jump);
    buttons->addWidget(close);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    AddControl(kNumberLabel, label);
    AddControl(kNumberEdit, edit);
    AddControl(kNumberSpin, spin);
    AddControl(kIdOk, jump);
    AddControl(kIdCancel, close);
    AddControl(kHelpButton, help);
}

void CChGidJumpDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    const KindTexts& texts = TextsOf(kind_);
    setWindowTitle(language.GetUiText(texts.title));
    current_ = initial_;
    SetItemText(kIdOk, language.GetText(kJumpText));
    SetItemText(kIdCancel, language.GetText(kCloseText));
    SetItemText(kHelpButton, language.GetText(kHelpText));
    CInitCtrl::Instance().InitEdit(GetItem<CInputChar>(kNumberEdit), CInputChar::kTypeDigits,
                                   kNumberLength, GetItem<CMySpin>(kNumberSpin),
                                   CMyFlexGrid::kFontDefault);
    SetItemText(kNumberLabel, language.GetText(texts.label));
    ShowNumber();
}

int CChGidJumpDlg::MaxNumber() const {
    return CZoneManage::Instance().GetRecordLimit(kind_);
}

void CChGidJumpDlg::ReadNumber() {
    QString text = Cp932::ToUnicode(GetItemText(kNumberEdit));
    current_ = CCommon::ClampIntCString(text, MaxNumber(), 1, 1) - 1;
    ShowNumber();
}

void CChGidJumpDlg::ShowNumber() {
    SetItemText(kNumberEdit, std::to_string(current_ + 1));
}

void CChGidJumpDlg::OnOK() {
    ReadNumber();
    if (const CMainFrame* frame = CMainFrame::Instance()) {
        if (auto* view = qobject_cast<CZnInfoView*>(frame->FindZnInfoView())) {
            view->RefreshGrid(kind_, view->CurrentZone(), current_, kShowTopAndCurrent);
        }
    }
    accept();
}

void CChGidJumpDlg::OnCancel() {
    current_ = initial_;
    ShowNumber();
    reject();
}

bool CChGidJumpDlg::OnCommand(int id, int notification) {
    if (id == kNumberEdit && notification == ctlnotify::kEditKillFocus) {
        ReadNumber();
        return true;
    }
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommon::HtmlHelp(this, 0, 0);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

bool CChGidJumpDlg::OnNotify(int id, int code, int value) {
    if (id != kNumberSpin || code != ctlnotify::kSpinDeltaPos) {
        return FormDialog::OnNotify(id, code, value);
    }
    ReadNumber();
    current_ = CCommon::SpinValue(current_ + 1, MaxNumber(), 1, 1, value) - 1;
    ShowNumber();
    if (auto* edit = GetItem<CInputChar>(kNumberEdit)) {
        edit->selectAll();
    }
    return true;
}
