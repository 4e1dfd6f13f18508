/*
 * Runs a three-page form of DTMF settings: it builds the controls from row tables, loads them
 * through the settings rules and stores changes the same way. A page and a row number name an
 * item, and FindItem turns the control id of a notification into that pair. A typed edit is stored
 * when it loses the focus, then read back by LoadRow so that the screen shows what is held; on the
 * code page EnablePage follows, as one item can enable another. One shared combo box serves the
 * edits chosen from a list, and pickTarget_ remembers which control it lies over. Controls must
 * exist before OnInitialUpdate sets their texts, limits and values.
 */
#include "views/signalling/DtmfView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "platform/AppMessages.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenParts.h"

namespace {

using Rules = CDtmfViewRules;

// Indexed by tab number. The size follows kPageCount, so a page added without a text here would
// silently get text id 0.
constexpr std::array<int, Rules::kPageCount> kTabTexts{10090001, 10090002, 10090003};
// The edits that show a setting chosen from a list.
constexpr std::array<int, 4> kPickEdits{1116, 1052, 1053, 1105};

constexpr int kFirstDelayDigits = 4;
// The limit counts the decimal point as well: a value such as 1.5 uses all three.
constexpr int kHoldTimeCharacters = 3;
constexpr int kDKeyCharacters = 2;
constexpr int kAutoResetDigits = 3;

// How each typed edit takes its text: input type and byte limit.
struct EditSetUp {
    int page;
    int row;
    int inputType;
    int limit;
};
constexpr std::array<EditSetUp, 5> kEdits{{
    {Rules::kDialPage, Rules::kFirstDelayItem, CInputChar::kTypeDigits, kFirstDelayDigits},
    {Rules::kDialPage, Rules::kHoldTimeItem, CInputChar::kTypeDecimal, kHoldTimeCharacters},
    {Rules::kDialPage, Rules::kDKeyItem, CInputChar::kTypeAllowedLetterOrDigits, kDKeyCharacters},
    {Rules::kCodePage, Rules::kStunCodeItem, CInputChar::kTypeDtmf, Rules::kMaxDigits},
    {Rules::kCodePage, Rules::kAutoResetItem, CInputChar::kTypeDigits, kAutoResetDigits},
}};

// Does no range check, so the row must come from FindItem, from a loop over PageRows or after
// IsValid.
const SettingItemDesc& RowOf(int page, int row) {
    return Rules::PageRows(page)[static_cast<std::size_t>(row)];
}

bool IsValid(int page, int row) {
    return row >= 0 && row < static_cast<int>(Rules::PageRows(page).size());
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The form comes first because the notifier's handlers load and enable controls on the code page.
CDtmfView::CDtmfView() {
    BuildForm();
    ConnectNotifier();
}

// Answers 0 for a row the page does not have, the same value a row without an input carries.
int CDtmfView::InputOf(int page, int row) {
    return IsValid(page, row) ? RowOf(page, row).inputId : 0;
}

int CDtmfView::ExtraOf(int page, int row) {
    return IsValid(page, row) ? RowOf(page, row).extraId : 0;
}

// The field says which id of a row to compare: the label for check boxes, the input for edits, the
// extra control for spins. No match gives a default ItemRef, which callers recognise by its
// negative page.
CDtmfView::ItemRef CDtmfView::FindItem(int id, int field) {
    // Rows that lack a control hold 0 in that field, so searching for 0 would match an unrelated
    // row.
    if (id == 0) {
        return {};
    }
    for (int page = 0; page < kPageCount; ++page) {
        const int row = CInitCtrl::FindSettingItem(PageRows(page), id, field);
        if (row >= 0) {
            return {page, row};
        }
    }
    return {};
}

CMyFlexGrid* CDtmfView::CodeGrid() const {
    return GetItem<CMyFlexGrid>(kCodeGridId);
}

CMyFlexGrid* CDtmfView::MemoryGrid() const {
    return GetItem<CMyFlexGrid>(kMemoryGridId);
}

void CDtmfView::FillNumberCombo(QComboBox* combo, std::span<const int> numbers,
                                std::span<const int> values) {
    if (combo == nullptr) {
        return;
    }
    combo->clear();
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const QString text = QString::number(numbers[index]);
        // Values may be shorter than numbers; the items left over carry no data, and reading their
        // data as a number gives 0.
        if (index < values.size()) {
            combo->addItem(text, values[index]);
        } else {
            combo->addItem(text);
        }
    }
}

// ---- The form.

void CDtmfView::BuildForm() {
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    // The tabs exist from the start, so that the frame made for the form has room for them.
    for (int tab = 0; tab < kPageCount; ++tab) {
        tabs_->addTab(QString());
    }
    AddControl(kTabControl, tabs_);

    FormBuilder builder(*this);
    // The pick edits are made here and handed to the builder before any page is built, so that
    // BuildRows can place them in their rows.
    for (const int id : kPickEdits) {
        auto* edit = new CEditCbDummy(this);
        // The row keeps its place while the list lies over the hidden edit.
        QSizePolicy policy = edit->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        edit->setSizePolicy(policy);
        builder.Provide(id, edit);
    }
    pages_ = new QStackedWidget(this);
    // Pages are added in page order, so the stack index equals the page number, which OnTabChanged
    // depends on.
    for (int page = 0; page < kPageCount; ++page) {
        auto* holder = new QWidget(pages_);
        auto* column = new QVBoxLayout(holder);
        column->addWidget(builder.BuildRows(PageRows(page), holder));
        column->addStretch(1);
        pages_->addWidget(holder);
        // Controls are looked up by id for this, so the page's rows must already be built.
        SetTabOrder(page);
    }

    // The pick list and the cell editor belong to the form and to no page or layout, so they can
    // be laid over an edit or a grid cell wherever it is.
    auto* pick = new QComboBox(this);
    pick->hide();
    AddControl(kPickCombo, pick);
    auto* cellEdit = new CInputChar(this);
    cellEdit->hide();
    AddControl(kCellEdit, cellEdit);
    auto* cellSpin = new CMySpin(this);
    cellSpin->SetBuddy(cellEdit);
    cellSpin->hide();
    AddControl(kCellSpin, cellSpin);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(pages_);
    layout->addSpacing(layout->contentsMargins().top());
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);

