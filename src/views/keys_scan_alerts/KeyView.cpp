/*
 * Builds the key assignment screen and turns its control messages into changes of the key
 * settings. The tab bar and the page stack share one page number, and SelectPage keeps them, the
 * enabled states and the key picture in step. Values come in through RefreshPage and go out
 * through the edit handlers that OnCommand, OnNotify and eventFilter call. Editors store on losing
 * the focus, so leaving a page or closing the screen first takes the focus away. Refresh signals
 * and window messages meet in OnAppMessage.
 */
#include "views/keys_scan_alerts/KeyView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "ui/ChildFrame.h"
#include "ui/ComboGrCh.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MyListCtrl.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "ui/ZonePickerQueries.h"
#include "views/keys_scan_alerts/KeyImageView.h"

namespace {

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;
// Caption text ids indexed by tab number, so they must follow the order of the pages.
constexpr std::array kTabTexts{10100001, 10100004, 10100005, 10100003, 10100017, 10100013};
// A list-changed message with this value asks for the menu to be cleaned and reloaded.
constexpr std::intptr_t kMenuListChanged = 5;
constexpr int kPageMargin = 6;

// The check boxes of the pages: {page, item, control}.
struct CheckItem {
    int page;
    int item;
    int id;
};
// Read in both directions: LoadOptionItems goes from page to control, OnCheckBox from control id
// to page and item. A check box missing here would be neither loaded nor stored.
constexpr std::array<CheckItem, 5> kCheckItems{{
    {CKeyViewRules::kOptionsPage, CKeyViewRules::kHoldItem, CKeyView::kHoldCheck},
    {CKeyViewRules::kOptionsPage, CKeyViewRules::kStarHashItem, 1127},
    {CKeyViewRules::kOptionsPage, CKeyViewRules::kOptionMicrophoneItem, 1129},
    {CKeyViewRules::kOptionsPage, CKeyViewRules::kRemKeyItem, CKeyView::kRemKeyCheck},
    {CKeyViewRules::kChannelKeyPage, CKeyViewRules::kReturnItem, CKeyView::kReturnCheck},
}};

// The control of an item: its input, or the label control where the label is the input.
int ControlOf(const SettingItemDesc& row) {
    return row.inputId != 0 ? row.inputId : row.labelId;
}

}  // namespace

CKeyView::CKeyView() {
    BuildForm();
}

CKeyView::~CKeyView() = default;

// ---- The form.

void CKeyView::BuildForm() {
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    for (int tab = 0; tab < kTabCount; ++tab) {
        tabs_->addTab(QString());
    }
    AddControl(kTabControl, tabs_);

    stack_ = new QStackedWidget(this);
    stack_->setFrameShape(QFrame::StyledPanel);
    // SelectPage uses the page number directly as the stack index, so the pages must be added in
    // the order of their numbers.
    stack_->addWidget(BuildOptionsPage(stack_));
    for (const int page : {kSideKeyPage, kFrontKeyPage, kRemKeyPage, kChannelKeyPage}) {
        stack_->addWidget(BuildGridPage(page, stack_));
    }
    stack_->addWidget(BuildMenuPage(stack_));
    stack_->addWidget(BuildGridPage(kListKeyPage, stack_));
    // Has to come before the loop at the end, which gives the event filter only to controls
    // registered by then.
    BuildEditors();

    auto* help = new QPushButton(this);
    auto* close = new QPushButton(this);
    AddControl(kHelpButton, help);
    AddControl(kCloseButton, close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(stack_);
    layout->addSpacing(kPageMargin);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Grids get no filter; the keys they leave unused come up to keyPressEvent instead. The keys
    // of the other controls pass through eventFilter first.
    for (const int id : ControlIds()) {
        QWidget* control = GetDlgItem(id);
        if (qobject_cast<CMyFlexGrid*>(control) == nullptr) {
            control->installEventFilter(this);
        }
    }
    ConnectNotifier();
}

QWidget* CKeyView::BuildOptionsPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    FormBuilder builder(*this);
    layout->addWidget(builder.BuildRows(PageItems(kOptionsPage), page));
    layout->addStretch(1);
    return page;
}

