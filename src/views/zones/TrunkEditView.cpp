#include "views/zones/TrunkEditView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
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
constexpr int kHomeGidRefusedText = 10026052;

constexpr int kNameCharacters = 14;
constexpr int kWeightDigits = 1;
constexpr int kNumberDigits = 3;
constexpr int kPickerDigits = 3;

constexpr int kDataZoneList = 5;
constexpr int kDataGidList = 14;
constexpr int kZoneGidList = 11;

constexpr int kFixIdRowsWithSecond = 4;
constexpr int kFixIdRowsServed = 3;
constexpr int kBlockIdRows = 3;
constexpr int kGridColumns = 3;
constexpr int kTitleColumnWidth = 125;
constexpr int kValueColumnWidth = 80;
constexpr int kAlignCenter = 4;
constexpr int kFontDefault = 1;
constexpr int kCornerText = 0;

const std::array<GridColumnDesc, kGridColumns> kFixColumns{{
    {kCornerText, kTitleColumnWidth, kAlignCenter, kFontDefault},
    {10035017, kValueColumnWidth, kAlignCenter, kFontDefault},
    {10035018, kValueColumnWidth, kAlignCenter, kFontDefault},
}};
const std::array<GridColumnDesc, kGridColumns> kBlockColumns{{
    {kCornerText, kTitleColumnWidth, kAlignCenter, kFontDefault},
    {10035020, kValueColumnWidth, kAlignCenter, kFontDefault},
    {10035021, kValueColumnWidth, kAlignCenter, kFontDefault},
}};
const std::array<GridRowTitleDesc, kFixIdRowsWithSecond> kFixRowTitles{{
    {1, 10072004},
    {2, 10036006},
    {3, 10035016},
    {4, 10041019},
}};
const std::array<GridRowTitleDesc, kBlockIdRows> kBlockRowTitles{{
    {1, 10045007},
    {2, 10114004},
    {3, 10031403},
}};

bool IsPickerItem(int item) {
    return item == kTrunkFieldDataZone || item == kTrunkFieldDataGid ||
           item == kTrunkFieldHomeGid;
}

bool IsListItem(int item) {
    return item == kTrunkFieldSpacing || item == kTrunkFieldAudio ||
           item == kTrunkFieldEncodeType || item == kTrunkFieldDecodeType;
}

bool IsNumberItem(int item) {
    return item == kTrunkFieldScanWeight || item == kTrunkFieldDataDelay ||
           item == kTrunkFieldTotDispatch || item == kTrunkFieldTotTelephone;
}

bool IsCheckItem(int item) {
    return item == kTrunkFieldZoneAdd || item == kTrunkFieldScanList ||
           (item >= kTrunkFieldAutoTelephone && item <= kTrunkFieldTaKey);
}

constexpr int kTableItem = 14;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

CZnInfoView* ZoneInfo() {
    ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CZnInfoView>() : nullptr;
}


}  // namespace

const std::array<SettingItemDesc, CTrunkEditView::kItemCount> CTrunkEditView::kItemRows{{
    {1272, 1273, 0, 10035002, K::Edit},
    {1301, 1044, 1089, 10035003, K::EditWithSpin},
    {1303, 1069, 0, 10035004, K::ComboOrText},
    {1274, 1511, 0, 10034003, K::ComboOrText},
    {1274, 1512, 0, 10034003, K::ComboOrText},
    {1275, 1305, 1369, 10035005, K::EditWithSpin},
    {1319, 1513, 0, 10035006, K::ComboOrText},
    {1242, 1063, 1243, 10035008, K::EditWithSpin},
    {1244, 1064, 1245, 10035009, K::EditWithSpin},
    {1247, 1066, 0, 10034014, K::ComboOrText},
    {1248, 1067, 0, 10035010, K::ComboOrText},
    {1249, 1068, 0, 10035011, K::ComboOrText},
    {1418, 1418, 0, 10034006, K::CheckBox},
    {1095, 1095, 0, 10034007, K::CheckBox},
    {1370, 1370, 0, 10034008, K::PushButton},
    {1096, 1096, 0, 10035012, K::CheckBox},
    {1097, 1097, 0, 10035013, K::CheckBox},
    {1098, 1098, 0, 10035014, K::CheckBox},
    {1306, 0, 0, 10035015, K::GroupBox},
    {0, kFixGrid, 0, 0, K::Grid},
    {1314, 0, 0, 10035019, K::GroupBox},
    {0, kBlockGrid, 0, 0, K::Grid},
}};

