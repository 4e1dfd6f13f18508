/*
 * Builds and runs a form of numeric settings from tables of SettingItemDesc rows, grouped into
 * stacked pages. A control's notification is traced back to its page and row by FindRow, and the
 * derived screen then stores or steps the value through CommitRow, StepRow or OnCheckBox. LoadItem
 * shows the result again, so the controls mirror the stored values. BuildForm has to run before
 * OnInitialUpdate, which sets up, fills and enables the controls it created.
 */
#include "views/nxdn/NetNumberFormView.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Language.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/ScreenParts.h"

namespace {

constexpr int kHelpCommand = 15;

}  // namespace

CNetNumberFormView::CNetNumberFormView(int captionText, int helpTopic)
    : captionText_(captionText), helpTopic_(helpTopic) {}

// Calls the pure virtual PageCount and PageRows, so it cannot run from this class's own
// constructor, where the derived overrides are not yet in effect.
void CNetNumberFormView::BuildForm(QWidget* top) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    if (top != nullptr) {
        layout->addWidget(top);
    }
    pages_ = new QStackedWidget(this);
    FormBuilder builder(*this);
    for (int page = 0; page < PageCount(); ++page) {
        auto* holder = new QWidget(pages_);
        auto* column = new QVBoxLayout(holder);
        column->addWidget(builder.BuildRows(PageRows(page), holder));
        // Takes up the spare height, so a page with fewer rows than the tallest keeps them at the
        // top.
        column->addStretch(1);
        pages_->addWidget(holder);
    }
    layout->addWidget(pages_);
    layout->addSpacing(layout->contentsMargins().top());
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);
    // Comes after the pages and the Help and Close row, so that all of their registered controls
    // get the key filter.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CNetNumberFormView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(captionText_));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    for (int page = 0; page < PageCount(); ++page) {
        const std::span<const SettingItemDesc> rows = PageRows(page);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const SettingItemDesc& item = rows[static_cast<std::size_t>(row)];
            if (item.kind == ItemKind::EditWithSpin) {
                // Ties the edit to its spin button and limits it to the row's digits, before
                // LoadItems puts text in it.
                init.InitEdit(GetItem<CInputChar>(item.inputId), CInputChar::kTypeDigits,
                              DigitsOf(page, row), GetItem<CMySpin>(item.extraId), 0);
            }
        }
    }
    LoadItems();
    EnableItems();
    ShowPage(0);
    // Fitting comes last because the language font and the texts set above affect the form's size.
    CFrameFit::FitToForm(this);
}

void CNetNumberFormView::ShowPage(int page) {
    if (page >= 0 && page < PageCount()) {
        pages_->setCurrentIndex(page);
    }
}

// ---- Showing.

void CNetNumberFormView::LoadItem(int page, int row) {
    const SettingItemDesc& item = PageRows(page)[static_cast<std::size_t>(row)];
    std::string text;
    // ItemText gives both forms of the value: edits show the text, check boxes use the number.
    // Only 1 checks the box; a value of 0 or 2 leaves it clear.
    const int value = ItemText(page, row, text);
    if (item.kind == ItemKind::Edit || item.kind == ItemKind::EditWithSpin) {
        SetItemText(item.inputId, text);
    } else if (item.kind == ItemKind::CheckBox) {
        GetItem<QCheckBox>(item.inputId)->setChecked(value == 1);
    }
}

void CNetNumberFormView::LoadItems() {
    for (int page = 0; page < PageCount(); ++page) {
        for (int row = 0; row < static_cast<int>(PageRows(page).size()); ++row) {
            LoadItem(page, row);
        }
    }
}

void CNetNumberFormView::EnableItems() {
    for (int page = 0; page < PageCount(); ++page) {
        const std::span<const SettingItemDesc> rows = PageRows(page);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const SettingItemDesc& item = rows[static_cast<std::size_t>(row)];
            // HasBlock is tested first, so ItemEnabled is not asked about a row when there is no
            // block to read.
            const bool enable = HasBlock() && ItemEnabled(page, row);
            // An inputId of 0 means the row has no input control.
            if (item.inputId != 0) {
                EnableItem(item.inputId, enable);
            }
            if (item.kind == ItemKind::EditWithSpin) {
                EnableItem(item.extraId, enable);
            }
        }
    }
}

