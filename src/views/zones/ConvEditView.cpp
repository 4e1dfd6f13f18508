/*
 * Edits the settings of one conventional zone: its name, data zone pairs, home channel, lists,
 * timers, check boxes and the persistent GID grid. The zone model holds the values; the controls
 * show copies of them. An edit arrives through OnCommand, OnNotify or the grid's key handler, is
 * stored through CZoneManage or CZoneHeaderChoices, and the affected fields are then read back and
 * enabled anew. zone_ is the 0-based zone that these steps work on, and it follows the Zone
 * Information screen. Pending edits are stored when their control loses the focus, so code that
 * closes the screen or ends an edit must move the focus first.
 */
#include "views/zones/ConvEditView.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/ZoneHeaderChoices.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/ChildFrame.h"
#include "ui/ComboGrCh.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/keys_scan_alerts/ScanListView.h"
#include "views/zones/ZnInfoView.h"
#include "views/zones/ZonePickerSource.h"

using namespace zone_screen_fields;

namespace {

using K = ItemKind;

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;
constexpr int kZoneText = 10030002;
constexpr int kHomeChannelRefusedText = 10026051;
constexpr int kEntryTitleText = 10028001;
constexpr int kGidTitleText = 10034018;
constexpr int kEntryColumnWidth = 40;
constexpr int kGidColumnWidth = 180;
constexpr int kAlignCenter = 4;
constexpr int kFontDefault = 1;

// Input set-up.
constexpr int kNameCharacters = 14;
constexpr int kTotDigits = 4;
constexpr int kTimerDigits = 2;
constexpr int kCellDigits = 4;
constexpr int kPickerDigits = 3;

// The picker list types of the Data Zone-CH/GID pairs and the home channel.
constexpr int kDataZoneList = 5;
constexpr int kNxdnDataZoneList = 6;
constexpr int kDataChannelList = 14;
constexpr int kNxdnDataChannelList = 15;
constexpr int kZoneChannelList = 16;

// Column 0 numbers the entries and column 1 holds the GIDs, so drawing and editing work on column
// 1.
const std::array<GridColumnDesc, 2> kGridColumns{{
    {kEntryTitleText, kEntryColumnWidth, kAlignCenter, kFontDefault},
    {kGidTitleText, kGidColumnWidth, kAlignCenter, kFontDefault},
}};

// The range tests below rely on related fields having consecutive item numbers. The -1 that
// ItemOfControl gives for an unknown control falls outside them.
bool IsPickerItem(int item) {
    return item >= kConvFieldDataZone && item <= kConvFieldHomeChannel;
}

bool IsZoneBox(int item) {
    return item == kConvFieldDataZone || item == kConvFieldNxdnDataZone;
}

bool IsListItem(int item) {
    return item >= kConvFieldDecodeCondition && item <= kConvFieldAudioDigital;
}

bool IsTimerItem(int item) {
    return item >= kConvFieldTot && item <= kConvFieldReset;
}

bool IsCheckItem(int item) {
    return item >= kConvFieldBclOverride && item <= kConvFieldScanList;
}

// Each box of a data zone pair has its own list type. The default serves the one picker left, the
// home channel.
int PickerListType(int item) {
    switch (item) {
        case kConvFieldDataZone:
            return kDataZoneList;
        case kConvFieldNxdnDataZone:
            return kNxdnDataZoneList;
        case kConvFieldDataChannel:
            return kDataChannelList;
        case kConvFieldNxdnDataChannel:
            return kNxdnDataChannelList;
        default:
            return kZoneChannelList;
    }
}

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

// Gives null when there is no screen host or the Zone Information screen is not open, so callers
// have to test the result.
CZnInfoView* ZoneInfo() {
    ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CZnInfoView>() : nullptr;
}


}  // namespace

