/*
 * Runs a tabbed settings form whose rows come from description tables: a page and item pair leads
 * to control ids, and a control id leads back to its pair. The constructor creates the controls,
 * then OnInitialUpdate gives them texts, sets up edits and grids, loads the values and shows the
 * first tab. Input arrives through the command, notify and key handlers, goes to the inherited
 * rules at once, and the stored value is read back and shown. Combo items share one list laid over
 * the focused edit, and sharedListItem_ names the item that owns it.
 */
#include "views/features/ExtFuncView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/features/InputLogicDiagram.h"

namespace {

using Rules = CExtFuncViewRules;

constexpr int kCloseCheckDialog = 163;

// The tabs of a mobile radio, in order, with their captions; other radios get the fixed table.
struct TabDesc {
    // Page number as the rules count it, not the position of the tab; tabPages_ maps one to the
    // other.
    int page;
    int textNumber;
};
constexpr std::array<TabDesc, 5> kMobileTabs{{
    {Rules::kOptionBoardPage, 10013006},
    {Rules::kPortPage, 10120001},
    {Rules::kChannelListPage, 10120006},
    {Rules::kFlagPage, 10120004},
    {Rules::kLevelPage, 10120005},
}};
constexpr TabDesc kFixedTableTab{Rules::kFixedTablePage, 10120003};
// The model's answer: the option board has a page of its own.
constexpr bool kWithholdsOptionBoardPage = false;

// Page items the layout refers to.
constexpr int kPortGridItem = 0;
constexpr int kEightPortGridItem = 1;
constexpr int kAuxInputGroup = 2;
constexpr int kLastAuxInputItem = 6;
constexpr int kMicMuteGroup = 7;
constexpr int kLastMicMuteItem = 9;
constexpr int kStatusHoldItem = 13;
constexpr int kStatusMemoryItem = 14;
constexpr int kOffText = 10029020;

// Typing rules of one edit. It is addressed by page and item, so its edit and spin ids are looked
// up in the page rows instead of being repeated here.
struct EditSetUp {
    int page;
    int item;
    int inputType;
    int limit;
};
constexpr std::array<EditSetUp, 5> kEdits{{
    {Rules::kPortPage, 3, CInputChar::kTypeDigits, 3},
    {Rules::kPortPage, 5, CInputChar::kTypeDigits, 4},
    {Rules::kPortPage, kStatusHoldItem, CInputChar::kTypeAllowedLetterOrDigits, 3},
    {Rules::kLevelPage, 0, CInputChar::kTypeSignedDigits, 3},
    {Rules::kLevelPage, 1, CInputChar::kTypeSignedDigits, 3},
}};

// Searches by page because tabPages_ keeps page numbers alone. A page that no mobile tab has gets
// the caption of the fixed table.
int TabTextOf(int page) {
    for (const TabDesc& tab : kMobileTabs) {
        if (tab.page == page) {
            return tab.textNumber;
        }
    }
    return kFixedTableTab.textNumber;
}

// Makes no range check: the pair must have passed IsValid or come from FindItem, since a negative
// item would be cast to a huge index.
const SettingItemDesc& RowOf(int page, int item) {
    return Rules::PageRows(page)[static_cast<std::size_t>(item)];
}

// An item of -1, as in an empty ItemRef, is turned down before PageRows is asked for the page.
bool IsValid(int page, int item) {
    return item >= 0 && item < static_cast<int>(Rules::PageRows(page).size());
}

}  // namespace

// Controls first, signals second: the notifier's handlers write into the controls that BuildForm
// creates.
CExtFuncView::CExtFuncView() {
    BuildForm();
    ConnectNotifier();
}

CExtFuncView::~CExtFuncView() = default;