// ---- Notifications.

std::pair<int, int> CNetNumberFormView::FindRow(int id, int field) const {
    for (int page = 0; page < PageCount(); ++page) {
        const int row = CInitCtrl::FindSettingItem(PageRows(page), id, field);
        // Rows without a control carry 0 in the field, so an id of 0 must not match one of them.
        if (id != 0 && row >= 0) {
            return {page, row};
        }
    }
    return {-1, -1};
}

bool CNetNumberFormView::OnCommand(int id, int notification) {
    const auto [page, row] = FindRow(id, CInitCtrl::kFieldInputId);
    if (page >= 0 && notification == ctlnotify::kEditKillFocus) {
        CommitChangedText(page, row);
        // Runs even when nothing was stored, so text the screen did not accept gives way to the
        // current value.
        LoadItem(page, row);
        return true;
    }
    if (page >= 0 && notification == ctlnotify::kButtonClicked) {
        if (const auto* box = GetItem<QCheckBox>(id)) {
            OnCheckBox(page, row, box->isChecked());
            // Whether a row is enabled may depend on the box just clicked, so all rows are checked
            // again.
            EnableItems();
        }
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == CInitCtrl::kHelpButton) {
        CCommonWindow::HtmlHelp(this, helpTopic_, kHelpCommand);
        return true;
    }
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

bool CNetNumberFormView::OnNotify(int id, int code, int value) {
    if (code == ctlnotify::kSpinDeltaPos) {
        // A spin button is found by the row's extraId, unlike edits and check boxes, which go by
        // inputId.
        const auto [page, row] = FindRow(id, CInitCtrl::kFieldExtraId);
        if (page >= 0) {
            OnSpin(page, row, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

void CNetNumberFormView::CommitChangedText(int page, int row) {
    const int edit = PageRows(page)[static_cast<std::size_t>(row)].inputId;
    auto* input = GetItem<CInputChar>(edit);
    if (input == nullptr || !input->isModified()) {
        return;
    }
    // Cleared before CommitRow, so if storing moves the focus, the nested kEditKillFocus finds no
    // change and does not store the text twice.
    input->setModified(false);
    CommitRow(page, row, GetItemText(edit));
}

void CNetNumberFormView::OnSpin(int page, int row, int delta) {
    const int edit = PageRows(page)[static_cast<std::size_t>(row)].inputId;
    // Typed text is stored before the step: with 10 stored and 12 typed, a step of 1 starts from
    // 12 if the screen accepted it. Without this the typed number would be lost when LoadItem
    // refreshes the edit.
    CommitChangedText(page, row);
    StepRow(page, row, delta);
    LoadItem(page, row);
    if (auto* input = GetItem<CInputChar>(edit)) {
        input->selectAll();
    }
}

std::intptr_t CNetNumberFormView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                               std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        // Values and enabled states are both refreshed, since the block itself may have come or
        // gone.
        LoadItems();
        EnableItems();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Keys and activation.

bool CNetNumberFormView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
        if (tab && key.modifiers().testFlag(Qt::ControlModifier)) {
            // Qt reports Shift+Tab as Key_Backtab, so either that key or the Shift modifier means
            // backwards.
            OnCtrlTab(key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
        const int id = GetControlId(qobject_cast<QWidget*>(watched));
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // Enter goes on to the next control, and the focus loss this causes stores a changed edit.
        // Close and Help keep the key for themselves.
        if (enter && id != CInitCtrl::kCloseButton && id != CInitCtrl::kHelpButton) {
            focusNextChild();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CNetNumberFormView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { CCommonWindow::ResetMessageBoxFlag(this); });
}