QWidget* CKeyView::BuildGridPage(int page, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    FormBuilder builder(*this);
    for (const SettingItemDesc& row : PageItems(page)) {
        if (row.kind == ItemKind::Grid) {
            auto* grid = new CMyFlexGrid(widget);
            grids_[static_cast<std::size_t>(page)] = grid;
            AddControl(row.inputId, grid);
            layout->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
        } else {
            layout->addWidget(builder.MakeRow(row, widget).label);
        }
    }
    layout->addStretch(1);
    return widget;
}

// Sends the refresh signals through OnAppMessage, so a signal and a window message for the same
// event run the same code. With this as the context object the connections end when the view is
// destroyed.
void CKeyView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::KeyViewRefresh, this, [this] {
        OnAppMessage(appmsg::kRefreshView, 0, 0);
    });
    connect(&notifier, &CViewNotifier::KeyViewListChanged, this,
            [this](int pickers) { OnAppMessage(appmsg::kListChanged, pickers, 0); });
    connect(&notifier, &CViewNotifier::KeyImageChanged, this, &CKeyView::UpdateKeyImage);
}

// ---- Set-up.

void CKeyView::OnInitialUpdate() {
    // The order below matters: fonts and grids are set up before the pages are filled, and the
    // frame is fitted once texts, visibility and contents are in place.
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    for (const auto& grid : grids_) {
        if (grid != nullptr) {
            init.SetGridFont(grid);
        }
    }
    init.SetHelpCloseTexts(*this);
    for (int tab = 0; tab < kTabCount; ++tab) {
        tabs_->setTabText(tab, CLanguage::Instance().GetUiText(kTabTexts[static_cast<std::size_t>(tab)]));
    }
    for (int page = 0; page < kPageCount; ++page) {
        SetUpGrid(page);
    }
    for (int page = 0; page < kPageCount; ++page) {
        const std::span<const SettingItemDesc> items = PageItems(page);
        for (std::size_t item = 0; item < items.size(); ++item) {
            const bool shown = GetItemShowCmd(page, static_cast<int>(item)) == kShowCmdShow;
            ShowItem(items[item].labelId, shown);
            ShowItem(items[item].inputId, shown);
        }
    }
    RefreshAllPages();
    SelectPage(kOptionsPage);
    CFrameFit::FitNow(*this);
    // Gives the focus to the first item that is visible and enabled, which relies on
    // RefreshAllPages having set the enabled states.
    for (const SettingItemDesc& row : PageItems(kOptionsPage)) {
        QWidget* control = GetDlgItem(ControlOf(row));
        if (control != nullptr && IsItemVisible(ControlOf(row)) && control->isEnabled()) {
            control->setFocus();
            break;
        }
    }
    // The key picture opens beside the screen.
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->PostCommand(cmd::kKeyImage);
    }
}

// ---- Pages.

void CKeyView::SelectPage(int page) {
    if (page < 0 || page >= kTabCount) {
        return;
    }
    // Must be worked out before page_ changes; ApplyMenuEnables then runs with page_ already on
    // the new page.
    const bool leavingMenu = page_ == kMenuPage && page != kMenuPage;
    page_ = page;
    if (leavingMenu) {
        ApplyMenuEnables();
    }
    if (tabs_->currentIndex() != page) {
        // Without the blocker the tab bar could report the change and SelectPage would be entered
        // again through OnNotify. After a click on a tab the index already matches and this is
        // skipped.
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(page);
    }
    stack_->setCurrentIndex(page);
    ApplyPageEnables(page);
    UpdateKeyImage();
}

void CKeyView::RefreshAllPages() {
    for (int page = 0; page < kTabCount; ++page) {
        RefreshPage(page);
    }
}

