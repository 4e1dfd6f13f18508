// The menu page of the key screen: the categories of the radio's function menu, the functions of
// the chosen category and the functions that may still go into one, with Add, Remove and the
// selective-call category's Call Add.

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include <string>
#include <vector>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "ui/FormBuilder.h"
#include "ui/MyListCtrl.h"
#include "views/keys_scan_alerts/KeyView.h"

namespace {

constexpr int kCallAddText = 10106513;
constexpr int kCallRemoveText = 10106514;
constexpr int kRemoveQuestionText = 10026122;
constexpr int kRemoveQuestionDetailText = 10026123;
constexpr int kAnswerOk = 1;
constexpr int kListMinimumWidth = 180;

// Clamps the wanted row into the list, so a caller may pass a row that has just gone: with 3 rows
// left, row 3 selects row 2. The empty list returns first because std::clamp needs an upper bound
// that is not below the lower one, and count() - 1 would be -1.
void SelectRow(QListWidget& list, int row) {
    if (list.count() == 0) {
        return;
    }
    list.setCurrentRow(std::clamp(row, 0, list.count() - 1));
    list.scrollToItem(list.currentItem());
}

}  // namespace

// The lists take grid columns 0, 2 and 4 with their labels above, which leaves column 3 for Add
// and Remove. The list pointers are stored here and the Fill methods use them without a null
// check, so the page must be built before any of those runs.
QWidget* CKeyView::BuildMenuPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    FormBuilder builder(*this);
    const std::span<const SettingItemDesc> items = PageItems(kMenuPage);
    // The item constants index PageItems directly, so they have to match the order of that table.
    const auto row = [&items](int item) -> const SettingItemDesc& {
        return items[static_cast<std::size_t>(item)];
    };
    const std::array<int, 3> listItems{kCategoryItem, kFunctionItem, kAvailableItem};
    for (std::size_t column = 0; column < listItems.size(); ++column) {
        const FormBuilder::RowControls controls = builder.MakeRow(row(listItems[column]), page);
        const int gridColumn = static_cast<int>(column) * 2;
        grid->addWidget(controls.label, 0, gridColumn);
        grid->addWidget(controls.input, 1, gridColumn);
        controls.input->setMinimumWidth(kListMinimumWidth);
    }
    categoryList_ = GetItem<CMyListCtrl>(kCategoryList);
    functionList_ = GetItem<CMyListCtrl>(kFunctionList);
    availableList_ = GetItem<CMyListCtrl>(kAvailableList);
    categoryList_->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    // A button row has its control in label and not in input; ApplyMenuEnables falls back to
    // labelId in the same way.
    buttons->addWidget(builder.MakeRow(row(kAddItem), page).label);
    buttons->addWidget(builder.MakeRow(row(kRemoveItem), page).label);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 3);
    grid->addWidget(builder.MakeRow(row(kCallAddItem), page).label, 2, 0, Qt::AlignLeft);
    return page;
}

// ---- The lists.

int CKeyView::SelectedCategory() const {
    // The row is the category index, since FillCategoryList adds the categories in order. The
    // result is -1 when the list is not built, has no current row, or still shows a row beyond the
    // current category count.
    const int row = categoryList_ != nullptr ? categoryList_->currentRow() : -1;
    return row >= 0 && row < CategoryCount() ? row : -1;
}

// The signals are blocked so that clearing and refilling are not taken for a change of selection.
// The row comes from categorySelection_, so code that wants another category chosen sets that
// member first, as OnCallAdd does.
void CKeyView::FillCategoryList() {
    const QSignalBlocker blocker(categoryList_);
    categoryList_->clear();
    for (int category = 0; category < CategoryCount(); ++category) {
        std::string name;
        GetCategoryName(name, category);
        categoryList_->addItem(Cp932::ToUnicode(name));
    }
    SelectRow(*categoryList_, categorySelection_);
}

// Codes that are no menu function or have no text are skipped, so a row here is not a position in
// CategoryCodes. Each item therefore carries its code in Qt::UserRole.
void CKeyView::FillFunctionList() {
    const QSignalBlocker blocker(functionList_);
    functionList_->clear();
    for (const int code : CategoryCodes(SelectedCategory())) {
        std::string text;
        if (IsMenuFunction(code) && GetFunctionText(text, code)) {
            auto* item = new QListWidgetItem(Cp932::ToUnicode(text));
            item->setData(Qt::UserRole, code);
            functionList_->addItem(item);
        }
    }
    SelectRow(*functionList_, 0);
}