// The form's rows: the Data Zone-CH/GID pair on one row, its GID box beside its zone box.
const std::array<SettingItemDesc, CTrunkEditView::kItemCount - 1> kFormRows{{
    CTrunkEditView::kItemRows[0],  CTrunkEditView::kItemRows[1],
    CTrunkEditView::kItemRows[2],  {1274, 1511, 1512, 10034003, K::ComboOrText},
    CTrunkEditView::kItemRows[5],  CTrunkEditView::kItemRows[6],  CTrunkEditView::kItemRows[7],
    CTrunkEditView::kItemRows[8],  CTrunkEditView::kItemRows[9],  CTrunkEditView::kItemRows[10],
    CTrunkEditView::kItemRows[11], CTrunkEditView::kItemRows[12], CTrunkEditView::kItemRows[13],
    CTrunkEditView::kItemRows[14], CTrunkEditView::kItemRows[15], CTrunkEditView::kItemRows[16],
    CTrunkEditView::kItemRows[17], CTrunkEditView::kItemRows[18], CTrunkEditView::kItemRows[19],
    CTrunkEditView::kItemRows[20], CTrunkEditView::kItemRows[21],
}};

CTrunkEditView::CTrunkEditView() {
    BuildForm();
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::TrunkZoneSelected, this, &CTrunkEditView::SelectZone);
    connect(&notifier, &CViewNotifier::ZoneRecordsChanged, this, &CTrunkEditView::ReloadZone);
    connect(&notifier, &CViewNotifier::TrunkEditViewForcedClose, this,
            [this] { forcedClose_ = true; });
    // Closing this screen closes the scan list that follows it.
    connect(this, &QObject::destroyed, [] { CScanListView::PostCloseOpenScreen(); });
}

int CTrunkEditView::InputOf(int item) {
    return item >= 0 && item < kItemCount ? kItemRows[static_cast<std::size_t>(item)].inputId : 0;
}

int CTrunkEditView::SpinOf(int item) {
    return item >= 0 && item < kItemCount ? kItemRows[static_cast<std::size_t>(item)].extraId : 0;
}

int CTrunkEditView::ItemOfControl(int id, int field) {
    return id == 0 ? -1 : CInitCtrl::FindSettingItem(kItemRows, id, field);
}

CMyFlexGrid* CTrunkEditView::FixGrid() const {
    return GetItem<CMyFlexGrid>(kFixGrid);
}

CMyFlexGrid* CTrunkEditView::BlockGrid() const {
    return GetItem<CMyFlexGrid>(kBlockGrid);
}

void CTrunkEditView::GetItemLabelText(std::string& text, int field) {
    if (field >= 0 && field < kItemCount) {
        text = Text(kItemRows[static_cast<std::size_t>(field)].textNumber);
    } else if (field >= kTrunkFieldFixId1 && field < kTrunkFieldBlockFirst) {
        text = Text(kFixRowTitles[static_cast<std::size_t>((field - kTrunkFieldFixId1) / 2)]
                        .textNumber);
    } else if (field >= kTrunkFieldBlockFirst && field <= kTrunkFieldBlockLast) {
        text = Text(kBlockRowTitles[static_cast<std::size_t>((field - kTrunkFieldBlockFirst) / 2)]
                        .textNumber);
    }
}

