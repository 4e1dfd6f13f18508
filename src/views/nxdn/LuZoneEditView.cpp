/*
 * Edits the settings of one Lumarion zone on a form built from kItemRows, where the row index
 * doubles as the field number given to the zone manager. Values live in the zone, not in the
 * screen: handlers store the input at once, through CLuZoneFieldInput or the manager, and then
 * load the field again, so the controls show what was kept. LoadZone fills the whole form, and
 * SelectZone passes a new zone on to the scan list, failsoft and GPS screens. One choice combo and
 * the cell editors of the two grids are shared and move to wherever editing starts.
 */
#include "views/nxdn/LuZoneEditView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/LuZoneManage.h"
#include "model/NetworkManage.h"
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
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/keys_scan_alerts/ScanListView.h"
#include "views/nxdn/LuFailsoftView.h"
#include "views/nxdn/LuGpsDataView.h"
#include "views/nxdn/LuScreenLinks.h"
#include "views/zones/LuZoneFieldInput.h"
#include "views/zones/ZnInfoView.h"
#include "views/zones/ZnMergeView.h"
#include "views/zones/ZonePickerSource.h"

namespace {

using K = ItemKind;
using L = CLuZoneManage;

constexpr int kZoneText = 10030002;
constexpr int kHomeIdRefusedText = 10026052;
constexpr int kPriorityIdRefusedText = 10026141;

// Picker list types and their text limit.
constexpr int kDataZoneList = 5;
constexpr int kDataChannelList = 14;
constexpr int kZoneIdList = 17;
constexpr int kPickerDigits = 3;

// Input set-up.
constexpr int kNameCharacters = 14;
constexpr int kTotDigits = 4;
constexpr int kPreAlertDigits = 2;
constexpr int kTimeDigits = 3;
constexpr int kHuntFirstDigits = 2;
constexpr int kHuntSecondDigits = 4;

// Control ids of the rows that are not looked up through the table.
constexpr int kNameEdit = 1279;
constexpr int kDataZoneCombo = 2011;
constexpr int kDataChannelCombo = 2012;
constexpr int kHomeIdCombo = 1421;
constexpr int kZoneAddBox = 1415;
constexpr int kScanListBox = 1416;
constexpr int kTableButton = 1417;
constexpr int kGpsButton = 2140;
constexpr int kFailsoftButton = 2139;
constexpr int kFrequencyTableButton = 2138;

// The screens two of the buttons open; the button stays disabled while the screen cannot open.
constexpr const char* kScanListScreen = "CScanListView";
constexpr const char* kFrequencyTableScreen = "CNetFreqTblView";

// The grids: columns {title, width, alignment, font kind}.
constexpr int kAlignCenter = 4;
constexpr int kFontDefault = 1;
constexpr std::array<GridColumnDesc, 2> kPriorityColumns{{
    {10039116, 90, kAlignCenter, kFontDefault},
    {10030030, 120, kAlignCenter, kFontDefault},
}};
constexpr std::array<GridColumnDesc, 3> kHuntColumns{{
    {10039116, 70, kAlignCenter, kFontDefault},
    {10039118, 150, kAlignCenter, kFontDefault},
    {10039117, 130, kAlignCenter, kFontDefault},
}};
// The hunt grid's column numbers are also the field numbers of an entry, so one value serves for
// the cell and for the zone manager. The order of kHuntColumns and these fields must change
// together.
constexpr int kHuntFirstColumn = L::kListFieldFirst;
constexpr int kHuntSecondColumn = L::kListFieldSecond;

// Rows split into the two columns of the form: the settings, then the grids and buttons.
constexpr int kFirstGridRow = 13;
// A kItemRows index. In kSettingRows the data zone and its channel share one row, so everything
// after them moves up by one and the group is found at 7 - 1 = 6.
constexpr int kScanGroupRow = 7;
// Counted from kFirstGridRow, as the second column sees its rows: the hunt group is row 15 of
// kItemRows, 15 - 13 = 2, and its grid is row 16, 16 - 13 = 3.
constexpr int kHuntGroupFormRow = 2;
constexpr int kHuntGridFormRow = 3;

L& Lu() {
    return CLuZoneManage::Instance();
}

// The four number fields with a spin beside them; StepItem ignores a step for any other field.
bool IsSpinField(int field) {
    return field == L::kZoneFieldTot || field == L::kZoneFieldTotPreAlert ||
           field == L::kZoneFieldHuntWait || field == L::kZoneFieldResideTime;
}

// Drops the numeric result of GetZoneFieldText; callers that need the value call the manager
// themselves.
std::string ZoneFieldText(int zone, int field) {
    std::string text;
    Lu().GetZoneFieldText(zone, field, text);
    return text;
}

}  // namespace

