/*
 * Runs the scan settings form on top of the item rules it inherits. A notification is turned into
 * a page and item by FindControl, the value goes into the image through the rules, and the
 * affected items are then shown again from the image, so the controls hold no state of their own.
 * The zone and channel pickers follow the focus: taking it fills the list and saves the shown
 * text, choosing an entry stores it, and leaving commits only a text that differs from the saved
 * one. Two edits share one drop-down list, with listOwner_ naming the edit it serves. Closing
 * first ends the running edit and is then refused while an enabled priority channel names no
 * channel.
 */
#include "views/keys_scan_alerts/ScanView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <array>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/ChildFrame.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "ui/MySpin.h"

namespace {

using Rules = CScanViewRules;

constexpr int kPickerDigits = 3;
constexpr int kScanTimeDigits = 3;
constexpr int kLongTimeDigits = 4;
constexpr int kLookBackCharacters = 4;
constexpr int kLevelCharacters = 4;
constexpr int kPriorityDash = 1114;

// The scan page as the form lays it out: the Priority 1 zone and channel pickers share one label,
// which the channel picker's row carries.
const std::array<SettingItemDesc, Rules::kScanRowCount> kScanFormRows = [] {
    std::array<SettingItemDesc, Rules::kScanRowCount> rows = Rules::kScanRows;
    rows[Rules::kItemPriority1Zone].labelId = 0;
    return rows;
}();

// Serves only to build the form; lookups and loading go through kPages, whose scan rows keep the
// label id of the Priority 1 zone.
const std::array<SettingPageDesc, Rules::kPageCount> kFormPages{{
    {kScanFormRows, Rules::kScanPage},
    {Rules::kVotingRows, Rules::kVotingPage},
    {Rules::kSiteRoamingRows, Rules::kSiteRoamingPage},
}};

// The pages used once the form stands. They have to name the same inputs and spins as kFormPages,
// or FindControl would miss a control that is on the form.
const std::array<SettingPageDesc, Rules::kPageCount> kPages{{
    {Rules::kScanRows, Rules::kScanPage},
    {Rules::kVotingRows, Rules::kVotingPage},
    {Rules::kSiteRoamingRows, Rules::kSiteRoamingPage},
}};

bool IsZoneItem(int item) {
    return item == Rules::kItemPriority1Zone || item == Rules::kItemPriority2Zone;
}

bool IsChannelItem(int item) {
    return item == Rules::kItemPriority1Channel || item == Rules::kItemPriority2Channel;
}

bool IsChoiceComboItem(int item) {
    return item == Rules::kItemPriority1 || item == Rules::kItemRevert;
}

bool IsListEditItem(int item) {
    return item == Rules::kItemPriority2 || item == Rules::kItemScanType;
}

// Item numbers are row positions within a page, so the page is part of the test. On the
// site-roaming page the resume level belongs to the range; on the voting page the range ends just
// before it.
bool IsLevelItem(int page, int item) {
    return page != Rules::kScanPage && item >= Rules::kItemQuickLevel &&
           item <= Rules::kItemResumeLevel && (page == Rules::kSiteRoamingPage ||
                                               item != Rules::kItemResumeLevel);
}

// The page and item of a control (input or spin); {-1, -1} when it is none of the items.
std::pair<int, int> FindControl(int id, int field) {
    for (const SettingPageDesc& page : kPages) {
        // An id of 0 means "no such control" in the rows. Without this test a lookup of 0 could
        // match the first row that has no spin.
        const int item = id == 0 ? -1 : CInitCtrl::FindSettingItem(page.rows, id, field);
        if (item >= 0) {
            return {page.pageKey, item};
        }
    }
    return {-1, -1};
}

void SelectText(QComboBox* combo, const std::string& text) {
    // findText gives -1 for a text the list lacks, which clears the selection. An editable picker
    // can still show such a text, so the edit text is set after the index; a plain combo is left
    // without a selection.
    const int index = combo->findText(Cp932::ToUnicode(text));
    combo->setCurrentIndex(index);
    if (combo->isEditable()) {
        combo->setEditText(Cp932::ToUnicode(text));
    }
}

}  // namespace

CScanView::CScanView() {
    // The connection uses the view as its context object, so it ends with the view. The slot
    // ignores which pickers are meant and reloads all four.
    BuildForm();
    connect(&CViewNotifier::Instance(), &CViewNotifier::ScanViewListChanged, this,
            [this](int /*pickers*/) { ReloadPriorityPairs(); });
}