// A function that already stands in a category is left out, so it is offered again only after it
// has been removed there.
void CKeyView::FillAvailableList() {
    const QSignalBlocker blocker(availableList_);
    availableList_->clear();
    for (const KeyFunctionEntry& entry : KeyFunctionTable()) {
        if (IsMenuFunction(entry.code) && IsFunctionInMenu(entry.code) == 0) {
            auto* item = new QListWidgetItem(CLanguage::Instance().GetUiText(entry.textNumber));
            item->setData(Qt::UserRole, entry.code);
            availableList_->addItem(item);
        }
    }
    SelectRow(*availableList_, 0);
}

// The order matters: the function list depends on the category row just selected, and the enables
// depend on the counts of the filled lists.
void CKeyView::FillMenuLists() {
    FillCategoryList();
    FillFunctionList();
    FillAvailableList();
    ApplyMenuEnables();
}

bool CKeyView::IsMenuItemEnabled(int item) const {
    if (page_ != kMenuPage) {
        return false;
    }
    const int category = SelectedCategory();
    switch (item) {
        case kAddItem:
            // Add needs a function to offer, room under the limit on the codes of the menu as a
            // whole, and a category to put it in.
            return availableList_->count() > 0 && MenuCodeTotal() < kMenuCodeLimit &&
                   categoryList_->count() > 0;
        case kRemoveItem:
            return category >= 0 && MenuCodeTotal() > 0 && GetCategoryCount(category) > 0;
        case kCallAddItem:
            // One button both adds and removes. A full set of categories rules out adding, but an
            // existing selective-call category must still be removable, so either condition is
            // enough.
            return categoryList_->count() < kMenuCategoryCount ||
                   CMemory::Instance().HasSelcallMenuCategory() != 0;
        default:
            return true;
    }
}

void CKeyView::ApplyMenuEnables() {
    // The caption stays as it is while the command runs, because the category may come or go
    // before the command ends.
    if (!callAddRunning_) {
        SetItemText(kCallAddButton, CLanguage::Instance().GetText(
                                        CMemory::Instance().HasSelcallMenuCategory() != 0
                                            ? kCallRemoveText
                                            : kCallAddText));
    }
    const std::span<const SettingItemDesc> items = PageItems(kMenuPage);
    for (int item = 0; item < static_cast<int>(items.size()); ++item) {
        const SettingItemDesc& row = items[static_cast<std::size_t>(item)];
        const int id = row.inputId != 0 ? row.inputId : row.labelId;
        // An enable pass that arrives while OnCallAdd is still running, for example with its
        // question open, must not switch the button on again.
        const bool enabled = IsMenuItemEnabled(item) && !(id == kCallAddButton && callAddRunning_);
        QWidget* control = GetDlgItem(id);
        // The focus moves on before its control is disabled, so that the keyboard is not left on a
        // dead control.
        if (control != nullptr && !enabled && control->hasFocus()) {
            focusNextChild();
        }
        EnableItem(id, enabled);
    }
}

// ---- Add, Remove, Call Add.

void CKeyView::OnMenuAdd() {
    const int category = SelectedCategory();
    QListWidgetItem* chosen = availableList_->currentItem();
    if (category < 0 || chosen == nullptr) {
        return;
    }
    const int code = chosen->data(Qt::UserRole).toInt();
    // Read before the refill, which drops the added function; the same row then selects the one
    // after it. With 5 functions and row 4 chosen, 4 remain and SelectRow falls back to row 3.
    const int availableRow = availableList_->currentRow();
    if (!AddFunctionToCategory(category, code)) {
        return;
    }
    FillFunctionList();
    // FillFunctionList leaves row 0 current, so the last row is selected afterwards.
    SelectRow(*functionList_, functionList_->count() - 1);
    FillAvailableList();
    SelectRow(*availableList_, availableRow);
    ApplyMenuEnables();
    emit CViewNotifier::Instance().KeyMenuChanged();
    if (availableList_->count() == 0 && availableList_->hasFocus()) {
        focusNextChild();
    }
}