// Each row gives label id, input id, extra id, text number and kind, and its position is the field
// number, so rows cannot be moved without changing the manager's fields. An id of 0 means there is
// no such control. The extra id is the spin of the number fields. The data zone and its channel
// share label 2014. The table has to stay above kSettingRows, which copies rows from it.
const std::array<SettingItemDesc, CLuZoneEditView::kItemCount> CLuZoneEditView::kItemRows{{
    {1278, kNameEdit, 0, 10039102, K::Edit},
    {2014, kDataZoneCombo, 0, 10034003, K::ComboOrText},
    {2014, kDataChannelCombo, 0, 10034003, K::ComboOrText},
    {1280, kHomeIdCombo, 0, 10039107, K::ComboOrText},
    {1411, 1412, 1413, 10034009, K::EditWithSpin},
    {1244, 1064, 1245, 10034010, K::EditWithSpin},
    {2015, 2013, 0, 10031008, K::ComboOrText},
    {1308, 0, 0, 10037002, K::GroupBox},
    {kZoneAddBox, kZoneAddBox, 0, 10034006, K::CheckBox},
    {kScanListBox, kScanListBox, 0, 10034007, K::CheckBox},
    {kTableButton, kTableButton, 0, 10034008, K::PushButton},
    {1250, 1067, 1251, 10039113, K::EditWithSpin},
    {1252, 1068, 1253, 10039114, K::EditWithSpin},
    {1307, 0, 0, 10039109, K::GroupBox},
    {0, kPriorityGrid, 0, 0, K::Grid},
    {1309, 0, 0, 10039115, K::GroupBox},
    {0, kHuntGrid, 0, 0, K::Grid},
    {kGpsButton, kGpsButton, 0, 10002046, K::PushButton},
    {kFailsoftButton, kFailsoftButton, 0, 10002045, K::PushButton},
    {kFrequencyTableButton, kFrequencyTableButton, 0, 10002043, K::PushButton},
}};

namespace {

// The settings column: the Data Zone-CH/GID pair on one row, its channel beside its zone.
const std::array<SettingItemDesc, kFirstGridRow - 1> kSettingRows{{
    CLuZoneEditView::kItemRows[0],
    {2014, kDataZoneCombo, kDataChannelCombo, 10034003, K::ComboOrText},
    CLuZoneEditView::kItemRows[3],
    CLuZoneEditView::kItemRows[4],
    CLuZoneEditView::kItemRows[5],
    CLuZoneEditView::kItemRows[6],
    CLuZoneEditView::kItemRows[7],
    CLuZoneEditView::kItemRows[8],
    CLuZoneEditView::kItemRows[9],
    CLuZoneEditView::kItemRows[10],
    CLuZoneEditView::kItemRows[11],
    CLuZoneEditView::kItemRows[12],
}};

}  // namespace

CLuZoneEditView::CLuZoneEditView() {
    BuildForm();
    // This screen is the receiver of each connection, so Qt drops them when it is destroyed and
    // the notifier cannot reach a dead screen.
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::LuZoneSelected, this, &CLuZoneEditView::SelectZone);
    connect(&notifier, &CViewNotifier::ZoneRecordsChanged, this, &CLuZoneEditView::Reload);
    connect(&notifier, &CViewNotifier::LuZoneEditViewClosingByOwner, this,
            [this] { SetClosingByOwner(true); });
}

// The scan list, failsoft and GPS screens follow this screen's zone: they go with it, once the
// main frame is done with the close that took this screen.
CLuZoneEditView::~CLuZoneEditView() {
    CScanListView::PostCloseOpenScreen();
    // The call is queued on the application object, because one queued on this object would be
    // discarded with it. CloseFollowers therefore runs after the screen is gone and must not touch
    // its members.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &CLuZoneEditView::CloseFollowers,
                              Qt::QueuedConnection);
}

void CLuZoneEditView::CloseFollowers() {
    // By the time the queued call arrives the main frame may be gone as well, so the host is
    // looked up afresh and tested.
    ScreenHost* host = ScreenHost::Instance();
    if (host == nullptr) {
        return;
    }
    if (auto* failsoft = host->FindView<CLuFailsoftView>()) {
        failsoft->CloseFrame();
    }
    if (auto* gps = host->FindView<CLuGpsDataView>()) {
        gps->SetClosingByOwner(true);
        gps->CloseFrame();
    }
}

// Answers 0 for a field outside the table, for example -1 or 20, and also for group rows such as
// 7. LoadItem takes 0 as nothing to show.
int CLuZoneEditView::InputOf(int field) {
    return field >= 0 && field < kItemCount ? kItemRows[static_cast<std::size_t>(field)].inputId
                                            : 0;
}

int CLuZoneEditView::SpinOf(int field) {
    return field >= 0 && field < kItemCount ? kItemRows[static_cast<std::size_t>(field)].extraId
                                            : 0;
}

CMyFlexGrid* CLuZoneEditView::PriorityGrid() const {
    return GetItem<CMyFlexGrid>(kPriorityGrid);
}

CMyFlexGrid* CLuZoneEditView::HuntGrid() const {
    return GetItem<CMyFlexGrid>(kHuntGrid);
}

// An unknown field asks for text number 0 instead of reading past the table; the hunt column
// version below does the same.
void CLuZoneEditView::GetFieldLabel(std::string& text, int field) {
    const bool known = field >= 0 && field < kItemCount;
    text = Text(known ? kItemRows[static_cast<std::size_t>(field)].textNumber : 0);
}

void CLuZoneEditView::GetHuntColumnLabel(std::string& text, int column) {
    const bool known = column >= 0 && column < static_cast<int>(kHuntColumns.size());
    text = Text(known ? kHuntColumns[static_cast<std::size_t>(column)].textNumber : 0);
}