// ---- The form.

void CTrunkEditView::BuildForm() {
    FormBuilder builder(*this);
    for (const int item : {kTrunkFieldDataZone, kTrunkFieldDataGid, kTrunkFieldHomeGid}) {
        auto* picker = new CComboGrCh(this);
        picker->SetZoneQueries(&CZonePickerSource::Instance());
        if (item == kTrunkFieldDataZone) {
            connect(picker, &CComboGrCh::TextTyped, this, [this, item] { OnZoneTyped(item); });
        }
        builder.Provide(InputOf(item), picker);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builder.BuildRows(kFormRows, this));
    auto* list = new QComboBox(this);
    list->hide();
    AddControl(kSharedList, list);
    for (const int id : {kFixEdit, kBlockEdit}) {
        auto* edit = new CInputChar(GetDlgItem(id == kFixEdit ? kFixGrid : kBlockGrid));
        edit->hide();
        AddControl(id, edit);
    }
    auto* spin = new CMySpin(FixGrid());
    spin->SetBuddy(GetDlgItem(kFixEdit));
    spin->hide();
    AddControl(kFixSpin, spin);
    auto* fixList = new QComboBox(FixGrid());
    fixList->hide();
    AddControl(kFixList, fixList);

    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);
    WatchGrid(FixGrid());
    WatchGrid(BlockGrid());
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CTrunkEditView::WatchGrid(CMyFlexGrid* grid) {
    grid->SetKeyHandler([this, grid](QKeyEvent& key) { return OnGridKey(*grid, key); });
    connect(grid, &CMSFlexGrid::MouseDown, this, [this, grid](short button, short, int, int) {
        grid->ReleaseMouseOnDataCell();
        if (button != Qt::LeftButton || grid->GetMouseRow() <= 0 || grid->GetMouseCol() <= 0) {
            grid->SetFocus();
            return;
        }
        grid->SetCurRow(grid->GetMouseRow());
        grid->SetCurCol(grid->GetMouseCol());
        BeginCellEdit(*grid, false);
    });
}

void CTrunkEditView::SetUpInputs() {
    CInitCtrl& init = CInitCtrl::Instance();
    init.InitEdit(GetItem<CInputChar>(InputOf(kTrunkFieldName)), CInputChar::kTypeAny,
                  kNameCharacters, nullptr, CInitCtrl::kFontLcdSymbol);
    for (const int item : {kTrunkFieldScanWeight, kTrunkFieldDataDelay, kTrunkFieldTotDispatch,
                           kTrunkFieldTotTelephone}) {
        init.InitEdit(GetItem<CInputChar>(InputOf(item)), CInputChar::kTypeDigits,
                      item == kTrunkFieldScanWeight ? kWeightDigits : kNumberDigits,
                      GetItem<CMySpin>(SpinOf(item)), 0);
    }
    init.InitEdit(GetItem<CInputChar>(kFixEdit), CInputChar::kTypeDigits, kNumberDigits,
                  GetItem<CMySpin>(kFixSpin), 0);
    init.InitEdit(GetItem<CInputChar>(kBlockEdit), CInputChar::kTypeDigits, kNumberDigits,
                  nullptr, 0);
    // The pickers take their digit edits, so that they show their texts before any list.
    GetItem<CComboGrCh>(InputOf(kTrunkFieldDataZone))->Fill(kDataZoneList, kPickerDigits, zone_);
    GetItem<CComboGrCh>(InputOf(kTrunkFieldDataGid))->Fill(kDataGidList, kPickerDigits, zone_);
    GetItem<CComboGrCh>(InputOf(kTrunkFieldHomeGid))->Fill(kZoneGidList, kPickerDigits, zone_);
    if (!CZoneManage::IsTrunkZoneFieldAvailable(kTrunkFieldDecodeType)) {
        const SettingItemDesc& row = kItemRows[kTrunkFieldDecodeType];
        ControlHost::ShowItem(row.labelId, false);
        ControlHost::ShowItem(row.inputId, false);
    }
}

