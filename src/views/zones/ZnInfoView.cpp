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

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "model/LuZoneManage.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/Common.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/Language.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/Ran.h"
#include "ui/Xtdxt.h"
#include "views/zones/ChGidCopyDlg.h"
#include "views/zones/ChGidJumpDlg.h"
#include "views/zones/ZnInfoClipText.h"

using namespace zninfo;

namespace {

// Controls of the form.
constexpr int kZoneNumberLabel = 1077;
constexpr int kZoneNumberEdit = 1078;
constexpr int kZoneNumberSpin = 1079;
constexpr int kZoneTypeLabel = 1084;
constexpr int kZoneTypeCombo = 1213;
constexpr int kSignallingLabel = 1085;
constexpr int kSignallingEdit = 1216;
constexpr int kZoneNameLabel = 1083;
constexpr int kZoneNameEdit = 1214;
constexpr int kFreeAreaText = 1082;
constexpr int kZoneUpButton = 1074;
constexpr int kZoneDownButton = 1076;
constexpr int kCollectiveGroup = 1088;
constexpr int kSelcallConfBox = 2198;
constexpr int kCloseButton = 1011;
constexpr int kHelpButton = 111;

// The check boxes of the collective settings, by item.
constexpr int kCtcssConfBox = 2192;
constexpr int kUcConfBox = 2193;
constexpr int kPowerConfBox = 2194;
constexpr int kSignalConfBox = 2195;
constexpr int kEncryptionConfBox = 2196;
constexpr int kMultiConfBox = 2197;

// The buttons of each grid's group: zone-level screen, record-level screen, repeater screen
// (0 for none).
struct GridButtons {
    int zoneEdit;
    int zoneEditText;
    int recordEdit;
    int recordEditText;
    int repeater;
    int repeaterText;
};
constexpr std::array<GridButtons, kGridCount> kGridButtons{{
    {1108, 10002017, 1107, 10002012, 0, 0},
    {1110, 10002017, 1109, 10002019, 1267, 10002018},
    {1112, 10002017, 1111, 10002019, 1271, 10002044},
    {1113, 10002017, 1114, 10002012, 0, 0},
}};

// The record-level screen of each grid and the command that opens it.
struct RecordScreen {
    const char* viewClass;
    const char* selectFunction;
    int command;
};
constexpr std::array<RecordScreen, kGridCount> kRecordScreens{{
    {"CChEditView", "SelectChannel", 32831},
    {"CGidEditView", "SelectGid", 32830},
    {"CLuIdEditView", "SelectId", 32853},
    {"CChEditView", "SelectChannel", 32831},
}};
constexpr std::array<const char*, kGridCount> kZoneScreens{"CConvEditView", "CTrunkEditView",
                                                           "CLuZoneEditView", "CConvEditView"};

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

// Cell texts.
constexpr int kNoChannelText = 10029001;
constexpr const char* kNotForMode = "---";

constexpr int kJumpCommand = 32842;
constexpr int kCopyCommand = 32798;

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

std::string Text(int number) {
    return CLanguage::Instance().GetText(number);
}

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

bool HasFixedPlan() {
    return CRadioModel::Instance().HasFixedChannelList();
}

QObject* FindScreen(const char* viewClass) {
    const CMainFrame* frame = CMainFrame::Instance();
    return frame == nullptr ? nullptr : frame->FindOpenView(viewClass);
}

void PostRefreshToMerge() {
    if (QObject* merge = FindScreen("CZnMergeView")) {
        AppMessageEvent::Post(merge, appmsg::kRefreshView);
    }
}

// A screen the program has no factory for yet cannot be opened; its command stays disabled.
bool CanOpenScreen(const char* viewClass) {
    return CQPXApp::Instance().Templates().CanOpen(viewClass);
}

int KindOfGrid(int grid) {
    switch (grid) {
        case kGridGid:
            return CZoneManage::kKindTrunk;
        case kGridId:
            return CZoneManage::kKindLu;
        default:
            return CZoneManage::kKindConv;
    }
}

}  // namespace

CZnInfoView::CZnInfoView(QWidget* parent) : FormView(parent) {
    setObjectName(QStringLiteral("CZnInfoView"));
    gridIndex_ = HasFixedPlan() ? kGridFixed : kGridPlain;
    BuildControls();
}

