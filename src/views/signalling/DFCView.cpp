/*
 * Runs a form with a settings tab and three list tabs for units, groups and status. Controls exist
 * on pages 0 to 3 alone, while the rules address many settings on higher pages. A handler
 * therefore maps a page-0 item to its twin before it stores, and loading maps the twin back to
 * find the control. A user's change goes from OnCommand or OnNotify through storing to
 * AfterEditStored or EnablePage, which bring the controls in line with the model. Signals of the
 * view notifier reload the pages when data changes elsewhere.
 */
#include "views/signalling/DFCView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <array>
#include <vector>

#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "rules/features/ExtFuncViewRules.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "views/signalling/ListPartitionDlg.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

constexpr int kListPartitionText = 10002029;

// Page 0: the unit ID and name of the radio, and the group boxes of the audio rows.
constexpr int kOwnIdItem = 0;
constexpr int kOwnNameItem = 2;
constexpr int kAudioBox = 4;
constexpr int kRxAudioBox = 6;
constexpr int kTxAudioBox = 10;
constexpr int kLastAudioItem = 13;
constexpr int kOwnIdLength = 5;
constexpr int kOwnNameLength = 12;
constexpr int kPersistentGidLength = 4;

// The group box of GID Scan and the persistent GIDs on page 2.
constexpr int kPersistentGidBox = 2;

// The items that stand behind page 0's controls.
constexpr int kUnitNamePage = 4;
constexpr int kUnitNameItem = 2;
constexpr int kGidScanPage = 2;

// The pick items of pages 4-6 whose page-0 twins are combo boxes.
constexpr std::array<std::pair<int, int>, 6> kPage0Choices{
    {{6, 17}, {5, 9}, {5, 12}, {5, 13}, {5, 16}, {5, 17}}};

// The inhibit choices of the list grids' third column.
constexpr int kInhibitedValue = 0;
constexpr int kNotInhibitedValue = 0xFF;

// Own-name copy: while bit 13 of the FeatureBlock word at 0x6E is clear, the first twelve bytes
// of the radio's name go to the FeatureBlock as well.
constexpr std::size_t kFeatureNameFlags = 0x6E;
constexpr std::uint16_t kKeepFeatureNameBit = 1u << 13;
constexpr std::size_t kFeatureName = 0x20;
constexpr std::size_t kSignallingName = 0x20;
constexpr std::size_t kCopiedNameBytes = 12;

// External Function: the choices that keep the AUX input setting.
constexpr int kExternalFunctionPage = 9;
constexpr int kExternalFunctionItem = 0;
constexpr std::size_t kExternalFunction = 0x99;
constexpr std::size_t kAuxInputByte = 0x9E;
constexpr std::uint8_t kAuxInputBits = 0x06;
constexpr std::uint8_t kRecorderFunction = '1';
constexpr std::uint8_t kRecorderAndTerminalFunction = '3';

// Key function 145 (Automatic Response) moves the enables of page 6.
constexpr int kAutoResponseFunction = 145;
constexpr int kKeyFunctionPage = 6;

}  // namespace

CDFCView::CDFCView() {
    setObjectName(QStringLiteral("CDFCView"));
    BuildForm();
    ConnectNotifier();
}

// ---- Items and their controls.

CDFCView::ItemRef CDFCView::FindItem(int id, int field) {
    // Rows without a given control carry ID 0 in that field, so a search for 0 could match an
    // unrelated row. Callers test the page of the result before they use the item.
    if (id == 0) {
        return {};
    }
    for (int page = 0; page < kTabCount; ++page) {
        const int item = CInitCtrl::FindSettingItem(PageRows(page), id, field);
        if (item >= 0) {
            return {page, item};
        }
    }
    return {};
}

CDFCView::ItemRef CDFCView::ShownItem(int page, int item) {
    int shownPage = page;
    int shownItem = item;
    // Both numbers are changed in place. An item without a twin on page 0 keeps its high page
    // number, which ShownRow then turns into a null row.
    MapToPage0Item(shownPage, shownItem);
    return {shownPage, shownItem};
}

