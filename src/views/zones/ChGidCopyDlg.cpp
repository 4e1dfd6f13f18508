#include "views/zones/ChGidCopyDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "app/MainFrame.h"
#include "model/ZoneManage.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/Common.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/Language.h"
#include "ui/Message.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kSourceLabel = 1269;
constexpr int kTargetLabel = 1270;
constexpr int kToLabel = 1363;
constexpr int kNumberLength = 3;
constexpr int kCopyText = 10002024;
constexpr int kCancelText = 10002002;
constexpr int kHelpText = 10002004;
constexpr int kToText = 10031203;
// A copy never overwrites a record: the target must be a free number.
constexpr int kTargetUsedText = 10031205;

struct KindTexts {
    int kind;
    int title;
    int label;
};
constexpr std::array<KindTexts, 3> kKindTexts{{
    {CZoneManage::kKindConv, 10031201, 10030001},
    {CZoneManage::kKindTrunk, 10031202, 10030030},
    {CZoneManage::kKindLu, 10031204, 10039204},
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

CChGidCopyDlg::CChGidCopyDlg(QWidget* parent) : FormDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* sourceLabel = new QLabel(this);
    auto* source = new QLabel(this);
    auto* to = new QLabel(this);
    auto* targetLabel = new QLabel(this);
    auto* edit = new CInputChar(this);
    auto* spin = new CMySpin(this);
    spin->SetBuddy(edit);
    for (QWidget* widget : {static_cast<QWidget*>(sourceLabel), static_cast<QWidget*>(source),
                            static_cast<QWidget*>(to), static_cast<QWidget*>(targetLabel),
                            static_cast<QWidget*>(edit), static_cast<QWidget*>(spin)}) {
        row->addWidget(widget);
    }
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(this);
    auto* cancel = new QPushButton(this);
    auto* help = new QPushButton(this);
    copy->setDefault(true);
    buttons->addWidget(copy);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    AddControl(kSourceLabel, sourceLabel);
    AddControl(kSourceDisplay, source);
    AddControl(kToLabel, to);
    AddControl(kTargetLabel, targetLabel);
    AddControl(kTargetEdit, edit);
    AddControl(kTargetSpin, spin);
    AddControl(kIdOk, copy);
    AddControl(kIdCancel, cancel);
    AddControl(kHelpButton, help);
}

void CChGidCopyDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    target_ = source_;
    SetItemText(kIdOk, language.GetText(kCopyText));
    SetItemText(kIdCancel, language.GetText(kCancelText));
    SetItemText(kHelpButton, language.GetText(kHelpText));
    SetItemText(kToLabel, language.GetText(kToText));
    CInitCtrl::Instance().InitEdit(GetItem<CInputChar>(kTargetEdit), CInputChar::kTypeDigits,
                                   kNumberLength, GetItem<CMySpin>(kTargetSpin),
                                   CMyFlexGrid::kFontDefault);
    const KindTexts& texts = TextsOf(kind_);
    setWindowTitle(language.GetUiText(texts.title));
    SetItemText(kSourceLabel, language.GetText(texts.label));
    SetItemText(kTargetLabel, language.GetText(texts.label));
    SetItemText(kSourceDisplay, std::to_string(source_ + 1));
    ShowTarget();
}

int CChGidCopyDlg::MaxNumber() const {
    return CZoneManage::Instance().GetRecordLimit(kind_);
}

void CChGidCopyDlg::ReadTarget() {
    QString text = Cp932::ToUnicode(GetItemText(kTargetEdit));
    target_ = CCommon::ClampIntCString(text, MaxNumber(), 1, 1) - 1;
    ShowTarget();
}

void CChGidCopyDlg::ShowTarget() {
    SetItemText(kTargetEdit, std::to_string(target_ + 1));
}

void CChGidCopyDlg::OnOK() {
    Copy();
}

void CChGidCopyDlg::Copy() {
    ReadTarget();
    if (target_ != source_) {
        CZoneManage& zones = CZoneManage::Instance();
        if (zones.IsChannelPresent(zone_, target_)) {
            CMessage::Instance().ShowErrorId(this, kTargetUsedText);
        } else {
            switch (zones.CopyChannel(zone_, source_, target_)) {
                case CZoneManage::kDone:
                    if (const CMainFrame* frame = CMainFrame::Instance()) {
                        if (auto* view = qobject_cast<CZnInfoView*>(frame->FindZnInfoView())) {
                            view->RefreshGrid(kind_, zone_, target_, CZnInfoView::kShowRow);
                            view->RefreshGrid(kind_, zone_, target_,
                                              CZnInfoView::kRedrawRowAndFreeArea);
                        }
                    }
                    break;
                case CZoneManage::kTotalLimitReached:
                    CZoneManage::ShowTotalLimitMessage(this);
                    break;
                case CZoneManage::kNotDone:
                    CZoneManage::ShowNoSpaceMessage(this);
                    break;
                default:
                    break;
            }
        }
    }
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        edit->selectAll();
    }
}

bool CChGidCopyDlg::OnCommand(int id, int notification) {
    if (id == kTargetEdit && notification == ctlnotify::kEditKillFocus) {
        ReadTarget();
        return true;
    }
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommon::HtmlHelp(this, 0, 0);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

bool CChGidCopyDlg::OnNotify(int id, int code, int value) {
    if (id != kTargetSpin || code != ctlnotify::kSpinDeltaPos) {
        return FormDialog::OnNotify(id, code, value);
    }
    ReadTarget();
    target_ = CCommon::SpinValue(target_ + 1, MaxNumber(), 1, 1, value) - 1;
    ShowTarget();
    if (auto* edit = GetItem<CInputChar>(kTargetEdit)) {
        edit->selectAll();
    }
    return true;
}
