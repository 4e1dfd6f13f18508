/*
 * Shows one zone at a time in one of four grids, with zone-level controls around it, and tells the
 * other screens which record is current. The zone's kind and the channel plan choose the grid; a
 * grid is built on first use through GridAt and then shown by ShowGrid. Cell texts are read afresh
 * from the zone managers on each draw, with zone_ and row_ as the shared position. Changes from
 * other screens arrive through RefreshGrid or ReloadGrid, while moves in the grid go out through
 * OnCurrentCellChanged.
 */
#include "views/zones/ZnInfoView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "core/ViewNotifier.h"
#include "model/LuZoneManage.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/Ran.h"
#include "ui/ScreenHost.h"
#include "ui/Xtdxt.h"
#include "views/zones/ChGidCopyDlg.h"
#include "views/zones/ChGidJumpDlg.h"
#include "views/zones/ZnInfoClipText.h"
#include "views/zones/ZnInfoControls.h"

using namespace zninfo;

namespace {

// Form item texts.
constexpr int kZoneNumberText = 10030002;
constexpr int kZoneTypeText = 10030003;
constexpr int kSignallingText = 10030006;
constexpr int kZoneNameText = 10032002;
constexpr int kFreeAreaLabel = 10030004;
constexpr int kFreeAreaUnit = 10030005;
constexpr int kZoneUpText = 10002015;
constexpr int kZoneDownText = 10002016;
constexpr int kCollectiveText = 10031080;
// Pairs each box with its caption. The selcall box is not in the table, so loops over it do not
// reach that box and it is handled by its own lines.
constexpr std::array<std::pair<int, int>, 6> kCollectiveBoxes{{
    {kCtcssConfBox, 10031074},
    {kUcConfBox, 10031075},
    {kPowerConfBox, 10031076},
    {kSignalConfBox, 10031077},
    {kEncryptionConfBox, 10031078},
    {kMultiConfBox, 10031079},
}};

// Title texts.
constexpr int kShortTitle = 10027012;
constexpr int kLongTitle = 10027014;
constexpr int kChannelLabel = 10030001;
constexpr int kRecordLabel = 10030030;

// The grid menu's trigger for the right mouse button.
constexpr int kRightButtonTrigger = 2;

// Cell texts.
constexpr int kNoChannelText = text_number::kOffValue;
// CellText also compares against this text, so that the marker is not put in angle brackets.
constexpr const char* kNotForMode = "---";

// Layout, in pixels.
constexpr int kMargin = 10;
constexpr int kTopRowHeight = 30;
constexpr int kFixedGridExtraHeight = 30;
constexpr int kDefaultGridRows = 20;
constexpr int kGridRoomWidth = 1000;
constexpr int kRowGap = 8;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 26;
constexpr int kCheckBoxWidth = 170;
constexpr int kGroupHeight = 56;

// Zone name lengths of the input set-up.
constexpr int kZoneNameLength = 14;
constexpr int kZoneNumberLength = 3;

// The repeater list is told that the Zone Information screen shows it the zone.
constexpr int kRepeaterShownByZoneInfo = 1;

}  // namespace

void zninfo::PostRefreshToMerge() {
    CViewNotifier::Instance().Post(&CViewNotifier::ZnMergeViewRefresh);
}

bool zninfo::CanOpenScreen(const char* viewClass) {
    const ScreenHost* host = ScreenHost::Instance();
    // Without a screen host no screen can be opened, so the buttons that depend on this answer
    // stay disabled.
    return host != nullptr && host->CanOpenView(viewClass);
}

int zninfo::KindOfGrid(int grid) {
    switch (grid) {
        // Both conventional grids give the same kind, so the way back from a kind to a grid also
        // needs the channel plan, as in GetGridIndex.
        case kGridGid:
            return CZoneManage::kKindTrunk;
        case kGridId:
            return CZoneManage::kKindLu;
        default:
            return CZoneManage::kKindConv;
    }
}

