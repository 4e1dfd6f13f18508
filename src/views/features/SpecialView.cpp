/*
 * Runs a settings form of several pages of which only the tuning-frequency page is shown, while
 * the others are still loaded. An ItemRef of page and row is the common key: FindItem makes one
 * from a control id, RowOf gives the row's control ids back, and the store and spin methods choose
 * the setter by it. After an edit is stored its value is read back and shown, so the control
 * displays what was really kept. The grid works differently: BeginCellEdit opens cellEdit_ over a
 * cell, and CommitCell stores its text once it loses the focus.
 */
#include "views/features/SpecialView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <string>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "core/ViewNotifier.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

using Rules = CSpecialViewRules;

constexpr std::array<int, 3> kTabTexts{10130001, 10130002, 10130004};

// The edits: characters and input types.
constexpr int kTimeDigits = 2;
constexpr int kParameterCharacters = 1;
// The steps run to 132, so three digits.
constexpr int kBatteryDigits = 3;
constexpr int kFrequencyCharacters = 10;
constexpr int kUnusedEditCharacters = 3;
constexpr int kGridRoomWidth = 1000;

// The GPS rows of the time page, hidden for the served model.
constexpr int kFirstGpsRow = Rules::kGpsGroupItem;
constexpr int kLastGpsRow = Rules::kMinutesItem;
constexpr bool kModelHidesGpsRows = true;

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The index is not checked, so an ItemRef must be tested for page -1 before it gets here.
std::span<const SettingItemDesc> PageRows(int page) {
    return Rules::kPages[static_cast<std::size_t>(page)].rows;
}

// Every column other than the transmit one counts as receive, so pass only the two data columns.
int DirectionOf(int column) {
    return column == Rules::kTransmitColumn ? CFrequency::kTransmit : CFrequency::kReceive;
}

}  // namespace

CSpecialView::CSpecialView() {
    setObjectName(QStringLiteral("CSpecialView"));
    BuildForm();
    connect(&CViewNotifier::Instance(), &CViewNotifier::SpecialViewRefresh, this,
            [this] { LoadAll(); });
}

const SettingItemDesc& CSpecialView::RowOf(int page, int item) {
    return PageRows(page)[static_cast<std::size_t>(item)];
}

// The field chooses which id of a row is compared: the label's, the input's or the extra one,
// which is the spin's. Pages are searched in order and the first match is returned. Id 0 means "no
// control" in a row and must not match; a result of page -1 means that nothing was found.
CSpecialView::ItemRef CSpecialView::FindItem(int id, int field) {
    if (id == 0) {
        return {};
    }
    for (int page = 0; page < kPageCount; ++page) {
        const int item = CInitCtrl::FindSettingItem(PageRows(page), id, field);
        if (item >= 0) {
            return {page, item};
        }
    }
    return {};
}

// ---- The form.

