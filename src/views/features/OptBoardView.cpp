/*
 * Ties the form's controls to the stored option board settings, with an item index as the link
 * between a control's id and the rules that read, store and enable it. Loading runs from the rules
 * to the controls through ShowItemValue and EnableItem, and user input comes back through
 * OnCommand, which finds the item and stores it. The list items share a single combo box, and
 * sharedListItem_ names the item it stands in for, or holds -1. StoreSharedListChoice and
 * CloseSharedList do nothing until OpenSharedList has set that index.
 */
#include "views/features/OptBoardView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/ScreenParts.h"

namespace {


// Does no range check, so the index must have passed IsValid or come back non-negative from
// ItemOfControl.
const SettingItemDesc& RowOf(int item) {
    return COptBoardViewRules::kItemRows[static_cast<std::size_t>(item)];
}

bool IsValid(int item) {
    return item >= 0 && item < COptBoardViewRules::kItemCount;
}

}  // namespace

COptBoardView::COptBoardView() {
    BuildForm();
    ConnectNotifier();
}

int COptBoardView::InputOf(int item) {
    if (!IsValid(item)) {
        return 0;
    }
    const SettingItemDesc& row = RowOf(item);
    return row.kind == ItemKind::CheckBox ? row.labelId : row.inputId;
}

// The first match wins. Id 0 is refused because InputOf gives 0 for an item without an input, and
// it would match such an item. Callers must test for -1 before using the result with RowOf.
int COptBoardView::ItemOfControl(int id) {
    for (int item = 0; item < kItemCount; ++item) {
        if (id != 0 && InputOf(item) == id) {
            return item;
        }
    }
    return -1;
}

// ---- The form.

void COptBoardView::BuildForm() {
    FormBuilder builder(*this);
    builder.SetGroupExtent(kScramblerGroup, kBoardProgrammingItem);
    builder.SetGroupExtent(kVibratorGroup, kAlertToneCancelItem);
    QWidget* rows = builder.BuildRows(kItemRows, this);

    // Stays out of the layout, because OpenSharedList lays it over whichever edit has the focus.
    auto* sharedList = new QComboBox(this);
    sharedList->hide();
    AddControl(kSharedList, sharedList);

    AddControl(kHelpButton, new QPushButton(this));
    AddControl(kCloseButton, new QPushButton(this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(GetDlgItem(kCloseButton));
    buttons->addWidget(GetDlgItem(kHelpButton));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rows);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Must come after the last AddControl: a control registered later would not pass its keys to
    // OnKey.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void COptBoardView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::OptBoardViewRefresh, this, [this] { LoadAllItems(); });
    connect(&notifier, &CViewNotifier::OptBoardViewItemChanged, this, [this](int item) {
        ShowItemValue(item);
        EnableItem(item);
    });
}

void COptBoardView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    init.SetItemTexts(*this, kItemRows);
    LoadAllItems();
}

// ---- Showing and enabling.

void COptBoardView::LoadAllItems() {
    for (int item = 0; item < kItemCount; ++item) {
        ShowItemValue(item);
        EnableItem(item);
    }
}

// Skips the item whose list is open, so a refresh does not write to the edit under the list;
// CloseSharedList catches up afterwards. GetItemText answers in two ways: a check box uses the
// returned state, where 1 means checked, and a list item uses the text.
void COptBoardView::ShowItemValue(int item) {
    if (!IsValid(item) || item == sharedListItem_) {
        return;
    }
    std::string text;
    const int state = COptBoardViewRules::GetItemText(text, item);
    const SettingItemDesc& row = RowOf(item);
    if (row.kind == ItemKind::CheckBox) {
        if (auto* box = GetItem<QCheckBox>(row.labelId)) {
            const QSignalBlocker quiet(box);
            box->setChecked(state == 1);
        }
    } else if (row.kind == ItemKind::ComboOrText) {
        const QSignalBlocker quiet(GetDlgItem(row.inputId));
        SetItemText(row.inputId, text);
    }
}

void COptBoardView::EnableItem(int item) {
    if (!IsValid(item)) {
        return;
    }
    // The base overload takes a control id, not an item index. Only a result of exactly 1 enables
    // the control.
    ControlHost::EnableItem(InputOf(item), COptBoardViewRules::IsItemEnabled(item) == 1);
}

// ---- The shared list laid over the list edits.

