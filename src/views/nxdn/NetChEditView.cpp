/*
 * Shows one entry of the frequency table as a form and stores each value as it is entered, with no
 * OK step. entry_, counted from 0, ties everything together: LoadItems and EnableItems draw from
 * it, and the channel edit, its spin, the page keys and the table screen move it. Edits go through
 * SetItem, and after most of them AfterChange reloads the form and makes the table screen select
 * the same entry. In the other direction the NetChannelChanged signal, the refresh message and
 * OnActivateView bring the form up to date.
 */
#include "views/nxdn/NetChEditView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/nxdn/NetFreqTblView.h"

namespace {

using Table = CNetFreqTblViewRules;

constexpr int kChannelDigits = 4;
constexpr int kFrequencyLength = 10;
constexpr int kHelpTopic = 0x3A005;
constexpr int kHelpCommand = 15;
constexpr int kFirstChannel = 1;
constexpr int kLastChannel = Table::kEntryCount;

// Looked up on each use instead of being kept, so no pointer outlives a closed table screen. The
// result may be null, and callers have to test it.
CNetFreqTblView* TableView() {
    const ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CNetFreqTblView>() : nullptr;
}

// The item number is the position in kItemRows, so LoadItem and SetItem can use it directly.
int ItemOfInput(int id) {
    return CInitCtrl::FindSettingItem(CNetChEditViewRules::kItemRows, id, CInitCtrl::kFieldInputId);
}

}  // namespace

CNetChEditView::CNetChEditView() {
    setObjectName(QStringLiteral("CNetChEditView"));
    BuildForm();
    // Redraws without AfterChange, so a change reported from elsewhere does not drive the table's
    // selection. With this as context, Qt drops the connection when the view is destroyed.
    connect(&CViewNotifier::Instance(), &CViewNotifier::NetChannelChanged, this, [this] {
        LoadItems();
        EnableItems();
    });
}

void CNetChEditView::BuildForm() {
    FormBuilder builder(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builder.BuildRows(kItemRows, this));
    // The spacing combo has no row of its own in kItemRows. It stays hidden until the spacing edit
    // gets the focus, and is registered as a control so that its notifications reach OnCommand.
    spacing_ = new QComboBox(this);
    spacing_->hide();
    AddControl(kSpacingCombo, spacing_);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);
    // Comes last, so that the combo and the Help and Close buttons are filtered too.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CNetChEditView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    init.InitEdit(GetItem<CInputChar>(kChannelEdit), CInputChar::kTypeDigits, kChannelDigits,
                  GetItem<CMySpin>(kChannelSpin), 0);
    for (const int id : {kReceiveEdit, kTransmitEdit}) {
        init.InitEdit(GetItem<CInputChar>(id), CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                      0);
    }
    init.FillComboFromTextIds(spacing_, Table::kSpacingTexts, Table::kSpacingValues);
    init.SetItemTexts(*this, kItemRows);
    // Opened from the table, the screen starts on the table's entry.
    if (const CNetFreqTblView* table = TableView()) {
        entry_ = table->GetCurrentEntry();
    }
    LoadItems();
    EnableItems();
    // The size is fitted once the font and the texts that decide it are set.
    CFrameFit::FitToForm(this);
}

// ---- Showing.

void CNetChEditView::ShowEntry(int n) {
    // A bad number is ignored and the old entry stays, so entry_ remains a valid index.
    if (n < 0 || n >= Table::kEntryCount) {
        return;
    }
    // The table is not told: OnActivateView calls this with the entry the table already has.
    entry_ = n;
    LoadItems();
    EnableItems();
}

void CNetChEditView::LoadItem(int k) {
    const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(k)];
    std::string text;
    // One call yields both forms of the value: the edit kinds show the text, a check box uses the
    // number.
    const int value = GetItemText(entry_, k, &text);
    switch (row.kind) {
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
        case ItemKind::ComboOrText:
            SetItemText(row.inputId, text);
            if (auto* edit = GetItem<QLineEdit>(row.inputId)) {
                // CommitChannel and CommitFrequency skip unmodified edits, so loaded text must not
                // look typed, or leaving the edit would store it again.
                edit->setModified(false);
            }
            break;
        case ItemKind::CheckBox:
            if (auto* box = GetItem<QCheckBox>(row.inputId)) {
                box->setChecked(value == 1);
            }
            break;
        default:
            break;
    }
}