CZnInfoView::CZnInfoView(QWidget* parent, std::optional<bool> fixedPlan)
    : FormView(parent),
      fixedPlan_(fixedPlan.value_or(CRadioModel::Instance().HasFixedChannelList())) {
    setObjectName(QStringLiteral("CZnInfoView"));
    connect(&CViewNotifier::Instance(), &CViewNotifier::ZoneGridChanged, this,
            &CZnInfoView::ReloadGrid);
    // A valid starting index is needed even before a zone is looked at, because GetGridIndex hands
    // back this value for a zone of no known kind.
    gridIndex_ = fixedPlan_ ? kGridFixed : kGridPlain;
    // The collective settings start afresh with every screen, but for those that only the
    // fixed channel plan offers, which it keeps.
    CZoneManage& zones = Zones();
    zones.SetCtcssDcsConf(false);
    if (!fixedPlan_) {
        zones.SetUcConf(false);
        zones.SetPowerConf(false);
        zones.SetSignalConf(false);
        zones.SetEncryptionConf(false);
        zones.SetMultiConf(false);
        zones.SetSelcallConf(false);
    }
    BuildControls();
}

CZnInfoView::~CZnInfoView() = default;

// ---- Building the form.

void CZnInfoView::BuildControls() {
    BuildZoneControls();
    // The other grids are made when a zone of their kind is first shown: most data sets never
    // show one, and each costs as much to make as the rest of the form.
    BuildGrid(PlanGridIndex());
    BuildEditors();
    BuildCollectiveBoxes();

    // Enter on the other controls than the buttons steps on (eventFilter).
    const auto addButton = [this](int id) { AddControl(id, new QPushButton(this)); };
    for (const int id : {kZoneUpButton, kZoneDownButton, kHelpButton, kCloseButton}) {
        addButton(id);
    }
    for (const GridButtons& buttons : kGridButtons) {
        for (const int id : {buttons.zoneEdit, buttons.recordEdit, buttons.repeater}) {
            if (id != 0) {
                addButton(id);
            }
        }
    }
    // Runs after the controls above have been added, since it goes through the ones registered so
    // far. Buttons, grids and cell editors are left out because they deal with keys in their own
    // way; a grid built later therefore needs no filter either.
    for (const int id : ControlIds()) {
        QWidget* control = GetDlgItem(id);
        if (qobject_cast<QPushButton*>(control) == nullptr &&
            qobject_cast<CMyFlexGrid*>(control) == nullptr && !IsCellEditor(control)) {
            control->installEventFilter(this);
        }
    }
}

void CZnInfoView::BuildGrid(int index) {
    auto* grid = new CMyFlexGrid(this);
    // The entry is filled before the handlers are connected, since they find their grid through
    // grids_[index].
    grids_[index] = grid;
    AddControl(kGridControlIds[index], grid);
    grid->SetKeyHandler([this, index](QKeyEvent& key) { return OnGridKey(index, key); });
    connect(grid, &CMSFlexGrid::RowColChange, this, [this, index] { OnCurrentCellChanged(index); });
    connect(grid, &CMSFlexGrid::MouseDown, this, [this, index](short button, short, int, int) {
        CMyFlexGrid& clicked = *grids_[index];
        clicked.ReleaseMouseOnDataCell();
        if (button == Qt::RightButton) {
            // The screen has no grid menu; the frame only takes the clicked place.
            if (clicked.hasFocus() && ScreenHost::Instance() != nullptr) {
                ScreenHost::NoGridMenu(this, clicked, kRightButtonTrigger);
            }
            return;
        }
        if (button != Qt::LeftButton) {
            return;
        }
        // A click in the record number column selects the whole row and opens no cell editor. The
        // double-click handler below relies on the mode set here.
        if (clicked.GetMouseCol() == 0) {
            clicked.SetRowSelectMode(true);
            return;
        }
        clicked.SetRowSelectMode(false);
        // A click in the heading row, row 0, changes only the column, so the current row stays on
        // a record.
        if (clicked.GetMouseRow() > 0) {
            clicked.SetCurRow(clicked.GetMouseRow());
        }
        clicked.SetCurCol(clicked.GetMouseCol());
        // BeginCellEdit takes no grid argument, so it is called only when the clicked grid is the
        // one the form currently works on.
        if (index == gridIndex_) {
            BeginCellEdit();
        }
    });
    connect(grid, &CMSFlexGrid::DblClick, this, [this, index] {
        CMyFlexGrid& clicked = *grids_[index];
        // The record screen opens only from the number column of a data row, and only if the
        // program can open it. A double-click on a data cell fails the column test and does
        // nothing here.
        if (clicked.GetRowSelectMode() != 0 && clicked.GetMouseRow() > 0 &&
            clicked.GetMouseCol() == 0 && CanOpenScreen(kGridScreens[index].recordView)) {
            clicked.SetFocus();
            if (ScreenHost* host = ScreenHost::Instance()) {
                host->PostCommand(kGridScreens[index].recordCommand);
            }
        }
    });
}

