/*
 * Builds the screen from row tables, binds its controls to a settings object obtained from
 * CMemory, and handles the keys that act on the screen as a whole. The constructor fixes the
 * order: controls first, then the observer, then the binding of controls and settings to the
 * screen's own index and check variables. Stepping to another set selects it in the observer and
 * then refreshes the controls with UpdateData(false). Control ids tie the parts together: they
 * find the controls, and the first box of a digit row also finds that row's setting.
 */
#include "fivetone/5ToneSystemParameter.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "fivetone/CheckBoxTransceiver.h"
#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/EightCheckBoxToContinueInterface.h"
#include "fivetone/FivetoneScreenRows.h"
#include "fivetone/MemorySystemParameter.h"
#include "fivetone/Range.h"
#include "fivetone/TFlexGrid.h"
#include "fivetone/TabAutoVisibleSupport.h"
#include "model/Memory.h"
#include "platform/ControlHost.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenParts.h"

using Transceiver::CCheckBoxTransceiver;
using Transceiver::CComboBoxTransceiver;
using Transceiver::CEditTransceiver;
using Transceiver::CTabAutoVisibleSupport;
using Transceiver::Fivetone::CEightCheckBoxToContinueInterface;
using Transceiver::Fivetone::CMemorySystemParameter;

namespace {

constexpr int kListLabel = 2069;

// The edits of the first page: label, edit and, for an edit with spin, its spin.
constexpr SettingItemDesc kCommonRows[] = {
    {2070, 2004, 0, 0, ItemKind::ComboOrText},      // 5-tone standard
    {2071, 2005, 2011, 0, ItemKind::EditWithSpin},  // tone period
    {2072, 2006, 2012, 0, ItemKind::EditWithSpin},  // receive gap period
    {2073, 2007, 0, 0, ItemKind::ComboOrText},      // monitor function
    {2076, 2010, 2014, 0, ItemKind::EditWithSpin},  // group tone
    {2077, 2015, 2016, 0, ItemKind::EditWithSpin},  // repeat tone
    {2078, 2017, 0, 0, ItemKind::ComboOrText},      // monitor key action
    {2079, 2018, 0, 0, ItemKind::ComboOrText},      // digit entry method
    {2080, 2019, 0, 0, ItemKind::ComboOrText},      // scan configuration
    {2081, 2020, 2022, 0, ItemKind::EditWithSpin},  // single tone frequency
    {2082, 2021, 2023, 0, ItemKind::EditWithSpin},  // single tone duration
};

// The check boxes under the eight-box rows, and the auto-reset group.
constexpr SettingItemDesc kCheckRows[] = {
    {2074, 2074, 0, 0, ItemKind::CheckBox},  // group digit selectable
    {2027, 2027, 0, 0, ItemKind::CheckBox},  // copy from default TX/RX address
    {2041, 2041, 0, 0, ItemKind::CheckBox},  // selcall digit display
    {2118, 0, 0, 0, ItemKind::GroupBox},     // auto reset
    {2119, 2084, 2086, 0, ItemKind::EditWithSpin}, {2121, 2121, 0, 0, ItemKind::CheckBox},  // LCD
    {2120, 2120, 0, 0, ItemKind::CheckBox},                                                 // LED
    {2122, 2122, 0, 0, ItemKind::CheckBox},  // alert tone
    {2123, 2123, 0, 0, ItemKind::CheckBox},  // monitor
};

// A group box row carries only its own id; the row after it pairs a label id with the id of its
// control.
constexpr SettingItemDesc kDecodeRows[] = {
    {2098, 0, 0, 0, ItemKind::GroupBox},
    {2107, 2043, 0, 0, ItemKind::ComboOrText},
};

// The order matters: BuildControls refers to the first two rows by position when it sets the
// group's extent.
constexpr SettingItemDesc kPttRows[] = {
    {2109, 0, 0, 0, ItemKind::GroupBox},
    {2114, 2063, 0, 0, ItemKind::ComboOrText},
    {2115, 0, 0, 0, ItemKind::GroupBox},
    {2117, 2066, 0, 0, ItemKind::ComboOrText},
};

constexpr SettingItemDesc kOthersRows[] = {
    {0, C5ToneSystemParameter::kOthersGrid, 0, 0, ItemKind::Grid},
};

}  // namespace

// The observer must exist before the screen is created, because a reference is bound to it here
// and kept for the screen's whole life.
C5ToneSystemParameter::C5ToneSystemParameter()
    : observer_(*CMemory::Instance().SystemParameterObserver()) {
    BuildControls();
    // The tabs can be looked up only after BuildControls has registered them, and BindSettings
    // looks up its controls by id in the same way, so building comes first.
    AttachObserver(observer_, GetItem<CTabAutoVisibleSupport>(kTabs));
    BindSettings();
}

