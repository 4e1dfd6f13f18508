/*
 * Builds the print selection dialog from the table kItemRows and turns its controls into a
 * PrintOptions record. Ticks live only in the check boxes, while the two ranges live in four
 * members that are mirrored in the edits. ReadOptions collects both from the controls, and Run
 * either plans the pages from that record or hands it to a print view. Changes made by the user
 * end in an update of the page count item, which goes through GetItemValue to Run in count mode
 * and so reads the controls again. Range edits must therefore be written before the count is
 * refreshed.
 */
#include "print/PrintOptionsPanel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "print/QPXView.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"

namespace {

constexpr ItemKind kBox = ItemKind::GroupBox;
constexpr ItemKind kCheck = ItemKind::CheckBox;
constexpr ItemKind kSpin = ItemKind::EditWithSpin;
constexpr ItemKind kStatic = ItemKind::StaticText;
constexpr int kRangeStep = 1;
constexpr int kRangeDigits = 3;
constexpr int kDigitsInput = 2;

// The record field each check box sets: {item, field}.
struct ItemField {
    int item;
    int field;
};
// ReadOptions, SetAllChecks and OnCommand all walk this list, so a check box row that is missing
// here would neither reach the record nor refresh the page count. Several record fields have no
// entry, such as kIdentification and kRadioInformation, and stay 0 in what this panel produces.
constexpr std::array kCheckFields{
    ItemField{1, PrintOptions::kModel},
    ItemField{2, PrintOptions::kEmbeddedMessage},
    ItemField{3, PrintOptions::kProtectedMessage},
    ItemField{4, PrintOptions::kProductInformation},
    ItemField{5, PrintOptions::kOptionalFeatures1},
    ItemField{6, PrintOptions::kOptionalFeatures2},
    ItemField{7, PrintOptions::kKeyAssignment},
    ItemField{8, PrintOptions::kScanInformation},
    ItemField{9, PrintOptions::kDtmf},
    ItemField{10, PrintOptions::kTwoTone},
    ItemField{11, PrintOptions::kCorvalink},
    ItemField{12, PrintOptions::kMdc1200},
    ItemField{13, PrintOptions::kDfc},
    ItemField{14, PrintOptions::kEncryption},
    ItemField{15, PrintOptions::kSpecialAlertTone},
    ItemField{16, PrintOptions::kEmergency},
    ItemField{17, PrintOptions::kExtendedFunction},
    ItemField{18, PrintOptions::kDisplayCustomization},
    ItemField{19, PrintOptions::kTestFrequency},
    ItemField{20, PrintOptions::kTechnicianSetting},
    ItemField{21, PrintOptions::kZoneInformation},
    ItemField{25, PrintOptions::kSystemParameter},
    ItemField{28, PrintOptions::kEncode},
    ItemField{29, PrintOptions::kDecode},
    ItemField{30, PrintOptions::kSelcallList},
    ItemField{31, PrintOptions::kStatusList},
    ItemField{32, PrintOptions::kVorlaneTone},
    ItemField{33, PrintOptions::kEncodeFormat},
    ItemField{34, PrintOptions::kDecodeFormat},
    ItemField{37, PrintOptions::kSiteInformation},
    ItemField{38, PrintOptions::kFrequencyTable},
    ItemField{39, PrintOptions::kControlChannelHuntTable},
    ItemField{40, PrintOptions::kHuntOptions},
    ItemField{41, PrintOptions::kTimers},
    ItemField{42, PrintOptions::kCounters},
};

// Items the item rules leave off, and those that stay disabled whatever the rules say.
constexpr std::array kHiddenItems{6, 9, 10, 11, 12, 17, 18};
constexpr std::array kAlwaysDisabledItems{9, 11, 18};
// The block from 22 to 42 takes in the end of the first column, the 5-tone group and the network
// group. GetItemShowCmd hides all of it, so both ranges and the check boxes from item 25 on are
// disabled.
constexpr int kFirstRangeBlockItem = 22;
constexpr int kLastRangeBlockItem = 42;
constexpr int kTechnicianItem = 20;

template <std::size_t N>
bool Contains(const std::array<int, N>& items, int item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// The index of a row is its item number, which kCheckFields, the item constants and the group
// constants rely on. Moving or removing a row shifts all items after it, which is why the empty
// row 36 keeps its place.
const std::array<SettingItemDesc, PrintOptionsPanel::kItemCount> PrintOptionsPanel::kItemRows{{
    {2251, 0, 0, 10027046, kBox},        // 0 header
    {1094, 1094, 0, 10013001, kCheck},   // 1 model
    {1105, 1105, 0, 10015002, kCheck},   // 2 embedded message
    {1110, 1110, 0, 10027011, kCheck},   // 3 embedded message with password
    {1122, 1122, 0, 10027047, kCheck},   // 4 product information
    {1095, 1095, 0, 10027002, kCheck},   // 5 optional features 1
    {2095, 2095, 0, 10027032, kCheck},   // 6 optional features 2
    {1096, 1096, 0, 10027001, kCheck},   // 7 key assignment
    {1097, 1097, 0, 10027003, kCheck},   // 8 scan information
    {1099, 1099, 0, 10027017, kCheck},   // 9 DTMF
    {1109, 1109, 0, 10027013, kCheck},   // 10 2 tone
    {1108, 1108, 0, 10027016, kCheck},   // 11 Corvalink
    {1112, 1112, 0, 10027045, kCheck},   // 12 MDC-1200
    {1123, 1123, 0, 10027023, kCheck},   // 13 DFC
    {2096, 2096, 0, 10027037, kCheck},   // 14 encryption
    {1100, 1100, 0, 10027015, kCheck},   // 15 special alert tone
    {1101, 1101, 0, 10027004, kCheck},   // 16 emergency information
    {1098, 1098, 0, 10027018, kCheck},   // 17 extended function
    {2097, 2097, 0, 10027033, kCheck},   // 18 display customization
    {1102, 1102, 0, 10027010, kCheck},   // 19 test frequency
    {1111, 1111, 0, 10027020, kCheck},   // 20 technician setting
    {1103, 1103, 0, 10027014, kCheck},   // 21 zone information
    {1378, 1379, 2109, 10008002, kSpin}, // 22 start zone
    {1299, 1044, 2110, 0, kSpin},        // 23 end zone
    {1366, 0, 0, 10027006, kBox},        // 24 5-tone
    {1104, 1104, 0, 10150003, kCheck},   // 25 system parameter
    {1381, 1382, 2111, 10008004, kSpin}, // 26 start system
    {1300, 1045, 2112, 0, kSpin},        // 27 end system
    {1106, 1106, 0, 10031402, kCheck},   // 28 encode
    {1107, 1107, 0, 10031403, kCheck},   // 29 decode
    {1117, 1117, 0, 10150099, kCheck},   // 30 selcall list
    {1118, 1118, 0, 10150100, kCheck},   // 31 status list
    {1119, 1119, 0, 10027007, kCheck},   // 32 Vorlane tone
    {1120, 1120, 0, 10150062, kCheck},   // 33 encode format
    {1121, 1121, 0, 10150063, kCheck},   // 34 decode format
    {1460, 0, 0, 10027021, kBox},        // 35 network
    {},                                  // 36 no item
    {2148, 2148, 0, 10027038, kCheck},   // 37 site information
    {1113, 1113, 0, 10027022, kCheck},   // 38 frequency table
    {2149, 2149, 0, 10027041, kCheck},   // 39 control channel hunt table
    {1114, 1114, 0, 10027025, kCheck},   // 40 hunt options
    {1115, 1115, 0, 10027026, kCheck},   // 41 timers
    {1116, 1116, 0, 10027027, kCheck},   // 42 counters
    {1380, 1543, 0, 10008003, kStatic},  // 43 total pages
}};

// The controls are built before the signal is connected, so RefreshFrameBars finds them when it
// runs. Passing this as the context ends the connection when the panel is destroyed.
PrintOptionsPanel::PrintOptionsPanel(QWidget* parent) : FormDialog(parent) {
    BuildControls();
    QObject::connect(&CViewNotifier::Instance(), &CViewNotifier::FrameBarsChanged, this,
                     [this] { RefreshFrameBars(); });
    if (ScreenHost* host = ScreenHost::Instance(); host != nullptr) {
        host->SetPrintPanel(this);
    }
}

PrintOptionsPanel::~PrintOptionsPanel() = default;

void PrintOptionsPanel::BuildControls() {
    FormBuilder builder(*this);
    builder.Provide(kItemRows[kPageCountItem].inputId, new QLabel(this));
    // The group constants cut the table into columns: items 0 to 23 go left and items 24 to 34 go
    // in the middle. The right column takes the network group with the page count below it.
    const std::span<const SettingItemDesc> rows(kItemRows);
    auto* columns = new QHBoxLayout;
    columns->addWidget(builder.BuildRows(rows.subspan(kHeaderGroup, kFivetoneGroup), this),
                       0, Qt::AlignTop);
    columns->addWidget(
        builder.BuildRows(rows.subspan(kFivetoneGroup, kNetworkGroup - kFivetoneGroup), this), 0,
        Qt::AlignTop);
    // The network group box holds its rows past the table's empty row.
    std::array<SettingItemDesc, kPageCountItem - kNetworkGroup - 1> network{};
    network[0] = kItemRows[kNetworkGroup];
    std::copy(kItemRows.begin() + kNoItem + 1, kItemRows.begin() + kPageCountItem,
              network.begin() + 1);
    auto* right = new QVBoxLayout;
    right->addWidget(builder.BuildRows(network, this));
    right->addStretch(1);
    right->addWidget(builder.BuildRows(rows.subspan(kPageCountItem, 1), this));
    columns->addLayout(right);

    QHBoxLayout* buttons =
        MakeButtonRow({kIdOk, kIdCancel, kPrintSetupButton, kPrintPreviewButton, kSelectAllButton,
                       kClearAllButton, kHelpButton},
                      ButtonRowAlign::kRight);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PrintOptionsPanel::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionTextNumber));
    SetItemText(kIdOk, language.GetText(text_number::kOk));
    SetItemText(kIdCancel, language.GetText(text_number::kCancel));
    SetItemText(kHelpButton, language.GetText(text_number::kHelp));
    SetItemText(kPrintSetupButton, language.GetText(kPrintSetupTextNumber));
    SetItemText(kPrintPreviewButton, language.GetText(kPrintPreviewTextNumber));
    SetItemText(kSelectAllButton, language.GetText(kSelectAllTextNumber));
    SetItemText(kClearAllButton, language.GetText(kClearAllTextNumber));
    for (const int item : {kZoneFromItem, kZoneToItem, kSystemFromItem, kSystemToItem}) {
        const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
        if (auto* edit = GetItem<CInputChar>(row.inputId); edit != nullptr) {
            edit->SetInputType(kDigitsInput);
            // Three digits are enough for the highest zone, 128, but they also let 999 be typed.
            // OnRangeEdit brings such a number back into bounds.
            edit->setMaxLength(kRangeDigits);
        }
        if (auto* spin = GetItem<CMySpin>(row.extraId); spin != nullptr) {
            // This isn't the range of the zone or system number. OnNotify steps the stored bound
            // itself, within the limits that RangeOf gives.
            spin->SetRange(0, 1);
        }
    }
    UpdateAllItems();
}