CMyFlexGrid& CZnInfoView::GridAt(int index) {
    // Callers get a usable grid whether or not it existed before. Use Grid() instead where a
    // missing grid should stay missing.
    if (grids_[index] != nullptr) {
        return *grids_[index];
    }
    BuildGrid(index);
    CMyFlexGrid& grid = *grids_[index];
    // Tab reaches it where the plan's grid is reached.
    QWidget::setTabOrder(grids_[PlanGridIndex()], &grid);
    // A grid made after OnInitialUpdate has missed the set-up loop there, so the same steps are
    // made up for here. Before that point the loop will reach it and nothing more is needed.
    if (gridsSetUp_) {
        CInitCtrl& init = CInitCtrl::Instance();
        init.ApplyLanguageFont(this, 0);
        init.SetGridFont(&grid);
        SetUpGrid(index);
        // The new grid stays hidden and disabled until ShowGrid selects it; otherwise a refresh
        // for another kind of zone would put it on top of the current one.
        ShowItem(kGridControlIds[index], false);
        EnableItem(kGridControlIds[index], false);
    }
    return grid;
}

void CZnInfoView::BuildCollectiveBoxes() {
    // The group is created before the boxes because all are children of the form and Qt stacks
    // later siblings on top. Made last, it would cover the boxes and take their clicks.
    auto* group = new QGroupBox(this);
    AddControl(kCollectiveGroup, group);
    for (const auto& [id, text] : kCollectiveBoxes) {
        AddControl(id, new QCheckBox(this));
    }
    AddControl(kSelcallConfBox, new QCheckBox(this));
}

// ---- Set-up.

