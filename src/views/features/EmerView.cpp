/*
 * Shows and stores the emergency settings of the image through two pages of table rows, each row
 * addressed by page and item index. Notifications carry only a control id; FindItem turns it into
 * a row, the rule methods store the entry, and UpdateAllPages then reads the pages back from the
 * data, so the controls hold no state of their own. Two members carry state between calls:
 * storing_ keeps a store from starting inside another, and sharedListItem_ names the row that the
 * one shared list currently serves. The lists must be filled before values are shown in them.
 */
#include "views/features/EmerView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <array>
#include <vector>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "rules/features/EmerViewRulesLayout.h"
#include "ui/CommonWindow.h"
#include "ui/ComboGrCh.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"

namespace eb = emergency_block;

namespace {

using Rules = CEmerViewRules;

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;
constexpr std::array<int, 2> kTabTexts{10070003, 10070004};
constexpr int kPageCount = 2;

// These are positions in the main page's rows, used as indexes by RowOf; inserting or moving a row
// in that table means changing them too.
constexpr int kZoneItem = 1;
constexpr int kChannelItem = 2;
constexpr int kCycleItem = 3;
constexpr int kMicSenseItem = 12;
constexpr int kLoneWorkerGroup = 16;
constexpr int kNxdnGroup = 31;
constexpr int kLastNxdnItem = 34;
constexpr int kZoneList = 1512;
constexpr int kChannelList = 1507;

constexpr int kOffText = 10029001;
constexpr int kAllIdsText = 10071502;
constexpr int kZoneRefusedText = 10026046;
constexpr int kChannelRefusedText = 10026097;
constexpr int kCycleChannelRefusedText = 10026203;
constexpr int kFirstModelChannelRefusedText = 10026202;

// How each edit takes its text: input type, byte limit, font kind.
struct EditSetUp {
    int page;
    int item;
    int inputType;
    int limit;
    int fontKind;
};
// The size is written out, so adding a row means raising it. With a size larger than the rows
// given, the rest would be zeroed rows, which address page 0, item 0.
constexpr std::array<EditSetUp, 24> kEdits{{
    {0, 3, CInputChar::kTypeAllowedLetterOrDigits, 3, 0},
    {0, 4, CInputChar::kTypeDigits, 3, 0},
    {0, 5, CInputChar::kTypeDigits, 2, 0},
    {0, 6, CInputChar::kTypeDigits, 3, 0},
    {0, 7, CInputChar::kTypeDigits, 3, 0},
    {0, 9, CInputChar::kTypeDoubleByte, 12, CInitCtrl::kFontJapaneseGothic},
    {0, 11, CInputChar::kTypeDecimal, 3, 0},
    {0, 18, CInputChar::kTypeDigits, 2, 0},
    {0, 19, CInputChar::kTypeDigits, 3, 0},
    {0, 22, CInputChar::kTypeDigits, 2, 0},
    {0, 23, CInputChar::kTypeDigits, 2, 0},
    {0, 26, CInputChar::kTypeDigits, 3, 0},
    {0, 27, CInputChar::kTypeDigits, 3, 0},
    {0, 29, CInputChar::kTypeDigits, 2, 0},
    {0, 30, CInputChar::kTypeDigits, 2, 0},
    {0, 34, CInputChar::kTypeAllowedLetterOrDigits, 5, 0},
    {1, 2, CInputChar::kTypeDtmf, 16, CInitCtrl::kFontFixedPitch},
    {1, 3, CInputChar::kTypeDtmf, 16, 0},
    {1, 4, CInputChar::kTypeDtmf, 16, 0},
    {1, 5, CInputChar::kTypeDtmf, 16, 0},
    {1, 6, CInputChar::kTypeDtmf, 16, 0},
    {1, 7, CInputChar::kTypeAllowedLetterOrDigits, 3, 0},
    {1, 8, CInputChar::kTypeAllowedLetterOrDigits, 4, 0},
    {0, kChannelItem, CInputChar::kTypeDigits, 3, 0},
}};

// Does no range check: callers either loop within the page's size or ask IsValid first.
const SettingItemDesc& RowOf(int page, int item) {
    return Rules::PageRows(page)[static_cast<std::size_t>(item)];
}

// Only the item is checked here; the page goes to PageRows as it is.
bool IsValid(int page, int item) {
    return item >= 0 && item < static_cast<int>(Rules::PageRows(page).size());
}

}  // namespace