// ---- Building.

void CLuZoneEditView::BuildForm() {
    FormBuilder builder(*this);
    // The three pickers are made here and handed to the builder before BuildRows meets their ids
    // in the table. Only the data zone picker reports typing, because the channel beside it
    // depends on the zone while it is being typed.
    for (const int id : {kDataZoneCombo, kDataChannelCombo, kHomeIdCombo}) {
        auto* picker = new CComboGrCh(this);
        picker->SetZoneQueries(&CZonePickerSource::Instance());
        if (id == kDataZoneCombo) {
            connect(picker, &CComboGrCh::TextTyped, this, &CLuZoneEditView::OnDataZoneTyped);
        }
        builder.Provide(id, picker);
    }
    // The Scan box holds no rows of its own: it is never shown, its rows are.
    builder.SetGroupExtent(kScanGroupRow - 1, kScanGroupRow - 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(builder.BuildRows(kSettingRows, this), 0, Qt::AlignTop);
    // The extent is set again between the two BuildRows calls, since row numbers count from the
    // start of the span that is built next.
    builder.SetGroupExtent(kHuntGroupFormRow, kHuntGridFormRow);
    columns->addWidget(builder.BuildRows(std::span(kItemRows).subspan(kFirstGridRow), this), 0,
                       Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);

    auto* choice = new QComboBox(this);
    choice->hide();
    AddControl(kChoiceCombo, choice);
    // The cell editors are children of the grids, so this must come after both BuildRows calls
    // have made them.
    BuildCellEditors();
    WatchGrid(PriorityGrid());
    WatchGrid(HuntGrid());
    // The filter goes on last, when the choice combo and the cell editors have their ids too; a
    // control added after this loop would send its keys past the screen.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CLuZoneEditView::BuildCellEditors() {
    // Picker, edit and spin have their grid as parent, so they are placed in its coordinates and
    // are destroyed with it. They stay hidden until a cell is opened.
    auto* picker = new CComboGrCh(PriorityGrid());
    picker->SetZoneQueries(&CZonePickerSource::Instance());
    picker->hide();
    AddControl(kPriorityCombo, picker);
    auto* edit = new CInputChar(HuntGrid());
    edit->hide();
    AddControl(kHuntEdit, edit);
    auto* spin = new CMySpin(HuntGrid());
    spin->SetBuddy(edit);
    spin->hide();
    AddControl(kHuntSpin, spin);
}

// Gives both grids the same key and mouse handling. The handlers keep the grid pointer, which
// stays valid because they belong to that very grid.
void CLuZoneEditView::WatchGrid(CMyFlexGrid* grid) {
    grid->SetKeyHandler([this, grid](QKeyEvent& key) { return OnGridKey(*grid, key); });
    connect(grid, &CMSFlexGrid::MouseDown, this, [this, grid](short button, short, int, int) {
        if (button != Qt::LeftButton) {
            return;
        }
        const bool hunt = grid == HuntGrid();
        if (hunt) {
            grid->ReleaseMouseOnDataCell();
        }
        // A click on a heading or on the row numbers leaves that coordinate alone: mouse row 0
        // with column 2 changes the column and keeps the current row. The cell that results is
        // then opened.
        if (grid->GetMouseRow() > 0) {
            grid->SetCurRow(grid->GetMouseRow());
        }
        if (grid->GetMouseCol() > 0) {
            grid->SetCurCol(grid->GetMouseCol());
        }
        // With no editor opened nothing has taken the focus, so the grid takes it and goes on
        // receiving keys.
        if ((hunt ? BeginHuntEdit(false) : BeginPriorityEdit(false)) == 0) {
            grid->SetFocus();
        }
    });
}

void CLuZoneEditView::InitEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    init.InitEdit(GetItem<CInputChar>(kNameEdit), CInputChar::kTypeDoubleByte, kNameCharacters,
                  nullptr, CInitCtrl::kFontJapaneseGothic);
    // Pairs each number field with its digit limit; the edit and its spin are both found from the
    // field through the table. A limit of 2 for the pre-alert lets at most 99 be typed, and the
    // zone manager still judges the value.
    const std::array<std::pair<int, int>, 4> numbers{{{L::kZoneFieldTot, kTotDigits},
                                                      {L::kZoneFieldTotPreAlert, kPreAlertDigits},
                                                      {L::kZoneFieldHuntWait, kTimeDigits},
                                                      {L::kZoneFieldResideTime, kTimeDigits}}};
    for (const auto& [field, digits] : numbers) {
        init.InitEdit(GetItem<CInputChar>(InputOf(field)), CInputChar::kTypeDigits, digits,
                      GetItem<CMySpin>(SpinOf(field)), 0);
    }
    // The pickers take their digit edits, so that they show their texts before any list.
    GetItem<CComboGrCh>(kDataZoneCombo)->Fill(kDataZoneList, kPickerDigits, zone_);
    // No data zone has been read yet, so -1 is passed, the same value OnPickerFocus works out for
    // a stored 0. That method fills the list again for the real zone.
    GetItem<CComboGrCh>(kDataChannelCombo)->Fill(kDataChannelList, kPickerDigits, -1);
    GetItem<CComboGrCh>(kHomeIdCombo)->Fill(kZoneIdList, kPickerDigits, zone_);
    GetItem<CComboGrCh>(kPriorityCombo)->Fill(kZoneIdList, kPickerDigits, zone_);
}