// The position of a row is its item number, so the order must match the kConvField constants. Each
// row gives the label id, input id, extra id (the spin button of a timer), text number and control
// kind; 0 means that the row has no such control. A channel box has to come directly after its
// zone box, because the pair code reaches it with item + 1.
const std::array<SettingItemDesc, CConvEditView::kItemCount> CConvEditView::kItemRows{{
    {1272, 1273, 0, 10034002, K::Edit},
    {1420, 1506, 0, 10034003, K::ComboOrText},
    {1420, 1507, 0, 10034003, K::ComboOrText},
    {2018, 2016, 0, 10034016, K::ComboOrText},
    {2018, 2017, 0, 10034016, K::ComboOrText},
    {1423, 1505, 0, 10034004, K::ComboOrText},
    {1246, 1065, 0, 10034013, K::ComboOrText},
    {1247, 1066, 0, 10034508, K::ComboOrText},
    {1248, 1067, 0, 10034505, K::ComboOrText},
    {1199, 1053, 1200, 10034009, K::EditWithSpin},
    {1201, 1054, 1202, 10034010, K::EditWithSpin},
    {1203, 1055, 1204, 10034011, K::EditWithSpin},
    {1205, 1056, 1206, 10034012, K::EditWithSpin},
    {1419, 1419, 0, 10034015, K::CheckBox},
    {1418, 1418, 0, 10034006, K::CheckBox},
    {1095, 1095, 0, 10034007, K::CheckBox},
    {1370, 1370, 0, 10034008, K::PushButton},
    {2237, 0, 0, 10034017, K::GroupBox},
    {0, kGrid, 0, 0, K::Grid},
}};

// The form's rows: each Data Zone-CH/GID pair on one row, its channel box beside its zone box.
const std::array<SettingItemDesc, CConvEditView::kItemCount - 2> kFormRows{{
    CConvEditView::kItemRows[kConvFieldName],
    {1420, 1506, 1507, 10034003, K::ComboOrText},
    {2018, 2016, 2017, 10034016, K::ComboOrText},
    CConvEditView::kItemRows[5],  CConvEditView::kItemRows[6],  CConvEditView::kItemRows[7],
    CConvEditView::kItemRows[8],  CConvEditView::kItemRows[9],  CConvEditView::kItemRows[10],
    CConvEditView::kItemRows[11], CConvEditView::kItemRows[12], CConvEditView::kItemRows[13],
    CConvEditView::kItemRows[14], CConvEditView::kItemRows[15], CConvEditView::kItemRows[16],
    CConvEditView::kItemRows[17], CConvEditView::kItemRows[18],
}};

// The form is built before the signals are connected, because SelectZone and ReloadZone write to
// its controls.
CConvEditView::CConvEditView() {
    BuildForm();
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::ConvZoneSelected, this, &CConvEditView::SelectZone);
    connect(&notifier, &CViewNotifier::ZoneRecordsChanged, this, &CConvEditView::ReloadZone);
    connect(&notifier, &CViewNotifier::ConvEditViewForcedClose, this,
            [this] { forcedClose_ = true; });
    // Closing this screen closes the scan list that follows it.
    connect(this, &QObject::destroyed, [] { CScanListView::PostCloseOpenScreen(); });
}

int CConvEditView::InputOf(int item) {
    return item >= 0 && item < kItemCount ? kItemRows[static_cast<std::size_t>(item)].inputId : 0;
}

int CConvEditView::SpinOf(int item) {
    return item >= 0 && item < kItemCount ? kItemRows[static_cast<std::size_t>(item)].extraId : 0;
}

// Id 0 is turned away first: the table uses 0 for absent controls, so a search for it could match
// a row that has no such control.
int CConvEditView::ItemOfControl(int id, int field) {
    return id == 0 ? -1 : CInitCtrl::FindSettingItem(kItemRows, id, field);
}

CMyFlexGrid* CConvEditView::Grid() const {
    return GetItem<CMyFlexGrid>(kGrid);
}

// An item outside the table leaves the caller's text as it was.
void CConvEditView::GetItemLabelText(std::string& text, int item) {
    if (item >= 0 && item < kItemCount) {
        text = Text(kItemRows[static_cast<std::size_t>(item)].textNumber);
    }
}

std::string CConvEditView::GetPersistentGidColumnLabel(int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= kGridColumns.size()) {
        return {};
    }
    return Text(kGridColumns[static_cast<std::size_t>(column)].textNumber);
}

// ---- The form.