CZnInfoView::~CZnInfoView() = default;

// ---- Building the form.

void CZnInfoView::BuildControls() {
    auto addLabel = [this](int id, int x, int width) {
        auto* label = new QLabel(this);
        label->setGeometry(x, kMargin, width, kButtonHeight);
        AddControl(id, label);
    };
    addLabel(kZoneNumberLabel, kMargin, 60);
    auto* zoneNumber = new CInputChar(this);
    zoneNumber->setGeometry(70, kMargin, 40, kButtonHeight);
    AddControl(kZoneNumberEdit, zoneNumber);
    auto* zoneSpin = new CMySpin(this);
    zoneSpin->SetBuddy(zoneNumber);
    zoneSpin->move(110, kMargin);
    AddControl(kZoneNumberSpin, zoneSpin);
    addLabel(kZoneTypeLabel, 140, 80);
    auto* zoneType = new QComboBox(this);
    zoneType->setGeometry(220, kMargin, 120, kButtonHeight);
    AddControl(kZoneTypeCombo, zoneType);
    addLabel(kSignallingLabel, 350, 90);
    auto* signalling = new CInputChar(this);
    signalling->setGeometry(440, kMargin, 100, kButtonHeight);
    AddControl(kSignallingEdit, signalling);
    addLabel(kZoneNameLabel, 550, 80);
    auto* zoneName = new CInputChar(this);
    zoneName->setGeometry(630, kMargin, 150, kButtonHeight);
    AddControl(kZoneNameEdit, zoneName);
    addLabel(kFreeAreaText, 790, 200);

    for (int index = 0; index < kGridCount; ++index) {
        BuildGrid(index);
    }
    BuildEditors();
    BuildCollectiveBoxes();

    for (const int id : {kZoneUpButton, kZoneDownButton, kHelpButton, kCloseButton}) {
        AddControl(id, new QPushButton(this));
    }
    for (const GridButtons& buttons : kGridButtons) {
        for (const int id : {buttons.zoneEdit, buttons.recordEdit, buttons.repeater}) {
            if (id != 0) {
                AddControl(id, new QPushButton(this));
            }
        }
    }
}

void CZnInfoView::BuildGrid(int index) {
    auto* grid = new CMyFlexGrid(this);
    grids_[index] = grid;
    AddControl(kGridControlIds[index], grid);
    grid->SetKeyHandler([this, index](QKeyEvent& key) { return OnGridKey(index, key); });
    connect(grid, &CMSFlexGrid::RowColChange, this, [this, index] { OnCurrentCellChanged(index); });
    connect(grid, &CMSFlexGrid::MouseDown, this, [this, index](short button, short, int, int) {
        CMyFlexGrid& clicked = *grids_[index];
        clicked.ReleaseMouseOnDataCell();
        if (button != Qt::LeftButton) {
            return;
        }
        if (clicked.GetMouseCol() == 0) {
            clicked.SetRowSelectMode(true);
            return;
        }
        clicked.SetRowSelectMode(false);
        if (clicked.GetMouseRow() > 0) {
            clicked.SetCurRow(clicked.GetMouseRow());
        }
        clicked.SetCurCol(clicked.GetMouseCol());
        if (index == gridIndex_) {
            BeginCellEdit();
        }
    });
    connect(grid, &CMSFlexGrid::DblClick, this, [this, index] {
        CMyFlexGrid& clicked = *grids_[index];
        if (clicked.GetRowSelectMode() != 0 && clicked.GetMouseRow() > 0 &&
            clicked.GetMouseCol() == 0 && CanOpenScreen(kRecordScreens[index].viewClass)) {
            clicked.SetFocus();
            if (CMainFrame* frame = CMainFrame::Instance()) {
                frame->PostCommand(kRecordScreens[index].command);
            }
        }
    });
}