// Only pages 0-3 have controls; an item of pages 4-10 has the row of its page-0 twin or none.
const SettingItemDesc* CDFCView::ShownRow(int page, int item) const {
    const ItemRef shown = ShownItem(page, item);
    if (shown.page >= kTabCount) {
        return nullptr;
    }
    const std::span<const SettingItemDesc> rows = PageRows(shown.page);
    if (shown.item < 0 || shown.item >= static_cast<int>(rows.size())) {
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(shown.item)];
}

// ---- The form.

void CDFCView::BuildForm() {
    tabs_ = new QTabBar(this);
    for (const int text : TabTexts()) {
        // The text numbers serve as labels until OnInitialUpdate puts the real texts in their
        // place.
        tabs_->addTab(QString::number(text));
    }
    tabs_->setDrawBase(false);
    AddControl(kTabControl, tabs_);

    FormBuilder builder(*this);
    // Both ends of an extent count: the box at item 6 reaches to item 9, as the next box starts at
    // 10, and that one reaches to item 13.
    builder.SetGroupExtent(kAudioBox, kAudioBox + 1);
    builder.SetGroupExtent(kRxAudioBox, kTxAudioBox - 1);
    builder.SetGroupExtent(kTxAudioBox, kLastAudioItem);
    stack_ = new QStackedWidget(this);
    stack_->addWidget(builder.BuildRows(PageRows(kSettingsPage), stack_));
    for (int page = kUnitPage; page <= kStatusPage; ++page) {
        auto* pageWidget = new QWidget(stack_);
        const std::span<const SettingItemDesc> rows = PageRows(page);
        const FormBuilder::RowControls total = builder.MakeRow(rows[kTotalItem], pageWidget);
        QWidget* grid = builder.MakeRow(rows[kListGridItem], pageWidget).input;
        if (auto* totalEdit = qobject_cast<QLineEdit*>(total.input)) {
            // The total is counted from the list and cannot be typed. Without a focus policy it is
            // also passed over by FocusFirstItem, which then goes on to the next item.
            totalEdit->setReadOnly(true);
            totalEdit->setFocusPolicy(Qt::NoFocus);
        }
        auto* totalRow = new QHBoxLayout;
        totalRow->addWidget(total.label);
        totalRow->addWidget(total.input);
        totalRow->addStretch(1);
        auto* listColumn = new QVBoxLayout;
        listColumn->addLayout(totalRow);
        listColumn->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
        listColumn->addStretch(1);
        auto* pageLayout = new QHBoxLayout(pageWidget);
        pageLayout->addLayout(listColumn);
        if (page == kGroupPage) {
            // GID Scan and the persistent GIDs beside the group list.
            QWidget* box = builder.MakeRow(rows[kPersistentGidBox], pageWidget).label;
            auto* boxLayout = new QVBoxLayout(box);
            boxLayout->addWidget(builder.MakeRow(rows[kGidScanItem], box).label);
            boxLayout->addWidget(builder.MakeRow(rows[kPersistentGidItem], box).input);
            auto* persistent = new QVBoxLayout;
            persistent->addWidget(box);
            persistent->addStretch(1);
            pageLayout->addLayout(persistent);
        }
        pageLayout->addStretch(1);
        stack_->addWidget(pageWidget);
    }
    auto* tabFrame = new QFrame(this);
    tabFrame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(tabFrame);
    frameLayout->addWidget(stack_);

    MakeCellEditors();
    ConnectGrids();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const int id : {kListPartitionButton, kCloseButton, kHelpButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(tabFrame);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The form keeps the exact size its layout asks for, so it grows or shrinks with the grids.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This comes last because it needs the controls of the form registered; one added later would
    // get no event filter from this loop.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CDFCView::MakeCellEditors() {
    // The two arrays are read in parallel: Yes stands for 0 and No for 0xFF.
    const std::array<int, 2> inhibitTexts{text_number::kYes, text_number::kNo};
    const std::array<int, 2> inhibitValues{kInhibitedValue, kNotInhibitedValue};
    for (const int id : {kUnitEdit, kGroupEdit, kStatusEdit, kPersistentGidEdit}) {
        AddControl(id, new CInputChar(this));
    }
    for (const auto& [spinId, editId] :
         {std::pair{kUnitSpin, kUnitEdit}, std::pair{kGroupSpin, kGroupEdit},
          std::pair{kPersistentGidSpin, kPersistentGidEdit}}) {
        auto* spin = new CMySpin(this);
        spin->SetBuddy(GetDlgItem(editId));
        // The handlers in OnNotify work with the step the spin reports, not with a position, so
        // this range says nothing about which IDs are valid.
        spin->SetRange(0, 1);
        AddControl(spinId, spin);
    }
    for (const int id : {kUnitCombo, kGroupCombo, kStatusCombo}) {
        auto* combo = new QComboBox(this);
        CInitCtrl::Instance().FillComboFromTextIds(combo, inhibitTexts, inhibitValues);
        AddControl(id, combo);
    }
    // A Qt child created before its parent is shown would appear together with it. The editors are
    // hidden by hand so that they stay out of sight until a grid lays one over a cell.
    for (const int id : {kUnitEdit, kGroupEdit, kStatusEdit, kPersistentGidEdit, kUnitSpin,
                         kGroupSpin, kPersistentGidSpin, kUnitCombo, kGroupCombo, kStatusCombo}) {
        GetDlgItem(id)->hide();
    }
}

void CDFCView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    // Passing the view as context ends each connection when the view is destroyed, so no lambda
    // runs on a dead object.
    connect(&notifier, &CViewNotifier::DfcViewRefresh, this, [this] { Refresh(); });
    connect(&notifier, &CViewNotifier::DfcViewReload, this, [this] { Refresh(); });
    connect(&notifier, &CViewNotifier::IdListGridsChanged, this, [this] { RebuildListGrids(); });
    connect(&notifier, &CViewNotifier::KeyMenuChanged, this, [this] { Refresh(); });
    connect(&notifier, &CViewNotifier::KeyFunctionAssignmentChanged, this, [this](int code) {
        // Other function codes leave this screen alone. For code 145 the items of page 6 are
        // loaded and enabled through their page-0 controls, without touching the lists.
        if (code == kAutoResponseFunction) {
            LoadPage(kKeyFunctionPage);
            EnablePage(kKeyFunctionPage);
        }
    });
}