void CLuZoneEditView::InitGrids() {
    CInitCtrl& init = CInitCtrl::Instance();
    // One set-up for both grids. The heading adds a row, column 0 is fixed for the numbers, and
    // the page is as long as the list, so all entries are visible at once. Row and column 1 is the
    // first editable cell.
    const auto setUp = [&init](CMyFlexGrid& grid, int rows,
                               std::span<const GridColumnDesc> columns) {
        grid.SetRowCount(rows + 1);
        grid.SetColCount(static_cast<int>(columns.size()));
        grid.SetFixedRowCount(1);
        grid.SetFixedColCount(1);
        init.SetGridFont(&grid);
        init.SetGridColumns(&grid, columns, 0);
        grid.FillRowNumbers(1);
        grid.SetRowSelectMode(false);
        grid.UpdatePageRows(rows);
        grid.FitWindow();
        grid.SetDefaultGridLineColor();
        grid.SetCurRow(1);
        grid.SetCurCol(1);
    };
    setUp(*PriorityGrid(), kPriorityRows, kPriorityColumns);
    setUp(*HuntGrid(), kHuntRows, kHuntColumns);
    // Only the hunt grid has its focus mode changed; the priority grid keeps the default.
    HuntGrid()->SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

void CLuZoneEditView::HideUnavailableRows() {
    for (int field = 0; field < kItemCount; ++field) {
        // Label, input and extra control of an unavailable field are both hidden and disabled.
        // EnableItem later skips such fields, so nothing switches them on again.
        if (L::IsZoneFieldAvailable(field)) {
            continue;
        }
        const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(field)];
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            ShowItem(id, false);
            ControlHost::EnableItem(id, false);
        }
    }
}

void CLuZoneEditView::OnInitialUpdate() {
    if (const CZnInfoView* info = lu_screens::ZoneInfo()) {
        zone_ = info->GetCurrentZone();
    }
    // A zone of another type has none of these fields, so the screen closes before any control is
    // set up or loaded.
    if (Lu().GetCurrentZoneType() != CZoneManage::kLuMarker) {
        CloseFrame();
        return;
    }
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    // The order matters: limits and picker digits are set before values are loaded, the grids get
    // their rows before LoadZone writes to them, and unavailable rows are hidden before the frame
    // is fitted, so that it takes no space for them.
    InitEdits();
    init.SetItemTexts(*this, kItemRows);
    InitGrids();
    HideUnavailableRows();
    UpdateTitle();
    LoadZone();
    CFrameFit::FitToForm(this);
}

void CLuZoneEditView::UpdateTitle() {
    // The parts are joined as CP932 bytes and converted once at the end. Zones are counted from 0
    // inside and shown from 1, so zone_ 4 appears as 5.
    setWindowTitle(Cp932::ToUnicode(Text(kCaptionText) + " [ " + Text(kZoneText) + " - " +
                                    std::to_string(zone_ + 1) + " ]"));
}

// ---- Showing.

void CLuZoneEditView::SelectZone(int zone) {
    // The number is taken before the test, so an absent zone closes the screen with zone_ already
    // pointing at it. The following screens are not told in that case; they go with this screen,
    // through its destructor.
    zone_ = zone;
    if (!Lu().IsZonePresent(zone)) {
        CloseFrame();
        return;
    }
    UpdateTitle();
    LoadZone();
    // The following screens get the zone after this one has loaded it. Each is told only when it
    // is open, and the GPS and failsoft screens close themselves if the zone is absent.
    CScanListView::FollowZone(zone_);
    if (ScreenHost* host = ScreenHost::Instance()) {
        if (auto* failsoft = host->FindView<CLuFailsoftView>()) {
            failsoft->SelectZone(zone_);
        }
        if (auto* gps = host->FindView<CLuGpsDataView>()) {
            gps->SelectZone(zone_);
        }
    }
}

void CLuZoneEditView::Reload() {
    // Going through SelectZone with the same number closes the screen if the zone has been
    // deleted, and otherwise refreshes the following screens along with this one.
    SelectZone(zone_);
}

void CLuZoneEditView::LoadZone() {
    for (int field = 0; field < kItemCount; ++field) {
        LoadItem(field);
        EnableItem(field);
    }
    LoadPriorityGrid();
    for (int entry = 0; entry < kHuntRows; ++entry) {
        LoadHuntRow(entry);
    }
    // Has to come after the EnableItem loop: that loop may enable the buttons by the state of the
    // zone, and UpdateButtons then switches off those whose screen cannot open.
    UpdateButtons();
}

void CLuZoneEditView::LoadItem(int field) {
    std::string text;
    const int value = Lu().GetZoneFieldText(zone_, field, text);
    const int id = InputOf(field);
    // A result of -1 means the field has no value to show, and id 0 means no control; either way
    // the control is left untouched.
    if (value == -1 || id == 0) {
        return;
    }
    QWidget* control = GetDlgItem(id);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value == 1);
    } else if (auto* picker = qobject_cast<QComboBox*>(control)) {
        const QString shown = Cp932::ToUnicode(text);
        // The index is set first because setting it also replaces the edit text. A text that is
        // not in the list gives index -1, and setEditText still shows it, so a stored value is
        // visible even before the list holds it.
        picker->setCurrentIndex(picker->findText(shown, Qt::MatchExactly));
        picker->setEditText(shown);
    } else if (qobject_cast<QLineEdit*>(control) != nullptr) {
        SetItemText(id, text);
    }
}

