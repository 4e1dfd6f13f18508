/*
 * Shows and edits the feature settings on two tabs, a compact page built from a row table and a
 * conventional page with a view of its own. Commands from the controls are traced back to a table
 * row, stored through the commit calls, and then the rows that depend on them are shown and
 * enabled again. Further logical pages stay hidden and are built late, so code that touches a page
 * first asks whether it is made. Model changes arrive through the notifier and application
 * messages and refresh the same rows. Key presses pass through an event filter that handles tab
 * switching and focus steps.
 */
#include "views/features/FeatureView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <vector>

#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "files/BitmapDataFile.h"
#include "files/DataFileNames.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/ButtonKeys.h"
#include "ui/ChildFrame.h"
#include "ui/DibImageStatic.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ReadOnlyEdit.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/features/ComPortGrid.h"
#include "views/features/EmerView.h"
#include "views/features/FeatureViewConventional.h"
#include "views/signalling/DtmfView.h"

namespace {

// Text ids of the tab captions, in tab order. BuildForm shows the bare numbers until
// OnInitialUpdate puts the language's texts in their place.
constexpr std::array<int, 2> kTabTexts{10040001, 10040002};
constexpr int kFeatureDialog = 143;
constexpr int kAutoBacklightKeyFunction = 8;
constexpr int kBacklightTimerPage = 2;
constexpr int kBacklightTimerItem = 10;
constexpr int kComPortPage = 4;

// Compact-page rows.
constexpr int kToneVolumeOffsetRow = 5;
constexpr int kControlToneRow = 6;
constexpr int kAutoBacklightRow = 9;
constexpr int kStartupScreenRow = 14;
constexpr int kBitmapNameRow = 15;
constexpr int kMessageTypeRow = 18;
constexpr int kTextRow = 19;

// Input types of the edits.
constexpr int kSignedDigits = 20;
constexpr int kDigitsOrTexts = 14;
constexpr int kDisplayText = 24;
// The words the control tone edit accepts besides digits; SetupEdits resolves them in the current
// language.
constexpr std::array<int, 3> kToneVolumeTexts{10041553, 10042501, 10029020};

// A page out of range gives an empty span, so loops bounded by IsValidItem end at once instead of
// reading past the table.
std::span<const SettingItemDesc> PageRows(int page) {
    return page >= 0 && page < CFeatureViewRules::kPageCount
               ? CFeatureViewRules::kPages[static_cast<std::size_t>(page)].rows
               : std::span<const SettingItemDesc>();
}

bool IsValidItem(int page, int item) {
    return item >= 0 && static_cast<std::size_t>(item) < PageRows(page).size();
}

// Indexes without a check, so IsValidItem must hold for the same page and item first.
const SettingItemDesc& ItemDesc(int page, int item) {
    return PageRows(page)[static_cast<std::size_t>(item)];
}

}  // namespace

CFeatureView::CFeatureView() {
    BuildForm();
    ConnectNotifier();
}

CFeatureView::~CFeatureView() = default;

// Returns 0 where the row does not exist, the same value that stands for a row without an input
// control.
int CFeatureView::InputOf(int page, int row) {
    return IsValidItem(page, row) ? CScreenParts::InputControlOf(ItemDesc(page, row)) : 0;
}

int CFeatureView::SpinOf(int page, int row) {
    return IsValidItem(page, row) ? CScreenParts::SpinControlOf(ItemDesc(page, row)) : 0;
}

int CFeatureView::RowOfControl(int id) {
    return CScreenParts::FindRowOfControl(kCompactRows, id);
}

// ---- The form.