void CDFCView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    for (const int id : {kUnitGrid, kGroupGrid, kStatusGrid, kPersistentGidGrid}) {
        init.SetGridFont(Grid(id));
    }
    init.SetHelpCloseTexts(*this);
    SetItemText(kListPartitionButton, CLanguage::Instance().GetText(kListPartitionText));
    const std::span<const int> tabTexts = TabTexts();
    for (int tab = 0; tab < kTabCount; ++tab) {
        tabs_->setTabText(tab,
                          CLanguage::Instance().GetUiText(tabTexts[static_cast<std::size_t>(tab)]));
    }
    currentTab_ = 0;
    for (int page = 0; page < kTabCount; ++page) {
        init.SetItemTexts(*this, PageRows(page));
    }
    SetupGrids();
    InitItemEdits();
    // The combo boxes need their entries before ReloadTabPages, because LoadItem selects an entry
    // by its text and would find nothing in an empty box.
    FillAllItemChoices();
    HideAbsentItems();
    ReloadTabPages();
    // The List Partition button is not offered on this screen.
    ShowItem(kListPartitionButton, false);
    // The pages measure their grids again now that they are fitted, so that the frame fits the
    // largest page from the start.
    const QList<QWidget*> controls = stack_->findChildren<QWidget*>();
    // Going backwards reaches nested widgets before the ones that contain them, so an outer layout
    // measures inner ones that are already settled.
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        if (QLayout* inner = (*control)->layout()) {
            // Dropping the cached size comes first; otherwise the layout could go on using sizes
            // measured before texts and fonts were set.
            inner->invalidate();
            inner->activate();
        }
    }
    stack_->setCurrentIndex(currentTab_);
    CFrameFit::FitToForm(this);
    FocusFirstItem();
}