// Enables input and spin as the zone manager decides and answers that decision. Group, grid and
// unavailable rows get the answer too, but their controls are not touched.
bool CLuZoneEditView::EnableItem(int field) {
    const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(field)];
    const bool enabled = Lu().IsLuZoneFieldEnabled(zone_, field);
    if (row.kind == K::GroupBox || row.kind == K::Grid || !L::IsZoneFieldAvailable(field)) {
        return enabled;
    }
    QWidget* input = GetDlgItem(row.inputId);
    // Read before the disabling, since Qt takes the focus away from a widget it disables and the
    // question would then come too late.
    const bool hadFocus = input != nullptr && input->hasFocus();
    for (const int id : {row.inputId, row.extraId}) {
        if (id != 0) {
            ControlHost::EnableItem(id, enabled);
        }
    }
    if (!enabled) {
        if (hadFocus) {
            focusNextChild();
        }
        // Forgetting the target keeps the choice combo from storing into, or reappearing for, a
        // field that has just been disabled. OnChoiceChosen and HideChoiceCombo both return on
        // null.
        if (choiceTarget_ != nullptr && choiceTarget_ == input) {
            choiceTarget_ = nullptr;
        }
    }
    return enabled;
}

// Buttons whose screen the program cannot open yet stay disabled.
void CLuZoneEditView::UpdateButtons() {
    const ScreenHost* host = ScreenHost::Instance();
    if (host == nullptr || !host->CanOpenView(kScanListScreen)) {
        ControlHost::EnableItem(kTableButton, false);
    }
    if (host == nullptr || !host->CanOpenView(kFrequencyTableScreen)) {
        ControlHost::EnableItem(kFrequencyTableButton, false);
    }
}

void CLuZoneEditView::LoadPriorityGrid() {
    CMyFlexGrid& grid = *PriorityGrid();
    for (int row = 1; row <= kPriorityRows; ++row) {
        // The current row is skipped while an editor lies over the grid, so a refresh does not
        // write under a cell being edited. Row numbers map to consecutive fields: row 1 is
        // kZoneFieldFirstIdReference itself, row 3 is two further on.
        if (grid.GetOverlayKind() == CMyFlexGrid::kOverlayNone || row != grid.GetCurRow()) {
            grid.SetCellText(row, 1, ZoneFieldText(zone_, L::kZoneFieldFirstIdReference + row - 1));
        }
    }
}

void CLuZoneEditView::LoadHuntRow(int entry) {
    CMyFlexGrid& grid = *HuntGrid();
    for (const int column : {kHuntFirstColumn, kHuntSecondColumn}) {
        std::string text;
        Lu().GetHuntEntryText(zone_, entry, column, text);
        // Row 0 is the heading, so entry 0 is written to grid row 1. Column and entry field are
        // the same number.
        grid.SetCellText(entry + 1, column, text);
    }
}

// ---- Edits, spins, pickers.

void CLuZoneEditView::CommitEdit(int field) {
    if (const auto* edit = GetItem<QLineEdit>(InputOf(field))) {
        CLuZoneFieldInput::SetZoneFieldFromEdit(*edit, zone_, field);
    }
    // Loads the field whatever became of the input, so a refused text is replaced by the value the
    // zone still holds.
    LoadItem(field);
    // Other open screens show the zone name, so a name commit also redisplays it on the Zone
    // Information and merge screens; the remaining fields end here.
    if (field != L::kZoneFieldName) {
        return;
    }
    if (CZnInfoView* info = lu_screens::ZoneInfo()) {
        info->RefreshGrid(CZoneManage::kKindLu, zone_, 0, CZnInfoView::kRedisplayName);
    }
    if (ScreenHost* host = ScreenHost::Instance()) {
        if (auto* merge = host->FindView<CZnMergeView>()) {
            merge->RefreshZoneName(zone_);
        }
    }
}

void CLuZoneEditView::StepItem(int field, int delta) {
    if (!IsSpinField(field)) {
        return;
    }
    auto* edit = GetItem<QLineEdit>(InputOf(field));
    // The typed text is stored before the step, so the spin counts from what the user sees: with
    // 30 typed over a stored 20, a step starts from 30 once that is accepted.
    CLuZoneFieldInput::SetZoneFieldFromEdit(*edit, zone_, field);
    Lu().StepZoneFieldValue(zone_, field, delta);
    LoadItem(field);
    // With the text selected the next digit typed replaces the stepped value.
    edit->selectAll();
}