void CFeatureView::BuildForm() {
    tabs_ = new QTabBar(this);
    for (const int text : kTabTexts) {
        tabs_->addTab(QString::number(text));
    }
    AddControl(kTabControl, tabs_);

    auto* compact = new QWidget(this);
    preview_ = new CDibImageStatic(compact);
    FormBuilder builder(*this);
    // The preview and the read-only name field are handed over before BuildRows runs, so that the
    // rows take up these objects.
    builder.Provide(kPreview, preview_);
    builder.Provide(kBitmapName, new CReadOnlyEdit(compact));
    QWidget* rows = builder.BuildRows(kCompactRows, compact);
    auto* compactLayout = new QVBoxLayout(compact);
    compactLayout->setContentsMargins(0, 0, 0, 0);
    compactLayout->addWidget(rows);
    compactLayout->addStretch(1);

    // The logical pages: this model edits their items through the compact page's aliases and
    // never shows them, but their controls stand, the COM-port grid among them. The grid follows
    // the ports from the start; the rest is made when first asked for.
    logical_ = new QWidget(this);
    logical_->hide();
    // Made now and not with the other logical controls, because CComPortGrid is built on
    // references to the grid and its list.
    auto* grid = new CMyFlexGrid(logical_);
    AddControl(kComGrid, grid);
    auto* gridList = new QComboBox(logical_);
    gridList->hide();
    AddControl(kComGridList, gridList);
    comPorts_ = std::make_unique<CComPortGrid>(*grid, *gridList);
    // BuildLogicalPages is only registered here, to run when one of these ids is first needed.
    DeferControls(LogicalControlIds(), [this] { BuildLogicalPages(); });

    conventional_ = new CFeatureViewConventional(this);
    pages_ = new QStackedWidget(this);
    // The order of the stack must match the order of the tabs, since SelectTab uses one index for
    // both.
    pages_->addWidget(compact);
    pages_->addWidget(conventional_);

    if (auto* browse = GetItem<QPushButton>(kBrowseButton)) {
        browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(pages_);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);

    // While the conventional page shows, Alt+C and Alt+H press Close and Help wherever the
    // screen's focus is, its tab bar included.
    auto* buttonKeys = new CButtonKeys(*this);
    buttonKeys->Add(Qt::ALT | Qt::Key_C, GetItem<QPushButton>(kCloseButton), conventional_);
    buttonKeys->Add(Qt::ALT | Qt::Key_H, GetItem<QPushButton>(kHelpButton), conventional_);

    // OnKey sees the keys of a control only through this filter. The conventional page keeps a
    // control list of its own and so needs a second loop.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
    for (const int id : conventional_->ControlIds()) {
        conventional_->GetDlgItem(id)->installEventFilter(this);
    }
}

// Gathers the ids of the pages after the compact one. The list is made once, on the first call,
// and the same vector is returned from then on.
const std::vector<int>& CFeatureView::LogicalControlIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const SettingPageDesc& page : std::span(kPages).subspan(1)) {
            for (const SettingItemDesc& row : page.rows) {
                for (const int id : {row.labelId, row.inputId, row.extraId}) {
                    // An id of 0 means the row lacks that control. The COM-port grid is left out
                    // because it already exists, and an id shared by several rows is listed once.
                    if (id != 0 && id != kComGrid && std::ranges::find(all, id) == all.end()) {
                        all.push_back(id);
                    }
                }
            }
        }
        return all;
    }();
    return ids;
}

void CFeatureView::BuildLogicalPages() {
    FormBuilder builder(*this);
    builder.MarkUnshown();
    // The existing grid is passed in so that the page takes it and the pointers held by comPorts_
    // stay valid.
    builder.Provide(kComGrid, GetDlgItem(kComGrid));
    builder.BuildPages(std::span(kPages).subspan(1), logical_);
    logicalMade_ = true;
    // These controls come later than the form, so they get the key filter here.
    for (const int id : LogicalControlIds()) {
        if (QWidget* control = GetDlgItem(id)) {
            control->installEventFilter(this);
        }
    }
    // initialUpdated_ is set near the end of OnInitialUpdate. Pages made before that get their
    // fonts, lists and values from the set-up itself; pages made later must do it below.
    if (!initialUpdated_) {
        return;  // the set-up takes them with the rest
    }
    CInitCtrl::Instance().ApplyLanguageFont(logical_, 0);
    for (int page = kCompactPage + 1; page < kPageCount; ++page) {
        // The lists come before the values, as ShowItemValue selects a combo entry by looking its
        // text up in the list.
        FillPageCombos(page);
        ShowPageValues(page);
        UpdatePageItems(page);
    }
}