// Gives the id of the control that holds the item's value. A check box is its own label control,
// so its id stands in the label column; the other kinds use the input column. An item outside the
// page gives 0, the mark for no control.
int CExtFuncView::InputOf(int page, int item) {
    if (!IsValid(page, item)) {
        return 0;
    }
    const SettingItemDesc& row = RowOf(page, item);
    return row.kind == ItemKind::CheckBox ? row.labelId : row.inputId;
}

int CExtFuncView::ExtraOf(int page, int item) {
    return IsValid(page, item) ? RowOf(page, item).extraId : 0;
}

// Turns a control id back into its page and item by searching the pages in order; the first match
// wins. The field picks the id column to compare: label for check boxes, input for edits, extra
// for spins. A miss leaves page at -1, which callers test.
CExtFuncView::ItemRef CExtFuncView::FindItem(int id, int field) {
    // Rows without a control in that column carry 0, so a search for 0 could hit an unrelated row.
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

CMyFlexGrid* CExtFuncView::Grid(int id) const {
    return GetItem<CMyFlexGrid>(id);
}

// ---- The form.

void CExtFuncView::BuildForm() {
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    // The tabs exist from the start, so that the frame made for the form has room for them.
    if (CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio) {
        for (const TabDesc& tab : kMobileTabs) {
            if (tab.page != kOptionBoardPage || !kWithholdsOptionBoardPage) {
                tabPages_.push_back(tab.page);
            }
        }
    } else {
        tabPages_.push_back(kFixedTableTab.page);
    }
    // One empty tab for each entry of tabPages_, in the same order, so a tab's index is also the
    // index of its page there. OnInitialUpdate and OnNotify both depend on this.
    for (std::size_t tab = 0; tab < tabPages_.size(); ++tab) {
        tabs_->addTab(QString());
    }
    AddControl(kTabControl, tabs_);

    FormBuilder builder(*this);
    diagram_ = new CInputLogicDiagram(this);
    // The ready-made diagram and the extents of the two groups have to be known to the builder
    // before BuildPages lays out the rows.
    builder.Provide(kDiagram, diagram_);
    builder.SetGroupExtent(kAuxInputGroup, kLastAuxInputItem);
    builder.SetGroupExtent(kMicMuteGroup, kLastMicMuteItem);
    std::array<SettingPageDesc, kPageCount> pages{};
    for (int page = 0; page < kPageCount; ++page) {
        pages[static_cast<std::size_t>(page)] = {PageRows(page), page};
    }
    QWidget* rows = builder.BuildPages(pages, this);

    // A single combo serves the ComboOrText items of all pages; it stays hidden until
    // OpenSharedList lays it over an edit.
    auto* sharedList = new QComboBox(this);
    sharedList->hide();
    AddControl(kSharedList, sharedList);
    BuildGridEditors();

    AddControl(kHelpButton, new QPushButton(this));
    AddControl(kCloseButton, new QPushButton(this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(GetDlgItem(kCloseButton));
    buttons->addWidget(GetDlgItem(kHelpButton));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(rows);
    layout->addSpacing(tabs_->fontMetrics().height() / 2);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Done last, because ControlIds() can name only the controls added so far. The filter is what
    // brings key presses in the controls to OnKey.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CExtFuncView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    // Passing this as the context object ends the connections together with the view, so no lambda
    // runs on a destroyed one.
    connect(&notifier, &CViewNotifier::ExtFuncViewRefresh, this, [this] { LoadAllPages(); });
    connect(&notifier, &CViewNotifier::ExtFuncViewListChanged, this, [this](int) {
        FillChannelGrid();
        UpdatePageItems(kChannelListPage);
    });
    connect(&notifier, &CViewNotifier::ExtFuncViewItemChanged, this,
            [this](int page, int item) { ShowItemValue(page, item); });
}

void CExtFuncView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    for (int page = 0; page < kPageCount; ++page) {
        init.SetItemTexts(*this, PageRows(page));
    }
    for (std::size_t tab = 0; tab < tabPages_.size(); ++tab) {
        tabs_->setTabText(static_cast<int>(tab),
                          CLanguage::Instance().GetUiText(TabTextOf(tabPages_[tab])));
    }
    SetUpEdits();
    // The grids need their rows before LoadAllPages, because FillGridRows skips a grid that has no
    // data rows yet.
    SetUpGrids();
    LoadAllPages();
    // front() is valid for each radio type, since BuildForm puts at least one page into tabPages_.
    ShowPage(tabPages_.front());
}

void CExtFuncView::SetUpEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    for (const EditSetUp& setUp : kEdits) {
        init.InitEdit(GetItem<CInputChar>(InputOf(setUp.page, setUp.item)), setUp.inputType,
                      setUp.limit, GetItem<CMySpin>(ExtraOf(setUp.page, setUp.item)), 0);
    }
    // Besides digits this edit may hold the word behind kOffText, so that word is registered as an
    // allowed string.
    if (auto* hold = GetItem<CInputChar>(InputOf(kPortPage, kStatusHoldItem))) {
        const std::array allowed{Text(kOffText)};
        hold->SetAllowedStrings(allowed);
    }
}

// ---- Pages.

void CExtFuncView::SelectTab(int tab) {
    // This changes the tab alone; the page follows through the tab notification handled in
    // OnNotify.
    tabs_->setCurrentIndex(tab);
    QApplication::processEvents();
}

// Hides the controls of all pages, then shows the wanted page row by row, because single rows can
// be withheld. Hiding everything instead of just currentPage_ also covers the first call, when
// currentPage_ is still -1.
void CExtFuncView::ShowPage(int page) {
    CInitCtrl& init = CInitCtrl::Instance();
    for (int other = 0; other < kPageCount; ++other) {
        init.ShowItemControls(*this, PageRows(other), CInitCtrl::kHide);
    }
    currentPage_ = page;
    const std::span<const SettingItemDesc> rows = PageRows(page);
    for (int item = 0; item < static_cast<int>(rows.size()); ++item) {
        // Both port grids are items of the port page, and one of them is held back: in the
        // eight-port layout item 0 stays hidden and item 1 may show, otherwise the reverse.
        const bool shown = GetItemShowCmd(page, item) == kShow &&
                           !(page == kPortPage && item == kPortGridItem && UsesEightPortLayout()) &&
                           !(page == kPortPage && item == kEightPortGridItem && !UsesEightPortLayout());
        const SettingItemDesc& row = rows[static_cast<std::size_t>(item)];
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            if (id != 0) {
                ShowItem(id, shown);
            }
        }
    }
    // Possible only after the loop, when it is settled which rows are hidden.
    init.CloseGapsOfHiddenItems(*this, rows);
    UpdatePageItems(page);
    if (page == kFlagPage) {
        UpdateDiagram();
    }
}