    WatchGrids();
    // The frame's client area steps through the screens on Ctrl+Tab; within this screen the
    // keys step through its tabs.
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 0},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), 1},
    };
    // Shift+Tab is listed both as Tab and as Backtab, since Qt may deliver either.
    for (const auto& [keys, direction] : steps) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work only while the focus is in this form or one of its children.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int backwards = direction;
        connect(shortcut, &QShortcut::activated, this, [this, backwards] { StepTab(backwards); });
    }
    // Comes after the last AddControl: a control registered later would get no filter, and its
    // keys would not reach OnKey.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

// Tab goes through a page's rows from top to bottom, whichever control was made first.
void CDtmfView::SetTabOrder(int page) {
    QWidget* previous = nullptr;
    for (const SettingItemDesc& row : PageRows(page)) {
        for (const int id : {row.inputId, row.extraId}) {
            QWidget* control = GetDlgItem(id);
            // An absent control is skipped without breaking the chain, as previous still points to
            // the last one found.
            if (control == nullptr) {
                continue;
            }
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, control);
            }
            previous = control;
        }
    }
}

// Changes made elsewhere to the key assignments can affect the code page, so it is reloaded and
// enabled anew. Passing this as the context ends the connections together with the view.
void CDtmfView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::KeyFunctionAssignmentChanged, this, [this](int code) {
        // Other functions have no bearing on this screen.
        if (code == kAutodialFunction) {
            LoadPage(kCodePage);
            EnablePage(kCodePage);
        }
    });
    connect(&notifier, &CViewNotifier::KeyMenuChanged, this, [this] {
        LoadPage(kCodePage);
        EnablePage(kCodePage);
    });
}

// The order matters: fonts, texts and limits first, then the grids, then the values, and the frame
// last.
void CDtmfView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetGridFont(CodeGrid());
    init.SetGridFont(MemoryGrid());
    init.SetHelpCloseTexts(*this);
    for (int tab = 0; tab < kPageCount; ++tab) {
        tabs_->setTabText(
            tab, CLanguage::Instance().GetUiText(kTabTexts[static_cast<std::size_t>(tab)]));
        init.SetItemTexts(*this, PageRows(tab));
    }
    SetUpEdits();
    SetUpGrids();
    // The grids took their fitted sizes on pages that are not shown, which tell nobody of their
    // new size: the pages measure themselves again.
    for (CMyFlexGrid* grid : {CodeGrid(), MemoryGrid()}) {
        for (QWidget* holder = grid->parentWidget(); holder != nullptr && holder != this;
             holder = holder->parentWidget()) {
            holder->updateGeometry();
        }
    }
    Refresh();
    // The other pages get the same treatment in OnTabChanged when they are opened.
    HideAbsentItems(kDialPage);
    // Choosing a tab that is already current sends no signal, so the state and the page stack are
    // set here directly.
    currentTab_ = kDialPage;
    tabs_->setCurrentIndex(kDialPage);
    pages_->setCurrentIndex(kDialPage);
    // Measures the finished form, so whatever changes its size has to come before this.
    CFrameFit::FitToForm(this);
}