// Gives 0 for an item outside the page, the same value the rows use for a control they do not
// have.
int CScanView::InputOf(int page, int item) {
    const auto rows = PageRows(page);
    return item >= 0 && static_cast<std::size_t>(item) < rows.size()
               ? rows[static_cast<std::size_t>(item)].inputId
               : 0;
}

int CScanView::SpinOf(int page, int item) {
    const auto rows = PageRows(page);
    return item >= 0 && static_cast<std::size_t>(item) < rows.size()
               ? rows[static_cast<std::size_t>(item)].extraId
               : 0;
}

// ---- The form.

void CScanView::BuildForm() {
    auto* tabs = new QTabBar(this);
    AddControl(kTabControl, tabs);
    FormBuilder builder(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(builder.BuildPages(kFormPages, this));
    // The shared list is left out of the layout because ShowSharedList lays it over whichever edit
    // has the focus.
    auto* list = new QComboBox(this);
    list->hide();
    AddControl(kSharedList, list);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);
    for (const int item : {kItemPriority1Zone, kItemPriority1Channel, kItemPriority2Zone,
                           kItemPriority2Channel}) {
        if (auto* combo = GetItem<QComboBox>(InputOf(kScanPage, item))) {
            // Making the combo editable creates its line edit, so this comes before the length
            // limit. NoInsert keeps a typed number from joining the list, which ListedTexts later
            // hands to the commit rules as the listed channels.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->lineEdit()->setMaxLength(kPickerDigits);
        }
    }
    // Done last so that each control registered above passes its keys through OnKey.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CScanView::SetUpEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    for (const SettingPageDesc& page : kPages) {
        for (int item = 0; static_cast<std::size_t>(item) < page.rows.size(); ++item) {
            const SettingItemDesc& row = page.rows[static_cast<std::size_t>(item)];
            if (row.kind != ItemKind::EditWithSpin) {
                continue;
            }
            // Plain digits are the default: three characters on the scan page, four on the other
            // two. The look-back times take a decimal number and the levels a signed one, each
            // with four characters.
            int type = CInputChar::kTypeDigits;
            int characters = page.pageKey == kScanPage ? kScanTimeDigits : kLongTimeDigits;
            if (page.pageKey == kScanPage &&
                (item == kItemLookBackA || item == kItemLookBackB)) {
                type = CInputChar::kTypeDecimal;
                characters = kLookBackCharacters;
            } else if (IsLevelItem(page.pageKey, item)) {
                type = CInputChar::kTypeSignedDigits;
                characters = kLevelCharacters;
            }
            init.InitEdit(GetItem<CInputChar>(row.inputId), type, characters,
                          GetItem<CMySpin>(row.extraId), 0);
        }
    }
}

void CScanView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    // This model has no tabs: the scan page is the only one shown.
    ControlHost::ShowItem(kTabControl, false);
    page_ = kScanPage;
    // The edits get their type and length before LoadPage puts any text into them. Hidden pages
    // are loaded as well, and the form is fitted last, once it is settled which controls stay
    // visible.
    SetUpEdits();
    for (const SettingPageDesc& page : kPages) {
        LoadPage(page.pageKey);
        if (page.pageKey != kScanPage) {
            init.ShowItemControls(*this, page.rows, CInitCtrl::kHide);
        }
    }
    HideHiddenItems();
    CFrameFit::FitToForm(this);
}

void CScanView::HideHiddenItems() {
    const bool zoneFixed = IsPriorityZoneFixed();
    for (int item = 0; item < kScanRowCount; ++item) {
        if (GetItemShowCmd(kScanPage, static_cast<unsigned>(item)) != CInitCtrl::kHide) {
            continue;
        }
        const SettingItemDesc& row = kScanRows[static_cast<std::size_t>(item)];
        // The Priority 1 zone picker shares its label with the channel picker.
        if (zoneFixed && item == kItemPriority1Zone) {
            // With a fixed priority zone only the picker itself goes; the label still belongs to
            // the channel picker beside it.
            ControlHost::ShowItem(row.inputId, false);
            continue;
        }
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            // The shared Priority 1 label is passed over for whichever item is being hidden, since
            // hiding the zone row must not take the channel's label away.
            if (id != 0 && id != kScanRows[kItemPriority1Channel].labelId) {
                ControlHost::ShowItem(id, false);
            }
        }
    }
    ControlHost::ShowItem(kPriorityDash, false);
}