void CFeatureView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    // Both refresh signals reload the whole screen: values and enabling first, then the COM-port
    // grid, then the conventional page.
    const auto reload = [this] {
        UpdateAllPages();
        RefreshComGrid();
        conventional_->ShowAllItems();
    };
    connect(&notifier, &CViewNotifier::FeatureViewRefresh, this, reload);
    connect(&notifier, &CViewNotifier::FeatureViewReloadAll, this, reload);
    connect(&notifier, &CViewNotifier::FeatureViewListChanged, this,
            [this](int) { conventional_->ShowSecondChannel(); });
    connect(&notifier, &CViewNotifier::FeatureViewItemChanged, this, [this](int page, int item) {
        // A negative item names no single row, so values are shown without naming one and the page
        // argument is not used.
        if (item < 0) {
            ShowPageValues();
        } else {
            ShowItemValue(page, item);
        }
    });
    connect(&notifier, &CViewNotifier::FeatureViewPageChanged, this,
            [this](int page) { UpdatePageItems(page); });
    connect(&notifier, &CViewNotifier::ConventionalFeatureEnablesChanged, this,
            [this] { conventional_->EnableItems(); });
    connect(&notifier, &CViewNotifier::KeyFunctionAssignmentChanged, this, [this](int code) {
        // The auto backlight row is the one whose enabling is looked at again here; other function
        // codes change nothing on this screen.
        if (code == kAutoBacklightKeyFunction) {
            EnableItem(kCompactPage, kAutoBacklightRow);
        }
    });
}

// The order matters: the edits get their input rules and the combos their lists before
// UpdateAllPages puts values into them, and the conventional page is set up before it can be
// shown.
void CFeatureView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    for (int tab = 0; tab < static_cast<int>(kTabTexts.size()); ++tab) {
        tabs_->setTabText(tab, CLanguage::Instance().GetUiText(
                                   kTabTexts[static_cast<std::size_t>(tab)]));
    }
    for (int page = 0; page < kPageCount; ++page) {
        // Pages not yet built have no controls to take texts.
        if (IsPageMade(page)) {
            init.SetItemTexts(*this, PageRows(page));
        }
    }
    SetupEdits();
    FillAllCombos();
    comPorts_->SetupComGrid();
    conventional_->InitPage();
    UpdateAllPages();
    SelectTab(0);
    // From here on BuildLogicalPages has to set up its own controls, as this pass is over.
    initialUpdated_ = true;
    // Once the frame has shown and been activated, which puts the focus on its first control.
    QMetaObject::invokeMethod(this, &CFeatureView::FocusFirstCompactInput, Qt::QueuedConnection);
}

// The screen opens on its first setting, so that the arrow keys change it, not the tab.
void CFeatureView::FocusFirstCompactInput() {
    for (int row = 0; IsValidItem(kCompactPage, row); ++row) {
        const int id = InputOf(kCompactPage, row);
        // Rows without an input, and those hidden or disabled, are passed over. If none qualifies,
        // the focus stays where it is.
        if (id != 0 && GetItemShowCmd(kCompactPage, row) == kShow && IsItemVisible(id) &&
            ControlHost::IsItemEnabled(id)) {
            GetDlgItem(id)->setFocus();
            return;
        }
    }
}