void CZnInfoView::OnInitialUpdate() {
    CZoneManage& zones = Zones();
    // The constructor only assumed a conventional grid; from here on the index follows the kind of
    // the zone shown.
    gridIndex_ = GetGridIndex(zone_);
    const int marker = zones.GetZoneMarker(zone_);
    CLuZoneManage::Instance().ChangeCurrentZoneType(static_cast<std::uint8_t>(marker), false);

    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    for (const auto& grid : grids_) {
        init.SetGridFont(grid);
    }
    init.SetHelpCloseTexts(*this);
    SetItemText(kZoneNumberLabel, Text(kZoneNumberText));
    SetItemText(kZoneTypeLabel, Text(kZoneTypeText));
    SetItemText(kSignallingLabel, Text(kSignallingText));
    SetItemText(kZoneNameLabel, Text(kZoneNameText));
    SetItemText(kZoneUpButton, Text(kZoneUpText));
    SetItemText(kZoneDownButton, Text(kZoneDownText));
    SetItemText(kCollectiveGroup, Text(kCollectiveText));
    for (const auto& [id, text] : kCollectiveBoxes) {
        SetItemText(id, Text(text));
    }
    for (const GridButtons& buttons : kGridButtons) {
        SetItemText(buttons.zoneEdit, Text(buttons.zoneEditText));
        SetItemText(buttons.recordEdit, Text(buttons.recordEditText));
        if (buttons.repeater != 0) {
            SetItemText(buttons.repeater, Text(buttons.repeaterText));
        }
    }
    init.InitEdit(GetItem<CInputChar>(kZoneNumberEdit), CInputChar::kTypeDigits, kZoneNumberLength,
                  GetItem<CMySpin>(kZoneNumberSpin), CMyFlexGrid::kFontDefault);
    init.InitEdit(GetItem<CInputChar>(kZoneNameEdit), CInputChar::kTypeDoubleByte, kZoneNameLength,
                  nullptr, CMyFlexGrid::kFontGothic);
    ShowItem(kFreeAreaText, false);
    FillZoneTypeList();

    for (int index = 0; index < kGridCount; ++index) {
        if (grids_[index] != nullptr) {
            SetUpGrid(index);
        }
    }
    // From now on GridAt sets up the grids it builds. Set only after the loop, the flag keeps each
    // grid to one set-up by either path.
    gridsSetUp_ = true;

    // The fixed channel plan stays on its one zone; the type and signalling are never edited
    // here.
    const bool fixedPlan = HasFixedPlan();
    for (const int id :
         {kZoneNumberLabel, kZoneNumberEdit, kZoneNumberSpin, kZoneNameLabel, kZoneNameEdit}) {
        ShowItem(id, !fixedPlan);
        EnableItem(id, !fixedPlan);
    }
    for (const int id : {kZoneTypeLabel, kZoneTypeCombo, kSignallingLabel, kSignallingEdit}) {
        ShowItem(id, false);
        EnableItem(id, false);
    }
    // Hidden under both channel plans, and the layout loop further down leaves no gap for it.
    ShowItem(kCtcssConfBox, false);
    EnableItem(kCtcssConfBox, false);
    ShowItem(kSelcallConfBox, false);

    // Buttons below the grids and the collective settings.
    // The conventional grid of the model's plan is the one the form is laid out for.
    const QRect reference = GridAt(PlanGridIndex()).geometry();
    const int bottom = reference.bottom();
    const int right = reference.right();
    const int groupTop = bottom + kRowGap;
    GetDlgItem(kCollectiveGroup)->setGeometry(kMargin, groupTop, right - kMargin, kGroupHeight);
    // Boxes are 160 pixels apart (170 - 10), so the five that are placed start at 20, 180, 340,
    // 500 and 660.
    int boxLeft = 2 * kMargin;
    for (const auto& [id, text] : kCollectiveBoxes) {
        if (id == kCtcssConfBox) {
            continue;
        }
        GetDlgItem(id)->setGeometry(boxLeft, groupTop + 2 * kMargin, kCheckBoxWidth - kMargin,
                                    kButtonHeight);
        boxLeft += kCheckBoxWidth - kMargin;
    }
    const int buttonTop = groupTop + kGroupHeight + kRowGap;
    std::array<int, kGridCount> buttonLeft{};
    // Each grid's buttons start at the same left edge, because ShowGrid shows the set of one grid
    // at a time.
    buttonLeft.fill(kMargin);
    for (int index = 0; index < kGridCount; ++index) {
        for (const int id : {kGridButtons[index].zoneEdit, kGridButtons[index].recordEdit,
                             kGridButtons[index].repeater}) {
            if (id != 0) {
                GetDlgItem(id)->setGeometry(buttonLeft[index], buttonTop, kButtonWidth,
                                            kButtonHeight);
                buttonLeft[index] += kButtonWidth + kRowGap;
            }
        }
    }
    // The common buttons begin after the longest set, so they stay put when the grid changes.
    // Three buttons end at 10 + 3 * 118 = 364, which puts the common ones at 364, 482, 600 and
    // 718.
    int tail = *std::ranges::max_element(buttonLeft);
    for (const int id : {kZoneUpButton, kZoneDownButton, kHelpButton, kCloseButton}) {
        GetDlgItem(id)->setGeometry(tail, buttonTop, kButtonWidth, kButtonHeight);
        tail += kButtonWidth + kRowGap;
    }
    // The form has to hold both the grid and the button row, so the wider of the two decides.
    resize(std::max(right, tail) + kMargin, buttonTop + kButtonHeight + kMargin);
    setMinimumSize(size());
    // The frame is fitted to the form, as the form was fitted to its grid.
    CFrameFit::FitNow(*this);

    ShowGrid(gridIndex_);
    // Comes before ReloadRows because it sets row_ from the grid's current row, and DrawRow
    // compares against row_ to choose the record it announces.
    UpdateTitle(gridIndex_);
    ReloadRows(gridIndex_, true);
    CurrentGrid()->SetFocus();
}