// ---- Showing.

void CScanView::LoadPage(int page) {
    const auto rows = PageRows(page);
    for (int item = 0; static_cast<std::size_t>(item) < rows.size(); ++item) {
        DisplayItem(page, item);
    }
    // Enable states are worked out for the whole page after its values are shown, as one setting
    // can decide whether another is available.
    ApplyEnables(page);
}

void CScanView::DisplayItem(int page, int item) {
    const int id = InputOf(page, item);
    QWidget* control = GetDlgItem(id);
    if (control == nullptr) {
        return;
    }
    std::string text;
    // The rules answer with both a number and a text: a check box uses only the number, where 1
    // means ticked, and the other controls use only the text.
    const int value = CScanViewRules::GetItemText(text, page, static_cast<unsigned>(item));
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value == 1);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The list is filled before the selection because SelectText can only pick an entry that
        // is there. Zone and channel pickers are not filled here; they show their text through the
        // edit field and get their lists on focus.
        if (page == kScanPage && IsChoiceComboItem(item)) {
            FillChoiceCombo(item);
        }
        SelectText(combo, text);
        return;
    }
    SetItemText(id, text);
}

void CScanView::ApplyEnables(int page) {
    const auto rows = PageRows(page);
    for (int item = 0; static_cast<std::size_t>(item) < rows.size(); ++item) {
        const SettingItemDesc& row = rows[static_cast<std::size_t>(item)];
        const bool enabled = CScanViewRules::IsItemEnabled(page, static_cast<unsigned>(item));
        // Only the input and its spin are switched; the label keeps its look.
        for (const int id : {row.inputId, row.extraId}) {
            if (id != 0) {
                ControlHost::EnableItem(id, enabled);
            }
        }
    }
}

void CScanView::ReloadPriorityPairs() {
    // Relies on the four picker items having consecutive numbers: zone 1, channel 1, zone 2,
    // channel 2. SavedText and the item + 1 steps in the zone handlers need the same order.
    for (int item = kItemPriority1Zone; item <= kItemPriority2Channel; ++item) {
        DisplayItem(kScanPage, item);
    }
    ApplyEnables(kScanPage);
}

// ---- Lists.

void CScanView::FillChoiceCombo(int item) {
    auto* combo = GetItem<QComboBox>(InputOf(kScanPage, item));
    std::vector<int> texts;
    std::vector<int> values;
    // texts and values run in parallel. The value of the chosen entry is read back with
    // currentData and is what gets stored, not the text.
    GetScanChoices(static_cast<unsigned>(item), texts, values);
    CInitCtrl::Instance().FillComboFromTextIds(combo, texts, values);
}

// Filling the channel list writes nothing: a stored channel the list lacks is shown as its
// number and stays as it was read.
void CScanView::FillChannelCombo(int item) {
    auto* combo = GetItem<QComboBox>(InputOf(kScanPage, item));
    std::vector<std::string> texts;
    std::vector<int> values;
    GetPriorityChannelList(item == kItemPriority1Channel ? 0 : 1, texts, values);
    CInitCtrl::Instance().FillComboFromStrings(combo, texts, values);
    ShowChannel(item);
}

void CScanView::ShowChannel(int item) {
    std::string text;
    CScanViewRules::GetItemText(text, kScanPage, static_cast<unsigned>(item));
    SelectText(GetItem<QComboBox>(InputOf(kScanPage, item)), text);
}

void CScanView::FillZoneCombo(int item) {
    auto* combo = GetItem<QComboBox>(InputOf(kScanPage, item));
    std::vector<std::string> texts;
    std::vector<int> values;
    GetPriorityZoneList(texts, values);
    CInitCtrl::Instance().FillComboFromStrings(combo, texts, values);
    // Replacing the list disturbs the selection, so the stored zone is shown again. DisplayItem
    // does not refill zone pickers, so the two cannot call each other in a circle.
    DisplayItem(kScanPage, item);
}

std::vector<std::string> CScanView::ListedTexts(int item) const {
    std::vector<std::string> texts;
    const auto* combo = GetItem<QComboBox>(InputOf(kScanPage, item));
    for (int index = 0; combo != nullptr && index < combo->count(); ++index) {
        // The texts go back to code page 932, the encoding in which CommitItem also reads the
        // typed text, so the rules can compare the two. A picker that does not exist gives an
        // empty list.
        texts.push_back(Cp932::FromUnicode(combo->itemText(index)));
    }
    return texts;
}