// The ascending order matters: the page count is item 43, the last one, and its plan reads the
// range edits that items 22, 23, 26 and 27 have filled by then.
void PrintOptionsPanel::UpdateAllItems() {
    for (int item = 0; item < kItemCount; ++item) {
        UpdateItem(item);
        UpdateItemEnable(item);
    }
}

int PrintOptionsPanel::GetItemShowCmd(int item) {
    if (Contains(kHiddenItems, item) ||
        (item >= kFirstRangeBlockItem && item <= kLastRangeBlockItem)) {
        return kHide;
    }
    if (item == kTechnicianItem) {
        return CCommon::HasTechnicianPrint() ? kShow : kHide;
    }
    return kShow;
}

int PrintOptionsPanel::GetItemValue(int item, std::string& text) {
    text.clear();
    // The value is answered even when it is out of bounds, and only the text stays empty. A zone
    // bound of 200 gives 200 and an empty edit, which ReadOptions then reads as 0.
    auto inBounds = [&text](int value, int minimum, int maximum) {
        if (value >= minimum && value <= maximum) {
            text = std::to_string(value);
        }
        return value;
    };
    switch (item) {
        case kZoneFromItem:
            return inBounds(zoneFrom_, PrintOptions::kZoneMin, PrintOptions::kZoneMax);
        case kZoneToItem:
            return inBounds(zoneTo_, PrintOptions::kZoneMin, PrintOptions::kZoneMax);
        case kSystemFromItem:
            return inBounds(systemFrom_, PrintOptions::kSystemMin, PrintOptions::kSystemMax);
        case kSystemToItem:
            return inBounds(systemTo_, PrintOptions::kSystemMin, PrintOptions::kSystemMax);
        case kPageCountItem: {
            // Plans the whole report each time the count is shown. Run calls back into this method
            // when it prints or previews, but its count mode returns before it updates any item,
            // and that keeps the two from recursing without end.
            const int pages = Run(kRunCount);
            text.assign(1, ' ');
            text.append(std::to_string(pages));
            return pages;
        }
        default:
            return 0;
    }
}