void CSpecialView::BuildForm() {
    tabs_ = new QTabBar(this);
    // The tabs are added without text, which OnInitialUpdate fills in from kTabTexts.
    for (std::size_t tab = 0; tab < kTabTexts.size(); ++tab) {
        tabs_->addTab(QString());
    }
    AddControl(kTabControl, tabs_);

    FormBuilder builder(*this);
    QWidget* pages = builder.BuildPages(kPages, this);
    // BuildPages creates the grid from its row, so the pointer can be fetched only now. Later code
    // uses it without a null test.
    grid_ = GetItem<CMyFlexGrid>(kGrid);

    // The shared list and the cell editor stay out of the layout, because they are laid over an
    // edit or a grid cell when needed.
    sharedList_ = new QComboBox(this);
    sharedList_->hide();
    AddControl(kSharedList, sharedList_);
    cellEdit_ = new CInputChar(this);
    cellEdit_->hide();
    AddControl(kCellEdit, cellEdit_);
    // A field the form has always carried without a use: kept hidden and disabled.
    auto* unusedEdit = new CInputChar(this);
    auto* unusedSpin = new CMySpin(this);
    AddControl(kUnusedEdit, unusedEdit);
    AddControl(kUnusedSpin, unusedSpin);
    CInitCtrl::Instance().InitEdit(unusedEdit, CInputChar::kTypeDecimal, kUnusedEditCharacters,
                                   unusedSpin, 0);
    for (const int id : {kUnusedEdit, kUnusedSpin}) {
        ShowItem(id, false);
        EnableItem(id, false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const int id : {kHelpButton, kCloseButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
    }
    ShowItem(kHelpButton, false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // Holds the form at its size hint, so its size follows the controls that are visible and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes after the last AddControl so that every registered control is filtered, the cell
    // editor included; eventFilter has a branch of its own for that one.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnGridMouseDown(button); });
}

void CSpecialView::OnInitialUpdate() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetGridFont(grid_);
    init.SetHelpCloseTexts(*this);
    for (std::size_t tab = 0; tab < kTabTexts.size(); ++tab) {
        tabs_->setTabText(static_cast<int>(tab), language.GetUiText(kTabTexts[tab]));
    }
    for (int page = 0; page < kPageCount; ++page) {
        init.SetItemTexts(*this, PageRows(page));
    }
    // The tabs stay hidden: the screen shows the tuning frequencies only.
    tabs_->hide();
    // All pages were built into the form, so the ones not shown must be hidden one by one. The GPS
    // rows are hidden after this loop, which would bring them back if the time page were the
    // current one.
    for (int page = 0; page < kPageCount; ++page) {
        init.ShowItemControls(*this, PageRows(page),
                              page == currentPage_ ? CInitCtrl::kShow : CInitCtrl::kHide);
    }
    SetUpEdits();
    SetUpGrid();
    if (kModelHidesGpsRows) {
        // Both end rows are included, hence the + 1: rows 2 to 5, for example, would need a count
        // of 4.
        init.ShowItemControls(*this, PageRows(kTimePage).subspan(kFirstGpsRow, kLastGpsRow - kFirstGpsRow + 1),
                              CInitCtrl::kHide);
    }
    // This row is a check box, so its labelId is the box itself and hiding it leaves no input
    // behind.
    ShowItem(RowOf(kTimePage, kTvuModeItem).labelId, false);
    // Has to follow SetUpGrid, because DrawGrid writes to rows and columns that must exist by
    // then. The frame is fitted last, when it is settled which controls are hidden.
    LoadAll();
    grid_->SetFocus();
    CFrameFit::FitToForm(this);
}

void CSpecialView::SetUpEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    const auto edit = [this](int page, int item) {
        return GetItem<CInputChar>(RowOf(page, item).inputId);
    };
    const auto spin = [this](int page, int item) {
        return GetItem<CMySpin>(RowOf(page, item).extraId);
    };
    for (const int item : {kHoursItem, kMinutesItem}) {
        init.InitEdit(edit(kTimePage, item), CInputChar::kTypeDigits, kTimeDigits,
                      spin(kTimePage, item), 0);
    }
    CInputChar* parameter = edit(kParameterPage, kParameterItem);
    init.InitEdit(parameter, CInputChar::kTypeAllowedLetterOrDigits, kParameterCharacters,
                  spin(kParameterPage, kParameterItem), 0);
    const std::array allowed{CLanguage::Instance().GetText(kParameterSpecialText)};
    // Of the edits set up here, only this one also gets a list of allowed strings, a single text
    // in the current language.
    parameter->SetAllowedStrings(allowed);
    for (const int item : {kHighStepItem, kSufficientStepItem, kLowStepItem}) {
        init.InitEdit(edit(kBatteryPage, item), CInputChar::kTypeDigits, kBatteryDigits,
                      spin(kBatteryPage, item), 0);
        // Each step row is directly followed by the row showing the threshold that goes with it,
        // so item + 1 is an output the user cannot type into. StoreEdit and Spin rely on the same
        // order when they refresh it.
        edit(kBatteryPage, item + 1)->setReadOnly(true);
    }
    init.InitEdit(cellEdit_, CInputChar::kTypeDecimal, kFrequencyCharacters, nullptr,
                  CMyFlexGrid::kFontDefault);
}

void CSpecialView::SetUpGrid() {
    CMyFlexGrid& grid = *grid_;
    // Row 0 is the header, so entry n sits in row n + 1. DrawGrid adds the same 1 and CommitCell
    // takes it off again: entry 0 is written to row 1, and an edit in row 1 is stored as entry 0.
    grid.SetRowCount(kTuningEntries + 1);
    grid.SetColCount(static_cast<int>(kTuningColumns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, kTuningColumns, 0);
    for (int entry = 0; entry < kTuningEntries; ++entry) {
        std::string title;
        GetRowTitle(title, kTuningPage, kTuningGridItem, entry);
        grid.SetCellText(entry + 1, 0, title);
    }
    // Makes the grid just high enough for its frame, the header and all entries. With a 1 pixel
    // frame, a 20 pixel header and five entries of 18 pixels, that is 2 + 20 + 90 = 112. Row 1 is
    // measured for all entries, so the data rows must share one height.
    const int height = 2 * grid.frameWidth() + grid.TwipsToPixelsY(grid.GetRowHeight(0)) +
                       kTuningEntries * grid.TwipsToPixelsY(grid.GetRowHeight(1));
    grid.MoveWindow(0, 0, kGridRoomWidth, height, false);
    grid.UpdatePageRows(0);
    grid.SetRowSelectMode(false);
    grid.FitWindow();
    grid.SetCurRow(1);
    grid.SetCurCol(kReceiveColumn);
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

// ---- Showing.

void CSpecialView::LoadAll() {
    for (int page = 0; page < kPageCount; ++page) {
        for (int item = 0; item < static_cast<int>(PageRows(page).size()); ++item) {
            ShowItemValue(page, item);
        }
        ApplyEnables(page);
    }
    // The grid needs its own call, since ShowItemValue has no case for the tuning page.
    DrawGrid();
}

void CSpecialView::ShowItemValue(int page, int item) {
    const SettingItemDesc& row = RowOf(page, item);
    std::string text;
    switch (page) {
        case kTimePage: {
            // The result carries the state of a check box, with 1 for checked, while the other
            // rows use the text.
            const int result = GetItemText(text, item);
            if (row.kind == ItemKind::CheckBox) {
                auto* box = GetItem<QCheckBox>(row.labelId);
                // Keeps the box from signalling a change while a stored value is merely being
                // shown.
                const QSignalBlocker quiet(box);
                box->setChecked(result == 1);
            } else if (row.inputId != 0) {
                SetItemText(row.inputId, text);
            }
            break;
        }
        case kParameterPage:
            GetParameterText(text, 0);
            SetItemText(row.inputId, text);
            break;
        case kBatteryPage:
            if (row.inputId != 0) {
                GetBatteryThresholdText(text, item);
                SetItemText(row.inputId, text);
            }
            break;
        default:
            break;
    }
}

// Label, input and spin of a row share one state, and any result other than 0 enables them. The
// grid row is passed over, so the table keeps its own state.
void CSpecialView::ApplyEnables(int page) {
    for (int item = 0; item < static_cast<int>(PageRows(page).size()); ++item) {
        const SettingItemDesc& row = RowOf(page, item);
        if (row.kind == ItemKind::Grid) {
            continue;
        }
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            if (id != 0) {
                EnableItem(id, IsItemEnabled(page, item) != 0);
            }
        }
    }
}

void CSpecialView::DrawGrid() {
    CFrequency& frequencies = CNetFrequency::Instance();
    for (int entry = 0; entry < kTuningEntries; ++entry) {
        for (const int column : {kReceiveColumn, kTransmitColumn}) {
            std::string text;
            frequencies.FormatTuningFrequency(entry, DirectionOf(column), text);
            grid_->SetCellText(entry + 1, column, text);
        }
    }
}

// ---- Edits, spins, check boxes and lists.

void CSpecialView::StoreEdit(const ItemRef& ref) {
    // The setter gets the text as typed, and the value is then shown again from the settings, so
    // input that was refused or adjusted does not stay in the edit.
    const std::string text = GetItemText(RowOf(ref.page, ref.item).inputId);
    if (ref.page == kTimePage && ref.item == kHoursItem) {
        StoreHours(text);
    } else if (ref.page == kTimePage && ref.item == kMinutesItem) {
        StoreMinutes(text);
    } else if (ref.page == kParameterPage) {
        StoreParameter(text);
    } else if (ref.page == kBatteryPage) {
        StoreBatteryStep(ref.item, text);
        // A new step changes the threshold shown in the row below it.
        ShowItemValue(ref.page, ref.item + 1);
    } else {
        return;
    }
    // Hours and minutes are redrawn as a pair, whichever of the two was stored.
    if (ref.page == kTimePage) {
        ShowItemValue(kTimePage, kHoursItem);
        ShowItemValue(kTimePage, kMinutesItem);
    }
    ShowItemValue(ref.page, ref.item);
}

// Stores the typed text first, so the step counts from what the user sees. If 3 is stored and the
// user types 7 and then spins up, the spin starts from 7, provided the setter accepted it, and not
// from 3.
void CSpecialView::Spin(const ItemRef& ref, int delta) {
    StoreEdit(ref);
    if (ref.page == kTimePage && ref.item == kHoursItem) {
        SpinHours(delta);
    } else if (ref.page == kTimePage && ref.item == kMinutesItem) {
        SpinMinutes(delta);
    } else if (ref.page == kParameterPage) {
        SpinParameter(delta);
    } else if (ref.page == kBatteryPage) {
        SpinBatteryStep(ref.item, delta);
        ShowItemValue(ref.page, ref.item + 1);
    }
    if (ref.page == kTimePage) {
        ShowItemValue(kTimePage, kHoursItem);
        ShowItemValue(kTimePage, kMinutesItem);
    }
    ShowItemValue(ref.page, ref.item);
    // Unlike StoreEdit, a spin also brings the page's enable states up to date.
    ApplyEnables(ref.page);
    if (auto* edit = GetItem<CInputChar>(RowOf(ref.page, ref.item).inputId)) {
        // Selects the whole value, so that the next character typed replaces it.
        edit->selectAll();
    }
}

// Any box other than the TVU one is taken for the GPS adjustment, so a further check box row needs
// its own branch here. The GPS setting is followed by a fresh look at the enable states of the
// time page.
void CSpecialView::OnCheckBox(int id) {
    const bool checked = GetItem<QCheckBox>(id)->isChecked();
    if (id == RowOf(kTimePage, kTvuModeItem).labelId) {
        SetTvuMode(checked);
    } else {
        SetAdjustByGps(checked);
        ApplyEnables(kTimePage);
    }
}

void CSpecialView::OpenSharedList(const ItemRef& ref) {
    auto* edit = GetItem<CEditCbDummy>(RowOf(ref.page, ref.item).inputId);
    if (edit == nullptr) {
        return;
    }
    // Both references start out equal, but CloseSharedList clears only listItem_. rememberedList_
    // outlives the list, so that OnActivateView can return the focus to its edit.
    listItem_ = ref;
    rememberedList_ = ref;
    std::vector<int> texts;
    std::vector<int> values;
    const auto add = [&](const auto& choices) {
        for (const ComboVocabularyEntry& entry : choices) {
            texts.push_back(entry.textNumber);
            values.push_back(entry.value);
        }
    };
    // Only the item is compared, and everything that is not the XT phase gets the time zone signs.
    // A third list item would need a branch here and another in StoreListChoice.
    if (ref.item == kXtPhaseItem) {
        add(kXtPhaseChoices);
    } else {
        add(kTimeZoneSignChoices);
    }
    // Filling the list moves its current index, which must not be stored as a choice by the user.
    const QSignalBlocker quiet(sharedList_);
    CInitCtrl::Instance().FillComboFromTextIds(sharedList_, texts, values);
    CInitCtrl::Instance().ShowComboOverEdit(edit, sharedList_,
                                            GetItemText(RowOf(ref.page, ref.item).inputId), 1,
                                            this);
}

void CSpecialView::StoreListChoice() {
    // The list stores only while its page is the one shown.
    if (listItem_.page != kTimePage || currentPage_ != kTimePage) {
        return;
    }
    const int value = sharedList_->currentData().toInt();
    if (listItem_.item == kXtPhaseItem) {
        SetXtPhase(value);
    } else {
        SetTimeZoneSign(value);
    }
}

void CSpecialView::CloseSharedList() {
    if (listItem_.page < 0) {
        return;
    }
    const ItemRef ref = listItem_;
    // Cleared before the controls are swapped, so that a loss of focus during the swap finds no
    // open list and returns at once.
    listItem_ = {};
    CInitCtrl::Instance().ShowInsteadOf(GetDlgItem(RowOf(ref.page, ref.item).inputId),
                                        sharedList_, 0);
    ShowItemValue(ref.page, ref.item);
}

// ---- The tuning-frequency grid.

bool CSpecialView::BeginCellEdit(bool fromEnter) {
    return grid_screen::BeginFrequencyEdit(
        *grid_, cellEdit_, fromEnter,
        [](int entry) {
            return CNetFrequency::Instance().IsTuningFrequencySet(entry, CFrequency::kReceive) != 0;
        },
        editRow_, editColumn_);
}

void CSpecialView::CommitCell() {
    // Hiding the editor or showing the warning takes away its focus, which can lead back here
    // through kEditKillFocus. committing_ stops such a nested call, and the visibility test stops
    // one that comes after the editor has closed.
    if (committing_ || !cellEdit_->isVisible()) {
        return;
    }
    committing_ = true;
    // An untouched text is not stored again. An empty one is stored even without the modified
    // flag, because Delete in OnGridKey empties the editor from code and not by typing.
    if (cellEdit_->isModified() || cellEdit_->text().isEmpty()) {
        std::string text = Cp932::FromUnicode(cellEdit_->text());
        // A result of -1 brings up the range warning for the direction of the edited column.
        if (StoreTuningFrequency(editRow_ - 1, editColumn_, text) == -1) {
            CFrequency::ShowOutOfRangeWarning(this, DirectionOf(editColumn_));
        }
    }
    grid_->HideOverlay(cellEdit_, true);
    // Reads the cells back from the frequency data, so the table shows what is stored and not what
    // was typed.
    DrawGrid();
    committing_ = false;
}

void CSpecialView::OnGridMouseDown(int button) {
    if (button != Qt::LeftButton) {
        return;
    }
    CMyFlexGrid& grid = *grid_;
    grid.ReleaseMouseOnDataCell();
    // Row 0 and column 0 hold headings, so a click there leaves that half of the position alone. A
    // click on the title of row 3 goes to row 3 in the column that was already current, and
    // editing starts there.
    if (grid.GetMouseRow() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
    if (grid.GetMouseCol() > 0) {
        grid.SetCurCol(grid.GetMouseCol());
    }
    BeginCellEdit(false);
}

bool CSpecialView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *grid_;
    switch (key.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // Only the editor is emptied here; the stored frequency is not touched until
            // CommitCell runs.
            if (BeginCellEdit(false)) {
                cellEdit_->clear();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens the current cell, or goes on to the next one if it cannot be edited.
            if (!BeginCellEdit(true)) {
                grid.AdvanceCell(1);
            }
            return true;
        case Qt::Key_Tab:
            // Ctrl+Tab is swallowed, while a plain Tab is left to the grid.
            if (key.modifiers().testFlag(Qt::ControlModifier)) {
                return true;
            }
            return false;
        default:
            break;
    }
    // Any other key is passed on together with the means to open the editor, so typing on a cell
    // can start an edit.
    return grid_screen::PassTypedKeyToEditor(*cellEdit_, key, [this] { return BeginCellEdit(false); });
}

bool CSpecialView::OnEditorKey(QKeyEvent& key) {
    return grid_screen::HandleEditorKeyAdvancing(*grid_, cellEdit_, key);
}

// ---- Notifications.

bool CSpecialView::OnCommand(int id, int notification) {
    // The cell editor and the shared list are dealt with before the rows are searched, and they
    // swallow every notification, even those that trigger nothing.
    if (id == kCellEdit) {
        if (notification == ctlnotify::kEditKillFocus) {
            CommitCell();
        }
        return true;
    }
    if (id == kSharedList) {
        if (notification == ctlnotify::kComboSelChange) {
            StoreListChoice();
        } else if (notification == ctlnotify::kComboKillFocus) {
            CloseSharedList();
        }
        return true;
    }
    // Focus changes are matched by input id, but a click further down is matched by label id,
    // because a check box is kept under its row's labelId.
    const ItemRef input = FindItem(id, CInitCtrl::kFieldInputId);
    if (input.page >= 0) {
        const ItemKind kind = RowOf(input.page, input.item).kind;
        if (notification == ctlnotify::kEditKillFocus && kind == ItemKind::EditWithSpin) {
            StoreEdit(input);
            return true;
        }
        if (notification == ctlnotify::kEditSetFocus && kind == ItemKind::ComboOrText) {
            OpenSharedList(input);
            return true;
        }
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    const ItemRef label = FindItem(id, CInitCtrl::kFieldLabelId);
    if (label.page >= 0 && RowOf(label.page, label.item).kind == ItemKind::CheckBox) {
        OnCheckBox(id);
        return true;
    }
    switch (id) {
        case kHelpButton:
            OnHelp();
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CSpecialView::OnNotify(int id, int code, int value) {
    if (code == ctlnotify::kSpinDeltaPos) {
        // A spin is found through the extra id of its row, and the value sent with the
        // notification is the step passed to Spin.
        const ItemRef ref = FindItem(id, CInitCtrl::kFieldExtraId);
        if (ref.page >= 0) {
            Spin(ref, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CSpecialView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        LoadAll();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

void CSpecialView::OnHelp() {
    CCommonWindow::SelectHelpFile(1);
    CCommonWindow::HtmlHelp(this, 0, 0);
}

// ---- Keys and activation.

bool CSpecialView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        // The cell editor comes first and its answer is final, so F1, Ctrl+Tab and Enter typed
        // there do not reach the tests below.
        if (watched == cellEdit_) {
            return OnEditorKey(key);
        }
        if (key.key() == Qt::Key_F1) {
            OnHelp();
            return true;
        }
        // The tabs are hidden, so Ctrl+Tab has no page to go to.
        if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
        const int id = GetControlId(qobject_cast<QWidget*>(watched));
        // Enter moves the focus on as Tab does. The grid is left out because Enter opens or leaves
        // a cell there, and the two buttons because Enter belongs to the button.
        if (IsEnter(key.key()) && watched != grid_ && id != kCloseButton &&
            id != kHelpButton) {
            focusNextChild();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CSpecialView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    grid_screen::WatchFrameActivation(
        *this, activationWatched_, [this] { OnActivateView(); },
        [this] {
            // Giving the focus to the grid makes the cell editor report kEditKillFocus, so an open
            // edit is committed through CommitCell and not left standing.
            if (cellEdit_->hasFocus()) {
                grid_->SetFocus();
            }
        });
}

void CSpecialView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    // The list opened last has first claim on the focus, but only if its page is the one shown.
    // The test for page >= 0 keeps an empty reference away from RowOf. If its edit does not exist,
    // the grid gets its turn below.
    if (rememberedList_.page == currentPage_ && rememberedList_.page >= 0) {
        if (QWidget* edit = GetDlgItem(RowOf(rememberedList_.page, rememberedList_.item).inputId)) {
            edit->setFocus();
            return;
        }
    }
    if (currentPage_ == kTuningPage) {
        grid_->SetFocus();
    }
}