void CExtFuncView::LoadAllPages() {
    // Filling the flag grid moves its current cell, and those moves can reach UpdateDiagram. The
    // flag makes it return at once until the load is over, and the single call after the reset
    // draws the final state.
    reloading_ = true;
    for (int page = 0; page < kPageCount; ++page) {
        for (int item = 0; item < static_cast<int>(PageRows(page).size()); ++item) {
            ShowItemValue(page, item);
        }
        UpdatePageItems(page);
    }
    FillPortGrid();
    FillChannelGrid();
    FillFlagGrid();
    reloading_ = false;
    UpdateDiagram();
}

void CExtFuncView::UpdatePageItems(int page) {
    const std::span<const SettingItemDesc> rows = PageRows(page);
    for (int item = 0; item < static_cast<int>(rows.size()); ++item) {
        const SettingItemDesc& row = rows[static_cast<std::size_t>(item)];
        // Grids color their own cells, and group boxes and static texts take no input, so they are
        // left out.
        if (row.kind == ItemKind::Grid || row.kind == ItemKind::GroupBox ||
            row.kind == ItemKind::StaticText) {
            continue;
        }
        const bool enable = CExtFuncViewRules::IsItemEnabled(page, item) == 1;
        QWidget* focused = QApplication::focusWidget();
        // For a check box the label id is the control itself; for other kinds 0 takes its place,
        // so the label is not switched.
        for (const int id : {row.inputId, row.extraId, row.kind == ItemKind::CheckBox ? row.labelId : 0}) {
            if (id == 0) {
                continue;
            }
            // The focus moves on before the control is disabled, so the keyboard is not left on a
            // control that takes no input.
            if (!enable && focused != nullptr && focused == GetDlgItem(id)) {
                focusNextChild();
            }
            ControlHost::EnableItem(id, enable);
        }
    }
}