void PrintOptionsPanel::UpdateItem(int item) {
    if (item < 0 || item >= kItemCount) {
        return;
    }
    const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
    QWidget* input = row.inputId == 0 ? nullptr : GetDlgItem(row.inputId);
    if (input == nullptr) {
        return;
    }
    std::string text;
    const int value = GetItemValue(item, text);
    switch (row.kind) {
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
        case ItemKind::StaticText:
            SetItemText(row.inputId, text);
            break;
        // GetItemValue answers 0 for check box items, so updating one always unticks it. Call this
        // on a check box only to reset it, not to refresh it after a click.
        case ItemKind::CheckBox:
            if (auto* box = qobject_cast<QAbstractButton*>(input); box != nullptr) {
                box->setChecked(value != 0);
            }
            break;
        default:
            break;
    }
}

void PrintOptionsPanel::UpdateItemEnable(int item) {
    if (item < 0 || item >= kItemCount) {
        return;
    }
    const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
    if (row.inputId == 0) {
        return;
    }
    // The enabled state follows the show rule as well as the fixed list, so a hidden item can't be
    // operated. Its control isn't made invisible here.
    const bool enabled = !Contains(kAlwaysDisabledItems, item) && GetItemShowCmd(item) != kHide;
    QWidget* input = GetDlgItem(row.inputId);
    // The focus has to be read before the control is disabled, because Qt takes the focus away
    // from a disabled widget and the answer would then be false.
    const bool hadFocus = input != nullptr && input->hasFocus();
    EnableItem(row.inputId, enabled);
    if (row.kind == ItemKind::EditWithSpin) {
        EnableItem(row.extraId, enabled);
    }
    if (hadFocus && !enabled) {
        focusNextChild();
    }
}