// Loads the values first, then the grid, then the enabled states, because ApplyPageEnables also
// paints the cells of the grid just filled. The menu page takes its own path through
// FillMenuLists.
void CKeyView::RefreshPage(int page) {
    if (page == kMenuPage) {
        FillMenuLists();
        return;
    }
    LoadOptionItems(page);
    FillPageGrid(page);
    ApplyPageEnables(page);
    update();
}

void CKeyView::LoadOptionItems(int page) {
    for (const CheckItem& check : kCheckItems) {
        if (check.page != page) {
            continue;
        }
        std::string text;
        auto* box = GetItem<QCheckBox>(check.id);
        if (box != nullptr) {
            // Setting the box from stored data must not look like a user's change, which would
            // store it again through OnCheckBox.
            const QSignalBlocker blocker(box);
            box->setChecked(GetItemText(text, check.page, check.item) != 0);
        }
    }
    if (page == kOptionsPage) {
        for (const int item : {kKeypadItem, kKeypadOperationItem}) {
            std::string text;
            GetItemText(text, page, item);
            SetItemText(PageItems(page)[static_cast<std::size_t>(item)].inputId, text);
        }
    }
}

void CKeyView::ApplyPageEnables(int page) {
    if (page == kMenuPage) {
        ApplyMenuEnables();
        return;
    }
    const std::span<const SettingItemDesc> items = PageItems(page);
    for (std::size_t item = 0; item < items.size(); ++item) {
        const int id = ControlOf(items[item]);
        QWidget* control = GetDlgItem(id);
        const bool enabled = CKeyViewRules::IsItemEnabled(page, static_cast<int>(item)) != 0;
        // Moves the focus on before the control is disabled, as a disabled control cannot hold it.
        // If it lands on a later item that is disabled too, that item's turn moves it again.
        if (control != nullptr && !enabled && control->hasFocus()) {
            focusNextChild();
        }
        EnableItem(items[item].labelId, enabled);
        EnableItem(items[item].inputId, enabled);
    }
    if (PageGrid(page) != nullptr && page != kListKeyPage) {
        PaintGridCells(page);
    }
}

// OnCommand sends the button clicks it has no case for here, so an id without an entry in
// kCheckItems is dropped.
void CKeyView::OnCheckBox(int id) {
    const auto found = std::ranges::find(kCheckItems, id, &CheckItem::id);
    auto* box = GetItem<QCheckBox>(id);
    if (found == kCheckItems.end() || box == nullptr) {
        return;
    }
    SetCheckItem(found->page, found->item, box->isChecked());
    CZoneManage& zones = CZoneManage::Instance();
    if (found->item == kOptionMicrophoneItem || found->item == kRemKeyItem) {
        zones.RefreshFeatureView();
    }
    // A change on the options page reloads the page of every tab, except for the microphone item.
    // The return check of the channel key page reloads none.
    if (found->page == kOptionsPage && found->item != kOptionMicrophoneItem) {
        RefreshAllPages();
    }
}

// ---- The key picture.

void CKeyView::UpdateKeyImage() {
    ScreenHost* host = ScreenHost::Instance();
    CKeyImageView* picture = host != nullptr ? host->FindView<CKeyImageView>() : nullptr;
    if (picture == nullptr) {
        return;
    }
    // Both values mean no mark, but on the portable radio 19 shows the side and 0 the front. The
    // mark left by the previous page is cleared this way.
    const int key = page_ == kSideKeyPage ? CKeyImageView::kNoKeyOnSecondPicture
                                          : CKeyImageView::kNoKey;
    picture->SetHighlight(this, key, CKeyImageView::IsKeypadFlagSet());
}

void CKeyView::ShowGridKey(int page) {
    ScreenHost* host = ScreenHost::Instance();
    CKeyImageView* picture = host != nullptr ? host->FindView<CKeyImageView>() : nullptr;
    CMyFlexGrid* grid = PageGrid(page);
    if (picture == nullptr || grid == nullptr || grid->GetCurRow() <= 0) {
        return;
    }
    const int row = grid->GetCurRow();
    if (page == kSideKeyPage) {
        // Side key rows are numbered after the empty key 19: row 1 becomes key 20 and row 2 key
        // 21, the two side marks. Front rows need no shift, so row 3 is key 3.
        picture->SetKey(row + CKeyImageView::kNoKeyOnSecondPicture);
    } else if (page == kFrontKeyPage) {
        picture->SetKey(row);
    }
}