void CTrunkEditView::SetUpGrids() {
    fixRows_ = CZoneManage::IsTrunkZoneFieldAvailable(kTrunkFieldFixSecond1) ? kFixIdRowsWithSecond
                                                                             : kFixIdRowsServed;
    CInitCtrl& init = CInitCtrl::Instance();
    const auto setUp = [&init](CMyFlexGrid& grid, int rows,
                               std::span<const GridColumnDesc> columns,
                               std::span<const GridRowTitleDesc> titles) {
        grid.SetRowCount(rows + 1);
        grid.SetColCount(kGridColumns);
        grid.SetFixedRowCount(1);
        grid.SetFixedColCount(1);
        init.SetGridFont(&grid);
        init.SetGridColumns(&grid, columns, 0);
        init.SetGridRowTitles(&grid, titles.first(static_cast<std::size_t>(rows)));
        // The corner cell stays empty.
        grid.SetCellText(0, 0, {});
        grid.SetRowSelectMode(false);
        grid.UpdatePageRows(rows);
        grid.FitWindow();
        grid.SetDefaultGridLineColor();
        grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    };
    setUp(*FixGrid(), fixRows_, kFixColumns, kFixRowTitles);
    setUp(*BlockGrid(), kBlockIdRows, kBlockColumns, kBlockRowTitles);
}

void CTrunkEditView::OnInitialUpdate() {
    if (const CZnInfoView* info = ZoneInfo()) {
        zone_ = info->GetCurrentZone();
    }
    if (Zones().GetCurrentZoneType() != CZoneManage::kTrunkMarker) {
        CloseFrame();
        return;
    }
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetUpInputs();
    SetUpGrids();
    UpdateCaption();
    DisplayAndEnableAll();
    CFrameFit::FitToForm(this);
}

void CTrunkEditView::UpdateCaption() {
    const std::string caption = Text(kCaptionText) + " [ " + Text(kZoneText) + " - " +
                                std::to_string(zone_ + 1) + " ]";
    setWindowTitle(Cp932::ToUnicode(caption));
}

// ---- Showing.

void CTrunkEditView::SelectZone(int zone) {
    zone_ = zone;
    if (!Zones().IsZonePresent(zone)) {
        CloseFrame();
        return;
    }
    UpdateCaption();
    DisplayAndEnableAll();
    CScanListView::FollowZone(zone_);
}

void CTrunkEditView::ReloadZone() {
    SelectZone(zone_);
}

void CTrunkEditView::DisplayItem(int item) {
    std::string text;
    const int answer = Zones().GetTrunkZoneFieldText(zone_, item, text);
    const int id = InputOf(item);
    if (answer == -1 || id == 0 || item == kTableItem) {
        return;
    }
    if (auto* box = GetItem<QCheckBox>(id)) {
        box->setChecked(answer == 1);
        return;
    }
    if (auto* picker = GetItem<QComboBox>(id)) {
        picker->setCurrentIndex(picker->findText(Cp932::ToUnicode(text)));
        picker->setEditText(Cp932::ToUnicode(text));
        return;
    }
    SetItemText(id, text);
}

void CTrunkEditView::EnableItem(int item) {
    const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
    if (row.kind == K::GroupBox || row.kind == K::Grid) {
        return;
    }
    const bool enabled = Zones().IsTrunkZoneFieldEnabled(zone_, item);
    for (const int id : {row.inputId, row.extraId}) {
        if (id != 0) {
            ControlHost::EnableItem(id, enabled);
        }
    }
}

void CTrunkEditView::DisplayAndEnableAll() {
    for (int item = 0; item < kItemCount; ++item) {
        DisplayItem(item);
        EnableItem(item);
    }
    DrawGrids();
}