bool PrintOptionsPanel::IsRangeItem(int item) const {
    return item == kZoneFromItem || item == kZoneToItem || item == kSystemFromItem ||
           item == kSystemToItem;
}

// Answers pointers to the panel's own members, so writing through them changes the stored range.
// An item that isn't a zone bound gets the system range, which is why callers must make sure first
// that they hold a range item.
PrintOptionsPanel::Range PrintOptionsPanel::RangeOf(int item) {
    if (item == kZoneFromItem || item == kZoneToItem) {
        return {&zoneFrom_, &zoneTo_, kZoneFromItem, kZoneToItem, PrintOptions::kZoneMin,
                PrintOptions::kZoneMax};
    }
    return {&systemFrom_, &systemTo_, kSystemFromItem, kSystemToItem, PrintOptions::kSystemMin,
            PrintOptions::kSystemMax};
}

// Commits one edit: the text is clamped to the range's limits and stored, and the opposite bound
// is moved along if the two would cross. With zones 5 to 10, entering 20 as the start gives 20 to
// 20, and entering 3 as the end gives 3 to 3.
int PrintOptionsPanel::OnRangeEdit(int item) {
    if (!IsRangeItem(item)) {
        return 1;
    }
    const Range range = RangeOf(item);
    std::string text = GetItemText(kItemRows[static_cast<std::size_t>(item)].inputId);
    const int value = CCommon::ClampIntText(text, range.maximum, range.minimum, kRangeStep);
    if (item == range.fromItem) {
        *range.from = value;
        if (*range.to < value) {
            *range.to = value;
            UpdateItem(range.toItem);
        }
    } else {
        *range.to = value;
        if (*range.from > value) {
            *range.from = value;
            UpdateItem(range.fromItem);
        }
    }
    // Writes the clamped number back into the edit. This has to come before the page count, which
    // is planned from the texts of the edits and not from the members.
    UpdateItem(item);
    UpdateItem(kPageCountItem);
    return 1;
}

