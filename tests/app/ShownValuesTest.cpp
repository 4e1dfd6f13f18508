#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AppTestSupport.h"
#include "model/Memory.h"
#include "platform/Cp932.h"
#include "platform/FormView.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewPages.h"
#include "rules/signalling/DFCViewRules.h"
#include "rules/zones/ChEditViewRules.h"
#include "support/NewDataFrameTest.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/features/FeatureView.h"
#include "views/features/FeatureViewConventional.h"
#include "views/keys_scan_alerts/KeyView.h"
#include "views/signalling/DFCView.h"
#include "views/zones/ChEditView.h"

// Every field of the offered screens shows what its stored bytes say as soon as its page shows,
// whether it may be edited or not: a field greyed out by a setting still tells the technician
// the value the radio gets, and one enabled later must not wait for the focus to show it. The
// screens' own item tables are walked page by page; each row's control (each value cell of a
// grid) is compared with the text the screen's rules give for the stored bytes, right after the
// page shows and again after every change that may enable or disable rows, on new data and on
// data whose lists, checks, spins and pickers were all moved. No row is left out for being
// greyed: where a greyed field shows nothing, its rule gives the empty text for those bytes.

namespace {

using RowsOfPage = std::span<const SettingItemDesc> (*)(int page);
// The text of a row for the bytes stored now; for a check box, 1 when it is checked.
using TextOfRow = int (*)(FormView& view, int page, int row, std::string& text);
// The form that holds a page's controls.
using HolderOfPage = FormView* (*)(FormView& view, int page);
// The text of a grid cell for the bytes stored now; false for a cell that shows no value.
using TextOfCell = bool (*)(int page, int grid, int row, int column, std::string& text);

// The entries a list control shows for the bytes stored now; false for a list not compared.
using EntriesOfList = bool (*)(FormView& view, int list, std::vector<std::string>& entries);

struct ShownScreen {
    std::string_view viewClass;
    int pages;
    RowsOfPage rows;
    TextOfRow text;
    HolderOfPage holder;
    TextOfCell cell = nullptr;
    EntriesOfList entries = nullptr;
};

FormView* SameForm(FormView& view, int) {
    return &view;
}

// The optional features show their compact page on the first tab and the conventional-feature
// page on the second.
FormView* FeatureForm(FormView& view, int page) {
    if (page == CFeatureView::kConventionalTab) {
        return static_cast<CFeatureView&>(view).ConventionalPage();
    }
    return &view;
}

std::span<const SettingItemDesc> FeatureRows(int page) {
    if (page == CFeatureView::kConventionalTab) {
        return CFeatureViewConventionalRules::kRows;
    }
    return CFeatureViewRules::kCompactRows;
}

int FeatureText(FormView&, int page, int row, std::string& text) {
    if (page == CFeatureView::kConventionalTab) {
        return CFeatureViewConventionalRules::GetItemText(text, row);
    }
    if (row == CFeatureViewRules::kEmergencyMicSenseRow) {
        // The emergency screen's mic sense, shown on this page too.
        CEmerViewRules::GetMicSenseText(text);
        return 0;
    }
    return CFeatureViewRules::GetItemText(CFeatureViewRules::kCompactPage, row, text);
}

std::span<const SettingItemDesc> ChEditRows(int) {
    return CChEditViewRules::kItemRows;
}

// Channel Edit shows the channel that is current in Zone Information.
int ChEditText(FormView& view, int, int row, std::string& text) {
    const auto& edit = static_cast<CChEditView&>(view);
    return CChEditViewRules::GetItemValueText(edit.CurrentZone(), edit.CurrentChannel(), row, text);
}

int KeyText(FormView&, int page, int row, std::string& text) {
    return CKeyViewRules::GetItemText(text, page, row);
}

// The key grids: a function per key and column; the channel keys' grid a zone and channel.
bool KeyCell(int page, int, int row, int column, std::string& text) {
    if (page == CKeyViewRules::kChannelKeyPage) {
        CKeyViewRules::GetKeyChannelText(text, row - 1, column - 1);
    } else {
        CKeyViewRules::GetKeySlotText(&text, CKeyViewRules::GetGridSlot(page, row), column - 1);
    }
    return true;
}

// The list pages head their grid with how many entries of the list are in use, of how many.
int DfcText(FormView&, int page, int row, std::string& text) {
    if (page == CDFCViewPages::kSettingsPage || row != CDFCViewPages::kTotalItem) {
        return CDFCViewRules::GetItemText(text, page, row);
    }
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    const std::array<std::size_t, 3> listBytes{
        sections.UnitIdList.size(), sections.GroupIdList.size(), sections.StatusList.size()};
    const std::size_t bytes = listBytes[static_cast<std::size_t>(page - CDFCViewRules::kUnitList)];
    text = std::to_string(CDFCViewRules::CountListEntries(page)) + "/ " +
           std::to_string(bytes / CMemory::kIdListRecordSize);
    return 0;
}

// The radio's function menu: its categories, the functions of the category chosen in the
// first list, and the menu functions in no category.
bool KeyMenuList(FormView& view, int list, std::vector<std::string>& entries) {
    std::string text;
    if (list == CKeyView::kCategoryList) {
        for (int category = 0; category < CKeyViewRules::CategoryCount(); ++category) {
            CKeyViewRules::GetCategoryName(text, category);
            entries.push_back(text);
        }
        return true;
    }
    if (list == CKeyView::kFunctionList) {
        const int category = view.GetItem<QListWidget>(CKeyView::kCategoryList)->currentRow();
        for (const int code : CKeyViewRules::CategoryCodes(category)) {
            if (CKeyViewRules::IsMenuFunction(code) && CKeyViewRules::GetFunctionText(text, code)) {
                entries.push_back(text);
            }
        }
        return true;
    }
    if (list != CKeyView::kAvailableList) {
        return false;
    }
    for (const CKeyViewRules::KeyFunctionEntry& function : CKeyViewRules::KeyFunctionTable()) {
        if (CKeyViewRules::IsMenuFunction(function.code) &&
            CKeyViewRules::IsFunctionInMenu(function.code) == 0 &&
            CKeyViewRules::GetFunctionText(text, function.code)) {
            entries.push_back(text);
        }
    }
    return true;
}

// The ID lists, one row per entry; the group page's second grid the persistent GIDs.
bool DfcCell(int page, int grid, int row, int column, std::string& text) {
    const int index = row - 1;
    if (grid == CDFCView::kPersistentGidGrid) {
        CDFCViewRules::GetPersistentGidText(index, column, text);
        return column == CDFCViewRules::kIdColumn;
    }
    if (column > CDFCViewRules::kInhibitColumn) {
        return false;
    }
    switch (page) {
        case CDFCViewPages::kUnitPage:
            CDFCViewRules::GetUnitIdText(text, index, column);
            return true;
        case CDFCViewPages::kStatusPage:
            CDFCViewRules::GetStatusText(text, index, column);
            return true;
        default:
            CDFCViewRules::GetGroupIdText(text, index, column);
            return true;
    }
}

std::span<const SettingItemDesc> EncryptionRows(int) {
    return CEncryptionViewRules::kItemRows;
}

int EncryptionText(FormView&, int, int row, std::string& text) {
    return CEncryptionViewRules::GetItemText(text, row);
}

bool EncryptionCell(int, int, int row, int column, std::string& text) {
    CEncryptionViewRules::GetKeyText(text, row - 1, column);
    return true;
}

const std::array kScreens{
    ShownScreen{"CChEditView", 1, ChEditRows, ChEditText, SameForm},
    ShownScreen{"CFeatureView", 2, FeatureRows, FeatureText, FeatureForm},
    ShownScreen{"CKeyView", CKeyViewRules::kTabCount, CKeyViewRules::PageItems, KeyText, SameForm,
                KeyCell, KeyMenuList},
    ShownScreen{"CDFCView", CDFCViewPages::kTabCount, CDFCViewPages::PageRows, DfcText, SameForm,
                DfcCell},
    ShownScreen{"CEncryptionView", 1, EncryptionRows, EncryptionText, SameForm, EncryptionCell},
};

// The control of a row that shows its value; null for rows that show none (group boxes,
// buttons, captions, grids, lists).
QWidget* ValueControl(FormView& form, const SettingItemDesc& row) {
    switch (row.kind) {
        case ItemKind::CheckBox:
            return form.GetDlgItem(row.labelId != 0 ? row.labelId : row.inputId);
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
        case ItemKind::Combo:
        case ItemKind::ComboOrText:
            return row.inputId != 0 ? form.GetDlgItem(row.inputId) : nullptr;
        default:
            return nullptr;
    }
}

QString ShownText(const QWidget& control) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        return combo->currentText();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text();
    }
    return {};
}