int CTrunkEditView::CellField(const CMyFlexGrid& grid, int row, int col) const {
    const int first = &grid == FixGrid() ? kTrunkFieldFixId1 : kTrunkFieldBlockFirst;
    return first + (col - 1) + 2 * (row - 1);
}

void CTrunkEditView::DrawGrids() {
    for (CMyFlexGrid* grid : {FixGrid(), BlockGrid()}) {
        const bool fixed = grid == FixGrid();
        const int rows = fixed ? fixRows_ : kBlockIdRows;
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col < kGridColumns; ++col) {
                const int field = CellField(*grid, row, col);
                std::string text;
                Zones().GetTrunkZoneFieldText(zone_, field, text);
                if (fixed && !Zones().IsTrunkZoneFieldEnabled(zone_, field)) {
                    text.clear();
                }
                grid->SetCellText(row, col, text);
            }
        }
    }
}

// ---- Edits, spins and pickers.

void CTrunkEditView::CommitEdit(int item) {
    Zones().SetTrunkZoneFieldText(GetItemText(InputOf(item)), zone_, item);
    DisplayItem(item);
    if (item == kTrunkFieldName) {
        if (CZnInfoView* info = ZoneInfo()) {
            info->RefreshGrid(CZoneManage::kKindTrunk, zone_, 0, CZnInfoView::kRedisplayName);
        }
    }
}

void CTrunkEditView::OnSpin(int item, int direction) {
    Zones().SetTrunkZoneFieldText(GetItemText(InputOf(item)), zone_, item);
    Zones().StepTrunkZoneField(zone_, item, direction);
    DisplayItem(item);
    if (auto* edit = GetItem<CInputChar>(InputOf(item))) {
        edit->selectAll();
    }
}

void CTrunkEditView::OnPickerFocus(int item) {
    auto* picker = GetItem<CComboGrCh>(InputOf(item));
    if (picker == nullptr) {
        return;
    }
    std::string text;
    switch (item) {
        case kTrunkFieldDataZone:
            picker->Fill(kDataZoneList, kPickerDigits, zone_);
            break;
        case kTrunkFieldDataGid:
            picker->Fill(kDataGidList, kPickerDigits,
                         Zones().GetTrunkZoneFieldText(zone_, kTrunkFieldDataZone, text) - 1);
            break;
        default:
            picker->Fill(kZoneGidList, kPickerDigits, zone_);
            break;
    }
    DisplayItem(item);
    if (item == kTrunkFieldDataZone) {
        savedPair_ = {GetItemText(InputOf(item)), GetItemText(InputOf(item + 1))};
    }
}

// A picker's text is stored when it differs from what is stored; a refused data zone sets the
// pair back to what it was when the zone box took the focus.
void CTrunkEditView::OnPickerLeft(int item) {
    std::string stored;
    if (Zones().GetTrunkZoneFieldText(zone_, item, stored) == -1) {
        return;  // no trunking zone here: the picker shows nothing of ours to store
    }
    const std::string typed = GetItemText(InputOf(item));
    if (typed != stored && Zones().SetTrunkZoneFieldText(typed, zone_, item) != 1) {
        if (item == kTrunkFieldHomeGid) {
            CMessage::Instance().ShowErrorId(this, kHomeGidRefusedText);
        } else {
            CZoneManage::ShowInvalidDataZoneMessage(this);
            if (item == kTrunkFieldDataZone) {
                Zones().SetTrunkZoneFieldText(savedPair_[0], zone_, kTrunkFieldDataZone);
                Zones().SetTrunkZoneFieldText(savedPair_[1], zone_, kTrunkFieldDataGid);
            }
        }
    }
    DisplayItem(item);
    if (item != kTrunkFieldHomeGid) {
        DisplayItem(kTrunkFieldDataGid);
        EnableItem(kTrunkFieldDataGid);
        Zones().RefreshGidEditView();
    }
}

