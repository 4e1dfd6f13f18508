/*
 * Runs a grid's row menu as one blocking call. Show asks Place whether and where the menu opens,
 * fills it through AddItems, and turns the chosen action's data into a command number. The command
 * is only returned, not carried out here.
 */
#include "ui/GridMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "core/Language.h"
#include "ui/MyFlexGrid.h"

namespace {

constexpr int kCopyText = 10004001;
constexpr int kPasteText = 10004002;
constexpr int kDeleteText = 10004003;

QAction* AddCommand(QMenu& menu, int textNumber, int command, bool enabled) {
    QAction* action = menu.addAction(CLanguage::Instance().GetUiText(textNumber));
    action->setData(command);
    action->setEnabled(enabled);
    return action;
}

}  // namespace

std::optional<CGridMenu::Placement> CGridMenu::Place(CMyFlexGrid& grid, QWidget* view,
                                                     int trigger) {
    Placement place;
    if (trigger == kTriggerRightButton) {
        place = {QCursor::pos(), grid.GetMouseRow()};
    } else if (trigger == kTriggerMenuKey) {
        place = {grid.GetCurCellScreenPos(view), grid.GetCurRow()};
    } else {
        return std::nullopt;
    }
    if (grid.GetHighlightMode() == CMSFlexGrid::kHighlightNever) {
        return std::nullopt;
    }
    const auto [first, last] = grid.GetSelectedRows();
    // With 5 rows in all and rows 1 to 4 selected, 4 - 1 + 2 = 5, so row 0 still opens the menu;
    // with rows 1 to 3 the sum is 4 and it does not.
    if (place.row < first || place.row > last) {
        // The title row stands for the rows when all of them are selected.
        const bool everyDataRow = grid.GetRowCount() == last - first + 2;
        if (place.row != 0 || !everyDataRow) {
            return std::nullopt;
        }
    }
    return place;
}

void CGridMenu::AddItems(QMenu& menu, bool pasteEnabled, bool copyDisabled) {
    AddCommand(menu, kCopyText, kCommandCopy, !copyDisabled);
    AddCommand(menu, kPasteText, kCommandPaste, pasteEnabled && !copyDisabled);
    AddCommand(menu, kDeleteText, kCommandDelete, true);
}

CGridMenu::Choice CGridMenu::Show(QWidget* view, CMyFlexGrid& grid, int trigger, bool pasteEnabled,
                                  bool copyDisabled) {
    const std::optional<Placement> place = Place(grid, view, trigger);
    if (!place) {
        return {};
    }
    QMenu menu(view);
    AddItems(menu, pasteEnabled, copyDisabled);
    const QAction* chosen = menu.exec(place->screenPos);
    // A menu dismissed without a choice gives a null action, hence command 0 with shown still
    // true. The menu owns its actions, so the data is read before the local menu is destroyed.
    return {true, chosen == nullptr ? 0 : chosen->data().toInt()};
}