class ShownValuesTest : public NewDataFrameTest {
protected:
    FormView* Open(const ShownScreen& screen) {
        FormView* view = frame_->OpenView(screen.viewClass);
        app_test::Pump();
        return view;
    }

    QTabBar* Tabs(FormView& view) const {
        for (QTabBar* bar : view.findChildren<QTabBar*>()) {
            if (bar->isVisible()) {
                return bar;
            }
        }
        return nullptr;
    }

    void ShowPage(FormView& view, int page) {
        if (QTabBar* tabs = Tabs(view); tabs != nullptr && tabs->currentIndex() != page) {
            tabs->setCurrentIndex(page);
            app_test::Pump();
        }
    }

    // Every shown row's control against its rule.
    void CheckPage(const ShownScreen& screen, FormView& view, int page, const std::string& when) {
        FormView* form = screen.holder(view, page);
        const std::span<const SettingItemDesc> rows = screen.rows(page);
        for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
            const SettingItemDesc& row = rows[static_cast<std::size_t>(index)];
            if (auto* grid = form->GetItem<CMyFlexGrid>(row.inputId);
                grid != nullptr && grid->isVisible() && screen.cell != nullptr) {
                CheckGrid(screen, page, row.inputId, *grid, when);
                continue;
            }
            if (auto* list = form->GetItem<QListWidget>(row.inputId);
                list != nullptr && list->isVisible() && screen.entries != nullptr) {
                CheckList(screen, view, page, row.inputId, *list, when);
                continue;
            }
            QWidget* control = ValueControl(*form, row);
            if (control == nullptr || !control->isVisible()) {
                continue;
            }
            ++rowsChecked_;
            std::string expected;
            const int state = screen.text(view, page, index, expected);
            const std::string place =
                std::string(screen.viewClass) + " page " + std::to_string(page) + " row " +
                std::to_string(index) + " (control " + std::to_string(form->GetControlId(control)) +
                (control->isEnabled() ? ", enabled" : ", greyed") + ") " + when;
            if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
                EXPECT_EQ(box->isChecked(), state == 1) << place;
            } else {
                EXPECT_EQ(ShownText(*control).toStdString(),
                          Cp932::ToUnicode(expected).toStdString())
                    << place;
            }
        }
    }

    // Every value cell of a grid against its rule, greyed cells among them.
    void CheckGrid(const ShownScreen& screen, int page, int id, const CMyFlexGrid& grid,
                   const std::string& when) {
        for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row) {
            for (int column = grid.GetFixedColCount(); column < grid.GetColCount(); ++column) {
                std::string expected;
                if (!screen.cell(page, id, row, column, expected)) {
                    continue;
                }
                ++rowsChecked_;
                EXPECT_EQ(grid.GetCellText(row, column), expected)
                    << screen.viewClass << " page " << page << " grid " << id << " cell " << row
                    << "/" << column << " " << when;
            }
        }
    }

    // A list control's entries against its rule.
    void CheckList(const ShownScreen& screen, FormView& view, int page, int id,
                   const QListWidget& list, const std::string& when) {
        std::vector<std::string> expected;
        if (!screen.entries(view, id, expected)) {
            return;
        }
        ++rowsChecked_;
        std::vector<std::string> shown;
        for (int index = 0; index < list.count(); ++index) {
            shown.push_back(Cp932::FromUnicode(list.item(index)->text()));
        }
        EXPECT_EQ(shown, expected)
            << screen.viewClass << " page " << page << " list " << id << " " << when;
    }

    // Each list of the page takes each of its entries, each check box is clicked, each spin
    // steps up once and each picker takes its last entry, as the user does; the page is checked
    // after every change, since each may enable or disable rows. Every field so ends moved off
    // the value it had.
    void MovePage(const ShownScreen& screen, FormView& view, int page) {
        FormView* form = screen.holder(view, page);
        for (const SettingItemDesc& row : screen.rows(page)) {
            QWidget* control = ValueControl(*form, row);
            if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
                continue;
            }
            const std::string name = "after control " + std::to_string(form->GetControlId(control));
            if (auto* box = qobject_cast<QCheckBox*>(control)) {
                box->click();
                app_test::Pump();
                CheckPage(screen, view, page, name + " was clicked");
            } else if (auto* spin = form->GetItem<CMySpin>(row.extraId);
                       spin != nullptr && row.kind == ItemKind::EditWithSpin) {
                control->setFocus();
                QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
                app_test::Pump();
                CheckPage(screen, view, page, name + " stepped up");
            } else if (auto* list = qobject_cast<QComboBox*>(control)) {
                MoveList(screen, view, page, *list, row.kind, name);
            }
        }
    }

    void MoveList(const ShownScreen& screen, FormView& view, int page, QComboBox& list,
                  ItemKind kind, const std::string& name) {
        list.setFocus();
        app_test::Pump();
        const int first = kind == ItemKind::ComboOrText ? list.count() - 1 : 0;
        for (int entry = first; entry < list.count() && list.isEnabled(); ++entry) {
            list.setCurrentIndex(entry);
            emit list.activated(entry);
            app_test::Pump();
            CheckPage(screen, view, page, name + " took entry " + std::to_string(entry));
        }
        // A picker stores its text when it loses the focus.
        view.setFocus();
        app_test::Pump();
        CheckPage(screen, view, page, name + " lost the focus");
    }

    int rowsChecked_ = 0;
};