std::string CScanView::SavedText(int item) const {
    // Valid only for the four picker items. The Priority 2 zone is two items after the Priority 1
    // zone, for example, so it reads index 2.
    return savedTexts_[static_cast<std::size_t>(item - kItemPriority1Zone)];
}

int CScanView::ChannelRefusedText(int item) const {
    // While the zone can be chosen, both channel pickers share the zone text; with a fixed zone
    // each priority has a text of its own.
    if (!IsPriorityZoneFixed()) {
        return kZoneRefusedText;
    }
    return item == kItemPriority1Channel ? kPriority1ChannelRefusedText
                                         : kPriority2ChannelRefusedText;
}

void CScanView::OnChannelChosen(int item) {
    auto* combo = GetItem<QComboBox>(InputOf(kScanPage, item));
    if (combo == nullptr || combo->currentIndex() < 0) {
        return;
    }
    // A refused choice is reported and the focus goes back to the picker. The channel edit screen
    // is refreshed in both cases.
    if (!StoreComboChoice(item, combo->currentData().toInt())) {
        CMessage::Instance().ShowErrorId(this, ChannelRefusedText(item));
        combo->setFocus();
    }
    CZoneManage::Instance().RefreshChannelEditView();
}

// Leaving the picker without a change stores nothing: a channel read from the radio that the
// list lacks stays as it was.
void CScanView::OnChannelLeft(int item) {
    if (ControlHost::GetItemText(InputOf(kScanPage, item)) == SavedText(item)) {
        DisplayItem(kScanPage, item);
        return;
    }
    if (!CommitItem(item, kScanPage)) {
        CMessage::Instance().ShowErrorId(this, ChannelRefusedText(item));
    }
    // Shown from the image after success and refusal alike, so a refused text gives way to the
    // stored channel.
    DisplayItem(kScanPage, item);
    CZoneManage::Instance().RefreshChannelEditView();
}

void CScanView::OnZoneChosen(int item) {
    auto* combo = GetItem<QComboBox>(InputOf(kScanPage, item));
    if (combo == nullptr || combo->currentIndex() < 0) {
        return;
    }
    // The pair is an index into the common area: the zone stands at that byte and its channel at
    // the next one.
    const std::size_t pair = item == kItemPriority1Zone ? kPriority1Pair : kPriority2Pair;
    // Read before the store overwrites it. Choosing the zone that is already set then compares
    // equal and keeps its channel.
    const std::uint8_t before = CMemory::Instance().Sections().CommonArea[pair];
    if (StoreComboChoice(item, combo->currentData().toInt()) &&
        CMemory::Instance().Sections().CommonArea[pair] != before) {
        // A new zone has none of the old zone's channels.
        CMemory::Instance().Sections().CommonArea[pair + 1] = kNone;
    }
    DisplayItem(kScanPage, item);
    // The item after a zone is the channel of the same priority; it is shown again because its
    // channel may just have been cleared.
    DisplayItem(kScanPage, item + 1);
    ApplyEnables(kScanPage);
    CZoneManage::Instance().RefreshChannelEditView();
}

void CScanView::OnZoneLeft(int item) {
    // The error message below can move the focus and bring another focus-lost notification while
    // this one is still running. The flag makes that inner call return at once, so the text is not
    // committed and reported twice.
    if (zoneCommitBusy_) {
        return;
    }
    zoneCommitBusy_ = true;
    const bool changed = ControlHost::GetItemText(InputOf(kScanPage, item)) != SavedText(item);
    if (changed && !CommitItem(item, kScanPage)) {
        CMessage::Instance().ShowErrorId(this, kZoneRefusedText);
    }
    DisplayItem(kScanPage, item);
    DisplayItem(kScanPage, item + 1);
    ApplyEnables(kScanPage);
    CZoneManage::Instance().RefreshChannelEditView();
    zoneCommitBusy_ = false;
}

void CScanView::OnChoiceChosen(int item, int value) {
    StoreComboChoice(item, value);
    // The revert item is shown again after a change of either priority mode, which also fills its
    // list afresh in DisplayItem.
    if (item == kItemPriority1 || item == kItemPriority2) {
        DisplayItem(kScanPage, kItemRevert);
    }
    if (item == kItemScanType) {
        CZoneManage::Instance().RefreshZoneEditViews();
    }
    ApplyEnables(kScanPage);
}