void CExtFuncView::ShowItemValue(int page, int item) {
    // The edit under the open shared list is not rewritten. CloseSharedList clears sharedListItem_
    // before it calls here, and the edit catches up then.
    if (!IsValid(page, item) || (page == sharedListItem_.page && item == sharedListItem_.item)) {
        return;
    }
    std::string text;
    // One call serves both kinds of item: a check box uses the returned state, where only 1 means
    // ticked, while the edits use the text.
    const int state = CExtFuncViewRules::GetItemText(text, page, item);
    const SettingItemDesc& row = RowOf(page, item);
    switch (row.kind) {
        case ItemKind::CheckBox:
            if (auto* box = GetItem<QCheckBox>(row.labelId)) {
                const QSignalBlocker quiet(box);
                box->setChecked(state == 1);
            }
            break;
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
        case ItemKind::ComboOrText:
            if (QWidget* input = GetDlgItem(row.inputId)) {
                // With signals blocked, showing a value is not taken for typing by the user.
                const QSignalBlocker quiet(input);
                SetItemText(row.inputId, text);
            }
            break;
        default:
            break;
    }
}

// ---- Storing.

void CExtFuncView::StoreItemText(int page, int item) {
    if (!IsValid(page, item) || storing_) {
        return;
    }
    // UpdatePageItems may move the focus, and the focus loss would lead back here through
    // OnCommand; storing_ turns that inner call away.
    storing_ = true;
    CExtFuncViewRules::StoreItemText(page, item, GetItemText(InputOf(page, item)));
    // Read back from the rules, so the edit shows the stored value even where it differs from the
    // typed text.
    ShowItemValue(page, item);
    if (page == kPortPage && item == kStatusHoldItem) {
        ShowItemValue(page, kStatusMemoryItem);
    }
    UpdatePageItems(page);
    storing_ = false;
}

void CExtFuncView::SpinItem(int page, int item, int delta) {
    // The typed text is stored first so that the step starts from what the user sees: with 20
    // stored and 35 typed and accepted, it starts from 35.
    StoreItemText(page, item);
    SpinStored(page, item, delta);
    ShowItemValue(page, item);
    // Asked for on whichever page the spin is; ShowItemValue ignores the number if that page has
    // no such item.
    ShowItemValue(page, kStatusMemoryItem);
    UpdatePageItems(page);
    if (auto* edit = GetItem<CInputChar>(InputOf(page, item))) {
        edit->selectAll();
    }
}

void CExtFuncView::OpenSharedList(const ItemRef& ref) {
    auto* list = GetItem<QComboBox>(kSharedList);
    auto* edit = GetItem<CEditCbDummy>(InputOf(ref.page, ref.item));
    if (list == nullptr || edit == nullptr) {
        return;
    }
    // From here until CloseSharedList this item belongs to the list, which is how
    // StoreSharedListChoice knows where a selection goes.
    sharedListItem_ = ref;
    // Parallel lists: position n in both describes the same choice, its caption number and the
    // value to store.
    std::vector<int> texts;
    std::vector<int> values;
    for (const ComboVocabularyEntry& entry : GetItemChoices(ref.page, ref.item)) {
        texts.push_back(entry.textNumber);
        values.push_back(entry.value);
    }
    // Filling the list changes its current entry, which must not be stored as a choice of the
    // user.
    const QSignalBlocker quiet(list);
    CInitCtrl& init = CInitCtrl::Instance();
    init.FillComboFromTextIds(list, texts, values);
    init.ShowComboOverEdit(edit, list, GetItemText(InputOf(ref.page, ref.item)), 1, this);
}