void CLuZoneEditView::OnPickerFocus(int field) {
    // The list is filled each time the picker gets the focus, because zones and records may have
    // changed since the last time. Home ID uses the default branch and lists by the zone shown
    // here.
    auto* picker = GetItem<CComboGrCh>(InputOf(field));
    switch (field) {
        case L::kZoneFieldDataZone:
            picker->Fill(kDataZoneList, kPickerDigits, zone_);
            break;
        case L::kZoneFieldDataRecord: {
            std::string text;
            // The stored data zone counts from 1 and the list wants it from 0: a stored 3 lists
            // the channels of zone 2, and a stored 0 gives -1.
            picker->Fill(kDataChannelList, kPickerDigits,
                         Lu().GetZoneFieldText(zone_, L::kZoneFieldDataZone, text) - 1);
            break;
        }
        default:
            picker->Fill(kZoneIdList, kPickerDigits, zone_);
            break;
    }
    LoadItem(field);
    // Both texts are kept before anything is typed, as the pair to return to. OnDataZoneTyped
    // compares with the saved text and restores the channel, and AfterFieldCommit restores both
    // after a refused zone.
    if (field == L::kZoneFieldDataZone) {
        picker->SaveText();
        GetItem<CComboGrCh>(kDataChannelCombo)->SaveText();
        savedPair_ = {GetItemText(kDataZoneCombo), GetItemText(kDataChannelCombo)};
    }
    if (field != L::kZoneFieldHomeRecord) {
        Lu().RefreshLuIdEditView();
    }
}

// A zone typed into the data zone picker is stored at once; typing the zone shown when the
// picker took the focus brings back the channel shown then.
void CLuZoneEditView::OnDataZoneTyped() {
    auto* picker = GetItem<CComboGrCh>(kDataZoneCombo);
    const int stored = CLuZoneFieldInput::SetZoneFieldFromEdit(*picker->lineEdit(), zone_,
                                                               L::kZoneFieldDataZone);
    // Storing a zone can change the channel that goes with it, so the channel is read again at
    // once.
    LoadItem(L::kZoneFieldDataRecord);
    if (EnableItem(L::kZoneFieldDataRecord)) {
        // Even where the zone manager enables the channel, it stays off until the typed zone is
        // accepted, that is, until the store answered 1.
        ControlHost::EnableItem(kDataChannelCombo, stored == 1);
    }
    // A result of 0 means the text equals the one saved on focus. Starting from zone 12 with
    // channel 7, typing 1 stores zone 1 and may change the channel; typing on to 12 matches the
    // saved text, and channel 7 is stored again.
    if (picker->IsTextChanged() == 0) {
        Lu().SetZoneFieldText(savedPair_[1], zone_, L::kZoneFieldDataRecord);
        LoadItem(L::kZoneFieldDataRecord);
    }
}

void CLuZoneEditView::OnPickerChosen(int field) {
    // A channel picked from the list is not stored yet; OnPickerLeft stores the picker's text when
    // the focus leaves.
    if (field == L::kZoneFieldDataRecord) {
        return;
    }
    CLuZoneFieldInput::SetZoneFieldFromCombo(*GetItem<QComboBox>(InputOf(field)), zone_, field);
    if (field == L::kZoneFieldDataZone) {
        // After a new data zone it is the channel that needs loading and enabling, not the zone
        // just chosen. Other pickers load their own field.
        LoadItem(L::kZoneFieldDataRecord);
        EnableItem(L::kZoneFieldDataRecord);
    } else {
        LoadItem(field);
    }
}

void CLuZoneEditView::OnPickerLeft(int field) {
    if (Lu().GetZoneKind(zone_) != CZoneManage::kKindLu) {
        return;  // no Lumarion zone here: the picker shows nothing of ours to store
    }
    const auto* picker = GetItem<QComboBox>(InputOf(field));
    // Only the text in the line edit counts here, whether it was typed or came from the list. The
    // result, 1 for accepted, decides in AfterFieldCommit whether a message appears.
    const int result = CLuZoneFieldInput::SetZoneFieldFromEdit(*picker->lineEdit(), zone_, field);
    AfterFieldCommit(field, result);
}

// Reports a refused value and puts the controls back in step with the zone. Data zone and channel
// also refresh the ID Edit screen; Home ID does not.
void CLuZoneEditView::AfterFieldCommit(int field, int result) {
    switch (field) {
        case L::kZoneFieldDataZone:
            if (result != 1) {
                CZoneManage::ShowInvalidDataZoneMessage(this);
                // The refused zone is replaced by the pair saved on focus, the zone first and the
                // channel after it, because a channel has meaning only within its zone.
                Lu().SetZoneFieldText(savedPair_[0], zone_, L::kZoneFieldDataZone);
                Lu().SetZoneFieldText(savedPair_[1], zone_, L::kZoneFieldDataRecord);
                LoadItem(L::kZoneFieldDataRecord);
            }
            LoadItem(L::kZoneFieldDataZone);
            LoadItem(L::kZoneFieldDataRecord);
            EnableItem(L::kZoneFieldDataRecord);
            Lu().RefreshLuIdEditView();
            break;
        case L::kZoneFieldDataRecord:
            // A refused channel restores nothing from the saved pair: the message appears and the
            // value still stored is loaded.
            if (result != 1) {
                CZoneManage::ShowInvalidDataZoneMessage(this);
            }
            LoadItem(L::kZoneFieldDataRecord);
            Lu().RefreshLuIdEditView();
            break;
        default:
            if (result != 1) {
                CMessage::Instance().ShowErrorId(this, kHomeIdRefusedText);
            }
            LoadItem(L::kZoneFieldHomeRecord);
            break;
    }
}