void CDFCView::InitItemEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    const std::span<const SettingItemDesc> rows = PageRows(kSettingsPage);
    const SettingItemDesc& ownId = rows[kOwnIdItem];
    init.InitEdit(GetItem<CInputChar>(ownId.inputId), CInputChar::kTypeDigits, kOwnIdLength,
                  GetItem<CMySpin>(ownId.extraId), 0);
    init.InitEdit(GetItem<CInputChar>(rows[kOwnNameItem].inputId), CInputChar::kTypeDoubleByte,
                  kOwnNameLength, nullptr, CInitCtrl::kFontJapaneseGothic);
    init.InitEdit(GetItem<CInputChar>(kPersistentGidEdit), CInputChar::kTypeDigits,
                  kPersistentGidLength, GetItem<CMySpin>(kPersistentGidSpin), 0);
}

void CDFCView::FillAllItemChoices() {
    // The pairs are the items' own pages and numbers, which the choice rules expect;
    // FillItemChoices finds the page-0 combo box for each.
    for (const auto& [page, item] : kPage0Choices) {
        FillItemChoices(page, item);
    }
}

void CDFCView::FillItemChoices(int page, int item) {
    if (IsPickItem(page, item) == 0) {
        return;
    }
    const SettingItemDesc* row = ShownRow(page, item);
    if (row == nullptr || row->kind != ItemKind::Combo) {
        return;
    }
    auto* combo = GetItem<QComboBox>(row->inputId);
    std::vector<int> texts;
    std::vector<int> values;
    GetItemChoices(page, item, texts, values);
    // Filling a combo box changes its current index. Unblocked, that signal could be taken for a
    // choice by the user and store a value.
    const QSignalBlocker quiet(combo);
    CInitCtrl::Instance().FillComboFromTextIds(combo, texts, values);
}

void CDFCView::HideAbsentItems() {
    for (int page = 0; page < kTabCount; ++page) {
        const std::span<const SettingItemDesc> rows = PageRows(page);
        for (int item = 0; item < static_cast<int>(rows.size()); ++item) {
            // An absent item loses its label, input and spin together. Nothing is shown here, so
            // offered items stay as they are.
            if (CDFCViewRules::IsItemVisible(page, item) != 0) {
                continue;
            }
            const SettingItemDesc& row = rows[static_cast<std::size_t>(item)];
            for (const int id : {row.labelId, row.inputId, row.extraId}) {
                ShowItem(id, false);
            }
        }
    }
}

// The first offered, enabled item of the shown page with an input control takes the focus.
void CDFCView::FocusFirstItem() {
    const std::span<const SettingItemDesc> rows = PageRows(currentTab_);
    for (int item = 0; item < static_cast<int>(rows.size()); ++item) {
        const SettingItemDesc& row = rows[static_cast<std::size_t>(item)];
        QWidget* input = GetDlgItem(row.inputId);
        if (input != nullptr && input->focusPolicy() != Qt::NoFocus &&
            CDFCViewRules::IsItemVisible(currentTab_, item) != 0 &&
            CDFCViewRules::IsItemEnabled(currentTab_, item) != 0) {
            input->setFocus();
            return;
        }
    }
}

// ---- Loading and enabling.

void CDFCView::Refresh() {
    ReloadTabPages();
}

void CDFCView::ReloadTabPages() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        LoadPage(tab);
        EnablePage(tab);
    }
}

void CDFCView::RebuildListGrids() {
    // The grids are set up for the new list sizes first, so that the reload finds the rows it has
    // to fill.
    SetupGrids();
    ReloadTabPages();
    // A short list takes a shorter grid: the frame follows.
    CFrameFit::FitToForm(this);
}