void CFeatureView::SetupEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    init.InitEdit(GetItem<CInputChar>(InputOf(kToneVolumeOffsetRow)), kSignedDigits, 2,
                  GetItem<CMySpin>(SpinOf(kToneVolumeOffsetRow)), 0);
    init.InitEdit(GetItem<CInputChar>(InputOf(kControlToneRow)), kDigitsOrTexts, 2,
                  GetItem<CMySpin>(SpinOf(kControlToneRow)), 0);
    std::vector<std::string> toneTexts;
    for (const int text : kToneVolumeTexts) {
        toneTexts.push_back(Text(text));
    }
    // Without these the field would be left with the general rule of its input type, and the
    // stored words could not be offered as valid entries.
    if (auto* tone = GetItem<CInputChar>(InputOf(kControlToneRow))) {
        tone->SetAllowedStrings(toneTexts);
    }
    init.InitEdit(GetItem<CInputChar>(InputOf(kTextRow)), kDisplayText, 12, nullptr,
                  CInitCtrl::kFontJapaneseGothic);
}

void CFeatureView::FillAllCombos() {
    for (int page = 0; page < kPageCount; ++page) {
        FillPageCombos(page);
    }
}

void CFeatureView::FillPageCombos(int page) {
    for (int row = 0; IsValidItem(page, row); ++row) {
        if (ItemDesc(page, row).kind == ItemKind::Combo) {
            FillRowCombo(page, row);
        }
    }
}

void CFeatureView::FillRowCombo(int page, int row) {
    // Asking for the control would otherwise touch a page that has not been built.
    if (!IsPageMade(page)) {
        return;  // the page fills its lists when it is made
    }
    auto* combo = GetItem<QComboBox>(InputOf(page, row));
    if (combo == nullptr) {
        return;
    }
    // Filling a list moves its current index. With the signals blocked, listeners do not take that
    // for a choice by the user.
    const QSignalBlocker quiet(combo);
    if (page == kCompactPage && row == kEmergencyMicSenseRow) {
        // The microphone sense list belongs to the emergency screen's code, which fills, selects
        // and stores it; it bypasses the item tables here, in ShowItemValue and in OnChoice.
        CEmerView::FillMicSenseCombo(combo);
        return;
    }
    std::vector<int> texts;
    std::vector<int> values;
    GetItemChoices(page, row, texts, values);
    int logicalPage = page;
    int logicalRow = row;
    // Translated to the logical item so that the test below catches the timer both on its own page
    // and through its compact alias.
    ToLogicalItem(logicalPage, logicalRow);
    if (logicalPage == kBacklightTimerPage && logicalRow == kBacklightTimerItem) {
        // The backlight timer lists its seconds as numbers.
        CDtmfView::FillNumberCombo(combo, texts, values);
        return;
    }
    CInitCtrl::Instance().FillComboFromTextIds(combo, texts, values);
}

// Contents first, then colours, then the enabling of the COM-port page's rows.
void CFeatureView::RefreshComGrid() {
    comPorts_->FillComGrid();
    comPorts_->ColourComGrid();
    UpdatePageItems(kComPortPage);
}

void CFeatureView::SelectTab(int tab) {
    {
        // Setting the index would send a tab change, which OnNotify would answer by calling
        // SelectTab again.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(tab);
    }
    pages_->setCurrentIndex(tab);
    // The page coming into view is brought up to date, since settings edited on the other tab may
    // have changed what it should show.
    if (tab == kConventionalTab) {
        conventional_->ShowAllItems();
    } else {
        UpdatePageItems();
    }
}

// ---- Showing and enabling.

