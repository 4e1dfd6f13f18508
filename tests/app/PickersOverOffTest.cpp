#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "OfferedScreenPages.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "platform/ControlHost.h"
#include "platform/FormView.h"
#include "support/NewDataFrameTest.h"
#include "support/X11Rerun.h"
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

// Every picker of the screens this model offers, where the walk meets it.
std::set<std::string> EveryPicker() {
    return {
        "CChEditView page 0, control 1285",   // RAN decode
        "CChEditView page 0, control 1288",   // RAN encode
        "CFeatureView page 1, control 1514",  // Priority 1 channel, once Priority 1 is Fixed
        "CFeatureView page 1, control 2276",  // Second channel
        "CKeyView page 4, cell 1/2",          // channel key
        "CZnInfoView page 0, cell 1/3",       // RAN decode and encode of the channels
        "CZnInfoView page 0, cell 1/4",      "CZnInfoView page 0, cell 2/3",
        "CZnInfoView page 0, cell 2/4",
    };
}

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
    // What is done in a picker that shows OFF, the caret after it, in place of typing a number:
    // the picker, its place, the key that leaves it, and how it is opened again.
    using Reopen = std::function<QComboBox*()>;
    using PickerVisit = std::function<void(QComboBox& picker, const std::string& place,
                                           Qt::Key leaveKey, const Reopen& reopen)>;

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

    static void Press(QKeyCombination key) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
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
            const std::string place = page + ", control " + std::to_string(ControlIdOf(picker));
            if (visit_) {
                visit_(*picker, place, Qt::Key_Tab, [picker] {
                    ClickAfterText(*picker);
                    return picker;
                });
                continue;
            }
            TypeOverOff(*picker, place, Qt::Key_Tab);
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
        if (visit_) {
            visit_(*picker, place, Qt::Key_Return, [&view, &grid, row, column] {
                QComboBox* again = OpenCellPicker(view, grid, row, column);
                if (again != nullptr) {
                    ClickAfterText(*again);
                }
                return again;
            });
            return;
        }
        TypeOverOff(*picker, place, Qt::Key_Return);
        EXPECT_TRUE(QString::fromStdString(grid.GetCellText(row, edited)).startsWith(value))
            << place << " shows " << grid.GetCellText(row, edited);
    }

    // Every picker of every page of every offered screen, and of the first rows of its grids.
    void CheckEveryOfferedPicker() {
        app_test::ForEachOfferedPage(
            *frame_, [this](FormView& view, const OfferedScreen&, const std::string& page) {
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
    // Done in each picker in place of typing a number over OFF, when set.
    PickerVisit visit_;
};

// Tone pickers the served model shows on none of these screens: its channel screens offer the
// RAN pickers only.
TEST_F(PickersOverOffTest, ANumberOrDeleteOverOffReplacesItInEveryPicker) {
    CheckEveryOfferedPicker();
    EXPECT_EQ(checked_, EveryPicker());
}

// OFF is one word in every picker: each key that removes text removes all of OFF, wherever the
// caret stands: where the click into the picker left it (after OFF), after "O" (Home, Right) or
// with the middle "F" selected; only the delete to the end of the word removes none of it. Leaving
// the picker stores nothing, where part of OFF left behind was stored as a number. Ctrl+K and
// Ctrl+U remove text under X11's key bindings only (the offscreen platform binds them to nothing),
// so the test runs on X11.
TEST_F(PickersOverOffTest, KeysThatRemoveTextOverOffStoreNothingInEveryPicker) {
    if (QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty()) {
        const std::string failure = x11_rerun::RunCurrentTestOnX11();
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    const std::vector<QKeyCombination> asClicked;
    const std::vector<QKeyCombination> afterO{Qt::Key_Home, Qt::Key_Right};
    const std::vector<QKeyCombination> middleF{Qt::Key_Home, Qt::Key_Right,
                                               Qt::SHIFT | Qt::Key_Right};
    struct Removal {
        const std::vector<QKeyCombination>& placing;
        QKeyCombination key;
        bool removesOff = true;
    };
    const Removal removals[] = {
        {asClicked, Qt::CTRL | Qt::Key_K},              // to the end of the line (X11)
        {asClicked, Qt::CTRL | Qt::Key_U},              // the whole line (X11)
        {asClicked, Qt::CTRL | Qt::Key_Backspace},      // the word before the caret
        {asClicked, Qt::CTRL | Qt::Key_Delete, false},  // the word after the caret
        {asClicked, Qt::CTRL | Qt::Key_X},              // cut
        {asClicked, Qt::SHIFT | Qt::Key_Delete},        // cut
        {asClicked, Qt::Key_Backspace},
        {asClicked, Qt::Key_Delete},
        {afterO, Qt::CTRL | Qt::Key_K},
        {afterO, Qt::CTRL | Qt::Key_U},
        {afterO, Qt::CTRL | Qt::Key_Backspace},
        {afterO, Qt::CTRL | Qt::Key_Delete, false},
        {middleF, Qt::CTRL | Qt::Key_X},
        {middleF, Qt::SHIFT | Qt::Key_Delete},
        {middleF, Qt::Key_Delete},  // a selection deleted
    };
    const auto placingName = [&](const Removal& removal) {
        return &removal.placing == &asClicked ? ", as clicked: "
               : &removal.placing == &afterO  ? ", caret after O: "
                                              : ", middle F selected: ";
    };
    visit_ = [&removals, &placingName, this](QComboBox& first, const std::string& place,
                                             Qt::Key leaveKey, const Reopen& reopen) {
        checked_.insert(place);
        QComboBox* picker = &first;
        for (const Removal& removal : removals) {
            SCOPED_TRACE(place + placingName(removal) +
                         QKeySequence(removal.key).toString().toStdString());
            if (&removal != &removals[0]) {
                picker = reopen();
                if (picker == nullptr || picker->currentText() != Off()) {
                    ADD_FAILURE() << "the picker no longer opens showing OFF";
                    return;
                }
            }
            const auto before = std::make_unique<CMemory::ImageAreas>(CMemory::Instance().Edit());
            for (const QKeyCombination placing : removal.placing) {
                Press(placing);
            }
            Press(removal.key);
            EXPECT_EQ(picker->lineEdit()->text().toStdString(),
                      removal.removesOff ? "" : Off().toStdString());
            Press(leaveKey);
            EXPECT_TRUE(CMemory::Instance().Edit() == *before) << "nothing is stored";
        }
    };
    CheckEveryOfferedPicker();
    EXPECT_EQ(checked_, EveryPicker());
}

}  // namespace