void PrintOptionsPanel::ReadOptions(PrintOptions& record) const {
    // Clears the record first, so fields without a check box are off whatever the caller passed
    // in.
    InitPrintOptions(record);
    for (const ItemField& entry : kCheckFields) {
        const auto* box = GetItem<QAbstractButton>(
            kItemRows[static_cast<std::size_t>(entry.item)].inputId);
        // Only the tick counts, not whether the box is enabled. A control that doesn't exist reads
        // as off.
        record[entry.field] = box != nullptr && box->isChecked() ? 1 : 0;
    }
    auto number = [this](int item) {
        // Takes the text as it stands, neither clamped nor put in order, and an empty edit gives
        // 0. Run replaces these four numbers with the stored ranges before it prints or previews.
        return std::atoi(GetItemText(kItemRows[static_cast<std::size_t>(item)].inputId).c_str());
    };
    record[PrintOptions::kZoneFrom] = number(kZoneFromItem);
    record[PrintOptions::kZoneTo] = number(kZoneToItem);
    record[PrintOptions::kSystemFrom] = number(kSystemFromItem);
    record[PrintOptions::kSystemTo] = number(kSystemToItem);
}

int PrintOptionsPanel::Orientation() const {
    return CCommon::GetPrinterOrientation();
}

// Count mode only reads the controls and answers the number of pages. The other modes commit the
// ranges, open a new document and pass the record to its view. They answer 0 whether or not
// anything was printed, and a mode that is neither count nor print means preview.
int PrintOptionsPanel::Run(int mode) {
    PrintOptions record;
    ReadOptions(record);
    if (mode == kRunCount) {
        CPrintPlan plan;
        return plan.PlanPages(Orientation(), record);
    }
    // Commits text that is still pending in the edits. The start goes before the end, so if a
    // start of 20 raises an end of 10, the end's edit already says 20 when its own turn comes.
    for (const int item : {kZoneFromItem, kZoneToItem, kSystemFromItem, kSystemToItem}) {
        OnRangeEdit(item);
    }
    for (const int item : {kSystemFromItem, kSystemToItem, kPageCountItem}) {
        UpdateItem(item);
    }
    // The record was read before the edits were clamped, so its ranges are replaced by the
    // committed ones. The ticks read earlier remain valid, since updating the range and count
    // items doesn't touch them.
    record[PrintOptions::kZoneFrom] = zoneFrom_;
    record[PrintOptions::kZoneTo] = zoneTo_;
    record[PrintOptions::kSystemFrom] = systemFrom_;
    record[PrintOptions::kSystemTo] = systemTo_;
    ScreenHost* host = ScreenHost::Instance();
    if (host == nullptr) {
        return 0;
    }
    // The view is looked up after the new document is made, so that the record goes to the print
    // view active at that point.
    host->NewDocument();
    CQPXView* view = host->FindActivePrintView();
    if (view == nullptr) {
        return 0;
    }
    if (mode == kRunPrint) {
        view->PrintWithOptions(record);
    } else {
        view->PrintPreview(record);
    }
    host->ClosePrintDocument();
    return 0;
}

// Stores the four numbers without clamping or ordering them, unlike OnRangeEdit. A bound outside
// its limits shows as an empty edit until the range is next committed. The page count isn't
// refreshed here.
void PrintOptionsPanel::SetRanges(int zoneFrom, int zoneTo, int systemFrom, int systemTo) {
    zoneFrom_ = zoneFrom;
    zoneTo_ = zoneTo;
    systemFrom_ = systemFrom;
    systemTo_ = systemTo;
    for (const int item : {kZoneFromItem, kZoneToItem, kSystemFromItem, kSystemToItem}) {
        UpdateItem(item);
    }
}

