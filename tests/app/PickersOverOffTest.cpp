#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "AppTestSupport.h"
#include "OfferedScreenPages.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "platform/ControlHost.h"
#include "platform/FormView.h"
#include "support/NewDataFrameTest.h"
#include "ui/ComboGrCh.h"
#include "ui/MyFlexGrid.h"
#include "ui/Ran.h"
#include "ui/Xtdxt.h"

// Every zone, channel, RAN and tone picker of the screens this model offers, reached as the user
// reaches it (on every page, and in every grid cell whose editor Enter opens), is typed into
// while it shows OFF: a click after OFF, then a number (or Delete and then the number). The
// number replaces OFF, and leaving the picker (Tab on a screen, Enter in a grid) stores it. A
// picker that shows a value is first set to OFF from its list.

namespace {

// The rows of a grid whose cells are opened: the longer grids offer the same pickers on every
// row.
constexpr int kRowsOpened = 2;

// A choice that enables a picker: the list's control id and the entry chosen.
struct EnablingChoice {
    int listId;
    int entry;
};
// Optional Features' Priority 1 "Fixed" enables its channel picker.
constexpr EnablingChoice kEnablingChoices[] = {{1672, 1}};

bool IsPicker(const QWidget* widget) {
    return qobject_cast<const CComboGrCh*>(widget) != nullptr ||
           qobject_cast<const CRan*>(widget) != nullptr ||
           qobject_cast<const CXtdxt*>(widget) != nullptr;
}

int ControlIdOf(const QWidget* control) {
    const ControlHost* host = ControlHost::Find(const_cast<QWidget*>(control));
    return host != nullptr ? host->GetControlId(control) : 0;
}

class PickersOverOffTest : public NewDataFrameTest {
protected:
    static QString Off() { return CLanguage::Instance().GetUiText(text_number::kOffValue); }

    // What the picker is given: a listed tone, or the first number it lists.
    static QString ValueFor(const QComboBox& picker) {
        if (qobject_cast<const CXtdxt*>(&picker) != nullptr) {
            return QStringLiteral("88.5");
        }
        return picker.count() > 1 ? picker.itemText(1) : QString();
    }

    // Clicks after the text the picker shows, as the user puts the caret there.
    static void ClickAfterText(QComboBox& picker) {
        if (picker.lineEdit() == nullptr) {
            // Not filled yet: the focus fills it.
            picker.setFocus(Qt::MouseFocusReason);
            app_test::Pump();
        }
        QLineEdit* edit = picker.lineEdit();
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier,
                          QPoint(edit->width() - 2, edit->height() / 2));
        app_test::Pump();
    }

    static void ChooseEntry(QComboBox& list, int entry) {
        list.setCurrentIndex(entry);
        emit list.activated(entry);
        app_test::Pump();
    }