void CFeatureView::ShowItemValue(int page, int item) {
    // Rewrites page and item in place, so the checks and lookups below work on the row that is
    // shown, not on the one the caller named.
    ToShownItem(page, item);
    if (!IsValidItem(page, item) || !IsPageMade(page)) {
        return;  // a page made later shows the values of then
    }
    const SettingItemDesc& desc = ItemDesc(page, item);
    if (page == kCompactPage && item == kEmergencyMicSenseRow) {
        auto* combo = GetItem<QComboBox>(desc.inputId);
        const QSignalBlocker quiet(combo);
        CEmerView::SelectMicSense(combo);
        return;
    }
    std::string text;
    const int state = CFeatureViewRules::GetItemText(page, item, text);
    switch (desc.kind) {
        case ItemKind::CheckBox:
            if (auto* box = GetItem<QCheckBox>(desc.labelId)) {
                const QSignalBlocker quiet(box);
                // Only state 1 ticks the box; other results of GetItemText leave it clear.
                box->setChecked(state == 1);
            }
            break;
        case ItemKind::Combo: {
            auto* combo = GetItem<QComboBox>(desc.inputId);
            const QSignalBlocker quiet(combo);
            int index = combo->findText(Cp932::ToUnicode(text));
            // The list may be older than the stored value, so it is filled again and searched once
            // more. If the text is still missing, the index stays -1 and the combo shows no
            // selection. An empty text does not cause a refill.
            if (index < 0 && !text.empty()) {
                FillRowCombo(page, item);
                index = combo->findText(Cp932::ToUnicode(text));
            }
            combo->setCurrentIndex(index);
            break;
        }
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
        case ItemKind::ComboOrText: {
            // Writing the stored text must not be reported as typing.
            const QSignalBlocker quiet(GetDlgItem(desc.inputId));
            SetItemText(desc.inputId, text);
            break;
        }
        default:
            break;
    }
}

void CFeatureView::ShowPageValues(int page) {
    for (int row = 0; IsValidItem(page, row); ++row) {
        ShowItemValue(page, row);
    }
}

void CFeatureView::EnableItem(int page, int item) {
    // As in ShowItemValue, the row is translated before it is checked, so callers may pass a
    // logical item.
    ToShownItem(page, item);
    if (!IsValidItem(page, item) || !IsPageMade(page)) {
        return;
    }
    CScreenParts::EnableRow(*this, this, ItemDesc(page, item),
                            CFeatureViewRules::IsItemEnabled(page, item));
}

void CFeatureView::UpdatePageItems(int page) {
    for (int row = 0; IsValidItem(page, row); ++row) {
        EnableItem(page, row);
    }
}

// The power-on text can be shown yet closed to typing; OnCommand asks the same question before it
// stores the field.
void CFeatureView::UpdateTextReadOnly() {
    if (auto* text = GetItem<QLineEdit>(InputOf(kTextRow))) {
        text->setReadOnly(IsPowerOnTextReadOnly());
    }
}

// Brings values, enabling, the text's read-only state and the picture in line with the model.
// Pages not yet made are skipped inside the calls.
void CFeatureView::UpdateAllPages() {
    for (int page = 0; page < kPageCount; ++page) {
        ShowPageValues(page);
        UpdatePageItems(page);
    }
    UpdateTextReadOnly();
    ShowStartupBitmap();
}

// ---- The power-on picture.

void CFeatureView::ShowStartupBitmap() {
    std::vector<std::uint8_t> rows;
    // Without a convertible picture the old image is dropped, which makes HasImage below decide
    // the visibility.
    if (!BitmapToDib(rows)) {
        preview_->FreeImage();
    } else {
        preview_->SetImage(rows, StoredBitmapHead(), static_cast<int>(rows.size()),
                           static_cast<int>(CBitmapDataFile::kHeaderSize));
    }
    // The rows below follow the preview: it takes no room without a picture.
    preview_->setVisible(preview_->HasImage());
    // The layout has to ask for the size again, because a new picture may differ from the last.
    preview_->updateGeometry();
    preview_->update();
}

void CFeatureView::OnBitmapBrowse() {
    CBitmapDataFile::Header header{};
    CBitmapDataFile::Bits bits{};
    CDataFileNames& names = CDataFileNames::Instance();
    QString folder = names.BitmapFolder();
    // Any result but kRead leaves the stored picture and the remembered folder as they were.
    if (CBitmapDataFile::ImportBitmap(this, header, bits, folder) != CBitmapDataFile::kRead) {
        return;
    }
    names.SetBitmapFolder(folder);
    StoreImportedBitmap(header, bits);
    // The name and the preview both come from the stored data, so they are shown after the store.
    ShowItemValue(kCompactPage, kBitmapNameRow);
    ShowStartupBitmap();
}

// ---- Stores.