void CNetChEditView::LoadItems() {
    for (int k = 0; k < kItemCount; ++k) {
        LoadItem(k);
    }
}

void CNetChEditView::EnableItems() {
    for (int k = 0; k < kItemCount; ++k) {
        const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(k)];
        // Without a table every control stays empty and disabled.
        const bool enable = Table::HasTable() && IsItemEnabled(entry_, k) != 0;
        // A row without an input has its label switched instead; the spin beside an edit follows
        // the edit.
        EnableItem(row.inputId != 0 ? row.inputId : row.labelId, enable);
        if (row.kind == ItemKind::EditWithSpin) {
            EnableItem(row.extraId, enable);
        }
    }
}

void CNetChEditView::AfterChange() {
    // The whole form is reloaded, as one change can alter other items: a receive edit may set the
    // transmit frequency too.
    LoadItems();
    if (CNetFreqTblView* table = TableView()) {
        table->SelectEntry(entry_);
    }
    EnableItems();
}

// ---- Moving to another entry.

void CNetChEditView::CommitChannel() {
    auto* edit = GetItem<CInputChar>(kChannelEdit);
    // Leaving the edit unchanged moves nothing, so an ordinary focus change does not reload the
    // form.
    if (!edit->isModified()) {
        return;
    }
    std::string text = Cp932::FromUnicode(edit->text());
    // An empty edit leads to channel 1 instead of restoring the old number.
    const int channel =
        text.empty() ? kFirstChannel : CCommon::ClampIntText(text, kLastChannel, kFirstChannel, 1);
    // Channel 12 is entry 11.
    entry_ = channel - 1;
    AfterChange();
}

// Starts from the number in the edit and not from entry_, so one typed but not yet committed
// counts: with 25 typed over 3, the step goes from 25. The reload in AfterChange clears the
// modified mark, and the later focus loss does not move the entry again.
void CNetChEditView::StepChannel(int direction) {
    auto* edit = GetItem<CInputChar>(kChannelEdit);
    std::string text = Cp932::FromUnicode(edit->text());
    const int channel =
        text.empty() ? kFirstChannel : CCommon::ClampIntText(text, kLastChannel, kFirstChannel, 1);
    entry_ = CCommon::SpinValue(channel, kLastChannel, kFirstChannel, 1, direction) - 1;
    AfterChange();
    // The next digit typed then replaces the number instead of being added to it.
    edit->selectAll();
}

// ---- Editing values.

void CNetChEditView::CommitFrequency(int k) {
    auto* edit = GetItem<CInputChar>(kItemRows[static_cast<std::size_t>(k)].inputId);
    // committing_ keeps a focus loss during SetItem or the reload from storing the same edit a
    // second time.
    if (committing_ || !edit->isModified()) {
        return;
    }
    committing_ = true;
    std::string text = Cp932::FromUnicode(edit->text());
    // Has to come before the queries below, which ask about the entry as it stands after the edit.
    SetItem(entry_, k, &text, 0, this);
    // A receive edit leaves the transmit frequency as the user typed it; the zones drop the
    // numbers the edit took out of use.
    const bool linked = Table::IsNumberInUse(entry_, Table::kInUseQuery) &&
                        Table::IsNumberInUse(entry_, Table::kLinkedTransmitQuery);
    // The linked transmit frequency is applied only after a receive edit with both queries true.
    // Otherwise the references are cleaned up, but only if the linked transmit query is false; a
    // transmit edit for which it is true needs neither.
    if (k == kReceiveItem && linked) {
        Table::ApplyLinkedTx(entry_);
    } else if (!Table::IsNumberInUse(entry_, Table::kLinkedTransmitQuery)) {
        Table::CleanFrequencyReferences();
    }
    // The guard is lifted only after this call, because reloading and selecting in the table can
    // still move the focus.
    AfterChange();
    committing_ = false;
}

// Reached when the spacing edit gets the focus. The combo takes its place until it loses the focus
// in turn and HideSpacingCombo brings the edit back.
void CNetChEditView::ShowSpacingCombo() {
    std::string text;
    GetItemText(entry_, kSpacingItem, &text);
    CInitCtrl::Instance().ShowComboOverEdit(GetItem<CEditCbDummy>(kSpacingEdit), spacing_, text, 1,
                                            this);
}