// The body runs while the variables bound to the settings still exist, so the release has to stay
// here, ahead of their destruction.
C5ToneSystemParameter::~C5ToneSystemParameter() {
    // Closing shows set 1 again, so the screen opens on it the next time.
    ReleaseObserver();
}

// Box 2133 lies between 2130 and 2138, so it gives 2130. The first box 2130 and an unrelated
// control such as 2084 come back unchanged, so a result that differs from the argument marks a
// later box of a row.
int C5ToneSystemParameter::RowOfBox(int controlId) {
    for (const int first : kDigitRows) {
        if (controlId > first && controlId < first + kBoxesPerRow) {
            return first;
        }
    }
    return controlId;
}

// ---- Controls.

void C5ToneSystemParameter::BuildControls() {
    auto* column = new QVBoxLayout(this);

    FormBuilder builder(*this);
    constexpr SettingItemDesc kListRow[] = {{kListLabel, kList, 0, 0, ItemKind::Combo}};
    // The control is provided before BuildRows reaches its id. It has to be a
    // CComboBoxTransceiver, because BindSettings and StepParameterSet look it up as that type.
    builder.Provide(kList, new CComboBoxTransceiver);
    column->addWidget(builder.BuildRows(kListRow, this));

    auto* tabs = new CTabAutoVisibleSupport(this);
    AddControl(kTabs, tabs);
    column->addWidget(tabs);
    // The pages go into the same column below the tabs, one after the other; they are not added to
    // the tab control here.
    column->addWidget(BuildCommonPage());
    fivetone_screen::ProvideSettingControls(builder, kDecodeRows);
    column->addWidget(builder.BuildRows(kDecodeRows, this));
    fivetone_screen::ProvideSettingControls(builder, kPttRows);
    // The numbers are positions in kPttRows: group box 2109 at 0 and its combo 2114 at 1. The
    // second group box, 2115, starts at position 2.
    builder.SetGroupExtent(0, 1);
    column->addWidget(builder.BuildRows(kPttRows, this));
    builder.Provide(kOthersGrid, new Transceiver::CTFlexGrid);
    column->addWidget(builder.BuildRows(kOthersRows, this));
    column->addStretch(1);
    column->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));

    // Only the share combo is kept in a member, since GetShareComboBox hands it out; the cell
    // combo is reached by its id.
    shareCombo_ = fivetone_screen::MakeOverlayCombo(*this, kShareCombo);
    fivetone_screen::MakeOverlayCombo(*this, kCellCombo);
}

QWidget* C5ToneSystemParameter::BuildCommonPage() {
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);

    FormBuilder builder(*this);
    fivetone_screen::ProvideSettingControls(builder, kCommonRows);
    columns->addWidget(builder.BuildRows(kCommonRows, page), 0, Qt::AlignTop);

    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    AddControl(kCenterLine, line);
    columns->addWidget(line);

    auto* right = new QWidget(page);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(BuildDigitRows());
    fivetone_screen::ProvideSettingControls(builder, kCheckRows);
    // Positions in kCheckRows: 3 is the auto-reset group box and 8 the monitor box, the last row.
    // Adding or removing a row in that table shifts these numbers.
    builder.SetGroupExtent(3, 8);
    rightColumn->addWidget(builder.BuildRows(kCheckRows, right));
    columns->addWidget(right, 0, Qt::AlignTop);
    return page;
}

QWidget* C5ToneSystemParameter::BuildDigitRows() {
    auto* rows = new QWidget(this);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int digit = 0; digit < kBoxesPerRow; ++digit) {
        auto* head = new QLabel(QString::number(digit + 1), rows);
        // The first box carries the row's caption on its left, so its digit stands at the right.
        head->setAlignment(digit == 0 ? Qt::AlignRight | Qt::AlignBottom : Qt::AlignCenter);
        // The eight heads take the ids 2089 to 2096.
        AddControl(kFirstDigitHead + digit, head);
        grid->addWidget(head, 0, digit);
    }
    for (std::size_t row = 0; row < kDigitRows.size(); ++row) {
        for (int box = 0; box < kBoxesPerRow; ++box) {
            auto* check = new CCheckBoxTransceiver(rows);
            // Grid row 0 holds the digit heads, so the boxes start one row lower.
            const int gridRow = static_cast<int>(row) + 1;
            if (box == 0) {
                // Right to left: the caption first, the box at the cell's right edge under its
                // head.
                check->setLayoutDirection(Qt::RightToLeft);
                grid->addWidget(check, gridRow, box);
            } else {
                grid->addWidget(check, gridRow, box, Qt::AlignCenter);
            }
            // Ids run on from the row's first one, so row 2130 uses 2130 to 2137 and the next row
            // can start at 2138. RowOfBox and BindSettings depend on this numbering.
            AddControl(kDigitRows[row] + box, check);
        }
    }
    return rows;
}