// Each accepted data zone is stored as it is typed, so that the GID box follows it; typing the
// zone back to what it was brings its GID back too.
void CTrunkEditView::OnZoneTyped(int zoneItem) {
    const std::string typed = GetItemText(InputOf(zoneItem));
    const bool accepted = Zones().SetTrunkZoneFieldText(typed, zone_, zoneItem) == 1;
    if (accepted && typed == savedPair_[0]) {
        Zones().SetTrunkZoneFieldText(savedPair_[1], zone_, kTrunkFieldDataGid);
    }
    DisplayItem(kTrunkFieldDataGid);
    EnableItem(kTrunkFieldDataGid);
    if (!accepted) {
        ControlHost::EnableItem(InputOf(kTrunkFieldDataGid), false);
    }
    Zones().RefreshGidEditView();
}

void CTrunkEditView::OnCheckBox(int item) {
    const auto* box = GetItem<QCheckBox>(InputOf(item));
    Zones().SetTrunkZoneCheckField(zone_, item, box->isChecked());
    DisplayItem(item);
    if (item == kTrunkFieldZoneAdd) {
        EnableItem(kTrunkFieldZoneAdd);
        CScanListView::FollowZone(zone_);
    } else if (item == kTrunkFieldScanList) {
        EnableItem(kTableItem);
        CScanListView::FollowZone(zone_);
    }
}

void CTrunkEditView::ShowSharedList(int item) {
    auto* edit = GetItem<CEditCbDummy>(InputOf(item));
    auto* list = GetItem<QComboBox>(kSharedList);
    if (edit == nullptr || list == nullptr) {
        return;
    }
    listOwner_ = edit;
    std::vector<int> texts;
    std::vector<int> values;
    Zones().GetTrunkZoneFieldChoices(item, texts, values, zone_);
    CInitCtrl& init = CInitCtrl::Instance();
    init.FillComboFromTextIds(list, texts, values);
    init.ShowComboOverEdit(edit, list, GetItemText(InputOf(item)), 1, this);
}

void CTrunkEditView::OnSharedListChosen() {
    const auto* list = GetItem<QComboBox>(kSharedList);
    const int item = ItemOfControl(GetControlId(listOwner_), CInitCtrl::kFieldInputId);
    if (list == nullptr || item < 0 || list->currentIndex() < 0) {
        return;
    }
    CZoneHeaderChoices::SetTrunkZoneChoice(zone_, item, list->currentData().toInt());
    for (int other = 0; other < kItemCount; ++other) {
        EnableItem(other);
    }
}

void CTrunkEditView::HideSharedList() {
    if (listOwner_ == nullptr) {
        return;
    }
    const int item = ItemOfControl(GetControlId(listOwner_), CInitCtrl::kFieldInputId);
    CInitCtrl::Instance().ShowInsteadOf(listOwner_, GetDlgItem(kSharedList), 0);
    if (item >= 0) {
        DisplayItem(item);
    }
}

// ---- The grids.

int CTrunkEditView::BeginCellEdit(CMyFlexGrid& grid, bool empty) {
    const bool fixed = &grid == FixGrid();
    const int rows = fixed ? fixRows_ : kBlockIdRows;
    int row = grid.GetCurRow();
    const int col = grid.GetCurCol();
    if (Zones().GetZoneKind(zone_) != CZoneManage::kKindTrunk || row < 1 || row > rows ||
        col < 1 || col >= kGridColumns) {
        return 0;
    }
    // A disabled cell hands the edit to the cell its rule waits for.
    if (!Zones().IsTrunkZoneFieldEnabled(zone_, CellField(grid, row, col))) {
        if (fixed) {
            row = 1;
            grid.SetCurRow(row);
        } else {
            grid.SetCurCol(1);
        }
    }
    editField_ = CellField(grid, grid.GetCurRow(), grid.GetCurCol());
    std::string text;
    if (!empty) {
        Zones().GetTrunkZoneFieldText(zone_, editField_, text);
    }
    if (!fixed) {
        auto* edit = GetItem<CInputChar>(kBlockEdit);
        grid.EditCellEx(edit, text, true, true);
        edit->setModified(empty);
    } else if (grid.GetCurRow() == 1) {
        auto* edit = GetItem<CInputChar>(kFixEdit);
        grid.EditCellWithSpin(edit, GetDlgItem(kFixSpin), text, true, true);
        edit->setModified(empty);
    } else {
        auto* list = GetItem<QComboBox>(kFixList);
        std::vector<int> texts;
        std::vector<int> values;
        Zones().GetTrunkZoneFieldChoices(editField_, texts, values, zone_);
        CInitCtrl::Instance().FillComboFromTextIds(list, texts, values);
        grid.EditCellWithList(list, text, true);
    }
    return 1;
}