void CZnInfoView::BuildCollectiveBoxes() {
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
    CLanguage& language = CLanguage::Instance();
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
    std::vector<int> typeTexts;
    std::vector<int> typeValues;
    CZoneManage::GetZoneTypeChoices(typeTexts, typeValues);
    init.FillComboFromTextIds(GetItem<QComboBox>(kZoneTypeCombo), typeTexts, typeValues);
    (void)language;

    for (int index = 0; index < kGridCount; ++index) {
        SetUpGrid(index);
    }

    // Controls the served plan has no use for.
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
    ShowItem(kCtcssConfBox, false);
    EnableItem(kCtcssConfBox, false);
    ShowItem(kSelcallConfBox, false);

    // Buttons below the grids and the collective settings.
    int bottom = 0;
    int right = 0;
    for (const auto& grid : grids_) {
        bottom = std::max(bottom, grid->geometry().bottom());
        right = std::max(right, grid->geometry().right());
    }
    const int groupTop = bottom + kRowGap;
    GetDlgItem(kCollectiveGroup)->setGeometry(kMargin, groupTop, right - kMargin, kGroupHeight);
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
    int tail = *std::ranges::max_element(buttonLeft);
    for (const int id : {kZoneUpButton, kZoneDownButton, kHelpButton, kCloseButton}) {
        GetDlgItem(id)->setGeometry(tail, buttonTop, kButtonWidth, kButtonHeight);
        tail += kButtonWidth + kRowGap;
    }
    resize(std::max(right, tail) + kMargin, buttonTop + kButtonHeight + kMargin);
    setMinimumSize(size());
    // The frame is fitted to the form, as the form was fitted to its grid.
    if (QWidget* frame = parentWidget()) {
        frame->adjustSize();
    }

    ShowGrid(gridIndex_);
    UpdateTitle(gridIndex_);
    ReloadRows(gridIndex_, true);
    CurrentGrid()->SetFocus();
}

void CZnInfoView::SetUpGrid(int index) {
    CMyFlexGrid& grid = *grids_[index];
    const int kind = KindOfGrid(index);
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
    int height = 2 * grid.frameWidth() + titlePixels + (shownRows - 1) * rowPixels;
    if (rows <= kDefaultGridRows * 2) {
        height = 2 * grid.frameWidth() + titlePixels + (rows - 1) * rowPixels;
    }
    const bool fixed = index == kGridFixed;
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
    return index >= 0 && index < kGridCount ? grids_[index].data() : nullptr;
}

void CZnInfoView::ShowGrid(int index) {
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
    EnableItem(buttons.recordEdit, CanOpenScreen(kRecordScreens[index].viewClass));
    EnableItem(buttons.zoneEdit, CanOpenScreen(kZoneScreens[index]));
    if (buttons.repeater != 0) {
        EnableItem(buttons.repeater, false);
    }
    CMyFlexGrid& grid = *grids_[index];
    grid.SetCurRow(1);
    grid.SetCurCol(1);
    grid.SetTopRow(1);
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
    RefreshItems();
    const int limit = Zones().GetRecordLimit(KindOfGrid(index));
    for (int record = 0; record < limit; ++record) {
        DrawRow(index, record, sync);
    }
    if (QObject* zoneScreen = FindScreen(kZoneScreens[index])) {
        QMetaObject::invokeMethod(zoneScreen, "SelectZone", Qt::DirectConnection,
                                  Q_ARG(int, zone_));
    }
    PostRefreshToMerge();
    if (index == kGridGid) {
        if (QObject* repeaters = FindScreen("CRepInfoView")) {
            QMetaObject::invokeMethod(repeaters, "ShowZone", Qt::DirectConnection,
                                      Q_ARG(int, zone_), Q_ARG(int, 1));
        }
    }
}

void CZnInfoView::DrawRow(int index, int record, bool sync) {
    CMyFlexGrid* grid = Grid(index);
    if (grid == nullptr || record < 0 || record + 1 >= grid->GetRowCount()) {
        return;
    }
    const int row = record + 1;
    const int dataColumns = static_cast<int>(Fields(index).size());
    for (int d = 0; d < dataColumns; ++d) {
        grid->SetCellText(row, d + 1, CellText(index, record, d));
    }
    if (sync && record == row_) {
        SyncRecordEditor(index, record);
    }
}

