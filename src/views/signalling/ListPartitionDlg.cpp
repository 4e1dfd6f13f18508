/*
 * Lets the user share out room between three lists and moves the lists when OK is pressed. The
 * constructor builds the controls and OnInitDialog fills them from the rules base class, which
 * holds the counts. A typed count goes in through CommitRow when its edit loses the focus, and a
 * spin click commits the typed count before it steps. Both paths refuse a count that makes the
 * total too large. The lists themselves are touched only at the end of OnOK, after its checks have
 * passed.
 */
#include "views/signalling/ListPartitionDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "model/ZoneManage.h"
#include "platform/MessageBoxStyle.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"

namespace {

using Rules = CListPartitionDlgRules;

// In the item table each of these count rows must be followed directly by its in-use row, because
// the code reaches that one as row + 1.
constexpr std::array kCountRows{Rules::kUnitCountRow, Rules::kGroupCountRow,
                                Rules::kStatusCountRow};
constexpr int kHelpTopic = 0x38F00;
constexpr int kHelpCommand = 0;
constexpr int kCountDigits = 4;
constexpr int kStatusCountDigits = 3;
constexpr int kTypedCharacters = 9;

const SettingItemDesc& Row(int row) {
    return Rules::kItemRows[static_cast<std::size_t>(row)];
}

bool IsEnterKey(const QEvent* event) {
    // The type is tested first, since only a key event may be cast to QKeyEvent.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CListPartitionDlg::CListPartitionDlg(QWidget* parent) : FormDialog(parent) {
    FormBuilder builder(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builder.MakeRow(Row(kHeadingRow), this).label);

    // For a group row the builder hands back the box itself as the label control.
    auto* box = qobject_cast<QGroupBox*>(builder.MakeRow(Row(kNxdnGroupRow), this).label);
    auto* grid = new QGridLayout(box);
    for (int index = 0; index < static_cast<int>(kCountRows.size()); ++index) {
        const int row = kCountRows[static_cast<std::size_t>(index)];
        const FormBuilder::RowControls count = builder.MakeRow(Row(row), box);
        const FormBuilder::RowControls inUse = builder.MakeRow(Row(row + 1), box);
        grid->addWidget(count.label, index, 0);
        grid->addWidget(count.input, index, 1);
        grid->addWidget(count.extra, index, 2);
        grid->addWidget(inUse.input, index, 3);
    }
    layout->addWidget(box);

    const FormBuilder::RowControls total = builder.MakeRow(Row(kTotalRow), this);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(total.label);
    totalRow->addWidget(total.input);
    layout->addLayout(totalRow);
    layout->addLayout(MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight));
    // The dialog keeps the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const int row : kCountRows) {
        // Only the count edits are filtered, so Enter on the buttons keeps its usual effect.
        GetDlgItem(EditOf(row))->installEventFilter(this);
    }
}

int CListPartitionDlg::EditOf(int row) {
    return Row(row).inputId;
}

int CListPartitionDlg::SpinOf(int row) {
    return Row(row).extraId;
}

int CListPartitionDlg::InUseOf(int row) {
    return Row(row + 1).inputId;
}

int CListPartitionDlg::TotalEdit() {
    return Row(kTotalRow).inputId;
}

// Maps both the edit and the spin of a count to its row. The in-use edits, the total and the
// buttons give -1.
int CListPartitionDlg::RowOfControl(int id) {
    for (const int row : kCountRows) {
        if (id == EditOf(row) || id == SpinOf(row)) {
            return row;
        }
    }
    return -1;
}

void CListPartitionDlg::OnInitDialog() {
    CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    setWindowIcon(QApplication::windowIcon());
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(text_number::kOk));
    SetItemText(kIdCancel, language.GetText(text_number::kCancel));
    SetItemText(kHelpButton, language.GetText(text_number::kHelp));
    for (const int row : kCountRows) {
        init.InitEdit(GetItem<CInputChar>(EditOf(row)), CInputChar::kTypeDigits,
                      row == kStatusCountRow ? kStatusCountDigits : kCountDigits,
                      GetItem<CMySpin>(SpinOf(row)), 0);
        GetItem<CInputChar>(InUseOf(row))->setReadOnly(true);
        RefreshRow(row);
        // The in-use figure sits in the next row of the table.
        RefreshRow(row + 1);
    }
    GetItem<CInputChar>(TotalEdit())->setReadOnly(true);
    UpdateTotal();
}

void CListPartitionDlg::RefreshRow(int row) {
    std::string text;
    GetRowText(text, row);
    SetItemText(Row(row).inputId, text);
}