void CFeatureView::OnCheck(int row, bool checked) {
    CommitCheckItem(kCompactPage, row, checked);
    if (row == kAutoBacklightRow) {
        CZoneManage::Instance().RefreshKeyView();
    } else if (row == kStartupScreenRow) {
        UpdatePageItems();
        ShowItemValue(kCompactPage, kBitmapNameRow);
        ShowStartupBitmap();
    }
}

void CFeatureView::OnChoice(int row) {
    auto* combo = GetItem<QComboBox>(InputOf(row));
    // An index of -1 means nothing is chosen, and there is no value to store.
    if (combo == nullptr || combo->currentIndex() < 0) {
        return;
    }
    if (row == kEmergencyMicSenseRow) {
        CEmerView::StoreMicSense(combo);
    } else {
        CommitChoiceItem(kCompactPage, row, combo->currentIndex());
    }
    // These two choices affect what other rows show, so the whole page is read back; for the rest,
    // new enabling is enough.
    if (row == kMessageTypeRow || row == kEmergencyMicSenseRow) {
        ShowPageValues();
        UpdateTextReadOnly();
    }
    UpdatePageItems();
}

void CFeatureView::SpinItem(int row, int delta) {
    // The typed text is stored before the step, so that stepping starts from it: with 3 stored and
    // 5 typed, the step goes from 5.
    CommitEditItem(kCompactPage, row, ControlHost::GetItemText(InputOf(row)));
    StepItem(kCompactPage, row, delta);
    // The field is filled from the stored result of the step, not from the sum of text and delta.
    ShowItemValue(kCompactPage, row);
    UpdatePageItems();
    if (auto* edit = GetItem<CInputChar>(InputOf(row))) {
        edit->selectAll();
    }
}

bool CFeatureView::CanClose() {
    // Edits are stored when they lose the focus. Clearing it first lets a value still being typed
    // reach the model before the check and the close.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    // When all screens are closing, the zone and channel check is skipped and no warning is shown.
    // Otherwise a result other than 1 warns and keeps the screen open.
    if (ScreenHost::IsEveryScreenClosing() || CheckPowerOnZoneChannel(0) == 1) {
        return true;
    }
    CZoneManage::ShowZoneChannelWarning(this, kFeatureDialog, 0);
    return false;
}

// ---- Notifications.