// The controls come first, because the notifier's slots write to them.
CEmerView::CEmerView() {
    BuildForm();
    ConnectNotifier();
}

// Answers 0 for an item outside the page, the same value that FindItem refuses as an id.
int CEmerView::InputOf(int page, int item) {
    return IsValid(page, item) ? RowOf(page, item).inputId : 0;
}

int CEmerView::ExtraOf(int page, int item) {
    return IsValid(page, item) ? RowOf(page, item).extraId : 0;
}

// Searches the main page first, so an id present on both pages would resolve to the main one. The
// field chooses which id of a row is compared: input, extra or label. Callers tell a miss by a
// negative page.
CEmerView::ItemRef CEmerView::FindItem(int id, int field) {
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

void CEmerView::BuildForm() {
    // The tabs get their text numbers as placeholders here; OnInitialUpdate puts the real texts
    // in.
    tabs_ = new QTabBar(this);
    for (const int text : kTabTexts) {
        tabs_->addTab(QString::number(text));
    }
    AddControl(kTabControl, tabs_);
    tabs_->hide();

    FormBuilder builder(*this);
    // The builder has to know the two special lists and the group extents before BuildPages runs.
    // The extents go from item 16 to 19 and from item 31 to 34.
    builder.Provide(kZoneList, new CComboGrCh(this));
    builder.Provide(kChannelList, new CComboGrCh(this));
    builder.SetGroupExtent(kLoneWorkerGroup, kLoneWorkerGroup + 3);
    builder.SetGroupExtent(kNxdnGroup, kLastNxdnItem);
    const std::array<SettingPageDesc, kPageCount> pages{{{kMainRows, 0}, {kIdRows, 1}}};
    QWidget* rows = builder.BuildPages(pages, this);

    // One list serves the ComboOrText edits in turn. It belongs to no layout, because
    // OpenSharedList lays it over the edit being entered.
    auto* sharedList = new QComboBox(this);
    sharedList->hide();
    AddControl(kSharedList, sharedList);

    auto* help = new QPushButton(this);
    auto* close = new QPushButton(this);
    AddControl(kHelpButton, help);
    AddControl(kCloseButton, close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(rows);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Runs last, so that the tabs, the shared list and the two buttons are registered and get the
    // filter as well.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CEmerView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    // The signal's argument is ignored: zone and channel are both read again, and the enabled
    // states of both pages are worked out anew. Passing this as the context ends the connection
    // when the view is destroyed.
    connect(&notifier, &CViewNotifier::EmerViewListChanged, this, [this](int) {
        ShowItemValue(kMainPage, kZoneItem);
        ShowItemValue(kMainPage, kChannelItem);
        UpdatePageItems(kMainPage);
        UpdatePageItems(kIdPage);
    });
    connect(&notifier, &CViewNotifier::EmerViewItemChanged, this,
            [this](int page, int item) { ShowItemValue(page, item); });
    connect(&notifier, &CViewNotifier::EmerViewPageChanged, this,
            [this](int page) { UpdatePageItems(page); });
}

void CEmerView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    for (int tab = 0; tab < kPageCount; ++tab) {
        tabs_->setTabText(tab, CLanguage::Instance().GetUiText(kTabTexts[static_cast<std::size_t>(tab)]));
    }
    for (int page = 0; page < kPageCount; ++page) {
        init.SetItemTexts(*this, PageRows(page));
    }
    // The zone label depends on ZoneChannelTextNumber and not on its row alone, so it is set after
    // the general texts, which would otherwise replace it.
    SetItemText(RowOf(kMainPage, kZoneItem).labelId, Text(ZoneChannelTextNumber()));
    // The order matters: the input rules and list entries must exist before UpdateAllPages selects
    // values among them, and the hiding comes last, over the finished form.
    SetUpControls();
    FillLists();
    UpdateAllPages();
    ShowOnlyMicSense();
}

void CEmerView::SetUpControls() {
    CInitCtrl& init = CInitCtrl::Instance();
    for (const EditSetUp& setUp : kEdits) {
        init.InitEdit(GetItem<CInputChar>(InputOf(setUp.page, setUp.item)), setUp.inputType,
                      setUp.limit, GetItem<CMySpin>(ExtraOf(setUp.page, setUp.item)),
                      setUp.fontKind);
    }
    // Collects the words the cycle edit accepts besides its digits. They follow the order of
    // OfferedCycleSpecials, and a special value with no entry in kCycleSpecials adds nothing.
    std::vector<std::string> cycleTexts;
    for (const int special : OfferedCycleSpecials()) {
        for (const ComboVocabularyEntry& entry : kCycleSpecials) {
            if (entry.value == special) {
                cycleTexts.push_back(Text(entry.textNumber));
            }
        }
    }
    if (auto* cycle = GetItem<CInputChar>(InputOf(kMainPage, kCycleItem))) {
        cycle->SetAllowedStrings(cycleTexts);
    }
    const std::array allIds{Text(kAllIdsText)};
    // These three edits also accept the text of kAllIdsText as a whole, next to the characters
    // their input type allows.
    for (const auto& [page, item] : {std::pair{1, 7}, std::pair{1, 8}, std::pair{0, 34}}) {
        if (auto* edit = GetItem<CInputChar>(InputOf(page, item))) {
            edit->SetAllowedStrings(allIds);
        }
    }
}

void CEmerView::FillLists() {
    for (int page = 0; page < kPageCount; ++page) {
        for (int item = 0; item < static_cast<int>(PageRows(page).size()); ++item) {
            // ComboOrText rows are passed over here; OpenSharedList fills their choices each time
            // one of them gets the focus.
            if (RowOf(page, item).kind != ItemKind::Combo) {
                continue;
            }
            auto* combo = GetItem<QComboBox>(InputOf(page, item));
            if (page == kMainPage && item == kMicSenseItem) {
                FillMicSenseCombo(combo);
                continue;
            }
            std::vector<int> texts;
            std::vector<int> values;
            for (const ComboVocabularyEntry& entry : GetItemChoices(page, item)) {
                texts.push_back(entry.textNumber);
                values.push_back(entry.value);
            }
            CInitCtrl::Instance().FillComboFromTextIds(combo, texts, values);
        }
    }
}

// This model offers only the emergency mic sense: every other row, and the tabs, stay hidden.
void CEmerView::ShowOnlyMicSense() {
    // Hides the rows of both pages first and then brings back the label and list of one row. The
    // gaps are closed last, because that step works from what is hidden by then.
    CInitCtrl& init = CInitCtrl::Instance();
    for (int page = 0; page < kPageCount; ++page) {
        init.ShowItemControls(*this, PageRows(page), CInitCtrl::kHide);
    }
    const SettingItemDesc& micSense = RowOf(kMainPage, kMicSenseItem);
    ShowItem(micSense.labelId, true);
    ShowItem(micSense.inputId, true);
    init.CloseGapsOfHiddenItems(*this, kMainRows);
}

// ---- Showing and enabling.

void CEmerView::UpdateAllPages() {
    // Showing the channel item can set the channel byte to off, so a page's enabled states are
    // worked out only after its values have been shown.
    for (int page = 0; page < kPageCount; ++page) {
        for (int item = 0; item < static_cast<int>(PageRows(page).size()); ++item) {
            ShowItemValue(page, item);
        }
        UpdatePageItems(page);
    }
}

void CEmerView::UpdatePageItems(int page) {
    for (int item = 0; item < static_cast<int>(PageRows(page).size()); ++item) {
        EnableItem(page, item);
    }
}

void CEmerView::EnableItem(int page, int item) {
    if (!IsValid(page, item)) {
        return;
    }
    // Only an answer of exactly 1 enables the row; its label, input and extra control then switch
    // together.
    const bool enable = CEmerViewRules::IsItemEnabled(page, item) == 1;
    const SettingItemDesc& row = RowOf(page, item);
    for (const int id : {row.labelId, row.inputId, row.extraId}) {
        // The base class must be named here. An unqualified call would find this class's own
        // EnableItem, turn the bool into an int and take the control id for a page.
        ControlHost::EnableItem(id, enable);
    }
}

void CEmerView::ShowItemValue(int page, int item) {
    if (!IsValid(page, item)) {
        return;
    }
    // The screen drops an analogue emergency channel of zone 1 as it shows it; the item text
    // that printing and the checks read leaves the data alone.
    if (page == kMainPage && item == kChannelItem &&
        CRadioModel::Instance().TakesEmergencyChannelFromZone1() &&
        GetEmergencyChannelMode() == kAnalogChannel) {
        // The block is a view of the image, so the assignment changes the stored data. It happens
        // before GetItemText below, which therefore already reads the channel as off.
        const auto block = CMemory::Instance().Sections().EmergencyBlock;
        if (block.size() > eb::kChannel) {
            block[eb::kChannel] = eb::kOff;
        }
    }
    const SettingItemDesc& row = RowOf(page, item);
    if (page == kMainPage && item == kMicSenseItem) {
        SelectMicSense(GetItem<QComboBox>(row.inputId));
        return;
    }
    std::string text;
    const int value = CEmerViewRules::GetItemText(text, page, item);
    switch (row.kind) {
        case ItemKind::CheckBox:
            // A check box is its own label, so it is looked up by the label id and not by the
            // input id. The blocker keeps this refresh from coming back as a click by the user;
            // the other kinds below do the same.
            if (auto* box = GetItem<QCheckBox>(row.labelId)) {
                const QSignalBlocker quiet(box);
                box->setChecked(value == 1);
            }
            break;
        case ItemKind::Combo:
            if (auto* combo = GetItem<QComboBox>(row.inputId)) {
                const QSignalBlocker quiet(combo);
                SetItemText(row.inputId, text);
            }
            break;
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
        case ItemKind::ComboOrText:
            if (QWidget* input = GetDlgItem(row.inputId)) {
                const QSignalBlocker quiet(input);
                SetItemText(row.inputId, text);
            }
            break;
        default:
            break;
    }
}

// ---- The mic sense list.

void CEmerView::FillMicSenseCombo(QComboBox* combo) {
    if (combo == nullptr) {
        return;
    }
    std::vector<int> texts;
    std::vector<int> values;
    for (const ComboVocabularyEntry& entry : kMicSenseChoices) {
        texts.push_back(entry.textNumber);
        values.push_back(entry.value);
    }
    const QSignalBlocker quiet(combo);
    CInitCtrl::Instance().FillComboFromTextIds(combo, texts, values);
}

// Returns the selected index, or -1 when there is no list, no stored text or no match. The
// selection is cleared first, so that a failed lookup leaves the list blank instead of showing an
// earlier choice.
int CEmerView::SelectMicSense(QComboBox* combo) {
    if (combo == nullptr) {
        return -1;
    }
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(-1);
    std::string text;
    if (!GetMicSenseText(text)) {
        return -1;
    }
    const QString shown = Cp932::ToUnicode(text);
    int index = combo->findText(shown, Qt::MatchExactly);
    // The list may be empty or hold other texts, so it is filled again and searched once more
    // before giving up.
    if (index < 0) {
        FillMicSenseCombo(combo);
        index = combo->findText(shown, Qt::MatchExactly);
    }
    combo->setCurrentIndex(index);
    return index;
}

int CEmerView::StoreMicSense(QComboBox* combo) {
    if (combo == nullptr || combo->currentIndex() < 0) {
        return 0;
    }
    // Stores the value attached to the entry and not its position, so reordering the choices does
    // not change what is written.
    SetMicSense(combo->currentData().toInt());
    return 1;
}

// ---- Entries.

int CEmerView::StoreItemText(int page, int item) {
    // The error message and the refresh below can move the focus, which would send another
    // kill-focus notification here. While storing_ is set, such a nested call answers 1 and
    // touches nothing.
    if (!IsValid(page, item) || storing_) {
        return 1;
    }
    storing_ = true;
    std::string text = GetItemText(InputOf(page, item));
    const int stored = StoreText(page, item, text);
    // The call channel rules and the refresh of the channel edit view run after a refusal too,
    // once the user has seen the reason.
    if (page == kMainPage && item == kChannelItem) {
        if (stored == 0) {
            ReportRefusedChannel();
        }
        ApplyCallChannelRules();
        CZoneManage::Instance().RefreshChannelEditView();
    }
    if (page == kMainPage && item == kCycleItem) {
        AfterCycleChange();
    }
    // Reads everything back, also after a refusal, so that a rejected text is replaced by what the
    // data holds. storing_ is cleared only afterwards, to cover this refresh as well.
    UpdateAllPages();
    storing_ = false;
    return stored;
}

// The block counts zones and channels from 1 while ClearEmergencyChannelRef gets them from 0:
// bytes 3 and 5 clear the reference for zone 2, channel 4. With the zone off there is nothing to
// clear.
void CEmerView::AfterCycleChange() {
    const auto block = CMemory::Instance().Sections().EmergencyBlock;
    if (block.size() > eb::kChannel && block[eb::kZone] != eb::kOff) {
        CZoneManage::Instance().ClearEmergencyChannelRef(block[eb::kZone] - 1,
                                                         block[eb::kChannel] - 1);
    }
}

void CEmerView::ReportRefusedChannel() {
    int text = kZoneRefusedText;
    const CRadioModel& model = CRadioModel::Instance();
    if (model.TakesEmergencyChannelFromZone1()) {
        // Chooses the message by model, band and cycle. VHF gives 10026098, or kChannelRefusedText
        // at cycle 254. Off VHF, kChannelRefusedText also serves models that are not the first
        // one, and all of them when kReportsRefusedChannelAlike is set. Otherwise the first model
        // gets one of its two own texts, by cycle. Models that do not take the channel from zone 1
        // keep kZoneRefusedText.
        if (model.IsVhfBand() || kReportsRefusedChannelAlike || !model.IsFirstModel()) {
            text = model.IsVhfBand() && !IsCycle254() ? 10026098 : kChannelRefusedText;
        } else {
            text = IsCycle254() ? kCycleChannelRefusedText : kFirstModelChannelRefusedText;
        }
    }
    CMessage::Instance().ShowErrorId(this, text);
}

// The control is passed apart from the item because the choice may come from the shared list,
// which is not the row's own input. Without a selection nothing is stored.
void CEmerView::StoreItemChoice(int page, int control, int item) {
    auto* combo = GetItem<QComboBox>(control);
    if (combo == nullptr || combo->currentIndex() < 0 || !IsValid(page, item)) {
        return;
    }
    if (page == kMainPage && item == kMicSenseItem) {
        StoreMicSense(combo);
    } else {
        StoreChoice(page, item, combo->currentData().toInt());
    }
    UpdateAllPages();
}

void CEmerView::SpinItem(int page, int item, int delta) {
    // Stores the typed text before stepping, since SpinStored gets only the delta; otherwise a
    // number just typed would be lost to the step.
    StoreItemText(page, item);
    SpinStored(page, item, delta);
    // StoreItemText has already done this for the typed cycle; it is repeated for the stepped one.
    if (page == kMainPage && item == kCycleItem) {
        AfterCycleChange();
    }
    UpdateAllPages();
    if (auto* edit = GetItem<CInputChar>(InputOf(page, item))) {
        edit->selectAll();
    }
}

// Stores the focused entry first, because a close request can arrive before the edit has lost the
// focus. When all screens are closing, the channel check is skipped. The answer is true only after
// an error was shown, and OnAppMessage passes it on as 1.
bool CEmerView::CheckBeforeClose() {
    const ItemRef focused =
        FindItem(GetControlId(QApplication::focusWidget()), CInitCtrl::kFieldInputId);
    if (focused.page >= 0) {
        StoreItemText(focused.page, focused.item);
    }
    if (ScreenHost::IsEveryScreenClosing()) {
        return false;
    }
    std::string message;
    if (CheckEmergencyChannel(message) == 0 && !message.empty()) {
        CMessage::Instance().ShowErrorText(this, message);
        return true;
    }
    return false;
}

// ---- The shared list laid over the list edits, and the channel list.

void CEmerView::OpenSharedList(const ItemRef& ref) {
    auto* list = GetItem<QComboBox>(kSharedList);
    auto* edit = GetItem<CEditCbDummy>(InputOf(ref.page, ref.item));
    if (list == nullptr || edit == nullptr) {
        return;
    }
    // The list's notifications carry only kSharedList, so the row it stands for is remembered here
    // until CloseSharedList.
    sharedListItem_ = ref;
    std::vector<int> texts;
    std::vector<int> values;
    for (const ComboVocabularyEntry& entry : GetItemChoices(ref.page, ref.item)) {
        texts.push_back(entry.textNumber);
        values.push_back(entry.value);
    }
    // Filling the list and selecting in it would otherwise look like a choice by the user and be
    // stored.
    const QSignalBlocker quiet(list);
    CInitCtrl::Instance().FillComboFromTextIds(list, texts, values);
    CInitCtrl::Instance().ShowComboOverEdit(edit, list, GetItemText(InputOf(ref.page, ref.item)), 1,
                                            this);
}

void CEmerView::CloseSharedList() {
    if (sharedListItem_.page < 0) {
        return;
    }
    const ItemRef ref = sharedListItem_;
    // Cleared before the controls are swapped: hiding the list can take its focus away and call
    // this method again, which then returns at the first test.
    sharedListItem_ = {};
    CInitCtrl::Instance().ShowInsteadOf(GetDlgItem(InputOf(ref.page, ref.item)),
                                        GetDlgItem(kSharedList), 0);
    ShowItemValue(ref.page, ref.item);
}

void CEmerView::FillChannelList() {
    auto* list = GetItem<QComboBox>(kChannelList);
    if (list == nullptr) {
        return;
    }
    const QSignalBlocker quiet(list);
    // Clearing the list also drops its text, so the text is kept and put back after the refill.
    const std::string shown = GetItemText(kChannelList);
    list->clear();
    list->addItem(CLanguage::Instance().GetUiText(kOffText), CComboGrCh::kOffItemData);
    for (int channel = 1; channel <= GetChannelMaximum(); ++channel) {
        if (IsOfferedEmergencyChannel(channel)) {
            // The entry shows the channel from 1 but carries it from 0: channel 5 has data 4.
            // Channels not on offer are left out, so position and number can differ.
            list->addItem(QString::number(channel), channel - 1);
        }
    }
    SetItemText(kChannelList, shown);
}

// ---- Notifications.

bool CEmerView::OnCommand(int id, int notification) {
    const ItemRef input = FindItem(id, CInitCtrl::kFieldInputId);
    switch (notification) {
        case ctlnotify::kEditKillFocus:
            // ComboOrText edits are left out, since they lose the focus to the shared list laid
            // over them; their value is stored when the selection changes.
            if (input.page >= 0 && RowOf(input.page, input.item).kind != ItemKind::ComboOrText) {
                StoreItemText(input.page, input.item);
                return true;
            }
            break;
        case ctlnotify::kEditSetFocus:
            if (input.page >= 0 && RowOf(input.page, input.item).kind == ItemKind::ComboOrText &&
                id != kZoneList && id != kChannelList) {
                OpenSharedList(input);
                return true;
            }
            break;
        case ctlnotify::kComboSelChange:
            // Tested before the rows, because the shared list's selection belongs to the
            // remembered row.
            if (id == kSharedList && sharedListItem_.page >= 0) {
                StoreItemChoice(sharedListItem_.page, kSharedList, sharedListItem_.item);
                return true;
            }
            if (input.page >= 0 && RowOf(input.page, input.item).kind == ItemKind::Combo) {
                StoreItemChoice(input.page, id, input.item);
                return true;
            }
            break;
        case ctlnotify::kComboSetFocus:
            if (id == kChannelList) {
                FillChannelList();
                return true;
            }
            break;
        case ctlnotify::kComboKillFocus:
            if (id == kSharedList) {
                CloseSharedList();
                return true;
            }
            // Zone and channel are stored as text when their list loses the focus, which covers
            // typed entries as well as picked ones.
            if (id == kChannelList || id == kZoneList) {
                StoreItemText(kMainPage, id == kChannelList ? kChannelItem : kZoneItem);
                return true;
            }
            break;
        default:
            break;
    }
    // From here on only clicks are handled; a notification that no case above took goes to the
    // base class.
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    if (id == kHelpButton) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    if (id == kCloseButton) {
        CloseFrame();
        return true;
    }
    const ItemRef box = FindItem(id, CInitCtrl::kFieldLabelId);
    if (box.page >= 0 && RowOf(box.page, box.item).kind == ItemKind::CheckBox) {
        if (auto* check = GetItem<QCheckBox>(id)) {
            StoreCheck(box.page, box.item, check->isChecked());
            UpdateAllPages();
        }
        return true;
    }
    return FormView::OnCommand(id, notification);
}

bool CEmerView::OnNotify(int id, int code, int value) {
    if (code == ctlnotify::kSpinDeltaPos) {
        // A spin control is its row's extra id, and the value of the notification is the step to
        // apply.
        const ItemRef spin = FindItem(id, CInitCtrl::kFieldExtraId);
        if (spin.page >= 0) {
            SpinItem(spin.page, spin.item, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CEmerView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                      std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            UpdateAllPages();
            return 0;
        case appmsg::kCloseRequest:
            return CheckBeforeClose() ? 1 : 0;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// ---- Keys.

bool CEmerView::OnKey(QWidget* control, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!enter) {
        return false;
    }
    const int id = GetControlId(control);
    if (id == kCloseButton || id == kHelpButton) {
        return false;
    }
    focusNextChild();
    return true;
}

bool CEmerView::eventFilter(QObject* watched, QEvent* event) {
    // The type test must come first: the filter sees events of many kinds, and the cast to
    // QKeyEvent holds only for key events.
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}