void CDFCView::LoadPage(int page) {
    switch (page) {
        // The unit and status pages have just a grid and a total, so they return at once. The
        // group page goes on to the item loop, which loads its total and GID Scan.
        case kUnitPage:
            LoadUnitIdGrid();
            ShowListTotal(kUnitList);
            return;
        case kGroupPage:
            LoadGroupIdGrid();
            LoadPersistentGidGrid();
            break;
        case kStatusPage:
            LoadStatusGrid();
            ShowListTotal(kStatusList);
            return;
        default:
            break;
    }
    const int rows = static_cast<int>(PageRows(page).size());
    for (int item = 0; item < rows; ++item) {
        LoadItem(page, item);
    }
}

void CDFCView::LoadItem(int page, int item) {
    // The total is counted from the list, so it must not be read through the item rules like the
    // other items.
    if (page == kGroupPage && item == kTotalItem) {
        ShowListTotal(kGroupList);
        return;
    }
    const SettingItemDesc* row = ShownRow(page, item);
    if (row == nullptr || row->inputId == 0) {
        return;
    }
    std::string text;
    // The qualifier picks the rule that reads a page's item from the model; GetItemText with a
    // control ID, as used in StoreEditItem, reads a control.
    const int state = CDFCViewRules::GetItemText(text, page, item);
    QWidget* input = GetDlgItem(row->inputId);
    if (input == nullptr) {
        return;
    }
    // Setting the control would otherwise send the same signal as a user's change and lead back
    // into storing.
    const QSignalBlocker quiet(input);
    switch (row->kind) {
        case ItemKind::Combo:
            if (auto* combo = qobject_cast<QComboBox*>(input)) {
                // A text that is not among the choices gives index -1, so the box shows no
                // selection. StoreComboItem refuses to store from that state.
                combo->setCurrentIndex(combo->findText(Cp932::ToUnicode(text), Qt::MatchExactly));
            }
            break;
        case ItemKind::CheckBox:
            if (auto* box = qobject_cast<QCheckBox*>(input)) {
                // A result of 1 checks the box; any other value clears it.
                box->setChecked(state == 1);
            }
            break;
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
            SetItemText(row->inputId, text);
            break;
        default:
            break;
    }
}

void CDFCView::EnablePage(int page) {
    // These pages return before any enable rule is asked, so their controls keep the state they
    // have.
    if (page == kUnitPage || page == kStatusPage || page == kOptionPage ||
        page == kShortMessagePage) {
        return;
    }
    const int rows = static_cast<int>(PageRows(page).size());
    for (int item = 0; item < rows; ++item) {
        EnableItem(page, item);
    }
}

void CDFCView::EnableItem(int page, int item) {
    const SettingItemDesc* row = ShownRow(page, item);
    if (row == nullptr) {
        return;
    }
    const bool enable = CDFCViewRules::IsItemEnabled(page, item) == 1;
    // This has to come before the test for grids below, which would return and leave the
    // persistent GID grid without its enable state.
    if (page == kGroupPage && item == kPersistentGidItem) {
        EnablePersistentGidGrid(enable);
        return;
    }
    if (row->kind == ItemKind::Grid || row->kind == ItemKind::GroupBox) {
        return;
    }
    // The qualifier picks the version that takes a control ID and a flag. This method's own two
    // integers would accept the same arguments, with the flag taken for an item number.
    ControlHost::EnableItem(row->inputId, enable);
    if (row->kind == ItemKind::EditWithSpin) {
        ControlHost::EnableItem(row->extraId, enable);
    }
}

// ---- Storing.

int CDFCView::StoreCheckItem(int page, int item) {
    const SettingItemDesc* row = ShownRow(page, item);
    auto* box = row != nullptr ? GetItem<QCheckBox>(row->inputId) : nullptr;
    if (box == nullptr) {
        // A missing control counts as handled: the result is 1 and nothing is stored.
        return 1;
    }
    CDFCViewRules::StoreCheckItem(page, item, box->isChecked());
    return 1;
}