void CDtmfView::SetUpEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    // Ties each edit to the spin named by its row's extra id, if there is one.
    for (const EditSetUp& setUp : kEdits) {
        init.InitEdit(GetItem<CInputChar>(InputOf(setUp.page, setUp.row)), setUp.inputType,
                      setUp.limit, GetItem<CMySpin>(ExtraOf(setUp.page, setUp.row)), 0);
    }
    const std::array dKey{Text(kDKeyText)};
    if (auto* edit = GetItem<CInputChar>(InputOf(kDialPage, kDKeyItem))) {
        edit->SetAllowedStrings(dKey);
    }
}

// ---- Loading and enabling.

void CDtmfView::Refresh() {
    for (const int page : {kDialPage, kCodePage}) {
        LoadPage(page);
        EnablePage(page);
    }
    LoadMemoryGrid();
    EnablePage(kMemoryPage);
}

void CDtmfView::LoadPage(int page) {
    // The memory page is filled by LoadMemoryGrid instead.
    if (page != kDialPage && page != kCodePage) {
        return;
    }
    for (int row = 0; row < static_cast<int>(PageRows(page).size()); ++row) {
        LoadRow(page, row);
    }
}

void CDtmfView::LoadRow(int page, int row) {
    const SettingItemDesc& desc = RowOf(page, row);
    // A grid row stands for the whole code grid, so loading that one row refills all of it.
    if (desc.kind == ItemKind::Grid) {
        LoadCodeGrid();
        return;
    }
    if (desc.kind == ItemKind::GroupBox) {
        return;
    }
    std::string text;
    // One call gives both forms of the setting: a check box uses the number, any other input the
    // text.
    const int value = page == kDialPage ? GetPage0ItemText(text, row) : GetPage1ItemText(text, row);
    QWidget* input = GetDlgItem(desc.inputId);
    if (input == nullptr) {
        return;
    }
    // Signals are held back so that filling the control is not taken for the user's own change and
    // stored again.
    const QSignalBlocker quiet(input);
    if (auto* box = qobject_cast<QCheckBox*>(input)) {
        box->setChecked(value == 1);
    } else {
        SetItemText(desc.inputId, text);
    }
}

void CDtmfView::EnablePage(int page) {
    for (int row = 0; row < static_cast<int>(PageRows(page).size()); ++row) {
        EnableItem(page, row);
    }
}

void CDtmfView::EnableItem(int page, int row) {
    // Rows without an input, such as a mere frame, have nothing to enable.
    if (!IsValid(page, row) || RowOf(page, row).inputId == 0) {
        return;
    }
    const SettingItemDesc& desc = RowOf(page, row);
    const bool enable = CDtmfViewRules::IsItemEnabled(page, row) == 1;
    // The qualifier is needed: this class's own EnableItem(page, row) hides the inherited one, and
    // the bool would convert to a row number and call this method again.
    ControlHost::EnableItem(desc.inputId, enable);
    if (desc.kind == ItemKind::EditWithSpin) {
        ControlHost::EnableItem(desc.extraId, enable);
    }
}

// Works one way only: it hides label, input and extra control together and shows nothing again.
void CDtmfView::HideAbsentItems(int page) {
    for (int row = 0; row < static_cast<int>(PageRows(page).size()); ++row) {
        if (GetItemShowCmd(page, row) != kHidden) {
            continue;
        }
        const SettingItemDesc& desc = RowOf(page, row);
        for (const int id : {desc.labelId, desc.inputId, desc.extraId}) {
            ShowItem(id, false);
        }
    }
}

// ---- Edits, spins and check boxes.

void CDtmfView::StoreEdit(int page, int row) {
    StoreItemText(page, row, GetItemText(InputOf(page, row)));
    LoadRow(page, row);
    if (page == kCodePage) {
        EnablePage(kCodePage);
    }
}