void CLuZoneEditView::OnCheckBox(int field) {
    Lu().SetZoneCheckField(zone_, field, GetItem<QCheckBox>(InputOf(field))->isChecked());
    if (field == L::kZoneFieldScanList) {
        // The scan table button depends on this box. EnableItem may switch it on, so UpdateButtons
        // follows to switch it off again if the scan list screen cannot open.
        EnableItem(L::kZoneFieldScanTable);
        UpdateButtons();
        CScanListView::FollowZone(zone_);
    }
}

void CLuZoneEditView::ShowChoiceCombo(int field) {
    auto* edit = GetItem<CEditCbDummy>(InputOf(field));
    auto* combo = GetItem<QComboBox>(kChoiceCombo);
    // Records which edit the shared combo stands in for. OnChoiceChosen and HideChoiceCombo work
    // out the field from it, so it must be set before the combo can send anything.
    choiceTarget_ = edit;
    std::vector<int> texts;
    std::vector<int> values;
    // Fills two parallel lists, the text numbers to show and the values to store, which the combo
    // receives together.
    L::GetZoneFieldChoices(field, texts, values);
    CInitCtrl& init = CInitCtrl::Instance();
    init.FillComboFromTextIds(combo, texts, values);
    init.ShowComboOverEdit(edit, combo, ZoneFieldText(zone_, field), 1, this);
}

void CLuZoneEditView::OnChoiceChosen() {
    if (choiceTarget_ == nullptr) {
        return;
    }
    const int field = CInitCtrl::FindSettingItem(kItemRows, GetControlId(choiceTarget_),
                                                 CInitCtrl::kFieldInputId);
    CLuZoneFieldInput::SetZoneFieldFromCombo(*GetItem<QComboBox>(kChoiceCombo), zone_, field);
    // A choice can change which other fields are enabled and what they hold, so the whole zone is
    // loaded and not just the chosen field.
    LoadZone();
}

void CLuZoneEditView::HideChoiceCombo() {
    if (choiceTarget_ == nullptr) {
        return;
    }
    const int field = CInitCtrl::FindSettingItem(kItemRows, GetControlId(choiceTarget_),
                                                 CInitCtrl::kFieldInputId);
    // The edit is loaded while the combo still covers it, so it reappears with the stored value.
    // choiceTarget_ stays set after the swap.
    LoadItem(field);
    CInitCtrl::Instance().ShowInsteadOf(choiceTarget_, GetDlgItem(kChoiceCombo), 1);
    // The combo goes back to the form's font, so a font taken on for one edit does not carry over
    // to the next.
    GetDlgItem(kChoiceCombo)->setFont(font());
}

// ---- The priority monitor grid.

int CLuZoneEditView::BeginPriorityEdit(bool empty) {
    // Opens the picker over the current cell and answers 1, or answers 0 on a heading, on the row
    // numbers or when the zone is no Lumarion zone. An empty start shows no text but leaves the
    // stored ID alone until the commit.
    CMyFlexGrid& grid = *PriorityGrid();
    const int row = grid.GetCurRow();
    if (row < 1 || grid.GetCurCol() < 1 || Lu().GetZoneKind(zone_) != CZoneManage::kKindLu) {
        return 0;
    }
    auto* picker = GetItem<CComboGrCh>(kPriorityCombo);
    picker->Fill(kZoneIdList, kPickerDigits, zone_);
    // The choice combo's target is dropped, so a late message from it can no longer store or
    // reload a field while a cell is being edited.
    choiceTarget_ = nullptr;
    const std::string text =
        empty ? std::string() : ZoneFieldText(zone_, L::kZoneFieldFirstIdReference + row - 1);
    grid.EditCellWithCombo(picker, text, true);
    grid.SaveCurCellText();
    return 1;
}

void CLuZoneEditView::OnPriorityChosen() {
    // Stores the picked ID and leaves the picker open; CommitPriorityCell closes it. Grid row 2
    // means the second ID field, kZoneFieldFirstIdReference + 1.
    const int field = L::kZoneFieldFirstIdReference + PriorityGrid()->GetCurRow() - 1;
    CLuZoneFieldInput::SetZoneFieldFromCombo(*GetItem<QComboBox>(kPriorityCombo), zone_, field);
}

void CLuZoneEditView::CommitPriorityCell() {
    auto* picker = GetItem<QComboBox>(kPriorityCombo);
    CMyFlexGrid& grid = *PriorityGrid();
    // A hidden picker means no cell is open, so a second call after the edit has ended stores
    // nothing.
    if (!picker->isVisible()) {
        return;
    }
    const int field = L::kZoneFieldFirstIdReference + grid.GetCurRow() - 1;
    if (CLuZoneFieldInput::SetZoneFieldFromEdit(*picker->lineEdit(), zone_, field) == 0) {
        CMessage::Instance().ShowErrorId(this, kPriorityIdRefusedText);
    }
    // The overlay must end before the grid is loaded, because LoadPriorityGrid skips the current
    // row while an editor is open. In the other order the cell would keep a refused text.
    grid.EndOverlayEdit(true);
    LoadPriorityGrid();
}