TEST_F(ShownValuesTest, EveryFieldShowsItsStoredValueEnabledOrGreyed) {
    ASSERT_NE(frame_->OpenView("CZnInfoView"), nullptr);  // Channel Edit edits its current row
    app_test::Pump();
    for (const ShownScreen& screen : kScreens) {
        FormView* view = Open(screen);
        ASSERT_NE(view, nullptr) << screen.viewClass;
        const int checkedBefore = rowsChecked_;
        if (QTabBar* tabs = Tabs(*view)) {
            EXPECT_EQ(tabs->count(), screen.pages) << screen.viewClass << ": a page left out";
        }
        for (int page = 0; page < screen.pages; ++page) {
            ShowPage(*view, page);
            CheckPage(screen, *view, page, "on new data");
            MovePage(screen, *view, page);
        }
        // The moved data shown afresh.
        FormView::FrameOf(view)->close();
        app_test::Pump();
        view = Open(screen);
        ASSERT_NE(view, nullptr) << screen.viewClass;
        for (int page = 0; page < screen.pages; ++page) {
            ShowPage(*view, page);
            CheckPage(screen, *view, page, "on moved data");
        }
        EXPECT_GT(rowsChecked_, checkedBefore) << screen.viewClass << ": no field compared";
    }
}

}  // namespace