void CConvEditView::BuildForm() {
    FormBuilder builder(*this);
    // The pickers are made here and handed to the builder before BuildRows, as they need the zone
    // queries, and the zone boxes also need their typed-text signal connected.
    for (int item = kConvFieldDataZone; item <= kConvFieldHomeChannel; ++item) {
        auto* picker = new CComboGrCh(this);
        picker->SetZoneQueries(&CZonePickerSource::Instance());
        if (IsZoneBox(item)) {
            connect(picker, &CComboGrCh::TextTyped, this, [this, item] { OnZoneTyped(item); });
        }
        builder.Provide(InputOf(item), picker);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builder.BuildRows(kFormRows, this));
    // One hidden combo box serves all the list fields. ShowSharedList lays it over the field that
    // has the focus.
    auto* list = new QComboBox(this);
    list->hide();
    AddControl(kSharedList, list);
    // The cell editor and its spin button are children of the grid, so they can be made only after
    // BuildRows has created it.
    auto* cellEdit = new CInputChar(Grid());
    cellEdit->hide();
    AddControl(kCellEdit, cellEdit);
    auto* cellSpin = new CMySpin(Grid());
    cellSpin->SetBuddy(cellEdit);
    cellSpin->hide();
    AddControl(kCellSpin, cellSpin);

    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);

    CMyFlexGrid* grid = Grid();
    grid->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid, &CMSFlexGrid::MouseDown, this, [this](short button, short, int, int) {
        CMyFlexGrid& clicked = *Grid();
        clicked.ReleaseMouseOnDataCell();
        // Row 0 is the header. A click there, or with another button, gives the grid the focus
        // without opening an editor.
        if (button != Qt::LeftButton || clicked.GetMouseRow() <= 0) {
            clicked.SetFocus();
            return;
        }
        clicked.SetCurRow(clicked.GetMouseRow());
        clicked.SetCurCol(clicked.GetMouseCol());
        BeginCellEdit(false);
    });
    // This comes last so that the filter reaches every control registered above, the Help and
    // Close buttons included. A control added later would miss the key handling in eventFilter.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CConvEditView::SetUpInputs() {
    CInitCtrl& init = CInitCtrl::Instance();
    init.InitEdit(GetItem<CInputChar>(InputOf(kConvFieldName)), CInputChar::kTypeDoubleByte,
                  kNameCharacters, nullptr, CInitCtrl::kFontJapaneseGothic);
    // Each timer edit is set up together with its spin button. TOT takes up to four digits, the
    // other timers two.
    for (int item = kConvFieldTot; item <= kConvFieldReset; ++item) {
        init.InitEdit(GetItem<CInputChar>(InputOf(item)), CInputChar::kTypeDigits,
                      item == kConvFieldTot ? kTotDigits : kTimerDigits,
                      GetItem<CMySpin>(SpinOf(item)), 0);
    }
    init.InitEdit(GetItem<CInputChar>(kCellEdit), CInputChar::kTypeDigits, kCellDigits,
                  GetItem<CMySpin>(kCellSpin), 0);
    // The pickers take their digit edits, so that they show their texts before any list.
    for (int item = kConvFieldDataZone; item <= kConvFieldHomeChannel; ++item) {
        GetItem<CComboGrCh>(InputOf(item))->Fill(PickerListType(item), kPickerDigits, zone_);
    }
    // Fields that are not available are hidden and disabled with their label and extra control.
    // EnableItem later skips them, so they stay that way.
    for (int item = 0; item < kItemCount; ++item) {
        if (!CZoneManage::IsConvZoneFieldAvailable(item)) {
            const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
            for (const int id : {row.labelId, row.inputId, row.extraId}) {
                ControlHost::ShowItem(id, false);
                ControlHost::EnableItem(id, false);
            }
        }
    }
}