void CScanView::ShowSharedList(int item) {
    auto* edit = GetItem<CEditCbDummy>(InputOf(kScanPage, item));
    auto* list = GetItem<QComboBox>(kSharedList);
    if (edit == nullptr || list == nullptr) {
        return;
    }
    // Set before the list appears, because the list's own notifications find their item through
    // this pointer.
    listOwner_ = edit;
    std::vector<int> texts;
    std::vector<int> values;
    GetScanChoices(static_cast<unsigned>(item), texts, values);
    CInitCtrl& init = CInitCtrl::Instance();
    init.FillComboFromTextIds(list, texts, values);
    init.ShowComboOverEdit(edit, list, ControlHost::GetItemText(InputOf(kScanPage, item)), 1,
                           this);
}

void CScanView::OnSharedListChosen() {
    const auto* list = GetItem<QComboBox>(kSharedList);
    // Only the item is used, not the page: the list is opened solely for edits on the scan page.
    // With no owner or an unknown control the item is -1 and nothing is stored.
    const int item = FindControl(GetControlId(listOwner_), CInitCtrl::kFieldInputId).second;
    if (list != nullptr && item >= 0 && list->currentIndex() >= 0) {
        OnChoiceChosen(item, list->currentData().toInt());
    }
}

void CScanView::HideSharedList() {
    if (listOwner_ == nullptr) {
        return;
    }
    const int item = FindControl(GetControlId(listOwner_), CInitCtrl::kFieldInputId).second;
    CInitCtrl::Instance().ShowInsteadOf(listOwner_, GetDlgItem(kSharedList), 0);
    if (item >= 0) {
        // Choosing from the list only stores the value; the edit gets its new text here, when the
        // list goes away.
        DisplayItem(kScanPage, item);
    }
}

// ---- Edits and spins.

bool CScanView::CommitItem(int item, int page) {
    const int id = InputOf(page, item);
    if (GetDlgItem(id) == nullptr) {
        return false;
    }
    const std::string text = ControlHost::GetItemText(id);
    // A channel is committed together with the texts its picker lists; the other items pass an
    // empty list.
    const bool stored = CScanViewRules::CommitItem(
        item, page, text, page == kScanPage && IsChannelItem(item) ? ListedTexts(item)
                                                                   : std::vector<std::string>{});
    // Zone and channel pickers are left out because OnZoneLeft and OnChannelLeft show them again
    // themselves, after any error message.
    if (!(page == kScanPage && (IsChannelItem(item) || IsZoneItem(item)))) {
        const auto rows = PageRows(page);
        for (int other = 0; static_cast<std::size_t>(other) < rows.size(); ++other) {
            // All levels of the page are shown again with the committed one, so a level the rules
            // moved along with it is not left stale. On the scan page no item is a level and just
            // the committed one is refreshed. This also happens after a refusal, which puts the
            // stored value back.
            if (IsLevelItem(page, other) || other == item) {
                DisplayItem(page, other);
            }
        }
        ApplyEnables(page);
    }
    return stored;
}

void CScanView::OnSpin(int page, int item, int direction) {
    // The typed text is stored first so the step starts from it: with 10 stored and 20 typed, the
    // spin steps from 20. If the text is refused, the step starts from the stored value.
    CommitItem(item, page);
    SpinItem(page, item, direction);
    LoadPage(page);
    if (auto* edit = GetItem<CInputChar>(InputOf(page, item))) {
        edit->selectAll();
    }
}

// ---- Notifications.