void CKeyView::OnMenuRemove() {
    const int category = SelectedCategory();
    const int row = functionList_->currentRow();
    if (category < 0 || row < 0) {
        return;
    }
    // Copied before FillFunctionList, whose clear() deletes the items. The text is used below to
    // find the function in the available list.
    const QString removed = functionList_->currentItem()->text();
    // The function list shows only the codes the menu may hold; find the one chosen.
    const int code = functionList_->currentItem()->data(Qt::UserRole).toInt();
    const std::vector<int> codes = CategoryCodes(category);
    const auto position = std::ranges::find(codes, code);
    // The removal takes the position among all codes of the category and not the list row. If the
    // code at position 0 is not shown, row 0 of the list is position 1.
    if (position == codes.end() ||
        !RemoveFunctionFromCategory(category, static_cast<int>(position - codes.begin()))) {
        return;
    }
    FillFunctionList();
    SelectRow(*functionList_, row);
    FillAvailableList();
    // The function is selected where it reappears, ready to be added elsewhere. When no text
    // matches, row 0 from the fill stays selected.
    const QList<QListWidgetItem*> found = availableList_->findItems(removed, Qt::MatchExactly);
    if (!found.isEmpty()) {
        availableList_->setCurrentItem(found.front());
        availableList_->scrollToItem(found.front());
    }
    ApplyMenuEnables();
    emit CViewNotifier::Instance().KeyMenuChanged();
}

void CKeyView::OnCallAdd() {
    if (callAddRunning_) {
        return;
    }
    // Kept disabled until the command is done, so that it never runs twice at once.
    callAddRunning_ = true;
    EnableItem(kCallAddButton, false);
    CMemory& memory = CMemory::Instance();
    const int existing = memory.FindSelcallMenuCategory();
    if (memory.HasSelcallMenuCategory() != 0 && existing != CMemory::kNoSelcallMenuCategory) {
        std::string name;
        GetCategoryName(name, existing);
        const std::string question =
            FillText(Text(kRemoveQuestionText), {name}) + "\n\n" + Text(kRemoveQuestionDetailText);
        // Cancel is the default button, so a hasty Enter keeps the category.
        const int answer = CMessage::Instance().ShowWarningText(
            this, question, 0, msgbox::kOkCancel | msgbox::kDefaultButton2);
        if (answer == kAnswerOk && RemoveCategory(existing)) {
            // The removal can leave the selection past the end: with 5 categories and row 4
            // chosen, 4 remain and the selection becomes 3. With none left it becomes 0, which
            // SelectRow ignores on an empty list.
            if (categorySelection_ >= CategoryCount()) {
                categorySelection_ = std::max(CategoryCount() - 1, 0);
            }
            CleanMenuCategories();
            emit CViewNotifier::Instance().KeyMenuChanged();
        }
    } else {
        const int added = memory.AddSelcallMenuCategory();
        if (added >= 0) {
            // Only the member is set here; FillMenuLists below selects the new category's row from
            // it.
            categorySelection_ = added;
            categoryList_->setFocus();
            emit CViewNotifier::Instance().KeyMenuChanged();
        }
    }
    // Cleared before FillMenuLists, because ApplyMenuEnables leaves the caption alone and keeps
    // the button disabled while the flag is set.
    callAddRunning_ = false;
    FillMenuLists();
    update();
}

// ---- Keys on the lists.

bool CKeyView::OnMenuListKey(QListWidget* list, QKeyEvent& key) {
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter adds from the available list and moves the focus on from the function list. On
            // the category list it does nothing, yet it still counts as handled.
            if (list == availableList_.data()) {
                OnMenuAdd();
            } else if (list == functionList_.data()) {
                focusNextChild();
            }
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Shift with an arrow is claimed on the category and function lists; a plain arrow is
            // reported as not handled.
            return shift && list != availableList_.data();
        default:
            return false;
    }
}

// F3, F4 and F5 reach the lists from left to right, and only while the menu page is shown. With
// Ctrl held the keys are left alone.
bool CKeyView::FocusMenuListOnKey(const QKeyEvent& key) {
    if (page_ != kMenuPage || key.modifiers().testFlag(Qt::ControlModifier)) {
        return false;
    }
    QListWidget* list = nullptr;
    switch (key.key()) {
        case Qt::Key_F3:
            list = categoryList_;
            break;
        case Qt::Key_F4:
            list = functionList_;
            break;
        case Qt::Key_F5:
            list = availableList_;
            break;
        default:
            return false;
    }
    list->setFocus(Qt::ShortcutFocusReason);
    return true;
}