void CConvEditView::SetUpGrid() {
    CMyFlexGrid& grid = *Grid();
    // The extra row is the header, so entry 0 is in row 1 and the last entry is in row
    // kPersistentEntries.
    grid.SetRowCount(kPersistentEntries + 1);
    grid.SetColCount(static_cast<int>(kGridColumns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridFont(&grid);
    CInitCtrl::Instance().SetGridColumns(&grid, kGridColumns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.UpdatePageRows(kPersistentEntries);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

// The zone type is checked before any set-up, and the frame closes if the current zone is not
// conventional. After that the inputs and the grid are prepared before the values are shown, and
// the frame is fitted last, when the unavailable fields are already hidden.
void CConvEditView::OnInitialUpdate() {
    if (const CZnInfoView* info = ZoneInfo()) {
        zone_ = info->GetCurrentZone();
    }
    const std::uint8_t type = Zones().GetCurrentZoneType();
    if (type != CZoneManage::kConvMarker) {
        CloseFrame();
        return;
    }
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetUpInputs();
    SetUpGrid();
    UpdateCaption();
    DisplayAndEnableAll();
    CFrameFit::FitToForm(this);
}

void CConvEditView::UpdateCaption() {
    // The caption shows the 1-based number: zone_ 4 appears as 5.
    const std::string caption = Text(kCaptionText) + " [ " + Text(kZoneText) + " - " +
                                std::to_string(zone_ + 1) + " ]";
    setWindowTitle(Cp932::ToUnicode(caption));
}

// ---- Showing.

void CConvEditView::SelectZone(int zone) {
    // The new zone is kept even when it turns out not to be present; in that case the frame closes
    // and nothing is drawn. ReloadZone uses this path too, so removing the shown zone closes the
    // screen.
    zone_ = zone;
    if (!Zones().IsZonePresent(zone)) {
        CloseFrame();
        return;
    }
    UpdateCaption();
    DisplayAndEnableAll();
    TellScanList();
}

void CConvEditView::ReloadZone() {
    SelectZone(zone_);
}

void CConvEditView::DisplayItem(int item) {
    std::string text;
    // The answer has several uses: -1 means that there is nothing to show, 1 means a ticked check
    // box, and for a data zone it is the zone number that OnPickerFocus uses. Items from the scan
    // table button onwards have no value to show here.
    const int answer = Zones().GetConvZoneFieldText(zone_, item, text);
    if (answer == -1 || item >= kConvFieldScanTable) {
        return;
    }
    const int id = InputOf(item);
    if (auto* box = GetItem<QCheckBox>(id)) {
        box->setChecked(answer == 1);
        return;
    }
    if (auto* picker = GetItem<QComboBox>(id)) {
        // The text may be missing from the list, which gives index -1. The edit text is set after
        // the index, because changing the index also changes the text of an editable combo box.
        const int index = picker->findText(Cp932::ToUnicode(text));
        picker->setCurrentIndex(index);
        picker->setEditText(Cp932::ToUnicode(text));
        return;
    }
    SetItemText(id, text);
}

void CConvEditView::EnableItem(int item) {
    if (!CZoneManage::IsConvZoneFieldAvailable(item)) {
        return;
    }
    const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
    const bool enabled = Zones().IsConvZoneFieldEnabled(zone_, item);
    for (const int id : {row.inputId, row.extraId}) {
        if (id != 0) {
            // The qualified call is the one that takes a control id. Plain EnableItem in this
            // class takes an item number.
            ControlHost::EnableItem(id, enabled);
        }
    }
}

void CConvEditView::DisplayAndEnableAll() {
    for (int item = 0; item < kItemCount; ++item) {
        DisplayItem(item);
        EnableItem(item);
    }
    DrawGrid();
}

void CConvEditView::DrawGrid() {
    CMyFlexGrid& grid = *Grid();
    const bool enabled = Zones().IsConvZoneFieldEnabled(zone_, kConvFieldPersistentGids);
    // Enabling works on the current cell, so the loop moves the grid's cursor through the rows.
    // The user's position is saved here and put back after the loop.
    const int row = grid.GetCurRow();
    const int col = grid.GetCurCol();
    for (int entry = 0; entry < kPersistentEntries; ++entry) {
        std::string text;
        Zones().GetPersistentGidText(zone_, entry, 1, text);
        grid.SetCellText(entry + 1, 1, text);
        grid.SetCurRow(entry + 1);
        grid.SetCurCol(1);
        grid.SetCellEnabled(enabled);
    }
    grid.SetCurRow(row);
    grid.SetCurCol(col);
}

void CConvEditView::TellScanList() const {
    CScanListView::FollowZone(zone_);
}

// ---- Edits and timers.

void CConvEditView::CommitEdit(int item) {
    // The field is read back after storing, so the box shows what the model holds, whether or not
    // it took the typed text.
    Zones().SetConvZoneFieldText(GetItemText(InputOf(item)), zone_, item);
    DisplayItem(item);
    if (item == kConvFieldName) {
        if (CZnInfoView* info = ZoneInfo()) {
            info->RefreshGrid(CZoneManage::kKindConv, zone_, 0, CZnInfoView::kRedisplayName);
        }
    }
    // Which fields are enabled can depend on TOT, so the state of every field is asked for again.
    if (item == kConvFieldTot) {
        for (int other = 0; other < kItemCount; ++other) {
            EnableItem(other);
        }
    }
}

void CConvEditView::OnTimerSpin(int item, int direction) {
    // The typed text is stored before the step, so that the step starts from it. With 60 stored
    // and 120 typed, an accepted 120 is what gets stepped.
    Zones().SetConvZoneFieldText(GetItemText(InputOf(item)), zone_, item);
    Zones().StepConvZoneTimer(zone_, item, direction);
    DisplayItem(item);
    if (auto* edit = GetItem<CInputChar>(InputOf(item))) {
        edit->selectAll();
    }
}

// ---- The zone and channel pickers.

void CConvEditView::OnPickerFocus(int item) {
    auto* picker = GetItem<CComboGrCh>(InputOf(item));
    if (picker == nullptr) {
        return;
    }
    int zone = zone_;
    // A channel box lists the channels of the zone chosen beside it, whose item number is one
    // lower. That zone number is 1-based, so 3 becomes zone index 2. The other pickers are filled
    // for the zone being edited.
    if (item == kConvFieldDataChannel || item == kConvFieldNxdnDataChannel) {
        std::string text;
        zone = Zones().GetConvZoneFieldText(zone_, item - 1, text) - 1;
    }
    // The list is filled at each focus, since the zone it depends on may have changed since the
    // last time.
    picker->Fill(PickerListType(item), kPickerDigits, zone);
    DisplayItem(item);
    // The pair is remembered when its zone box gets the focus, before typing can change it.
    // SetPairBack and OnZoneTyped both restore from this copy, so it has to hold the zone and
    // channel texts from before the edit.
    if (IsZoneBox(item)) {
        savedPair_ = {GetItemText(InputOf(item)), GetItemText(InputOf(item + 1))};
    }
    Zones().RefreshChannelEditView();
}

// The picker's text (a chosen entry's or a typed one) is stored when it differs from what is
// stored, so that leaving a picker unchanged stores nothing.
bool CConvEditView::StorePicker(int item) {
    std::string stored;
    Zones().GetConvZoneFieldText(zone_, item, stored);
    const std::string typed = GetItemText(InputOf(item));
    return typed == stored || Zones().SetConvZoneFieldText(typed, zone_, item) == 1;
}

// The zone is stored before the channel, because the channel is a number within that zone.
void CConvEditView::SetPairBack(int zoneItem) {
    Zones().SetConvZoneFieldText(savedPair_[0], zone_, zoneItem);
    Zones().SetConvZoneFieldText(savedPair_[1], zone_, zoneItem + 1);
}


// Runs both when an entry is chosen and when the picker loses the focus. Text equal to the stored
// value counts as accepted without being stored again. A refused text gives the message that fits
// the field, and the stored value is then shown again.
void CConvEditView::OnPickerLeft(int item) {
    if (StorePicker(item)) {
        DisplayItem(item);
    } else if (item == kConvFieldHomeChannel) {
        CMessage::Instance().ShowErrorId(this, kHomeChannelRefusedText);
    } else {
        const bool nxdn = item == kConvFieldNxdnDataZone || item == kConvFieldNxdnDataChannel;
        nxdn ? CZoneManage::ShowInvalidNxdnDataZoneMessage(this)
             : CZoneManage::ShowInvalidDataZoneMessage(this);
        // OnZoneTyped may already have stored part of the typing. If the zone was 3 and the user
        // types 19, the 1 can be accepted and the 19 refused; the saved pair then brings back 3
        // and its channel.
        if (IsZoneBox(item)) {
            SetPairBack(item);
        }
    }
    // For the home channel this value means nothing and is not used below.
    const int zoneItem = IsZoneBox(item) ? item : item - 1;
    DisplayItem(item);
    if (item != kConvFieldHomeChannel) {
        DisplayItem(zoneItem);
        DisplayItem(zoneItem + 1);
        EnableItem(zoneItem + 1);
    }
    Zones().RefreshChannelEditView();
}

// Each accepted zone text is stored as it is typed, so that the channel box follows the zone
// being typed; typing the zone back to what it was brings its channel back too.
void CConvEditView::OnZoneTyped(int zoneItem) {
    const std::string typed = GetItemText(InputOf(zoneItem));
    const bool accepted = Zones().SetConvZoneFieldText(typed, zone_, zoneItem) == 1;
    // A zone text equal to the remembered one also gets its remembered channel back.
    if (accepted && typed == savedPair_[0]) {
        Zones().SetConvZoneFieldText(savedPair_[1], zone_, zoneItem + 1);
    }
    DisplayItem(zoneItem + 1);
    EnableItem(zoneItem + 1);
    // The model judges the stored zone, not the refused text in the box, so the channel box is
    // disabled here after EnableItem has set its state.
    if (!accepted) {
        ControlHost::EnableItem(InputOf(zoneItem + 1), false);
    }
}

// ---- Check boxes and the shared list.

void CConvEditView::OnCheckBox(int item) {
    const auto* box = GetItem<QCheckBox>(InputOf(item));
    Zones().SetConvZoneCheckField(zone_, item, box->isChecked());
    DisplayItem(item);
    if (item == kConvFieldZoneAdd) {
        EnableItem(kConvFieldZoneAdd);
        TellScanList();
    } else if (item == kConvFieldScanList) {
        EnableItem(kConvFieldScanTable);
        TellScanList();
    }
}

void CConvEditView::ShowSharedList(int item) {
    auto* edit = GetItem<CEditCbDummy>(InputOf(item));
    auto* list = GetItem<QComboBox>(kSharedList);
    if (edit == nullptr || list == nullptr) {
        return;
    }
    // The owner is remembered because the notifications of the shared list carry only the list's
    // own id. OnSharedListChosen and HideSharedList find the item through it.
    listOwner_ = edit;
    std::vector<int> texts;
    // The two vectors run in parallel: the value at an index is the data stored for the text at
    // that index.
    std::vector<int> values;
    CZoneManage::GetConvZoneFieldChoices(item, texts, values);
    CInitCtrl& init = CInitCtrl::Instance();
    init.FillComboFromTextIds(list, texts, values);
    init.ShowComboOverEdit(edit, list, GetItemText(InputOf(item)), 1, this);
}

void CConvEditView::OnSharedListChosen() {
    const auto* list = GetItem<QComboBox>(kSharedList);
    const int item = ItemOfControl(GetControlId(listOwner_), CInitCtrl::kFieldInputId);
    if (list == nullptr || item < 0 || list->currentIndex() < 0) {
        return;
    }
    // The value stored is the entry's data, not its text or position. The covered field gets its
    // new text later, when HideSharedList runs as the list loses the focus.
    CZoneHeaderChoices::SetConvZoneChoice(zone_, item, list->currentData().toInt());
    for (int other = 0; other < kItemCount; ++other) {
        EnableItem(other);
    }
}

void CConvEditView::HideSharedList() {
    if (listOwner_ == nullptr) {
        return;
    }
    const int item = ItemOfControl(GetControlId(listOwner_), CInitCtrl::kFieldInputId);
    CInitCtrl::Instance().ShowInsteadOf(listOwner_, GetDlgItem(kSharedList), 0);
    if (item >= 0) {
        DisplayItem(item);
    }
}

// ---- The persistent GID grid.

int CConvEditView::BeginCellEdit(bool empty) {
    CMyFlexGrid& grid = *Grid();
    const int row = grid.GetCurRow();
    if (grid.GetCurCol() != 1 || row < 1 || row > kPersistentEntries ||
        Zones().GetZoneKind(zone_) != CZoneManage::kKindConv) {
        return 0;
    }
    // The entry is remembered because the grid's cursor may have moved by the time the edit is
    // stored. Row 3 is entry 2.
    editEntry_ = row - 1;
    std::string text;
    if (!empty) {
        Zones().GetPersistentGidText(zone_, editEntry_, 1, text);
    }
    auto* edit = GetItem<CInputChar>(kCellEdit);
    grid.EditCellWithSpin(edit, GetDlgItem(kCellSpin), text, true, true);
    // An editor opened blank counts as modified, so Delete followed by leaving the cell submits
    // the empty text. One opened with the stored text submits nothing until the user changes it.
    edit->setModified(empty);
    return 1;
}

void CConvEditView::CommitCell() {
    auto* edit = GetItem<CInputChar>(kCellEdit);
    if (cellCommitBusy_ || edit == nullptr || !edit->isVisible() || editEntry_ < 0) {
        return;
    }
    // The message box and the closing of the editor can both move the focus and bring a second
    // kill-focus notification here. The flag makes that inner call return at once.
    cellCommitBusy_ = true;
    if (edit->isModified()) {
        const int enabled =
            Zones().IsConvZoneFieldEnabled(zone_, kConvFieldPersistentGids) ? 1 : 0;
        if (Zones().SetPersistentGidFromText(GetItemText(kCellEdit), zone_, editEntry_,
                                             enabled) == 0) {
            CZoneManage::ShowInvalidGroupIdMessage(this);
        }
    }
    // The cells are redrawn from the model whether the text was accepted or refused, so a refused
    // GID gives way to the stored one.
    DrawGrid();
    Grid()->EndOverlayEdit(true);
    cellCommitBusy_ = false;
}

void CConvEditView::StepCell(int direction) {
    auto* edit = GetItem<CInputChar>(kCellEdit);
    if (edit == nullptr || editEntry_ < 0) {
        return;
    }
    const int enabled = Zones().IsConvZoneFieldEnabled(zone_, kConvFieldPersistentGids) ? 1 : 0;
    // The model steps from the text in the editor, stores the result, and the editor then shows
    // what was stored.
    Zones().StepPersistentGid(GetItemText(kCellEdit), zone_, editEntry_, enabled, direction);
    std::string text;
    Zones().GetPersistentGidText(zone_, editEntry_, 1, text);
    SetItemText(kCellEdit, text);
    // The stepped value is already stored, so CommitCell must not take it for an unsaved edit.
    edit->setModified(false);
    edit->selectAll();
    DrawGrid();
}

bool CConvEditView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *Grid();
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens the editor where the cell can be edited, and otherwise moves on to the
            // next cell.
            if (BeginCellEdit(false) == 0) {
                grid.AdvanceCell(1);
            }
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            BeginCellEdit(true);
            return true;
        case Qt::Key_Escape:
            CloseFrame();
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        default:
            break;
    }
    auto* edit = GetItem<CInputChar>(kCellEdit);
    // Keys that the cell editor would not take, or that carry no text, are left to the grid.
    if (key.text().isEmpty() || edit == nullptr || edit->IsKeyAccepted(key) == 0) {
        return false;
    }
    // Typing on a cell replaces its content: the editor opens blank and the key is posted to it as
    // its first character. Pressing 5 on a cell that holds 123 leaves 5 in the editor. The event
    // queue takes ownership of the new event.
    if (BeginCellEdit(true) == 1) {
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CConvEditView::OnEditorKey(QKeyEvent& key) {
    CMyFlexGrid& grid = *Grid();
    auto* edit = GetItem<CInputChar>(kCellEdit);
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Moving the focus to the grid makes the editor lose it, which runs CommitCell. The
            // cell is therefore stored before the cursor advances.
            grid.SetFocus();
            grid.AdvanceCell(1);
            return true;
        case Qt::Key_Escape:
            // The old text is put back and the modified mark cleared before the focus moves, so
            // the CommitCell that follows stores nothing.
            edit->setText(Cp932::ToUnicode(grid.GetSavedCellText()));
            edit->setModified(false);
            grid.SetFocus();
            return true;
        case Qt::Key_F1:
            grid.SetFocus();
            return true;
        default:
            return false;
    }
}

// ---- Notifications.

bool CConvEditView::OnCommand(int id, int notification) {
    // The shared list and the cell editor are not in kItemRows, so they are handled by id before
    // the item lookup.
    if (id == kSharedList) {
        if (notification == ctlnotify::kComboSelChange) {
            OnSharedListChosen();
        } else if (notification == ctlnotify::kComboKillFocus) {
            HideSharedList();
        }
        return true;
    }
    if (id == kCellEdit) {
        if (notification == ctlnotify::kEditKillFocus) {
            CommitCell();
        }
        return true;
    }
    const int item = ItemOfControl(id, CInitCtrl::kFieldInputId);
    if (IsPickerItem(item)) {
        // Gaining the focus fills the picker; choosing an entry and losing the focus both store
        // it. Its other notifications are consumed without effect.
        if (notification == ctlnotify::kComboSetFocus) {
            OnPickerFocus(item);
        } else if (notification == ctlnotify::kComboSelChange ||
                   notification == ctlnotify::kComboKillFocus) {
            OnPickerLeft(item);
        }
        return true;
    }
    if (IsListItem(item) && notification == ctlnotify::kEditSetFocus) {
        ShowSharedList(item);
        return true;
    }
    if ((item == kConvFieldName || IsTimerItem(item)) &&
        notification == ctlnotify::kEditKillFocus) {
        CommitEdit(item);
        return true;
    }
    // From here on only button clicks matter, so everything else goes to the base class.
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    if (IsCheckItem(item)) {
        OnCheckBox(item);
        return true;
    }
    if (item == kConvFieldScanTable) {
        if (ScreenHost* host = ScreenHost::Instance()) {
            host->PostCommand(cmd::kScanList);
        }
        return true;
    }
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

bool CConvEditView::OnNotify(int id, int code, int value) {
    if (code != ctlnotify::kSpinDeltaPos) {
        return FormView::OnNotify(id, code, value);
    }
    // The cell's spin button is not in kItemRows either. The timers' spin buttons are found
    // through the extra id column, and value is the direction of the step.
    if (id == kCellSpin) {
        StepCell(value);
        return true;
    }
    const int item = ItemOfControl(id, CInitCtrl::kFieldExtraId);
    if (IsTimerItem(item)) {
        OnTimerSpin(item, value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

// Leaving with a data zone whose channel is missing is refused while the Zone Information screen
// still shows this conventional zone.
bool CConvEditView::CheckDataZoneChannels() {
    // Taking the focus away makes the field being edited store its text first, so the check below
    // sees the latest values.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr &&
                                                        isAncestorOf(focused)) {
        focused->clearFocus();
    }
    const int result = Zones().CheckDataZoneChannels(zone_);
    const CZnInfoView* info = ZoneInfo();
    const bool infoOnThisKind =
        info != nullptr && Zones().GetZoneKind(info->GetCurrentZone()) == CZoneManage::kKindConv;
    // A result of 0 means that nothing is missing. A failing check is also passed over when all
    // screens are closing or a forced close was announced, since the close must not be held up
    // then.
    if (result == 0 || ScreenHost::IsEveryScreenClosing() || forcedClose_ || !infoOnThisKind) {
        return true;
    }
    // The result names the failing pair as the warning's kind does (2: the NXDN pair).
    CZoneManage::ShowZoneChannelWarning(this, kDialogId, result);
    return false;
}

std::intptr_t CConvEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                          std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            ReloadZone();
            return 0;
        case appmsg::kCloseRequest:
            // The close request is answered with 0 to let the frame close, or with kKeepFrameOpen
            // after the warning has been shown.
            return CheckDataZoneChannels() ? 0 : CChildFrame::kKeepFrameOpen;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// ---- Keys, activation and destruction.

bool CConvEditView::OnKey(QWidget* control, const QKeyEvent& key) {
    const int id = GetControlId(control);
    const bool listOpen = GetDlgItem(kSharedList)->isVisible() ||
                          (qobject_cast<QComboBox*>(control) != nullptr &&
                           qobject_cast<QComboBox*>(control)->view()->isVisible());
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Escape:
            // With a list open, Escape is left to the list, so that it does not close the whole
            // screen.
            if (listOpen) {
                return false;
            }
            CloseFrame();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // These three buttons keep Enter for themselves. On other controls it moves to the
            // next one, as Tab does, and leaving a field stores it.
            if (id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton ||
                id == InputOf(kConvFieldScanTable)) {
                return false;
            }
            focusNextChild();
            return true;
        default:
            return false;
    }
}

bool CConvEditView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        // The cell editor has its own key rules, and a key that OnEditorKey declines goes straight
        // to the editor. Keys for the grid skip OnKey, because the handler set in BuildForm deals
        // with them.
        if (watched == GetDlgItem(kCellEdit)) {
            return OnEditorKey(key);
        }
        if (watched != Grid() && OnKey(qobject_cast<QWidget*>(watched), key)) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

// Catches up with the Zone Information screen when this one becomes active. The same zone needs no
// work, another conventional zone is loaded here, and a zone of another kind closes the frame.
void CConvEditView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const CZnInfoView* info = ZoneInfo();
    if (info == nullptr || info->GetCurrentZone() == zone_) {
        return;
    }
    if (Zones().GetZoneKind(info->GetCurrentZone()) != CZoneManage::kKindConv) {
        CloseFrame();
        return;
    }
    SelectZone(info->GetCurrentZone());
}

void CConvEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { OnActivated(); });
}
