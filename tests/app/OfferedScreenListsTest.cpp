#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "OfferedScreenPages.h"
#include "app/OfferedScreens.h"
#include "platform/FormView.h"
#include "support/NewDataFrameTest.h"
#include "ui/EditCbDummy.h"
#include "ui/MyFlexGrid.h"

// Every list of the screens this model offers names its choices apart: two entries that read
// alike leave the technician to guess which of them the radio gets. Lists are filled when they
// get the focus or their cell's editor opens, so each one is reached as the user reaches it, on
// every page of the screen.

namespace {

// The rows of a grid whose cells are opened: all the rows of the key grids; the longer grids
// (channels, IDs) offer the same lists on every row.
constexpr int kRowsOpened = 6;

class OfferedScreenListsTest : public NewDataFrameTest {
protected:
    // Every list now shown on the screen; one that shows a text twice is told once, with its
    // place and its entries.
    void CheckShownLists(const FormView& view, const std::string& place) {
        for (const QComboBox* list : view.findChildren<QComboBox*>()) {
            if (!list->isVisible()) {
                continue;
            }
            ++listsSeen_;
            QStringList entries;
            for (int index = 0; index < list->count(); ++index) {
                entries.append(list->itemText(index));
            }
            const QString shown = entries.join(QStringLiteral(" | "));
            if (entries.removeDuplicates() > 0 && reported_.insert(shown).second) {
                ADD_FAILURE() << place << ": a list shows an entry twice: " << shown.toStdString();
            }
        }
    }

    // Each list and list edit of the page gets the focus in turn, so that it is filled.
    void CheckPageControls(FormView& view, const std::string& page) {
        for (QWidget* control : view.findChildren<QWidget*>()) {
            const bool list = qobject_cast<QComboBox*>(control) != nullptr ||
                              qobject_cast<CEditCbDummy*>(control) != nullptr;
            if (!list || !control->isVisible() || !control->isEnabled()) {
                continue;
            }
            control->setFocus();
            app_test::Pump();
            CheckShownLists(view, page);
        }
    }

    // Enter opens the editor of each cell; a list opened so is checked and closed with Esc.
    void CheckGridCells(FormView& view, const std::string& page) {
        for (CMyFlexGrid* grid : view.findChildren<CMyFlexGrid*>()) {
            if (!grid->isVisible()) {
                continue;
            }
            const int rows = std::min(grid->GetRowCount(), grid->GetFixedRowCount() + kRowsOpened);
            for (int row = grid->GetFixedRowCount(); row < rows; ++row) {
                for (int column = grid->GetFixedColCount(); column < grid->GetColCount();
                     ++column) {
                    grid->SetFocus();
                    grid->SetCurRow(row);
                    grid->SetCurCol(column);
                    app_test::Pump();
                    QTest::keyClick(grid, Qt::Key_Return);
                    app_test::Pump();
                    QWidget* editor = QApplication::focusWidget();
                    if (editor == nullptr || editor == grid || !view.isAncestorOf(editor)) {
                        continue;
                    }
                    CheckShownLists(view, page + ", cell " + std::to_string(row) + "/" +
                                              std::to_string(column));
                    QTest::keyClick(editor, Qt::Key_Escape);
                    app_test::Pump();
                }
            }
        }
    }

    int listsSeen_ = 0;
    std::set<QString> reported_;
};

TEST_F(OfferedScreenListsTest, NoListShowsTwoEntriesThatReadAlike) {
    app_test::ForEachOfferedPage(*frame_, [this](FormView& view, const OfferedScreen&,
                                                 const std::string& place) {
        CheckPageControls(view, place);
        CheckGridCells(view, place);
    });
    EXPECT_GT(listsSeen_, 0);
}

}  // namespace