void CNetChEditView::OnSpacingChosen() {
    const int index = spacing_->currentIndex();
    // Without a selection there is no item data to store.
    if (index < 0) {
        return;
    }
    SetItem(entry_, kSpacingItem, nullptr, spacing_->itemData(index).toInt(), this);
    AfterChange();
}

void CNetChEditView::HideSpacingCombo() {
    // The edit is loaded before it is shown again, so it comes up with the spacing just chosen.
    LoadItem(kSpacingItem);
    CInitCtrl::Instance().ShowInsteadOf(GetDlgItem(kSpacingEdit), spacing_, 0);
    EnableItems();
}

void CNetChEditView::OnBoxClicked(int k) {
    const auto* box = GetItem<QCheckBox>(kItemRows[static_cast<std::size_t>(k)].inputId);
    SetItem(entry_, k, nullptr, box->isChecked() ? 1 : 0, this);
    // Read back from the entry, so the box shows what is stored even if SetItem did not take the
    // click.
    LoadItem(k);
}

// ---- Notifications.

bool CNetChEditView::OnCommand(int id, int notification) {
    // Handled by id before the item lookup, since this combo is not among the inputs of kItemRows.
    if (id == kSpacingCombo) {
        if (notification == ctlnotify::kComboSelChange) {
            OnSpacingChosen();
        } else if (notification == ctlnotify::kComboKillFocus) {
            HideSpacingCombo();
        }
        return true;
    }
    const int k = ItemOfInput(id);
    if (notification == ctlnotify::kEditKillFocus) {
        if (k == kChannelItem) {
            CommitChannel();
        } else if (k == kReceiveItem || k == kTransmitItem) {
            CommitFrequency(k);
        }
        return true;
    }
    if (notification == ctlnotify::kEditSetFocus && k == kSpacingItem) {
        ShowSpacingCombo();
        return true;
    }
    // BeatShiftBit is negative for items other than the beat shift boxes, so a click on Help or
    // Close goes on to the tests below.
    if (notification == ctlnotify::kButtonClicked && BeatShiftBit(k) >= 0) {
        OnBoxClicked(k);
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == CInitCtrl::kHelpButton) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

bool CNetChEditView::OnNotify(int id, int code, int value) {
    if (id == kChannelSpin && code == ctlnotify::kSpinDeltaPos) {
        StepChannel(value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CNetChEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                           std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        if (wParam > 0 && wParam < Table::kEntryCount) {
            entry_ = static_cast<int>(wParam);
        }
        LoadItems();
        EnableItems();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Keys and activation.

bool CNetChEditView::IsSpacingListDropped() const {
    // The list counts as open only while the combo itself is shown. OnKey asks this to leave
    // Escape and the page keys to an open list.
    return spacing_->isVisible() && spacing_->view()->isVisible();
}

// True swallows the key, false lets the control have it.
bool CNetChEditView::OnKey(QWidget* control, const QKeyEvent& key) {
    const int id = GetControlId(control);
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Only Ctrl+Tab is swallowed; plain Tab and Shift+Tab go on moving the focus.
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton) {
                return false;
            }
            focusNextChild();
            return true;
        case Qt::Key_Escape:
            if (IsSpacingListDropped()) {
                // With the list open, Escape closes just the list and not the screen.
                return false;
            }
            CloseFrame();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (IsSpacingListDropped()) {
                return false;
            }
            // The focus moves first, so a frequency still being typed loses it and is stored in
            // the current entry. If StepChannel ran before, entry_ would have changed and the text
            // would be lost or land in the wrong entry.
            GetDlgItem(kChannelEdit)->setFocus();
            StepChannel(key.key() == Qt::Key_PageUp ? CMySpin::kUp : CMySpin::kDown);
            return true;
        default:
            return false;
    }
}

bool CNetChEditView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}

void CNetChEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    // showEvent comes each time the screen is shown; the flag keeps OnActivateView from being
    // registered, and so called, more than once.
    if (!activationWatched_) {
        activationWatched_ = true;
        CScreenParts::WatchActivation(this, [this] { OnActivateView(); });
    }
}

void CNetChEditView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const CNetFreqTblView* table = TableView();
    // Nothing is reloaded while both screens are on the same entry, so text being typed here
    // survives a switch of windows.
    if (table != nullptr && table->GetCurrentEntry() != entry_) {
        ShowEntry(table->GetCurrentEntry());
    }
}
