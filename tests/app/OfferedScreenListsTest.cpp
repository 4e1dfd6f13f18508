#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

#include "AppTestSupport.h"
#include "OfferedScreenPages.h"
#include "app/OfferedScreens.h"
#include "model/Memory.h"
#include "platform/FormView.h"
#include "support/DropDownList.h"
#include "support/NewDataFrameTest.h"
#include "ui/EditCbDummy.h"
#include "ui/MyFlexGrid.h"

// Every list of the screens this model offers names its choices apart (two entries that read
// alike leave the technician to guess which of them the radio gets) and closes on the keys of a
// standard drop-down list. Lists are filled when they get the focus or their cell's editor opens,
// so each one is reached as the user reaches it, on every page of the screen.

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

    // Each list and list edit of the page gets the focus in turn, so that it is filled; the
    // check runs on each with the place's name.
    template <class AtList>
    void ReachPageLists(FormView& view, const std::string& page, const AtList& atList) {
        for (QWidget* control : view.findChildren<QWidget*>()) {
            const bool list = qobject_cast<QComboBox*>(control) != nullptr ||
                              qobject_cast<CEditCbDummy*>(control) != nullptr;
            if (!list || !control->isVisible() || !control->isEnabled()) {
                continue;
            }
            control->setFocus();
            app_test::Pump();
            atList(page);
        }
    }

    // Enter opens the editor of each cell; the check runs on each editor opened so, which is
    // then closed with Esc.
    template <class AtEditor>
    void ReachCellEditors(FormView& view, const std::string& page, const AtEditor& atEditor) {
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
                    atEditor(page + ", cell " + std::to_string(row) + "/" +
                             std::to_string(column));
                    QTest::keyClick(editor, Qt::Key_Escape);
                    app_test::Pump();
                }
            }
        }
    }

    // The combo box that holds the focus (it or its edit part); null when the focus is elsewhere.
    static QComboBox* FocusedList() {
        for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
             widget = widget->parentWidget()) {
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                return combo;
            }
        }
        return nullptr;
    }

    // F4 drops the list; Alt+Up on the dropped list closes it and picks nothing. Alt+Up on the
    // closed list then drops it, as Alt+Down and F4 do, and steps to no other entry: the list
    // shows what it showed and the data keeps every byte.
    void CheckAltUpCloses(QComboBox& list, const std::string& place) {
        ++listsSeen_;
        const QString shown = list.currentText();
        drop_down::Drop(list, drop_down::Opener::kF4);
        if (!drop_down::IsDropped(list)) {
            ADD_FAILURE() << place << ": F4 does not drop the list";
            return;
        }
        QTest::keyClick(list.view(), Qt::Key_Up, Qt::AltModifier);
        drop_down::Settle();
        EXPECT_FALSE(drop_down::IsDropped(list)) << place;
        CloseIfDropped(list);
        EXPECT_TRUE(list.isVisible()) << place;
        EXPECT_EQ(list.currentText(), shown) << place;

        const CMemory::ImageAreas stored = CMemory::Instance().Edit();
        QTest::keyClick(&list, Qt::Key_Up, Qt::AltModifier);
        drop_down::Settle();
        EXPECT_TRUE(drop_down::IsDropped(list)) << place << ": Alt+Up on the closed list";
        EXPECT_EQ(list.currentText().toStdString(), shown.toStdString())
            << place << ": Alt+Up on the closed list";
        EXPECT_TRUE(CMemory::Instance().Edit() == stored)
            << place << ": Alt+Up on the closed list stores";
        CloseIfDropped(list);
    }

    static void CloseIfDropped(QComboBox& list) {
        if (drop_down::IsDropped(list)) {
            drop_down::KeyOnList(list, Qt::Key_Escape);
        }
    }

    int listsSeen_ = 0;
    std::set<QString> reported_;
};

TEST_F(OfferedScreenListsTest, NoListShowsTwoEntriesThatReadAlike) {
    app_test::ForEachOfferedPage(*frame_, [this](FormView& view, const OfferedScreen&,
                                                 const std::string& page) {
        const auto checkShown = [this, &view](const std::string& place) {
            CheckShownLists(view, place);
        };
        ReachPageLists(view, page, checkShown);
        ReachCellEditors(view, page, checkShown);
    });
    EXPECT_GT(listsSeen_, 0);
}


// Alt+Up closes a dropped list as F4 and Alt+Down do, and drops a closed one without changing its
// value, on the screens' lists and on the lists laid over grid cells.
TEST_F(OfferedScreenListsTest, AltUpClosesEveryDroppedListAndDropsEveryClosedOne) {
    app_test::ForEachOfferedPage(*frame_, [this](FormView& view, const OfferedScreen&,
                                                 const std::string& page) {
        const auto checkFocused = [this](const std::string& place) {
            if (QComboBox* list = FocusedList()) {
                CheckAltUpCloses(*list, place);
            }
        };
        ReachPageLists(view, page, checkFocused);
        ReachCellEditors(view, page, checkFocused);
    });
    EXPECT_GT(listsSeen_, 0);
}

}  // namespace