void PrintOptionsPanel::SetAllChecks(bool checked) {
    for (const ItemField& entry : kCheckFields) {
        const int id = kItemRows[static_cast<std::size_t>(entry.item)].inputId;
        auto* box = GetItem<QAbstractButton>(id);
        // Selecting all skips disabled boxes, so sections that can't be chosen by hand stay out of
        // the report. Clearing reaches the disabled ones too, because ReadOptions would still
        // count their ticks.
        if (box != nullptr && (!checked || IsItemEnabled(id))) {
            box->setChecked(checked);
        }
    }
    UpdateItem(kPageCountItem);
}

// Resets both format boxes, since UpdateItem unticks a check box, and applies their enable rule
// again. The page count follows last because it depends on those ticks.
void PrintOptionsPanel::RefreshFrameBars() {
    for (const int item : {kEncodeFormatItem, kDecodeFormatItem}) {
        UpdateItem(item);
        UpdateItemEnable(item);
    }
    UpdateItem(kPageCountItem);
}

// Answers -1 when the id belongs to none of the range spins, which OnNotify uses to pass the
// message on to the base class.
int PrintOptionsPanel::RangeItemOfSpin(int spinId) const {
    for (const int item : {kZoneFromItem, kZoneToItem, kSystemFromItem, kSystemToItem}) {
        if (kItemRows[static_cast<std::size_t>(item)].extraId == spinId) {
            return item;
        }
    }
    return -1;
}

bool PrintOptionsPanel::OnCommand(int id, int notification) {
    // Leaving a range edit commits it. Other controls that lose the focus fall through to the base
    // class, because what follows handles button clicks only.
    if (notification == ctlnotify::kEditKillFocus) {
        for (const int item : {kZoneFromItem, kZoneToItem, kSystemFromItem, kSystemToItem}) {
            if (kItemRows[static_cast<std::size_t>(item)].inputId == id) {
                OnRangeEdit(item);
                return true;
            }
        }
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormDialog::OnCommand(id, notification);
    }
    switch (id) {
        case kIdOk:
            // Printing runs while the dialog is still open, and accept closes it afterwards.
            // Preview, by contrast, leaves the dialog open for further changes.
            Run(kRunPrint);
            accept();
            return true;
        case kPrintSetupButton:
            if (ScreenHost* host = ScreenHost::Instance(); host != nullptr) {
                host->ShowPrintSetup(this);
            }
            // The setup may have changed the printer's orientation, which the page plan depends
            // on.
            UpdateItem(kPageCountItem);
            return true;
        case kPrintPreviewButton:
            Run(kRunPreview);
            return true;
        case kSelectAllButton:
            SetAllChecks(true);
            return true;
        case kClearAllButton:
            SetAllChecks(false);
            return true;
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        default:
            break;
    }
    // The check box itself holds the new tick, so there is nothing to store and only the page
    // count has to follow.
    for (const ItemField& entry : kCheckFields) {
        if (kItemRows[static_cast<std::size_t>(entry.item)].inputId == id) {
            UpdateItem(kPageCountItem);
            return true;
        }
    }
    return FormDialog::OnCommand(id, notification);
}

bool PrintOptionsPanel::OnNotify(int id, int code, int value) {
    const int item = RangeItemOfSpin(id);
    if (code != ctlnotify::kSpinDeltaPos || item < 0) {
        return FormDialog::OnNotify(id, code, value);
    }
    const Range range = RangeOf(item);
    // Steps from the stored bound, not from text that is still being typed.
    const int current = item == range.fromItem ? *range.from : *range.to;
    const int next = CCommon::SpinValue(current, range.maximum, range.minimum, kRangeStep, value);
    // Passes the new number through the edit, so that OnRangeEdit treats a spin step like typed
    // text. If the zones are 10 to 10 and the start steps to 11, the end is raised to 11 as well.
    SetItemText(kItemRows[static_cast<std::size_t>(item)].inputId, std::to_string(next));
    OnRangeEdit(item);
    return true;
}