void COptBoardView::OpenSharedList(int item) {
    auto* list = GetItem<QComboBox>(kSharedList);
    auto* edit = GetItem<CEditCbDummy>(InputOf(item));
    if (list == nullptr || edit == nullptr) {
        return;
    }
    // Set before the list is filled and shown, so that a choice or a loss of focus finds its item.
    sharedListItem_ = item;
    std::vector<int> texts;
    std::vector<int> values;
    // Both vectors keep the same order, so the value at a position belongs to the text at that
    // position and returns later as currentData().
    for (const ComboVocabularyEntry& entry : GetItemChoices(item)) {
        texts.push_back(entry.textNumber);
        values.push_back(entry.value);
    }
    // Filling the combo box moves its current index, which must not be taken for a choice by the
    // user and stored.
    const QSignalBlocker quiet(list);
    CInitCtrl& init = CInitCtrl::Instance();
    init.FillComboFromTextIds(list, texts, values);
    init.ShowComboOverEdit(edit, list, GetItemText(InputOf(item)), 1, this);
}

void COptBoardView::CloseSharedList() {
    if (sharedListItem_ < 0) {
        return;
    }
    const int item = sharedListItem_;
    // Cleared before ShowItemValue, which would otherwise skip this item as still open. A second
    // loss of focus during the swap then finds nothing to close.
    sharedListItem_ = -1;
    CInitCtrl::Instance().ShowInsteadOf(GetDlgItem(InputOf(item)), GetDlgItem(kSharedList), 0);
    ShowItemValue(item);
}

void COptBoardView::StoreSharedListChoice() {
    auto* list = GetItem<QComboBox>(kSharedList);
    const int item = sharedListItem_;
    if (list == nullptr || list->currentIndex() < 0 || item < 0) {
        return;
    }
    const int value = list->currentData().toInt();
    // Pin 11 has a setter of its own and leaves early, after the views that depend on the options
    // have been refreshed.
    if (item == kPin11Item) {
        SetPin11Function(value);
        CZoneManage::Instance().RefreshOptionDependentViews();
        return;
    }
    StoreChoice(item, value, this);
    if (item == kOptionBoardItem) {
        // A cancelled change puts the list back on the board that stays.
        std::string text;
        COptBoardViewRules::GetItemText(text, item);
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(list->findText(Cp932::ToUnicode(text)));
        // The enable states of these items are asked for again, as the board now stored may differ
        // from the one before.
        for (const int dependent : {kOpt1Item, kOpt11Item, kEchoPttItem, kBoardProgrammingItem}) {
            EnableItem(dependent);
        }
    }
}

// ---- Notifications.

bool COptBoardView::OnCommand(int id, int notification) {
    const int item = ItemOfControl(id);
    switch (notification) {
        case ctlnotify::kEditSetFocus:
            if (item >= 0 && RowOf(item).kind == ItemKind::ComboOrText) {
                OpenSharedList(item);
                return true;
            }
            break;
        case ctlnotify::kComboSelChange:
            if (id == kSharedList) {
                StoreSharedListChoice();
                return true;
            }
            break;
        case ctlnotify::kComboKillFocus:
            if (id == kSharedList) {
                CloseSharedList();
                return true;
            }
            break;
        case ctlnotify::kButtonClicked:
            // Help and close are tried first, so only other buttons reach the check box test.
            if (CScreenParts::OnHelpCloseClicked(*this, id)) {
                return true;
            }
            if (item >= 0 && RowOf(item).kind == ItemKind::CheckBox) {
                if (auto* box = GetItem<QCheckBox>(id)) {
                    StoreCheck(item, box->isChecked());
                }
                return true;
            }
            break;
        default:
            break;
    }
    return FormView::OnCommand(id, notification);
}

std::intptr_t COptBoardView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                          std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        LoadAllItems();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Keys.

bool COptBoardView::OnKey(QWidget* control, const QKeyEvent& key) {
    // Returning true consumes the key. Enter moves the focus on as Tab does, except on the two
    // buttons, where it is left to the button. In an open shared list this move also closes the
    // list, through kComboKillFocus.
    const bool controlHeld = key.modifiers().testFlag(Qt::ControlModifier);
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && controlHeld) {
        return true;  // no tabs to step through
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
        return false;
    }
    const int id = GetControlId(control);
    if (id == kCloseButton || id == kHelpButton) {
        return false;
    }
    focusNextChild();
    return true;
}

bool COptBoardView::eventFilter(QObject* watched, QEvent* event) {
    // The type test has to stand first, since the cast to QKeyEvent is valid only for a key event.
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}