    static void Press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        app_test::Pump();
    }

    // Types the value over OFF, Delete first when asked, and leaves with the key.
    void TypeOverOff(QComboBox& picker, const std::string& place, Qt::Key leaveKey) {
        const QString value = ValueFor(picker);
        const bool deleteFirst = checked_.size() % 2 == 1;
        SCOPED_TRACE(place + (deleteFirst ? ": Delete then " : ": ") + value.toStdString());
        checked_.insert(place);
        // The whole edit image, to tell whether leaving the picker stored anything.
        const auto before = std::make_unique<CMemory::ImageAreas>(CMemory::Instance().Edit());
        if (deleteFirst) {
            Press(Qt::Key_Delete);
        }
        for (const QChar character : value) {
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
        }
        app_test::Pump();
        EXPECT_EQ(picker.lineEdit()->text(), value) << "the number replaces OFF";
        Press(leaveKey);
        EXPECT_FALSE(CMemory::Instance().Edit() == *before)
            << "leaving the picker stores the number";
    }

    void CheckPageControls(FormView& view, const std::string& page) {
        for (const EnablingChoice& choice : kEnablingChoices) {
            for (auto* list : view.findChildren<QComboBox*>()) {
                if (ControlIdOf(list) == choice.listId && list->isVisible()) {
                    list->setFocus();
                    app_test::Pump();
                    ChooseEntry(*list, choice.entry);
                }
            }
        }
        for (auto* picker : view.findChildren<QComboBox*>()) {
            if (!IsPicker(picker) || !picker->isVisible() || !picker->isEnabled()) {
                continue;
            }
            ClickAfterText(*picker);
            if (picker->currentText() != Off()) {
                ChooseEntry(*picker, 0);
                Press(Qt::Key_Tab);
                ClickAfterText(*picker);
            }
            const QString value = ValueFor(*picker);
            if (picker->currentText() != Off() || value.isEmpty()) {
                continue;  // it cannot show OFF, or OFF is all it lists
            }
            TypeOverOff(*picker, page + ", control " + std::to_string(ControlIdOf(picker)),
                        Qt::Key_Tab);
            EXPECT_TRUE(picker->currentText().startsWith(value))
                << page << ", control " << ControlIdOf(picker) << " shows "
                << picker->currentText().toStdString();
        }
    }

    // The picker Enter opens on the cell; none when the cell opens something else or nothing.
    static QComboBox* OpenCellPicker(FormView& view, CMyFlexGrid& grid, int row, int column) {
        grid.SetFocus();
        grid.SetCurRow(row);
        grid.SetCurCol(column);
        app_test::Pump();
        Press(Qt::Key_Return);
        QWidget* editor = QApplication::focusWidget();
        if (editor == nullptr || editor == &grid || !view.isAncestorOf(editor)) {
            return nullptr;
        }
        if (!IsPicker(editor)) {
            Press(Qt::Key_Escape);
            return nullptr;
        }
        return qobject_cast<QComboBox*>(editor);
    }

    void CheckCell(FormView& view, CMyFlexGrid& grid, int row, int column,
                   const std::string& page) {
        QComboBox* picker = OpenCellPicker(view, grid, row, column);
        if (picker != nullptr && picker->currentText() != Off()) {
            // A pick commits as Enter does.
            ChooseEntry(*picker, 0);
            picker = OpenCellPicker(view, grid, row, column);
        }
        if (picker == nullptr) {
            return;
        }
        const QString value = ValueFor(*picker);
        if (picker->currentText() != Off() || value.isEmpty()) {
            Press(Qt::Key_Escape);
            return;
        }
        // The editor may stand on another cell of the row than the one Enter was pressed on.
        const int edited = grid.GetCurCol();
        const std::string place =
            page + ", cell " + std::to_string(row) + "/" + std::to_string(edited);
        ClickAfterText(*picker);
        TypeOverOff(*picker, place, Qt::Key_Return);
        EXPECT_TRUE(QString::fromStdString(grid.GetCellText(row, edited)).startsWith(value))
            << place << " shows " << grid.GetCellText(row, edited);
    }

    // Every picker of every page of every offered screen, and of the first rows of its grids.
    void CheckEveryOfferedPicker() {
        app_test::ForEachOfferedPage(*frame_, [this](FormView& view, const OfferedScreen&,
                                                     const std::string& page) {
            CheckPageControls(view, page);
            for (CMyFlexGrid* grid : view.findChildren<CMyFlexGrid*>()) {
                if (!grid->isVisible()) {
                    continue;
                }
                const int rows =
                    std::min(grid->GetRowCount(), grid->GetFixedRowCount() + kRowsOpened);
                for (int row = grid->GetFixedRowCount(); row < rows; ++row) {
                    for (int column = grid->GetFixedColCount(); column < grid->GetColCount();
                         ++column) {
                        CheckCell(view, *grid, row, column, page);
                    }
                }
            }
        });
    }

    std::set<std::string> checked_;
};

// Tone pickers the served model shows on none of these screens: its channel screens offer the
// RAN pickers only.
TEST_F(PickersOverOffTest, ANumberOrDeleteOverOffReplacesItInEveryPicker) {
    CheckEveryOfferedPicker();
    const std::set<std::string> everyPicker{
        "CChEditView page 0, control 1285",  // RAN decode
        "CChEditView page 0, control 1288",  // RAN encode
        "CFeatureView page 1, control 1514",  // Priority 1 channel, once Priority 1 is Fixed
        "CFeatureView page 1, control 2276",  // Second channel
        "CKeyView page 4, cell 1/2",          // channel key
        "CZnInfoView page 0, cell 1/3",       // RAN decode and encode of the channels
        "CZnInfoView page 0, cell 1/4",
        "CZnInfoView page 0, cell 2/3",
        "CZnInfoView page 0, cell 2/4",
    };
    EXPECT_EQ(checked_, everyPicker);
}

}  // namespace