// ---- The preferential hunt grid.

int CLuZoneEditView::BeginHuntEdit(bool empty) {
    CMyFlexGrid& grid = *HuntGrid();
    const int row = grid.GetCurRow();
    if (row < 1 || grid.GetCurCol() < 1 || Lu().GetZoneKind(zone_) != CZoneManage::kKindLu) {
        return 0;
    }
    const int entry = row - 1;
    // The channel number waits for the entry's first value.
    if (grid.GetCurCol() == kHuntSecondColumn &&
        !(Lu().IsHuntEntryFieldSet(zone_, entry, kHuntFirstColumn) &&
          L::IsHuntEntryFieldEnabled(zone_, entry, kHuntSecondColumn))) {
        // When the second value cannot be edited yet, the editor opens on the first instead: a
        // click on the channel of row 5 with entry 4 still empty opens the first value of row 5.
        grid.SetCurCol(kHuntFirstColumn);
        grid.ScrollToCurCell();
    }
    // Read only now, as the current column may just have been moved.
    const int column = grid.GetCurCol();
    std::string text;
    if (!empty) {
        Lu().GetHuntEntryText(zone_, entry, column, text);
    }
    auto* edit = GetItem<CInputChar>(kHuntEdit);
    CInitCtrl& init = CInitCtrl::Instance();
    // One edit serves both columns, so its digit limit and spin are set each time it opens: 2
    // digits without a spin for the first value, 4 digits with the spin for the channel number.
    if (column == kHuntFirstColumn) {
        init.InitEdit(edit, CInputChar::kTypeDigits, kHuntFirstDigits, nullptr, 0);
        grid.EditCell(edit, text, true);
    } else {
        init.InitEdit(edit, CInputChar::kTypeDigits, kHuntSecondDigits,
                      GetItem<CMySpin>(kHuntSpin), 0);
        grid.EditCellWithSpin(edit, GetDlgItem(kHuntSpin), text, true, true);
    }
    // An edit opened empty already differs from the stored value, so it counts as modified before
    // anything is typed.
    edit->setModified(empty);
    return 1;
}

void CLuZoneEditView::CommitHuntCell() {
    auto* edit = GetItem<CInputChar>(kHuntEdit);
    CMyFlexGrid& grid = *HuntGrid();
    // The busy flag keeps out a nested call: the message box and the end of the edit can both take
    // the focus away while the first commit is still running, and the same text would be stored
    // and reported twice.
    if (huntCommitBusy_ || !edit->isVisible()) {
        return;
    }
    huntCommitBusy_ = true;
    // Row and column are taken before the overlay ends, so the store and the reload below concern
    // the same entry.
    const int entry = grid.GetCurRow() - 1;
    const int column = grid.GetCurCol();
    if (entry >= 0 && column >= kHuntFirstColumn &&
        Lu().GetZoneKind(zone_) == CZoneManage::kKindLu) {
        std::string text = Cp932::FromUnicode(edit->text());
        // A refused channel number brings a message. A refused first value is dropped silently,
        // and LoadHuntRow shows what the zone still holds.
        if (Lu().SetHuntEntryText(text, zone_, entry, column) != 1 &&
            column == kHuntSecondColumn) {
            CNetworkManage::ShowInvalidChannelNumberMessage(this);
        }
    }
    grid.EndOverlayEdit(true);
    LoadHuntRow(entry);
    // There is no return between setting and clearing the flag; one added there would block all
    // later commits.
    huntCommitBusy_ = false;
}

void CLuZoneEditView::StepHuntCell(int delta) {
    CMyFlexGrid& grid = *HuntGrid();
    auto* edit = GetItem<CInputChar>(kHuntEdit);
    // Only the channel column has a spin, and only while its editor is open is there a text to
    // step.
    if (grid.GetCurCol() != kHuntSecondColumn || !edit->isVisible()) {
        return;
    }
    const int entry = grid.GetCurRow() - 1;
    std::string text = Cp932::FromUnicode(edit->text());
    // The step starts from the text in the edit, even if it has not been stored yet. The result is
    // then read back from the zone, so the edit shows the value that was kept.
    Lu().StepHuntEntryValue(text, zone_, entry, kHuntSecondColumn, delta);
    Lu().GetHuntEntryText(zone_, entry, kHuntSecondColumn, text);
    edit->setText(Cp932::ToUnicode(text));
    // The shown text is now the stored one, so the edit no longer counts as modified.
    edit->setModified(false);
    edit->selectAll();
}

// Enter in the first column stores it first; an entry still without its first value skips the
// channel number.
int CLuZoneEditView::HuntEnterStep() {
    CMyFlexGrid& grid = *HuntGrid();
    // From any other column Enter moves on by a single cell.
    if (grid.GetCurCol() != kHuntFirstColumn) {
        return 1;
    }
    // Taking the focus from the editor lets it store its text first. Asked before this,
    // IsHuntEntryFieldSet would still see the entry without the value just typed.
    grid.SetFocus();
    // The answer is the number of cells to move: 1 leads to the channel number of the same entry,
    // 2 passes over it.
    return Lu().IsHuntEntryFieldSet(zone_, grid.GetCurRow() - 1, kHuntFirstColumn) ? 1 : 2;
}