void CScanView::OnPageCommand(int page, int item, int notification) {
    const int id = InputOf(page, item);
    // Check boxes are recognised by their control, on whichever page, and store at once. Their
    // other notifications are dropped here and never reach the switch below.
    if (auto* box = GetItem<QCheckBox>(id); box != nullptr) {
        if (notification == ctlnotify::kButtonClicked) {
            SetSwitch(page, item, box->isChecked());
        }
        return;
    }
    // Ordinary edits, which covers the edits of the voting and site-roaming pages, are stored only
    // when the focus leaves them.
    if (page != kScanPage || !(IsZoneItem(item) || IsChannelItem(item) ||
                               IsChoiceComboItem(item) || IsListEditItem(item))) {
        if (notification == ctlnotify::kEditKillFocus) {
            CommitItem(item, page);
        }
        return;
    }
    switch (notification) {
        case ctlnotify::kComboSetFocus:
            // The lists are built each time the picker takes the focus, so they follow changes
            // made to zones and channels on other screens since then.
            if (IsChannelItem(item)) {
                FillChannelCombo(item);
            } else if (IsZoneItem(item)) {
                FillZoneCombo(item);
            } else {
                DisplayItem(page, item);
            }
            if (IsChannelItem(item) || IsZoneItem(item)) {
                // Saved after the fill, so it holds exactly what the user sees on entering. The
                // leaving handlers compare with it to tell an edit from a mere visit.
                savedTexts_[static_cast<std::size_t>(item - kItemPriority1Zone)] =
                    ControlHost::GetItemText(id);
            }
            return;
        case ctlnotify::kComboSelChange:
            if (IsChannelItem(item)) {
                OnChannelChosen(item);
            } else if (IsZoneItem(item)) {
                OnZoneChosen(item);
            } else if (auto* combo = GetItem<QComboBox>(id); combo->currentIndex() >= 0) {
                OnChoiceChosen(item, combo->currentData().toInt());
            }
            return;
        case ctlnotify::kComboKillFocus:
            if (IsChannelItem(item)) {
                OnChannelLeft(item);
            } else if (IsZoneItem(item)) {
                OnZoneLeft(item);
            }
            return;
        case ctlnotify::kEditSetFocus:
            // These edits have no commit on leaving; their value comes from the shared list that
            // opens over them.
            if (IsListEditItem(item)) {
                ShowSharedList(item);
            }
            return;
        default:
            return;
    }
}

bool CScanView::OnCommand(int id, int notification) {
    // Tested before the item lookup because the shared list belongs to no row and FindControl
    // would not find it.
    if (id == kSharedList) {
        if (notification == ctlnotify::kComboSelChange) {
            OnSharedListChosen();
        } else if (notification == ctlnotify::kComboKillFocus) {
            HideSharedList();
        }
        return true;
    }
    const auto [page, item] = FindControl(id, CInitCtrl::kFieldInputId);
    if (page >= 0) {
        OnPageCommand(page, item, notification);
        return true;
    }
    return (notification == ctlnotify::kButtonClicked &&
            CScreenParts::OnHelpCloseClicked(*this, id)) ||
           FormView::OnCommand(id, notification);
}

bool CScanView::OnNotify(int id, int code, int value) {
    if (code == ctlnotify::kSpinDeltaPos) {
        // A spin is looked up by the extra id of its row, not by the input id as in OnCommand;
        // value carries the direction of the step.
        const auto [page, item] = FindControl(id, CInitCtrl::kFieldExtraId);
        if (page >= 0) {
            OnSpin(page, item, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

// The close check: a priority channel item that is on but names no channel keeps the screen.
bool CScanView::CheckPriorityChannels() {
    // Taking the focus away makes the control being edited store its text through its focus-lost
    // handler. It has to happen before the common area is read below, or a channel just typed
    // would count as missing.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    if (ScreenHost::IsEveryScreenClosing() || IsPriorityZoneFixed()) {
        return true;
    }
    const auto common = CMemory::Instance().Sections().CommonArea;
    // A channel is missing only if its priority is enabled and the byte after its zone is kNone. A
    // priority that is switched off may stay without a channel.
    const bool priority2Missing = IsPriority2ChannelEnabled() && common[kPriority2Pair + 1] == kNone;
    const bool priority1Missing = IsPriority1ChannelEnabled() && common[kPriority1Pair + 1] == kNone;
    if (priority2Missing || priority1Missing) {
        CZoneManage::ShowZoneChannelWarning(this, kScanDialog, 0);
        return false;
    }
    return true;
}

std::intptr_t CScanView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                      std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            for (const SettingPageDesc& page : kPages) {
                LoadPage(page.pageKey);
            }
            return 0;
        case appmsg::kListChanged:
            ReloadPriorityPairs();
            return 0;
        case appmsg::kCloseRequest:
            // 0 lets the frame close; the other value keeps it open after the warning.
            return CheckPriorityChannels() ? 0 : CChildFrame::kKeepFrameOpen;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

bool CScanView::OnKey(QWidget* control, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Ctrl+Tab and Ctrl+Shift+Tab are swallowed here and do not reach the control.
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
        key.modifiers().testFlag(Qt::ControlModifier)) {
        return true;
    }
    const int id = GetControlId(control);
    if (!enter || id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton) {
        return false;
    }
    // Enter acts like Tab, so it also commits the control it leaves. On the Close and Help buttons
    // it is passed on, so that it can press them.
    focusNextChild();
    return true;
}

bool CScanView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}