int CDFCView::StoreComboItem(int page, int item, QComboBox* combo) {
    // With no entry selected the data would be empty and convert to 0, which would then be stored
    // as if the user had chosen it.
    if (combo == nullptr || combo->currentIndex() < 0) {
        return 0;
    }
    // What is stored is the value attached to the entry, not its position in the list.
    return CDFCViewRules::StoreComboItem(page, item, combo->currentData().toInt());
}

int CDFCView::StoreEditItem(int page, int item) {
    const SettingItemDesc* row = ShownRow(page, item);
    if (row == nullptr || row->inputId == 0) {
        return 1;
    }
    CDFCViewRules::StoreEditItem(page, item, GetItemText(row->inputId));
    return 1;
}

int CDFCView::SpinItem(int page, int item, int delta) {
    if (page == kUnitPage || page == kGroupPage) {
        // On the list pages the item number is ignored and the step goes to the row of the list.
        return SpinListRow(page == kUnitPage ? kUnitList : kGroupList, delta);
    }
    // The typed text is stored first so that the step starts from what the edit shows. With 5
    // stored and 12 typed, a step of 1 counts from 12, provided the rule accepts that number.
    StoreEditItem(page, item);
    // The rule has the same name and parameters as this method, so without the qualifier the call
    // would recurse without end. A result of 0 means there is no change to show.
    if (CDFCViewRules::SpinItem(page, item, delta) == 0) {
        return 0;
    }
    LoadItem(page, item);
    EnablePage(page);
    const SettingItemDesc* row = ShownRow(page, item);
    if (auto* edit = row != nullptr ? GetItem<QLineEdit>(row->inputId) : nullptr) {
        edit->selectAll();
    }
    return 1;
}

void CDFCView::OnItemComboChanged(int item) {
    const int page = currentTab_;
    const std::span<const SettingItemDesc> rows = PageRows(page);
    if (page != kSettingsPage || item < 0 || item >= static_cast<int>(rows.size()) ||
        rows[static_cast<std::size_t>(item)].kind != ItemKind::Combo) {
        return;
    }
    auto* combo = GetItem<QComboBox>(rows[static_cast<std::size_t>(item)].inputId);
    int fullPage = page;
    int fullItem = item;
    // The combo box comes from the page-0 row, but its value belongs to the twin item, so the
    // position is mapped on copies and the original stays for the calls below.
    MapPage0Item(fullPage, fullItem);
    StoreComboItem(fullPage, fullItem, combo);
    if (combo != nullptr && combo->currentIndex() >= 0) {
        // This gets the page-0 position, since the method does the mapping itself.
        OnItemChoiceSelected(page, item);
    }
    EnablePage(page);
}

void CDFCView::OnItemChoiceSelected(int page, int item) {
    MapPage0Item(page, item);
    // Of all the choices, just the external function has effects on other settings and screens.
    if (page != kExternalFunctionPage || item != kExternalFunctionItem) {
        return;
    }
    CZoneManage& zones = CZoneManage::Instance();
    zones.RefreshFeatureView();
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().SignallingBlock;
    // The size test covers both bytes, as 0x9E lies behind 0x99. With function '1' or '3' the AUX
    // input byte stays as it is; with any other, both bits of 0x06 are set, so 0x01 becomes 0x07.
    if (block.size() > kAuxInputByte && block[kExternalFunction] != kRecorderFunction &&
        block[kExternalFunction] != kRecorderAndTerminalFunction) {
        block[kAuxInputByte] = static_cast<std::uint8_t>(block[kAuxInputByte] | kAuxInputBits);
    }
    // The reload follows the change of the block, so that the controls and their enable states
    // take the new AUX input bits into account.
    zones.ReloadDfcView();
    CExtFuncViewRules::UpdateForDfcMode();
    zones.RefreshExtFuncView();
}