void CTrunkEditView::CommitCellEdit(int editId) {
    auto* edit = GetItem<CInputChar>(editId);
    if (cellCommitBusy_ || edit == nullptr || !edit->isVisible() || editField_ < 0) {
        return;
    }
    cellCommitBusy_ = true;
    if (edit->isModified()) {
        Zones().SetTrunkZoneFieldText(GetItemText(editId), zone_, editField_);
    }
    DrawGrids();
    (editId == kFixEdit ? FixGrid() : BlockGrid())->EndOverlayEdit(true);
    cellCommitBusy_ = false;
}

void CTrunkEditView::StepFixId(int direction) {
    auto* edit = GetItem<CInputChar>(kFixEdit);
    if (edit == nullptr || editField_ < 0) {
        return;
    }
    Zones().SetTrunkZoneFieldText(GetItemText(kFixEdit), zone_, editField_);
    Zones().StepTrunkZoneField(zone_, editField_, direction);
    DrawGrids();
    std::string text;
    Zones().GetTrunkZoneFieldText(zone_, editField_, text);
    SetItemText(kFixEdit, text);
    edit->setModified(false);
    edit->selectAll();
}

void CTrunkEditView::OnFixListChosen() {
    const auto* list = GetItem<QComboBox>(kFixList);
    if (list == nullptr || list->currentIndex() < 0 || editField_ < 0) {
        return;
    }
    CZoneHeaderChoices::SetTrunkZoneChoice(zone_, editField_, list->currentData().toInt());
}