bool CFeatureView::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked && CScreenParts::OnHelpCloseClicked(*this, id)) {
        return true;
    }
    if (id == kBrowseButton && notification == ctlnotify::kButtonClicked) {
        OnBitmapBrowse();
        return true;
    }
    // From here on only controls of the compact rows are handled; other ids go to the base class.
    const int row = RowOfControl(id);
    if (row < 0) {
        return FormView::OnCommand(id, notification);
    }
    switch (CFeatureViewRules::kCompactRows[static_cast<std::size_t>(row)].kind) {
        case ItemKind::CheckBox:
            if (notification == ctlnotify::kButtonClicked) {
                OnCheck(row, GetItem<QCheckBox>(id)->isChecked());
            }
            return true;
        case ItemKind::Combo:
            if (notification == ctlnotify::kComboSelChange) {
                // A selection is stored at once, unlike an edit, which waits until it loses the
                // focus.
                OnChoice(row);
            } else if (notification == ctlnotify::kComboSetFocus) {
                // The choices can depend on other settings, so the list is renewed when the combo
                // is entered. Filling loses the selection, hence the value is shown again.
                FillRowCombo(kCompactPage, row);
                ShowItemValue(kCompactPage, row);
            }
            return true;
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
            if (notification == ctlnotify::kEditKillFocus) {
                // The read-only state is asked of the model at this moment; such a text is not
                // stored, but it is still shown again.
                const bool readOnly = row == kTextRow && IsPowerOnTextReadOnly();
                if (!readOnly) {
                    CommitEditItem(kCompactPage, row, ControlHost::GetItemText(id));
                }
                // Puts the stored form in the field, which also replaces input that was not taken
                // over as typed.
                ShowItemValue(kCompactPage, row);
            }
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CFeatureView::OnNotify(int id, int code, int value) {
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        // The focus leaves the page before it hides: else it would pass on to the next control
        // and scroll a cut frame down to it.
        tabs_->setFocus();
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        SelectTab(value);
        return true;
    }
    const int row = RowOfControl(id);
    // RowOfControl finds a row by more than one of its controls, so the id must also be that row's
    // spin.
    if (code == ctlnotify::kSpinDeltaPos && row >= 0 && SpinOf(row) == id) {
        SpinItem(row, value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CFeatureView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            UpdateAllPages();
            conventional_->ShowAllItems();
            return 0;
        case appmsg::kListChanged:
            conventional_->ShowSecondChannel();
            return 0;
        case appmsg::kCloseRequest:
            // kKeepFrameOpen stops the close; 0 lets it go on.
            return CanClose() ? 0 : CChildFrame::kKeepFrameOpen;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// ---- Keys.

bool CFeatureView::OnKey(QWidget* control, const QKeyEvent& key) {
    // Ctrl+Tab and Ctrl+Shift+Tab switch tabs from any filtered control; Qt reports the shifted
    // key as Backtab.
    const bool controlHeld = key.modifiers().testFlag(Qt::ControlModifier);
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && controlHeld) {
        const int count = tabs_->count();
        // Going back is a step of count - 1, which keeps the remainder from turning negative. With
        // two tabs, (0 + 1) % 2 = 1 in both directions.
        const int step = key.key() == Qt::Key_Backtab ? count - 1 : 1;
        // The focus goes to the tabs before the page hides, as for a click on a tab.
        tabs_->setFocus();
        SelectTab((tabs_->currentIndex() + step) % count);
        return true;
    }
    // Comes before the Enter handling, so the page's own Tab rule is tried first.
    if (IsOnConventionalPage(control) && OnConventionalKey(control, key)) {
        return true;
    }
    // Enter moves the focus on as Tab does.
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
        return false;
    }
    const int id = GetControlId(control);
    // On these buttons Enter is left to the button, so that it can press it.
    if (id == kCloseButton || id == kHelpButton || id == kBrowseButton) {
        return false;
    }
    StepOn(control);
    return true;
}

// Null counts as not on the page, which covers a watched object that is not a widget.
bool CFeatureView::IsOnConventionalPage(const QWidget* control) const {
    return control != nullptr && conventional_->isAncestorOf(control);
}

// Tab from the page's last control goes to Close.
bool CFeatureView::OnConventionalKey(QWidget* control, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Tab && key.modifiers() == Qt::NoModifier &&
        IsLastStopOfConventionalPage(control)) {
        StepOn(control);
        return true;
    }
    return false;
}

// Follows the focus chain, a ring, to the next control that Tab could reach, and tells whether it
// lies outside the page. Back at the start without finding one, the control counts as last. The
// control must not be null; callers make sure through IsOnConventionalPage.
bool CFeatureView::IsLastStopOfConventionalPage(QWidget* control) const {
    for (QWidget* next = control->nextInFocusChain(); next != nullptr && next != control;
         next = next->nextInFocusChain()) {
        // Hidden and disabled controls are passed over, so the last stop moves when the page's
        // enabling changes.
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isVisible() && next->isEnabled()) {
            return !IsOnConventionalPage(next);
        }
    }
    return true;
}

// Shared by Enter and by Tab on the conventional page. Past the page's last stop it names Close
// directly rather than trusting the chain's order; elsewhere it takes the next control in the
// chain.
void CFeatureView::StepOn(QWidget* control) {
    if (IsOnConventionalPage(control) && IsLastStopOfConventionalPage(control)) {
        if (QWidget* close = GetDlgItem(kCloseButton)) {
            close->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    focusNextChild();
}

bool CFeatureView::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    // Returning true ends the event here, so the control does not see a key that OnKey has used.
    if (event->type() == QEvent::KeyPress && OnKey(control, *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}