void CListPartitionDlg::UpdateTotal() {
    // A total above the limit is not shown and the edit keeps its last text; OnOK tests the total
    // again.
    if (Total() <= kMaxTotal) {
        SetItemText(TotalEdit(), std::to_string(Total()));
    }
}

bool CListPartitionDlg::ApplyRowText(int row) {
    // Nine digits give at most 999,999,999, which still fits a 32-bit int, so longer text is cut
    // before it is turned into a number.
    std::string text = GetItemText(EditOf(row)).substr(0, kTypedCharacters);
    const int count = CCommon::ClampIntText(text, MaximumOf(row), 0, 1);
    if (!SetRowCount(row, count)) {
        return false;
    }
    UpdateTotal();
    return true;
}

void CListPartitionDlg::CommitRow(int row) {
    // The error box takes the focus from the edit, which reports the loss and comes back here. The
    // flag stops that second call from raising another box.
    if (validating_) {
        return;
    }
    validating_ = true;
    if (!ApplyRowText(row)) {
        CMessage::Instance().ShowErrorId(this, kTotalTooLargeText);
        // OnSpin reads this to avoid a second box for the same click. The refused text stays in
        // the edit until the caller refreshes the row.
        errorShown_ = true;
    }
    validating_ = false;
}

void CListPartitionDlg::OnSpin(int row, int direction) {
    errorShown_ = false;
    // The typed count is taken first, so the step starts from what the edit shows.
    CommitRow(row);
    const int count = RowCount(row);
    const int maximum = MaximumOf(row);
    // The counts stop at their ends; they do not wrap round.
    const bool atEnd = (direction < 0 && count == 0) || (direction > 0 && count >= maximum);
    // At either end nothing is tried and no error appears. Otherwise the step can still fail on
    // the total: with counts of 400, 300 and 300, one step up would need 1,001 places and is
    // refused.
    const bool refused =
        !atEnd && !SetRowCount(row, CCommon::SpinValue(count, maximum, 0, 1, direction));
    UpdateTotal();
    RefreshRow(row);
    GetItem<CInputChar>(EditOf(row))->selectAll();
    if (refused && !errorShown_) {
        CMessage::Instance().ShowErrorId(this, kTotalTooLargeText);
    }
}

void CListPartitionDlg::OnOK() {
    // A count still being typed counts.
    const int focused = RowOfControl(GetControlId(QApplication::focusWidget()));
    // OK can be triggered while an edit still has the focus, and then no focus loss has stored its
    // text.
    if (focused >= 0) {
        CommitRow(focused);
        RefreshRow(focused);
    }
    CMessage& message = CMessage::Instance();
    // SetRowCount turns down a count that passes the limit, so this catches counts that were
    // already too large when the dialog opened.
    if (Total() > kMaxTotal) {
        message.ShowErrorId(this, kTotalTooLargeText);
        return;
    }
    // A directory from a file or the radio may name places outside the image or the area: the
    // lists are not moved on such a layout.
    if (!IsOldLayoutSound()) {
        message.ShowErrorId(this, kDamagedLayoutText);
        return;
    }
    // The question comes up only when entries would be lost. Cancel is the default button, so a
    // hasty Enter keeps them.
    if (WouldDropEntries() != 0 &&
        message.ShowWarningText(this, CLanguage::Instance().GetText(kEntriesDroppedText), 0,
                                msgbox::kOkCancel | msgbox::kDefaultButton2) != msgbox::kIdOk) {
        return;
    }
    // The order counts: the new places are worked out, the lists are moved to them, the layout is
    // written, and only then does the zone data take up the change. The dialog closes last, so its
    // caller finds the work finished.
    ComputeOffsets();
    RelayoutLists();
    StoreLayout();
    CZoneManage::Instance().ApplyIdListChange();
    accept();
}

bool CListPartitionDlg::OnCommand(int id, int notification) {
    const int row = RowOfControl(id);
    if (row >= 0 && id == EditOf(row) && notification == ctlnotify::kEditKillFocus) {
        CommitRow(row);
        // The edit is written again from the stored count, which puts the old count back after a
        // refusal.
        RefreshRow(row);
        return true;
    }
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

bool CListPartitionDlg::OnNotify(int id, int code, int value) {
    const int row = RowOfControl(id);
    if (row >= 0 && id == SpinOf(row) && code == ctlnotify::kSpinDeltaPos) {
        OnSpin(row, value);
        return true;
    }
    return FormDialog::OnNotify(id, code, value);
}

bool CListPartitionDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a count edit moves on to the next control, as Tab does, and does not end the
    // dialog.
    if (IsEnterKey(event)) {
        // Moving the focus also commits the count, through the edit's focus loss.
        focusNextChild();
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}