// After an edit stored its item, the control shows what was stored and the items that follow it
// are brought up to date.
void CDFCView::AfterEditStored(int page, int item) {
    LoadItem(page, item);
    if (page == kUnitNamePage && item == kUnitNameItem) {
        const std::span<std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
        const std::span<std::uint8_t> signalling = CMemory::Instance().Sections().SignallingBlock;
        // The flag word ends at 0x70, which also leaves room for the name at 0x20 to 0x2B. The
        // signalling block must reach 0x2C for the twelve bytes to be read. If either block is
        // shorter, nothing is copied.
        if (feature.size() >= kFeatureNameFlags + 2 &&
            signalling.size() >= kSignallingName + kCopiedNameBytes &&
            (byteorder::ReadLe16(feature, kFeatureNameFlags) & kKeepFeatureNameBit) == 0) {
            std::ranges::copy(signalling.subspan(kSignallingName, kCopiedNameBytes),
                              feature.begin() + kFeatureName);
            // The feature screens are told after the copy, so that they read the new name.
            emit CViewNotifier::Instance().FeatureViewReloadAll();
        }
    }
    // The enable rules of the shown page may follow the value.
    EnablePage(ShownItem(page, item).page);
}

// ---- Tabs.

void CDFCView::OnTabChanging() {
    // The open cell editor or list commits while its page is still shown.
    tabs_->setFocus();
    // The remembered grid is on the page being left. If it were kept, OnActivateView could give
    // the focus to a grid that is no longer shown.
    activeEditGrid_ = nullptr;
}

void CDFCView::OnTabChanged(int page) {
    // Visibility and enabling are worked out again for the new page, but its values are not:
    // ReloadTabPages loads all tabs together, so they are already in the controls.
    currentTab_ = page;
    stack_->setCurrentIndex(page);
    HideAbsentItems();
    EnablePage(page);
}

// ---- Notifications.

bool CDFCView::OnCommand(int id, int notification) {
    // The grid whose cell editor sent it; 0 for the other controls.
    const int editedGrid = GridOfEditor(id);
    // The persistent GID grid is left out because its edits are committed by a method of their
    // own.
    const bool listEditor = editedGrid != 0 && editedGrid != kPersistentGidGrid;
    switch (notification) {
        case ctlnotify::kEditKillFocus:
            if (listEditor) {
                CommitListEdit(editedGrid);
                return true;
            }
            if (id == kPersistentGidEdit) {
                CommitPersistentGidEdit();
                return true;
            }
            if (const ItemRef input = FindItem(id, CInitCtrl::kFieldInputId);
                input.page == kSettingsPage && !storing_) {
                // Reloading and enabling controls can move the focus and send this notification
                // again. While the flag is set, such a nested one is not stored but passed to the
                // base class.
                storing_ = true;
                int page = input.page;
                int item = input.item;
                // The mapping leads to the item that holds the data. The radio's name, item 2 of
                // page 0, stands for item 2 of page 4, and AfterEditStored recognizes it by that
                // position.
                MapPage0Item(page, item);
                StoreEditItem(page, item);
                AfterEditStored(page, item);
                storing_ = false;
                return true;
            }
            break;
        case ctlnotify::kComboSelChange:
            if (listEditor) {
                CommitListCombo(editedGrid);
                return true;
            }
            if (const ItemRef input = FindItem(id, CInitCtrl::kFieldInputId);
                input.page == kSettingsPage) {
                OnItemComboChanged(input.item);
                return true;
            }
            break;
        case ctlnotify::kComboSetFocus:
            if (const ItemRef input = FindItem(id, CInitCtrl::kFieldInputId);
                input.page == kSettingsPage) {
                int page = input.page;
                int item = input.item;
                MapPage0Item(page, item);
                // The choices can depend on other settings, so they are built again each time the
                // box gets the focus. Refilling disturbs the selection, and LoadItem then sets it
                // from the stored value.
                FillItemChoices(page, item);
                LoadItem(page, item);
                return true;
            }
            break;
        case ctlnotify::kComboKillFocus:
            if (listEditor) {
                // Nothing is stored here: a changed selection was already committed by the
                // selection notification, so the box just has to go.
                Grid(editedGrid)->HideOverlay(GetDlgItem(id), true);
                return true;
            }
            break;
        default:
            break;
    }
    // From here on the control ID decides, which is right for button clicks alone.
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        case kListPartitionButton: {
            CListPartitionDlg dialog(this);
            // The changed ID lists are applied after OK; any other result leaves things as they
            // were.
            if (dialog.DoModal() == msgbox::kIdOk) {
                CZoneManage::Instance().ApplyIdListChange();
            }
            return true;
        }
        default:
            break;
    }
    // A click is looked up by label ID. Other kinds of row have labels too, so the kind is tested
    // as well, and the page is tested first because a failed search gives no row to index.
    const ItemRef box = FindItem(id, CInitCtrl::kFieldLabelId);
    if (box.page < 0 ||
        PageRows(box.page)[static_cast<std::size_t>(box.item)].kind != ItemKind::CheckBox) {
        return FormView::OnCommand(id, notification);
    }
    int page = box.page;
    int item = box.item;
    MapPage0Item(page, item);
    StoreCheckItem(page, item);
    // The new GID Scan state is stored by now, and AfterEditStored enables the page afterwards, so
    // the persistent GIDs are in order before their grid is enabled.
    if (page == kGidScanPage && item == kGidScanItem) {
        EnsurePersistentGid();
    }
    AfterEditStored(page, item);
    return true;
}