void CDtmfView::OnSpin(int page, int row, int direction) {
    // The typed text is stored before the step, so the step starts from what the user sees: with
    // 10 held and 20 typed, it counts from 20.
    StoreItemText(page, row, GetItemText(InputOf(page, row)));
    SpinItem(page, row, direction);
    LoadRow(page, row);
    if (page == kCodePage) {
        EnablePage(kCodePage);
    }
    if (auto* edit = GetItem<CInputChar>(InputOf(page, row))) {
        // Queued so that the text is selected after this notification has been dealt with, not in
        // the middle of it.
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
}

void CDtmfView::OnCheckBox(int id) {
    const ItemRef item = FindItem(id, CInitCtrl::kFieldLabelId);
    const auto* box = GetItem<QCheckBox>(id);
    // Any button that is not Help or Close arrives here, so those that belong to no check box row
    // are dropped.
    if (item.page < 0 || box == nullptr || RowOf(item.page, item.row).kind != ItemKind::CheckBox) {
        return;
    }
    StoreCheck(item.page, item.row, box->isChecked());
}

// ---- The shared pick list.

void CDtmfView::OpenPick(int editId) {
    const ItemRef item = FindItem(editId, CInitCtrl::kFieldInputId);
    auto* edit = GetItem<CEditCbDummy>(editId);
    auto* pick = GetItem<QComboBox>(kPickCombo);
    if (item.page < 0 || edit == nullptr || pick == nullptr) {
        return;
    }
    // Set before the list appears, because OnPickChosen and OnPickLeft find the item to store or
    // reload through it.
    pickTarget_ = edit;
    std::vector<int> shown;
    std::vector<int> stored;
    GetChoices(item.page, item.row, shown, stored);
    // Filling a combo changes its current index, which would look like a choice by the user and be
    // stored. The blocker lasts to the end of the method and so covers ShowComboOverEdit too.
    const QSignalBlocker quiet(pick);
    // The list covers the edit and no more of its neighbours.
    pick->resize(edit->width(), edit->height());
    // The dial page's choices are plain numbers; the other choices are text ids to be looked up.
    if (item.page == kDialPage) {
        FillNumberCombo(pick, shown, stored);
    } else {
        CInitCtrl::Instance().FillComboFromTextIds(pick, shown, stored);
    }
    CInitCtrl::Instance().ShowComboOverEdit(edit, pick, GetItemText(editId), 1, this);
}

void CDtmfView::OnPickChosen() {
    const auto* pick = GetItem<QComboBox>(kPickCombo);
    const ItemRef item = FindItem(GetControlId(pickTarget_), CInitCtrl::kFieldInputId);
    // An empty list or one with nothing selected has no value to store.
    if (pick == nullptr || item.page < 0 || pick->currentIndex() < 0) {
        return;
    }
    const CMyFlexGrid* grid = CodeGrid();
    // Turns the grid's current row into a 0-based code row: row 1 gives 0, and any other row, or
    // no grid, gives 1.
    const int codeRow = grid != nullptr && grid->GetCurRow() == 1 ? 0 : 1;
    // Stores the value attached to the chosen entry, which can differ from the text shown.
    StoreChoice(item.page, item.row, pick->currentData().toInt(), codeRow);
}

// Runs when the list loses the focus, whether or not something was chosen. The item is reloaded
// first, so the control underneath is up to date when it is uncovered.
void CDtmfView::OnPickLeft() {
    QWidget* target = pickTarget_;
    const ItemRef item = FindItem(GetControlId(target), CInitCtrl::kFieldInputId);
    if (item.page == kDialPage || item.page == kCodePage) {
        LoadRow(item.page, item.row);
    }
    // Over a grid the list served as a cell editor, so the grid ends the edit itself; over an edit
    // the two controls simply swap back.
    if (auto* grid = qobject_cast<CMyFlexGrid*>(target)) {
        grid->EndOverlayEdit(true);
        return;
    }
    CInitCtrl::Instance().ShowInsteadOf(target, GetDlgItem(kPickCombo), 1);
}

// ---- Notifications.

bool CDtmfView::OnCommand(int id, int notification) {
    switch (notification) {
        case ctlnotify::kEditSetFocus:
            // These edits are not typed into: gaining the focus opens the list over them.
            if (std::ranges::find(kPickEdits, id) != kPickEdits.end()) {
                OpenPick(id);
                return true;
            }
            break;
        case ctlnotify::kComboSelChange:
            if (id == kPickCombo) {
                OnPickChosen();
                return true;
            }
            break;
        case ctlnotify::kComboKillFocus:
            if (id == kPickCombo) {
                OnPickLeft();
                return true;
            }
            break;
        case ctlnotify::kEditChange:
            if (id == InputOf(kCodePage, kStunCodeItem)) {
                // The response follows the stun code keystroke by keystroke.
                StoreItemText(kCodePage, kStunCodeItem, GetItemText(id));
                // Just the dependent item is refreshed; a LoadRow here would rewrite the edit
                // while the user is still typing in it.
                EnableItem(kCodePage, kStunResponseItem);
                return true;
            }
            break;
        case ctlnotify::kEditKillFocus: {
            // The cell editor belongs to no row, so it is dealt with before FindItem is asked.
            if (id == kCellEdit) {
                CommitCell();
                return true;
            }
            const ItemRef item = FindItem(id, CInitCtrl::kFieldInputId);
            // A pick edit loses the focus when the list covers it and has no typed text to store;
            // its value comes from OnPickChosen.
            const bool picked = std::ranges::find(kPickEdits, id) != kPickEdits.end();
            if (item.page >= 0 && !picked && RowOf(item.page, item.row).kind != ItemKind::Grid) {
                StoreEdit(item.page, item.row);
                return true;
            }
            break;
        }
        case ctlnotify::kButtonClicked:
            if (CScreenParts::OnHelpCloseClicked(*this, id)) {
                return true;
            }
            OnCheckBox(id);
            return true;
        default:
            break;
    }
    return FormView::OnCommand(id, notification);
}

bool CDtmfView::OnNotify(int id, int code, int value) {
    // Comes before the change of tab, while the old page is still the current one, so an open edit
    // is stored against the right page.
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        OnTabLeaving();
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        OnTabChanged(value);
        return true;
    }
    if (code == ctlnotify::kSpinDeltaPos) {
        // The cell spin is shared by grid cells and stands in no row table, so it is picked out
        // before the lookup by extra id.
        if (id == kCellSpin) {
            OnCellSpin(value);
            return true;
        }
        const ItemRef item = FindItem(id, CInitCtrl::kFieldExtraId);
        if (item.page >= 0) {
            OnSpin(item.page, item.row, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CDtmfView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                      std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        Refresh();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Tabs.

void CDtmfView::OnTabLeaving() {
    // An open editor commits before its page goes.
    tabs_->setFocus();
}

void CDtmfView::OnTabChanged(int tab) {
    // An index outside the pages, such as -1 for no tab, falls back to the dial page.
    currentTab_ = tab >= 0 && tab < kPageCount ? tab : kDialPage;
    pages_->setCurrentIndex(currentTab_);
    // Items are enabled afresh but not reloaded, as changes are written to the controls when they
    // happen.
    EnablePage(currentTab_);
    HideAbsentItems(currentTab_);
    // The old target may now be on a hidden page, and OnActivated would otherwise give it the
    // focus.
    pickTarget_ = nullptr;
}

// ---- Keys and activation.

void CDtmfView::StepTab(int backwards) {
    // currentTab_ is not set here; the tab bar reports the change and OnTabChanged sets it.
    tabs_->setCurrentIndex(CInitCtrl::CycleIndex(currentTab_, kPageCount, backwards));
    tabs_->setFocus();
}

bool CDtmfView::OnKey(QWidget* control, QKeyEvent& key) {
    const int id = GetControlId(control);
    // The pick list counts as a cell editor only while it lies over a grid; over an edit it
    // follows the rules for ordinary controls.
    if (id == kCellEdit || (id == kPickCombo && qobject_cast<CMyFlexGrid*>(pickTarget_))) {
        return OnEditorKey(key);
    }
    const bool plainTab = key.key() == Qt::Key_Tab && !key.modifiers().testFlag(Qt::ShiftModifier);
    if (plainTab &&
        (id == InputOf(kCodePage, kStunCodeItem) || id == InputOf(kCodePage, kAutoResetItem))) {
        // Stored before the focus moves, so that the items it enables take the Tab.
        StoreEdit(kCodePage,
                  id == InputOf(kCodePage, kStunCodeItem) ? kStunCodeItem : kAutoResetItem);
        // False leaves the Tab to Qt, which looks for the next enabled control only after the
        // store. Shift+Tab goes the other way and needs no early store.
        return false;
    }
    // Enter moves on like Tab, except on the buttons, which it presses, and on the grids, which
    // use it themselves.
    if (!IsEnter(key.key()) || id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton ||
        id == kCodeGridId || id == kMemoryGridId) {
        return false;
    }
    focusNextChild();
    return true;
}

bool CDtmfView::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, and true stops a key that OnKey has used up.
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}

void CDtmfView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    QWidget* focused = QApplication::focusWidget();
    // Gives the focus back to the covered control if it fell to the form or stayed on the list;
    // for an edit this opens the list again. A focus elsewhere is left alone.
    if (pickTarget_ != nullptr && (focused == this || focused == GetDlgItem(kPickCombo))) {
        pickTarget_->setFocus();
    }
}

void CDtmfView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    // Set up once the form is being shown, when it already has its place in a window.
    CScreenParts::WatchActivation(this, [this] { OnActivated(); });
}