void CExtFuncView::CloseSharedList() {
    if (sharedListItem_.page < 0) {
        return;
    }
    // Copied and cleared before the controls are swapped: a focus loss caused by the swap then
    // finds the list already closed, and ShowItemValue no longer skips the item.
    const ItemRef ref = sharedListItem_;
    sharedListItem_ = {};
    CInitCtrl::Instance().ShowInsteadOf(GetDlgItem(InputOf(ref.page, ref.item)),
                                        GetDlgItem(kSharedList), 0);
    ShowItemValue(ref.page, ref.item);
}

void CExtFuncView::StoreSharedListChoice() {
    auto* list = GetItem<QComboBox>(kSharedList);
    const ItemRef ref = sharedListItem_;
    if (list == nullptr || list->currentIndex() < 0 || ref.page < 0) {
        return;
    }
    StoreChoice(ref.page, ref.item, list->currentData().toInt(), this);
    // The list is set to the stored text, which may differ from the choice; ShowItemValue cannot
    // do this, as it skips the item under the list. If the text is not in the list, findText gives
    // -1 and nothing is selected.
    std::string text;
    CExtFuncViewRules::GetItemText(text, ref.page, ref.item);
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findText(Cp932::ToUnicode(text)));
    UpdatePageItems(ref.page);
}

bool CExtFuncView::CheckBeforeClose() {
    // A close request can come while the focus is still in an edit, whose text no focus loss has
    // stored yet. ComboOrText items are left out because their choices are stored on selection.
    const ItemRef focused =
        FindItem(GetControlId(QApplication::focusWidget()), CInitCtrl::kFieldInputId);
    if (focused.page >= 0 && RowOf(focused.page, focused.item).kind != ItemKind::ComboOrText) {
        StoreItemText(focused.page, focused.item);
    }
    // When all screens close together the pending edit is still stored, but the checks are skipped
    // and nothing holds this screen open.
    if (ScreenHost::IsEveryScreenClosing()) {
        return false;
    }
    // Both checks run even if the first one fails, so two problems give two messages in one
    // attempt.
    bool shown = false;
    if (GetPortCodeRun() == kBrokenRun) {
        CMessage::Instance().ShowErrorId(this, kBrokenRunText);
        shown = true;
    }
    if (CheckZoneChannels() == 0) {
        CZoneManage::ShowZoneChannelWarning(this, kCloseCheckDialog, 0);
        shown = true;
    }
    return shown;
}

// ---- Notifications.