std::string CZnInfoView::CellText(int index, int record, int d) const {
    const CZoneManage& zones = Zones();
    const bool present = zones.IsChannelPresent(zone_, record);
    const int field = Fields(index)[static_cast<std::size_t>(d)];
    if (!present) {
        // The fixed plan names every channel; an unused one reads "none" in its first column.
        return index == kGridFixed && d == 0 ? Text(kNoChannelText) : std::string();
    }
    std::string text = FieldText(index, record, field);
    if (index == kGridFixed) {
        if (d == 0 && text.empty()) {
            return Text(kNoChannelText);
        }
        if ((field == 11 || field == 12) && zones.IsChannelColumnForMode(zone_, record, field)) {
            return kNotForMode;
        }
    } else if (index == kGridPlain) {
        if (field >= 9 && field <= 12 && zones.IsChannelColumnForMode(zone_, record, field)) {
            return kNotForMode;
        }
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
    CMyFlexGrid& grid = *grids_[index];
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

void CZnInfoView::RefreshItem(int item) {
    CZoneManage& zones = Zones();
    const bool fixedPlan = HasFixedPlan();
    switch (item) {
        case kItemZoneNumber:
            SetItemText(kZoneNumberEdit, std::to_string(zone_ + 1));
            EnableItem(kZoneNumberEdit, !fixedPlan);
            break;
        case kItemZoneType: {
            std::string text;
            zones.GetZoneTypeText(zone_, text);
            SetItemText(kZoneTypeCombo, text);
            break;
        }
        case kItemSignalling: {
            std::string text;
            const int kind = zones.GetZoneKind(zone_);
            if (kind == CZoneManage::kKindConv) {
                zones.GetConvZoneSignallingText(zone_, text);
            } else if (kind == CZoneManage::kKindTrunk) {
                zones.GetTrunkZoneSignallingText(zone_, text);
            }
            SetItemText(kSignallingEdit, text);
            break;
        }
        case kItemZoneName: {
            std::string text;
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
            SetItemText(kZoneNameEdit, text);
            EnableItem(kZoneNameEdit, !fixedPlan && zones.IsZonePresent(zone_));
            break;
        }
        case kItemFreeArea:
            SetItemText(kFreeAreaText, "  " + Text(kFreeAreaLabel) + " = " +
                                           std::to_string(zones.GetFreeHeapSize()) + " " +
                                           Text(kFreeAreaUnit));
            break;
        default:
            break;
    }
    const auto setBox = [this](int id, bool ticked) {
        if (auto* box = GetItem<QCheckBox>(id)) {
            box->setChecked(ticked);
        }
    };
    switch (item) {
        case 9:
            setBox(kPowerConfBox, zones.GetPowerConf());
            break;
        case 10:
            setBox(kSignalConfBox, zones.GetSignalConf());
            break;
        case 11:
            setBox(kEncryptionConfBox, zones.GetEncryptionConf());
            EnableItem(kEncryptionConfBox, CZoneManage::IsZoneGridColumnAvailable(11));
            break;
        case 12:
            setBox(kMultiConfBox, zones.GetMultiConf());
            EnableItem(kMultiConfBox, CZoneManage::IsZoneGridColumnAvailable(12));
            break;
        default:
            break;
    }
}

void CZnInfoView::SyncRecordEditor(int index, int record) const {
    if (QObject* screen = FindScreen(kRecordScreens[index].viewClass)) {
        QMetaObject::invokeMethod(screen, kRecordScreens[index].selectFunction,
                                  Qt::DirectConnection, Q_ARG(int, zone_), Q_ARG(int, record));
    }
}

void CZnInfoView::OnCurrentCellChanged(int index) {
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
    CMyFlexGrid& grid = *grids_[index];
    switch (action) {
        case kShowRow:
            grid.SetCurRow(record + 1);
            grid.ScrollRowIntoView(record + 1);
            UpdateTitle(index);
            break;
        case kShowRowAtTop:
            grid.SetTopRow(record + 1);
            grid.SetCurRow(record + 1);
            break;
        case kSelectZone:
            zone_ = zone;
            row_ = record;
            [[fallthrough]];
        case kReload:
            ReloadRows(index, false);
            UpdateTitle(index);
            break;
        case kZoneChanged:
            if (QObject* zoneScreen = FindScreen(kZoneScreens[index])) {
                QMetaObject::invokeMethod(zoneScreen, "SelectZone", Qt::DirectConnection,
                                          Q_ARG(int, zone_));
            }
            PostRefreshToMerge();
            if (index == kGridGid) {
                if (QObject* repeaters = FindScreen("CRepInfoView")) {
                    QMetaObject::invokeMethod(repeaters, "ShowZone", Qt::DirectConnection,
                                              Q_ARG(int, zone_), Q_ARG(int, 1));
                }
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
    if (message == appmsg::kEditSetFocus || message == appmsg::kCloseRequest) {
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Commands.

bool CZnInfoView::OnCmdMsg(int command) {
    switch (command) {
        case 32807:
            OpenRecordEditor();
            return true;
        case 32797:
            CopyRowsToClipboard(false);
            return true;
        case 32811:
            CopyRowsToClipboard(true);
            return true;
        case kCopyCommand:
            CopyRecord();
            return true;
        case kJumpCommand: {
            CChGidJumpDlg dialog(this);
            dialog.SetKind(KindOfGrid(GetGridIndex(zone_)));
            dialog.SetInitialNumber(row_);
            dialog.DoModal();
            return true;
        }
        default:
            return false;
    }
}

bool CZnInfoView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case 32807:
            state.Enable(CanOpenScreen(kRecordScreens[GetGridIndex(zone_)].viewClass));
            return true;
        case 32797:
        case 32811:
        case kCopyCommand:
        case kJumpCommand:
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

bool CZnInfoView::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked) {
        for (const GridButtons& buttons : kGridButtons) {
            if (id == buttons.recordEdit) {
                OpenRecordEditor();
                return true;
            }
        }
        if (id == kHelpButton) {
            CCommon::HtmlHelp(this, 0, 0);
            return true;
        }
        if (id == kCloseButton) {
            if (auto* frame = parentWidget()) {
                frame->close();
            }
            return true;
        }
        auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id));
        if (box != nullptr) {
            const bool ticked = box->isChecked();
            switch (id) {
                case kPowerConfBox:
                    Zones().SetPowerConf(ticked);
                    return true;
                case kSignalConfBox:
                    Zones().SetSignalConf(ticked);
                    return true;
                case kEncryptionConfBox:
                    Zones().SetEncryptionConf(ticked);
                    return true;
                case kMultiConfBox:
                    Zones().SetMultiConf(ticked);
                    return true;
                case kUcConfBox:
                    ucConf_ = ticked;
                    return true;
                default:
                    break;
            }
        }
    }
    return OnEditorCommand(id, notification);
}

void CZnInfoView::CopyRecord() {
    const int kind = Zones().GetZoneKind(zone_);
    if (kind == CZoneManage::kKindNone) {
        return;
    }
    // A number being typed is committed first, so that the copy starts from the stored record.
    const int index = GetGridIndex(zone_);
    CMyFlexGrid& grid = *grids_[index];
    const bool typingNumber =
        QApplication::focusWidget() == editors_[index].text.data() &&
        (grid.GetCurCol() == 1 || (index == kGridGid && grid.GetCurCol() == 2));
    if (typingNumber) {
        grid.SetFocus();
    }
    if (!Zones().IsChannelPresent(zone_, row_)) {
        return;
    }
    CChGidCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetSource(row_);
    dialog.SetKind(kind);
    dialog.DoModal();
}

void CZnInfoView::OpenRecordEditor() {
    const RecordScreen& screen = kRecordScreens[GetGridIndex(zone_)];
    if (!CanOpenScreen(screen.viewClass)) {
        return;
    }
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->PostCommand(screen.command);
    }
}

std::string CZnInfoView::SelectedRowsText(bool withTitle) const {
    const CMyFlexGrid& grid = *grids_[gridIndex_];
    const auto [first, last] = grid.GetSelectedRows();
    const int from = std::max(first, 1) - 1;
    const int to = last - 1;
    switch (gridIndex_) {
        case kGridFixed:
            return CZnInfoClipText::WriteConv(zone_, from, to, withTitle);
        case kGridGid:
            return CZnInfoClipText::WriteGid(zone_, from, to, withTitle);
        case kGridId:
            return CZnInfoClipText::WriteId(zone_, from, to, withTitle);
        default:
            return {};  // the plain grid has no clipboard form
    }
}

void CZnInfoView::CopyRowsToClipboard(bool withTitle) {
    CMyFlexGrid& grid = *grids_[gridIndex_];
    if (grid.GetRowSelectMode() == 0 || !grid.hasFocus()) {
        return;
    }
    grid.CopyTextToClipboard(SelectedRowsText(withTitle));
    grid.SetRowSelectMode(false);
    grid.SetSelEndRow(grid.GetCurRow());
}