void CZnInfoView::SetUpGrid(int index) {
    CMyFlexGrid& grid = *grids_[index];
    const int kind = KindOfGrid(index);
    // One row more than there are records, for the headings; record r is therefore always at grid
    // row r + 1.
    const int rows = Zones().GetRecordLimit(kind) + 1;
    const std::span<const GridColumnDesc> columns = Columns(index);
    grid.SetRowCount(rows);
    grid.SetColCount(static_cast<int>(columns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, columns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);

    // Room for every row of a short grid, a page of rows otherwise.
    const int shownRows = std::min(rows, kDefaultGridRows + 1);
    const int rowPixels = grid.TwipsToPixelsY(grid.GetRowHeight(1));
    const int titlePixels = grid.TwipsToPixelsY(grid.GetRowHeight(0));
    // This height covers at most 20 records. A grid of up to 40 rows gets the second height
    // instead, with every record in view: 31 rows show all 30 records, while 51 rows show 20 and
    // scroll for the rest.
    int height = 2 * grid.frameWidth() + titlePixels + (shownRows - 1) * rowPixels;
    if (rows <= kDefaultGridRows * 2) {
        height = 2 * grid.frameWidth() + titlePixels + (rows - 1) * rowPixels;
    }
    const bool fixed = index == kGridFixed;
    // Under the fixed plan the zone controls above the grid are hidden, so the grid starts at 10
    // instead of 40. The 30 pixels of extra height below make up for it, so for equal rows the
    // bottom edge asked for is the same.
    const int top = fixed ? kMargin : kMargin + kTopRowHeight;
    grid.MoveWindow(kMargin, top, kGridRoomWidth, height + (fixed ? kFixedGridExtraHeight : 0),
                    false);
    grid.UpdatePageRows(0);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

// ---- The grid of a zone.

int CZnInfoView::GetGridIndex(int zone) const {
    // Only a conventional zone depends on the plan. A zone of another kind than these three keeps
    // the grid that is already shown.
    switch (Zones().GetZoneKind(zone)) {
        case CZoneManage::kKindTrunk:
            return kGridGid;
        case CZoneManage::kKindConv:
            return HasFixedPlan() ? kGridFixed : kGridPlain;
        case CZoneManage::kKindLu:
            return kGridId;
        default:
            return gridIndex_;
    }
}

CMyFlexGrid* CZnInfoView::Grid(int index) const {
    // Gives null for an index out of range and for a grid that has not been built, and builds
    // nothing itself.
    return index >= 0 && index < kGridCount ? grids_[index].data() : nullptr;
}

void CZnInfoView::ShowGrid(int index) {
    CMyFlexGrid& grid = GridAt(index);
    // Painting is held back until the end, so that the switch between grids does not show its
    // steps. Each way out of this method has to turn it on again.
    setUpdatesEnabled(false);
    for (int other = 0; other < kGridCount; ++other) {
        const bool shown = other == index;
        const GridButtons& buttons = kGridButtons[other];
        for (const int id :
             {kGridControlIds[other], buttons.zoneEdit, buttons.recordEdit, buttons.repeater}) {
            if (id != 0) {
                ShowItem(id, shown);
                EnableItem(id, shown);
            }
        }
    }
    // Buttons of screens the program cannot open yet stay disabled.
    const GridButtons& buttons = kGridButtons[index];
    // Must follow the loop, which has just enabled all buttons of this grid; here the ones without
    // a screen to open are disabled again.
    EnableItem(buttons.recordEdit, CanOpenScreen(kGridScreens[index].recordView));
    EnableItem(buttons.zoneEdit, CanOpenScreen(kGridScreens[index].zoneView));
    if (buttons.repeater != 0) {
        // The Lumarion grid has a repeater button too, but this test leaves it visible and
        // disabled, as only the GID grid passes.
        EnableItem(buttons.repeater, index == kGridGid && CanOpenScreen(kRepeaterView));
    }
    // Showing a grid always goes back to its first record and first data column, so a caller that
    // wants another record must select it afterwards.
    grid.SetCurRow(1);
    grid.SetCurCol(1);
    grid.SetTopRow(1);
    // The plans hide opposite things: the fixed plan has no stepping between zones and no zone
    // screen, and the free plan has no collective check boxes.
    if (HasFixedPlan()) {
        for (const int id : {kZoneUpButton, kZoneDownButton, kGridButtons[kGridFixed].zoneEdit}) {
            ShowItem(id, false);
        }
    } else {
        for (const auto& [id, text] : kCollectiveBoxes) {
            ShowItem(id, false);
        }
    }
    setUpdatesEnabled(true);
}

void CZnInfoView::ReloadRows(int index, bool sync) {
    // The items come first; refreshing the zone type among them also sets the manager's current
    // type and subtype to those of zone_.
    RefreshItems();
    const int limit = Zones().GetRecordLimit(KindOfGrid(index));
    for (int record = 0; record < limit; ++record) {
        DrawRow(index, record, sync);
    }
    ReloadZoneScreen(index);
    PostRefreshToMerge();
    if (index == kGridGid) {
        ShowRepeaterZone();
    }
}

void CZnInfoView::ShowRepeaterZone() const {
    // Emitted for the GID grid only, from ReloadRows and from the zone change in RefreshGrid, so
    // the repeater list follows the zone shown here.
    emit CViewNotifier::Instance().RepeaterZoneShown(zone_, kRepeaterShownByZoneInfo);
}

void CZnInfoView::DrawRow(int index, int record, bool sync) {
    CMyFlexGrid* grid = Grid(index);
    // Records outside the grid and grids not yet built are skipped quietly. With 17 rows the last
    // record drawn is 15, in row 16.
    if (grid == nullptr || record < 0 || record + 1 >= grid->GetRowCount()) {
        return;
    }
    const int row = record + 1;
    const int dataColumns = static_cast<int>(Fields(index).size());
    for (int d = 0; d < dataColumns; ++d) {
        grid->SetCellText(row, d + 1, CellText(index, record, d));
    }
    // Only the current record is announced, and only on request. RefreshGrid passes false
    // throughout, so a change reported by another screen is not sent back as a new selection.
    if (sync && record == row_) {
        SyncRecordEditor(index, record);
    }
}

std::string CZnInfoView::CellText(int index, int record, int d) const {
    const CZoneManage& zones = Zones();
    const bool present = zones.IsChannelPresent(zone_, record);
    const int field = Fields(index)[static_cast<std::size_t>(d)];
    // The test applies to all four grids: a record that is not present has empty cells, except in
    // the first column of the fixed plan.
    if (!present) {
        // The fixed plan names every channel; an unused one reads "none" in its first column.
        return index == kGridFixed && d == 0 ? Text(kNoChannelText) : std::string();
    }
    std::string text = FieldText(index, record, field);
    if (index == kGridFixed) {
        // A channel that is present but has no text in its first field reads the same as an unused
        // one.
        if (d == 0 && text.empty()) {
            return Text(kNoChannelText);
        }
        // When the manager answers true for one of these columns, the marker replaces whatever
        // text the field has.
        if ((field == 11 || field == 12) && zones.IsChannelColumnForMode(zone_, record, field)) {
            return kNotForMode;
        }
    } else if (index == kGridPlain) {
        // The free plan checks fields 9 to 12 where the fixed plan checks just 11 and 12. This
        // comes before the offset test, so a marked cell is returned without brackets.
        if (field >= 9 && field <= 12 && zones.IsChannelColumnForMode(zone_, record, field)) {
            return kNotForMode;
        }
        // For a channel with the offset flag, fields 3, 10 and 12 are put in angle brackets, so a
        // text of 5.0 reads <5.0>. Empty cells stay empty instead of showing a bare pair of
        // brackets.
        const bool offsetShown = field == 3 || field == 10 || field == 12;
        if (offsetShown && !text.empty() && text != kNotForMode &&
            zones.IsChannelOffsetFlagSet(zone_, record)) {
            return "<" + text + ">";
        }
    }
    return text;
}

std::string CZnInfoView::FieldText(int index, int record, int field) const {
    std::string text;
    // The same field number means different things in each grid, so the grid chooses the call.
    // Both conventional grids use the default branch.
    switch (index) {
        case kGridGid:
            Zones().GetGidFieldText(zone_, record, field, text);
            break;
        case kGridId:
            CLuZoneManage::Instance().GetIdFieldText(zone_, record, field, text);
            break;
        default:
            Zones().GetChannelFieldText(zone_, record, field, text);
            break;
    }
    return text;
}

void CZnInfoView::UpdateTitle(int index) {
    CMyFlexGrid& grid = GridAt(index);
    // Besides the title, this is where row_ is brought in line with the grid. Callers that pass
    // row_ on, such as OnCurrentCellChanged, have to call this first. Grid row 5 gives row_ 4,
    // while the title shows 5.
    row_ = grid.GetCurRow() - 1;
    std::string title;
    if (HasFixedPlan()) {
        title = Text(kShortTitle) + " [ " + Text(kChannelLabel) + " - " +
                std::to_string(grid.GetCurRow()) + " ]";
    } else {
        const int label = index == kGridGid || index == kGridId ? kRecordLabel : kChannelLabel;
        title = Text(kLongTitle) + " [ " + Text(kZoneNumberText) + " - " +
                std::to_string(zone_ + 1) + "  " + Text(label) + " - " +
                std::to_string(grid.GetCurRow()) + " ]";
    }
    setWindowTitle(Cp932::ToUnicode(title));
}

void CZnInfoView::RefreshItems() {
    for (int item = 0; item <= kLastRefreshedItem; ++item) {
        RefreshItem(item);
    }
}

namespace {

// The input control of each form item, 0 to 12.
constexpr std::array<int, CZnInfoView::kLastRefreshedItem + 1> kItemInputs{
    kZoneNumberEdit, kZoneTypeCombo,     kSignallingEdit, kZoneNameEdit,   kFreeAreaText,
    kCtcssConfBox,   kUcConfBox,         kZoneUpButton,   kZoneDownButton, kPowerConfBox,
    kSignalConfBox,  kEncryptionConfBox, kMultiConfBox};

}  // namespace

bool CZnInfoView::IsItemRuleEnabled(int item) const {
    // Tells whether an item's input may be used, not whether it is visible. The zone name needs
    // both the free plan and a zone that is present; items not listed are enabled.
    switch (item) {
        case kItemZoneNumber:
        case kItemCtcssConf:
            return !fixedPlan_;
        case kItemZoneType:
        case kItemSignalling:
            return false;
        case kItemZoneName:
            return !fixedPlan_ && Zones().IsZonePresent(zone_);
        case kItemEncryptionConf:
        case kItemMultiConf:
            return CZoneManage::IsZoneGridColumnAvailable(item);
        default:
            return true;
    }
}

void CZnInfoView::RefreshItem(int item) {
    if (item < 0 || item > kLastRefreshedItem) {
        return;
    }
    const int input = kItemInputs[static_cast<std::size_t>(item)];
    // The kind of control decides what is written: a check box gets its state and other inputs get
    // a text. The zone up and down buttons are left out because ItemText gives an empty string for
    // them, which would wipe their captions.
    if (auto* box = GetItem<QCheckBox>(input)) {
        box->setChecked(ItemValue(item));
    } else if (item != kItemZoneUp && item != kItemZoneDown) {
        SetItemText(input, ItemText(item));
    }
    const bool enabled = IsItemRuleEnabled(item);
    QWidget* control = GetDlgItem(input);
    // Read before EnableItem, because a widget gives up the focus when it is disabled and the
    // question would then come too late.
    const bool hadFocus = control != nullptr && control->hasFocus();
    EnableItem(input, enabled);
    if (item == kItemZoneNumber) {
        // The spin button has no item of its own, so it is switched together with the number it
        // steps.
        EnableItem(kZoneNumberSpin, enabled);
    }
    if (!enabled && hadFocus) {
        focusNextChild();
    }
}

std::string CZnInfoView::ItemText(int item) {
    CZoneManage& zones = Zones();
    std::string text;
    switch (item) {
        case kItemZoneNumber:
            return std::to_string(zone_ + 1);
        case kItemZoneType: {
            // The manager's current type follows the zone shown.
            zones.SetCurrentZoneType(static_cast<std::uint8_t>(zones.GetZoneMarker(zone_)));
            // The subtype comes second because the call also takes the current type, which the
            // line before has just set. Asking for this text therefore changes the manager's
            // state, so it is more than a plain read.
            zones.SetCurrentZoneSubtype(static_cast<std::uint8_t>(zones.GetZoneSubtype(zone_)),
                                        zones.GetCurrentZoneType());
            zones.GetZoneTypeText(zone_, text);
            return text;
        }
        case kItemSignalling:
            // Only conventional and trunking zones have a signalling text here; other kinds give
            // an empty string, which clears the control.
            if (zones.GetZoneKind(zone_) == CZoneManage::kKindConv) {
                zones.GetConvZoneSignallingText(zone_, text);
            } else if (zones.GetZoneKind(zone_) == CZoneManage::kKindTrunk) {
                zones.GetTrunkZoneSignallingText(zone_, text);
            }
            return text;
        case kItemZoneName:
            // The name is field 0 in all three zone kinds, but each kind has its own call. A zone
            // of no known kind gives an empty name.
            switch (zones.GetZoneKind(zone_)) {
                case CZoneManage::kKindConv:
                    zones.GetConvZoneFieldText(zone_, 0, text);
                    break;
                case CZoneManage::kKindTrunk:
                    zones.GetTrunkZoneFieldText(zone_, 0, text);
                    break;
                case CZoneManage::kKindLu:
                    CLuZoneManage::Instance().GetZoneFieldText(zone_, 0, text);
                    break;
                default:
                    break;
            }
            return text;
        case kItemFreeArea:
            return "  " + Text(kFreeAreaLabel) + " = " + std::to_string(zones.GetFreeHeapSize()) +
                   " " + Text(kFreeAreaUnit);
        default:
            return text;
    }
}

bool CZnInfoView::ItemValue(int item) const {
    const CZoneManage& zones = Zones();
    // Items without a check box give false; RefreshItem asks only for those whose control is one.
    switch (item) {
        case kItemCtcssConf:
            return zones.GetCtcssDcsConf();
        case kItemUcConf:
            return zones.GetUcConf();
        case kItemPowerConf:
            return zones.GetPowerConf();
        case kItemSignalConf:
            return zones.GetSignalConf();
        case kItemEncryptionConf:
            return zones.GetEncryptionConf();
        case kItemMultiConf:
            return zones.GetMultiConf();
        default:
            return false;
    }
}

void CZnInfoView::SyncRecordEditor(int index, int record) const {
    (CViewNotifier::Instance().*kGridScreens[index].selectRecord)(zone_, record);
}

void CZnInfoView::OnCurrentCellChanged(int index) {
    // True means that the grid may handle a change. It is false while the handler runs, so a cell
    // change set off by the selection it sends out does not start it again. Changes in a grid
    // other than the current one are ignored, which keeps the title and row_ on that grid.
    if (!syncGuard_[index] || index != gridIndex_) {
        return;
    }
    syncGuard_[index] = false;
    UpdateTitle(index);
    SyncRecordEditor(index, row_);
    syncGuard_[index] = true;
}

// ---- What the other screens call.

void CZnInfoView::RefreshGrid(int kind, int zone, int record, int action) {
    // The kind is turned into a grid with the form's own plan, and an unknown kind is ignored. The
    // grid need not be the one shown, and GridAt builds it if it is missing.
    int index = 0;
    switch (kind) {
        case CZoneManage::kKindTrunk:
            index = kGridGid;
            break;
        case CZoneManage::kKindConv:
            index = HasFixedPlan() ? kGridFixed : kGridPlain;
            break;
        case CZoneManage::kKindLu:
            index = kGridId;
            break;
        default:
            return;
    }
    CMyFlexGrid& grid = GridAt(index);
    switch (action) {
        case kShowRow:
            // Record 0 is grid row 1. The title is updated after the move, since it reads the
            // grid's current row.
            grid.SetCurRow(record + 1);
            grid.ScrollRowIntoView(record + 1);
            UpdateTitle(index);
            break;
        case kShowRowAtTop:
            grid.SetTopRow(record + 1);
            grid.SetCurRow(record + 1);
            break;
        case kSelectZone:
            // The position is stored before the fall into the reload, because the cells, the items
            // and the title are all read for zone_.
            zone_ = zone;
            row_ = record;
            [[fallthrough]];
        case kReload:
            ReloadRows(index, false);
            UpdateTitle(index);
            break;
        case kZoneChanged:
            // This action does the most: it reloads the zone screen, then falls through to the
            // free area and the single row. Each later label enters the chain further down and
            // does less.
            ReloadZoneScreen(index);
            PostRefreshToMerge();
            if (index == kGridGid) {
                ShowRepeaterZone();
            }
            [[fallthrough]];
        case kRedrawRowAndFreeArea:
            RefreshItem(kItemFreeArea);
            [[fallthrough]];
        case kRedrawRow:
            DrawRow(index, record, false);
            break;
        case kRedisplayName:
            RefreshItem(kItemZoneName);
            break;
        case kRedrawAll:
            // Draws the rows alone, without the zone items and the messages to other screens that
            // ReloadRows adds.
            for (int row = 0; row < Zones().GetRecordLimit(KindOfGrid(index)); ++row) {
                DrawRow(index, row, false);
            }
            break;
        case kRedisplaySignalling:
            RefreshItem(kItemSignalling);
            break;
        default:
            break;
    }
}

void CZnInfoView::ReloadGrid() {
    // Redraws the shown grid and, unlike the reload in RefreshGrid, announces the current record
    // again, so an open record screen can follow. It runs on the ZoneGridChanged signal as well as
    // on the refresh message.
    ReloadRows(gridIndex_, true);
    UpdateTitle(gridIndex_);
}

void CZnInfoView::UpdateFreeArea() {
    RefreshItem(kItemFreeArea);
}

std::intptr_t CZnInfoView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                        std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        ReloadGrid();
        return 0;
    }
    // These two messages are answered here without any action, so the base class does not get to
    // see them.
    if (message == appmsg::kEditSetFocus || message == appmsg::kCloseRequest) {
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}