bool CExtFuncView::OnCommand(int id, int notification) {
    // The page stays -1 for controls that are no item's input, such as the lists of the grids;
    // those are told apart by id below.
    const ItemRef input = FindItem(id, CInitCtrl::kFieldInputId);
    switch (notification) {
        case ctlnotify::kEditKillFocus:
            if (input.page >= 0 && RowOf(input.page, input.item).kind == ItemKind::EditWithSpin) {
                StoreItemText(input.page, input.item);
                return true;
            }
            break;
        case ctlnotify::kEditSetFocus:
            if (input.page >= 0 && RowOf(input.page, input.item).kind == ItemKind::ComboOrText) {
                OpenSharedList(input);
                return true;
            }
            break;
        case ctlnotify::kComboSelChange:
            if (id == kSharedList) {
                StoreSharedListChoice();
                return true;
            }
            if (id == kPortList) {
                CommitPortChoice();
                return true;
            }
            if (id == kFlagList) {
                CommitFlagChoice();
                return true;
            }
            break;
        case ctlnotify::kComboKillFocus:
            if (id == kSharedList) {
                CloseSharedList();
                return true;
            }
            // Port and flag choices were stored on selection, so leaving their lists just ends the
            // overlay. The channel picker below stores its text at this point.
            if (id == kPortList || id == kFlagList) {
                EndCellEdit(id == kPortList ? kPortGrid : kFlagGrid);
                return true;
            }
            if (id == kChannelPicker) {
                CommitChannelEdit();
                return true;
            }
            break;
        default:
            break;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    if (CScreenParts::OnHelpCloseClicked(*this, id)) {
        return true;
    }
    const ItemRef box = FindItem(id, CInitCtrl::kFieldLabelId);
    if (box.page >= 0 && RowOf(box.page, box.item).kind == ItemKind::CheckBox) {
        if (auto* check = GetItem<QCheckBox>(id)) {
            StoreCheck(box.page, box.item, check->isChecked());
            // Shown again from the store, since the rules decide the final state and not the
            // click.
            ShowItemValue(box.page, box.item);
            UpdatePageItems(box.page);
        }
        return true;
    }
    return FormView::OnCommand(id, notification);
}

bool CExtFuncView::OnNotify(int id, int code, int value) {
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        // Taking the focus to the tab bar makes the focused control lose it, so a pending edit is
        // stored before the page changes.
        tabs_->setFocus();
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        // The value is a tab index, not a page; one outside tabPages_, such as -1, is taken as
        // handled without changing the page.
        if (value < 0 || value >= static_cast<int>(tabPages_.size())) {
            return true;
        }
        const int page = tabPages_[static_cast<std::size_t>(value)];
        ShowPage(page);
        if (page == kChannelListPage) {
            // The page is already shown when the run is checked. A run of 0 and a broken run have
            // a message each; other runs pass silently.
            const int run = GetPortCodeRun();
            if (run == 0 || run == kBrokenRun) {
                CMessage::Instance().ShowErrorId(this, run == 0 ? kNoRunText : kBrokenRunText);
            }
        }
        return true;
    }
    if (code == ctlnotify::kSpinDeltaPos) {
        const ItemRef spin = FindItem(id, CInitCtrl::kFieldExtraId);
        if (spin.page >= 0) {
            SpinItem(spin.page, spin.item, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CExtFuncView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            LoadAllPages();
            return 0;
        case appmsg::kListChanged:
            FillChannelGrid();
            UpdatePageItems(kChannelListPage);
            return 0;
        case appmsg::kCloseRequest:
            // An answer of 1 means that the screen has to stay open.
            return CheckBeforeClose() ? 1 : 0;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// ---- Keys.

bool CExtFuncView::OnKey(QWidget* control, const QKeyEvent& key) {
    const bool controlHeld = key.modifiers().testFlag(Qt::ControlModifier);
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && controlHeld) {
        // Qt reports Shift+Tab as Key_Backtab, so both that key and a held Shift count as
        // backwards.
        const bool backwards =
            key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        tabs_->setCurrentIndex(CInitCtrl::CycleIndex(tabs_->currentIndex(), tabs_->count(),
                                                     backwards ? 1 : 0));
        return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
        return false;
    }
    const int id = GetControlId(control);
    // Enter is left to the two buttons, and a grid needs it in OnGridKey to open a cell editor.
    if (id == kCloseButton || id == kHelpButton || qobject_cast<CMyFlexGrid*>(control) != nullptr) {
        return false;
    }
    // Elsewhere Enter works like Tab, and the focus loss it causes stores an edit with a spin.
    focusNextChild();
    return true;
}

bool CExtFuncView::eventFilter(QObject* watched, QEvent* event) {
    // The type test has to come first, as the cast to QKeyEvent is valid for key events alone.
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}