bool CTrunkEditView::OnGridKey(CMyFlexGrid& grid, QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            grid.UpdateRowSelectOnKey(key.key());
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (BeginCellEdit(grid, false) == 0) {
                grid.AdvanceCell(1);
            }
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            BeginCellEdit(grid, true);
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
    auto* edit = GetItem<CInputChar>(&grid == FixGrid() ? kFixEdit : kBlockEdit);
    if (key.text().isEmpty() || edit == nullptr || edit->IsKeyAccepted(key) == 0) {
        return false;
    }
    if (BeginCellEdit(grid, true) == 1 && edit->isVisible()) {
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CTrunkEditView::OnEditorKey(QWidget* editor, QKeyEvent& key) {
    CMyFlexGrid& grid = editor == GetDlgItem(kBlockEdit) ? *BlockGrid() : *FixGrid();
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            grid.SetFocus();
            grid.TabToNextControl();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            grid.SetFocus();
            grid.AdvanceCell(1);
            return true;
        case Qt::Key_Escape:
            if (auto* edit = qobject_cast<CInputChar*>(editor)) {
                edit->setText(Cp932::ToUnicode(grid.GetSavedCellText()));
                edit->setModified(false);
            }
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

bool CTrunkEditView::OnCommand(int id, int notification) {
    switch (id) {
        case kSharedList:
            if (notification == ctlnotify::kComboSelChange) {
                OnSharedListChosen();
            } else if (notification == ctlnotify::kComboKillFocus) {
                HideSharedList();
            }
            return true;
        case kFixEdit:
        case kBlockEdit:
            if (notification == ctlnotify::kEditKillFocus) {
                CommitCellEdit(id);
            }
            return true;
        case kFixList:
            if (notification == ctlnotify::kComboSelChange) {
                OnFixListChosen();
            } else if (notification == ctlnotify::kComboKillFocus) {
                DrawGrids();
                FixGrid()->EndOverlayEdit(true);
            }
            return true;
        default:
            break;
    }
    const int item = ItemOfControl(id, CInitCtrl::kFieldInputId);
    if (IsPickerItem(item)) {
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
    if ((item == kTrunkFieldName || IsNumberItem(item)) &&
        notification == ctlnotify::kEditKillFocus) {
        CommitEdit(item);
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    if (IsCheckItem(item)) {
        OnCheckBox(item);
        return true;
    }
    if (item == kTableItem) {
        if (ScreenHost* host = ScreenHost::Instance()) {
            host->PostCommand(cmd::kScanList);
        }
        return true;
    }
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

bool CTrunkEditView::OnNotify(int id, int code, int value) {
    if (code != ctlnotify::kSpinDeltaPos) {
        return FormView::OnNotify(id, code, value);
    }
    if (id == kFixSpin) {
        StepFixId(value);
        return true;
    }
    const int item = ItemOfControl(id, CInitCtrl::kFieldExtraId);
    if (IsNumberItem(item)) {
        OnSpin(item, value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

// Leaving with a data zone whose GID is missing is refused while the Zone Information screen
// still shows a trunking zone.
bool CTrunkEditView::CheckDataZoneChannel() {
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr &&
                                                        isAncestorOf(focused)) {
        focused->clearFocus();
    }
    const CZnInfoView* info = ZoneInfo();
    const bool infoOnThisKind = info != nullptr && Zones().GetZoneKind(info->GetCurrentZone()) ==
                                                       CZoneManage::kKindTrunk;
    if (Zones().IsDataZoneChannelValid(zone_) || ScreenHost::IsEveryScreenClosing() ||
        forcedClose_ || !infoOnThisKind) {
        return true;
    }
    CZoneManage::ShowZoneChannelWarning(this, kDialogId, CZoneManage::kKindTrunk);
    return false;
}

std::intptr_t CTrunkEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                           std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            ReloadZone();
            return 0;
        case appmsg::kCloseRequest:
            return CheckDataZoneChannel() ? 0 : CChildFrame::kKeepFrameOpen;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// ---- Keys and activation.

bool CTrunkEditView::OnKey(QWidget* control, const QKeyEvent& key) {
    const int id = GetControlId(control);
    auto* combo = qobject_cast<QComboBox*>(control);
    const bool listOpen =
        GetDlgItem(kSharedList)->isVisible() || (combo != nullptr && combo->view()->isVisible());
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Escape:
            if (listOpen) {
                return false;
            }
            CloseFrame();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton ||
                id == InputOf(kTableItem)) {
                return false;
            }
            focusNextChild();
            return true;
        default:
            return false;
    }
}

bool CTrunkEditView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        const int id = GetControlId(qobject_cast<QWidget*>(watched));
        if (id == kFixEdit || id == kBlockEdit || id == kFixList) {
            return OnEditorKey(qobject_cast<QWidget*>(watched), key);
        }
        if (id != kFixGrid && id != kBlockGrid && OnKey(qobject_cast<QWidget*>(watched), key)) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CTrunkEditView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const CZnInfoView* info = ZoneInfo();
    if (info == nullptr || info->GetCurrentZone() == zone_) {
        return;
    }
    if (Zones().GetZoneKind(info->GetCurrentZone()) != CZoneManage::kKindTrunk) {
        CloseFrame();
        return;
    }
    SelectZone(info->GetCurrentZone());
}

void CTrunkEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { OnActivated(); });
}