bool CDFCView::OnNotify(int id, int code, int value) {
    // This notification arrives while the old page is still current, which lets an open editor
    // commit to the right list; the one below arrives with the new tab's number.
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        OnTabChanging();
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        OnTabChanged(value);
        return true;
    }
    if (code != ctlnotify::kSpinDeltaPos) {
        return FormView::OnNotify(id, code, value);
    }
    if (id == kUnitSpin || id == kGroupSpin) {
        SpinItem(id == kUnitSpin ? kUnitPage : kGroupPage, kListGridItem, value);
        return true;
    }
    if (id == kPersistentGidSpin) {
        const CMyFlexGrid* grid = Grid(kPersistentGidGrid);
        // The spin steps IDs and does nothing in other columns. Grid row 1 is entry 0, hence the
        // subtraction, and just the stepped cell is loaded again.
        if (grid->GetCurCol() == kIdColumn) {
            SpinPersistentGid(grid->GetCurRow() - 1, kIdColumn, value);
            LoadPersistentGidCell(grid->GetCurRow() - 1);
        }
        return true;
    }
    const ItemRef spin = FindItem(id, CInitCtrl::kFieldExtraId);
    // Spins on the settings page act on the twin item. AfterEditStored runs even when the step
    // changed nothing, so the edit ends up showing the stored value.
    if (spin.page == kSettingsPage) {
        int page = spin.page;
        int item = spin.item;
        MapPage0Item(page, item);
        SpinItem(page, item, value);
        AfterEditStored(page, item);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CDFCView::OnAppMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        Refresh();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Activation.

void CDFCView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    grid_screen::WatchFrameActivation(*this, activationWatched_, [this] { OnActivateView(); });
}

void CDFCView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const QWidget* focus = QApplication::focusWidget();
    const int focusId = GetControlId(focus);
    // The window came back while a cell editor had the focus. Giving it to the grid takes it from
    // the editor, and that loss is what commits the text.
    if (GridOfEditor(focusId) != 0) {
        if (activeEditGrid_ != nullptr) {
            activeEditGrid_->SetFocus();
        }
        return;
    }
    const bool onList = focus == this || focusId == kUnitGrid || focusId == kGroupGrid ||
                        focusId == kStatusGrid || focusId == kPersistentGidGrid;
    // A focus on any other control is the user's own place and stays there.
    if (!onList) {
        return;
    }
    // The list tabs show the lists of the same number.
    const bool emptyList = currentTab_ >= kUnitPage && currentTab_ <= kStatusPage &&
                           CountListEntries(currentTab_ - kUnitPage + kUnitList) == 0;
    if (emptyList) {
        // The List Partition button would take the focus here, but it is never shown.
        tabs_->setFocus();
    } else if (activeEditGrid_ != nullptr) {
        // With no grid remembered, as after a change of tabs, the focus stays where it is.
        activeEditGrid_->SetFocus();
    }
}