// ---- Notifications.

bool CKeyView::OnCommand(int id, int notification) {
    // The editors store their value when they lose the focus. Other code relies on this and
    // commits an open edit simply by moving the focus.
    if (notification == ctlnotify::kComboKillFocus && id == kFunctionPicker) {
        EndFunctionEdit();
        return true;
    }
    if (notification == ctlnotify::kComboKillFocus && id == kChannelPicker) {
        CommitChannelKey();
        return true;
    }
    if (notification == ctlnotify::kComboSelChange && id == kFunctionPicker) {
        OnFunctionChosen(functionPicker_->currentIndex());
        return true;
    }
    if (notification == ctlnotify::kEditKillFocus && id == kHoldTimeEdit) {
        CommitHoldTime();
        return true;
    }
    if (id == kCategoryList && notification == ctlnotify::kListSelChange) {
        // currentRow() is -1 without a selection and then counts as the first category. The choice
        // is stored before the function list is filled and the enabled states are set.
        categorySelection_ = std::max(categoryList_->currentRow(), 0);
        FillFunctionList();
        ApplyMenuEnables();
        return true;
    }
    if (id == kAvailableList && notification == ctlnotify::kListDoubleClick) {
        OnMenuAdd();
        return true;
    }
    if ((id == kFunctionList || id == kAvailableList) &&
        notification == ctlnotify::kListSelChange) {
        ApplyMenuEnables();
        return true;
    }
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
        case kAddButton:
            OnMenuAdd();
            return true;
        case kRemoveButton:
            OnMenuRemove();
            return true;
        case kCallAddButton:
            OnCallAdd();
            return true;
        default:
            OnCheckBox(id);
            return true;
    }
}