// The settings and controls are given addresses of this object's members, such as listIndex_ and
// the elements of boxChecks_. Those variables must stay in place while bound, which the fixed-size
// array ensures and a growing container would not.
void C5ToneSystemParameter::BindSettings() {
    observer_.List().SetIndexVariable(&listIndex_);
    if (auto* list = GetItem<CComboBoxTransceiver>(kList)) {
        list->Attach(&observer_.List());
    }
    BindComboIndex(kList, &listIndex_);
    fivetone_screen::BindRows(*this, kCommonRows);
    fivetone_screen::BindRows(*this, kDecodeRows);
    fivetone_screen::BindRows(*this, kPttRows);
    fivetone_screen::BindRows(*this, kCheckRows);
    for (std::size_t row = 0; row < kDigitRows.size(); ++row) {
        // The setting is found by the id of the row's first box. If there is none, or it has
        // another type, the cast gives null, the loop below does not run and the row's boxes stay
        // unbound.
        auto* setting = dynamic_cast<CEightCheckBoxToContinueInterface*>(
            observer_.FindProperty(kDigitRows[row]));
        for (int box = 0; box < kBoxesPerRow && setting != nullptr; ++box) {
            // The four rows share one flat array: row 1, box 3 uses element 1 * 8 + 3 = 11 and
            // belongs to control 2133.
            int* variable = &boxChecks_[row * kBoxesPerRow + static_cast<std::size_t>(box)];
            setting->SetBoxVariable(variable, box);
            GetItem<CCheckBoxTransceiver>(kDigitRows[row] + box)->Attach(setting);
            BindCheck(kDigitRows[row] + box, variable);
        }
    }
    // The grid's row setting and the cell combo share this one variable, so both work with the
    // same choice.
    observer_.Others().RowSetting().SetIndexVariable(&cellIndex_);
    BindComboIndex(kCellCombo, &cellIndex_);
    BindComboIndex(kShareCombo, &shareIndex_);
}

// ---- Showing.

void C5ToneSystemParameter::OnInitialUpdate() {
    CFormTransceiverView::OnInitialUpdate();
    ShowObserverSettings();
    // A negative choice value becomes 0, so the first set is selected when the list has no valid
    // choice.
    observer_.SelectParameterSet(std::max(0, observer_.List().GetChoiceValue()));
    FitFrameToPagesWhenShown();
}

// ---- Keys.

bool C5ToneSystemParameter::IsScreenKey(const QKeyEvent& key) const {
    // These keys are named here and acted on in PreTranslateScreenKey, so a new screen key needs
    // an entry in both. With a modifier they count only if the base class claims them.
    const bool setKey =
        key.key() == Qt::Key_F2 || key.key() == Qt::Key_F7 || key.key() == Qt::Key_F8;
    return (setKey && IsPlainKey(key)) || CFormTransceiverView::IsScreenKey(key);
}

// Only F1 on a later box of a digit row returns true. The other cases return false even after
// acting, so Tab still moves the focus once the timer has been stored.
bool C5ToneSystemParameter::PreTranslateScreenKey(QWidget* focus, const QKeyEvent& key) {
    const int focusId = GetControlId(focus);
    if (key.key() == Qt::Key_Tab && focusId == kAutoResetTimer) {
        // The timer decides whether the four auto-reset boxes take input: it is stored and the
        // rules applied before Tab picks the next control.
        if (auto* edit = GetItem<CEditTransceiver>(kAutoResetTimer)) {
            edit->Notify(Transceiver::kKillFocus);
        }
        observer_.UpdateAll(Transceiver::kExchangeLoad);
        return false;
    }
    // F1 on box 2133 asks for the help of 2130. The first box needs no redirection and falls
    // through to the end.
    if (key.key() == Qt::Key_F1 && RowOfBox(focusId) != focusId) {
        OnHelpRequest(GetDlgItem(RowOfBox(focusId)));
        return true;
    }
    if (!IsPlainKey(key)) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_F2:
            GetDlgItem(kList)->setFocus(Qt::ShortcutFocusReason);
            return false;
        case Qt::Key_F7:
        case Qt::Key_F8:
            StepParameterSet(key.key() == Qt::Key_F7);
            return false;
        default:
            return false;
    }
}

void C5ToneSystemParameter::StepParameterSet(bool forward) {
    // Moving the focus first makes a check box or combo that is being left send its focus-loss
    // notice while the old set is still selected. In the other order the notice would arrive with
    // the new set in place.
    GetDlgItem(kList)->setFocus(Qt::ShortcutFocusReason);
    // The range covers the list indexes 0 to 15; from index 4, F7 leads to 5 and F8 to 3.
    util::Range<int> set(0, kSetCount - 1, 1);
    set.value = GetItem<CComboBoxTransceiver>(kList)->currentIndex();
    forward ? set.Increment() : set.Decrement();
    observer_.SelectParameterSet(set.value);
    // This must follow the selection, so that the controls show the values of the new set.
    UpdateData(false);
}