bool CKeyView::OnNotify(int id, int code, int value) {
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        // Taking the focus here ends an open edit while page_ still names the old page; SelectPage
        // runs only with the kTabSelChange below.
        tabs_->setFocus();
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        SelectPage(value < 0 ? 0 : value);
        return true;
    }
    if (id == kHoldTimeSpin && code == ctlnotify::kSpinDeltaPos) {
        SpinHoldTime(value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CKeyView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                     std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            RefreshAllPages();
            return 0;
        case appmsg::kListChanged:
            // Tested before the page range, so value 5 means cleaning and reloading the menu and
            // is not read as a page number. Other values from 0 to kTabCount - 1 refresh that
            // page, and the rest do nothing.
            if (wParam == kMenuListChanged) {
                CleanMenuCategories();
                FillMenuLists();
            } else if (wParam >= 0 && wParam < kTabCount) {
                RefreshPage(static_cast<int>(wParam));
            }
            return 0;
        case appmsg::kGridFocus:
            OnGridFocus(static_cast<int>(wParam));
            return 0;
        case appmsg::kCloseRequest:
            return OnCloseRequest();
        case appmsg::kEditSetFocus:
            return 0;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// Returns 0 to let the frame close and 1 to keep it open.
std::intptr_t CKeyView::OnCloseRequest() {
    // A pending edit is committed before the check.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
        // Losing the focus runs the kill-focus branches of OnCommand, so CheckKeyChannels sees the
        // value just typed. A focus outside this screen is left alone.
        focused->clearFocus();
    }
    ScreenHost* host = ScreenHost::Instance();
    const bool closingAll = ScreenHost::IsEveryScreenClosing();
    // While every screen is closing the check is skipped, so no warning appears and the answer is
    // 0.
    if (!closingAll && CheckKeyChannels(1) == 0) {
        CZoneManage::ShowZoneChannelWarning(this, kDialogId, 0);
        return 1;  // the frame stays open
    }
    CKeyImageView* picture = host != nullptr ? host->FindView<CKeyImageView>() : nullptr;
    if (auto* pictureFrame = picture != nullptr ? qobject_cast<CChildFrame*>(picture->Frame())
                                                : nullptr) {
        // Queued so that the picture's frame closes after this request has returned. The frame is
        // also the context object: if it is destroyed first, the call is dropped.
        QMetaObject::invokeMethod(
            pictureFrame, [pictureFrame] { pictureFrame->CloseNow(); }, Qt::QueuedConnection);
    }
    return 0;
}

// ---- Keys and activation.

// Ctrl+Tab and Ctrl+Shift+Tab step through the pages, round from the last to the first and back,
// wherever the focus is on the screen. As with a click on a tab, the focus goes to the tab control
// first: an editor open on the page being left stores its value, and no control of a hidden page
// keeps the focus.
bool CKeyView::StepPageOnCtrlTab(const QKeyEvent& key) {
    const bool controlHeld = key.modifiers().testFlag(Qt::ControlModifier);
    // Qt reports Shift+Tab as Key_Backtab, so both keys are accepted, and either that key or the
    // Shift flag means backwards.
    if ((key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) || !controlHeld) {
        return false;
    }
    const bool backwards =
        key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
    tabs_->setFocus(Qt::TabFocusReason);
    SelectPage(CInitCtrl::CycleIndex(page_, kTabCount, backwards ? 1 : 0));
    return true;
}

// The keys of a control the screen does not watch come up to the screen itself.
void CKeyView::keyPressEvent(QKeyEvent* event) {
    if (StepPageOnCtrlTab(*event) || FocusMenuListOnKey(*event)) {
        event->accept();
        return;
    }
    FormView::keyPressEvent(event);
}

// Page stepping comes first and works from each watched control. Then the control's own handler
// decides, and its answer is final, so Enter in the pickers, the hold time or a list does not
// reach the general rule below.
bool CKeyView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (StepPageOnCtrlTab(key) || FocusMenuListOnKey(key)) {
            return true;
        }
        if (watched == functionPicker_.data()) {
            return OnPickerKey(key);
        }
        if (watched == holdTimeEdit_.data()) {
            return OnHoldTimeKey(key);
        }
        if (watched == channelPicker_.data()) {
            return OnChannelPickerKey(key);
        }
        if (auto* list = qobject_cast<QListWidget*>(watched)) {
            return OnMenuListKey(list, key);
        }
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // Enter moves on to the next control as Tab would. Push buttons are left out so that the
        // key still reaches them.
        if (enter && qobject_cast<QPushButton*>(watched) == nullptr) {
            focusNextChild();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CKeyView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    QMdiSubWindow* frame = Frame();
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    // The view may not sit in an MDI area yet, so this waits for a show event that finds one. The
    // flag keeps later shows from connecting again, which would run OnActivated several times per
    // activation.
    if (area != nullptr && !activationWatched_) {
        activationWatched_ = true;
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
            // The area reports the activation of its other frames too, and null when none is
            // active, so only the own frame passes.
            if (activated != nullptr && activated == Frame()) {
                OnActivated();
            }
        });
    }
}

void CKeyView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    CMyFlexGrid* grid = PageGrid(lastGridPage_);
    // The grid gets the focus back only if its page is still shown and no other control has the
    // focus, so an edit in progress is not disturbed.
    if (grid != nullptr && lastGridPage_ == page_ && QApplication::focusWidget() == nullptr) {
        grid->SetFocus();
    }
    // The picture stays beside the screen, above the other frames.
    ScreenHost* host = ScreenHost::Instance();
    CKeyImageView* picture = host != nullptr ? host->FindView<CKeyImageView>() : nullptr;
    if (picture != nullptr && picture->Frame() != nullptr) {
        // Raised in this order, the picture comes above the other frames and the key screen above
        // the picture.
        picture->Frame()->raise();
        if (Frame() != nullptr) {
            Frame()->raise();
        }
    }
}
