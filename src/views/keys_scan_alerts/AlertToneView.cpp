/*
 * Builds and runs the alert tone screen: a tab per tone, edits with spins for the repeat count,
 * interval and steps, and a strip of cells mirroring them. The constructor makes the controls, and
 * OnInitialUpdate adds texts and input limits before loading tone 0. Typed text passes through
 * CommitItem, which stores it and shows the stored value again through ShowItem. shownTone_ names
 * the tone the edits belong to, so pending text must be committed before it changes.
 * highlightItem_ names the item whose cell is covered by the green highlight, or is -1.
 */
#include "views/keys_scan_alerts/AlertToneView.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/AppMessages.h"
#include "core/Common.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "core/Language.h"
#include "ui/MySpin.h"
#include "views/keys_scan_alerts/AlertTestDlg.h"

namespace {

using Rules = CAlertToneViewRules;

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;

// The edits: the repeat count takes digits or the first letter of "continuous".
constexpr int kRepeatDigits = 3;
constexpr int kIntervalDigits = 3;
constexpr int kStepDigits = 4;

// Rows of the item table beyond the items.
constexpr int kStripTitleRow = 68;
// In this pair and the one for lengths, the first entry heads the left block of steps and the
// second the right block.
constexpr std::array<int, 2> kStepFrequencyHeadingRows{69, 70};
constexpr int kStripFrequencyHeadingRow = 71;
constexpr std::array<int, 2> kStepLengthHeadingRows{72, 73};
constexpr int kStripLengthHeadingRow = 74;
constexpr int kStripRepeatLabelRow = 75;
constexpr int kStripIntervalLabelRow = 76;
constexpr int kHighlightRow = 77;
constexpr int kAlertTestRow = 78;

// The step columns: steps 1-8 on the left, 9-16 on the right, each a label, the frequency edit
// with its spin and the duration edit with its spin.
constexpr int kStepsPerColumn = 8;
constexpr int kColumnsPerStepBlock = 6;  // label, edit, spin, edit, spin, gap
constexpr int kStepBlockGap = 24;

// The strip: a heading column, then one column per step; row 0 the step numbers, rows 1 and 2
// the frequency and length cells, row 3 the repeat count and interval values.
constexpr int kStripNumberRow = 0;
constexpr int kStripFrequencyRow = 1;
constexpr int kStripLengthRow = 2;
constexpr int kStripValueRow = 3;
constexpr int kStripValueSpan = 2;
constexpr int kStripRepeatCellColumn = 1;
constexpr int kStripIntervalLabelColumn = 3;
constexpr int kStripIntervalLabelSpan = 4;
// The interval label starts at column 3 and spans 4, filling columns 3 to 6, so its cell begins at
// 7.
constexpr int kStripIntervalCellColumn = 7;
constexpr char kWidestCellText[] = "2500";
constexpr int kCellPadding = 12;

const QColor kSoundingColor(255, 0, 0);
const QColor kHighlightColor(0, 255, 0);

struct CellPlace {
    int row;
    int column;
    int span;
};

// Gives an item's place in the strip grid. A step owns two neighbouring items, so halving the
// distance from the first step item gives the step: distances 4 and 5 both give step 2, counted
// from 0, and so column 3, after the heading column. Frequency or length decides the row.
CellPlace PlaceOf(int item) {
    if (item == Rules::kRepeatItem) {
        return {kStripValueRow, kStripRepeatCellColumn, kStripValueSpan};
    }
    if (item == Rules::kIntervalItem) {
        return {kStripValueRow, kStripIntervalCellColumn, kStripValueSpan};
    }
    const int step = (item - Rules::kFirstStepItem) / 2;
    return {Rules::IsFrequencyItem(item) ? kStripFrequencyRow : kStripLengthRow, 1 + step, 1};
}

const SettingItemDesc& Row(int row) {
    return Rules::kItemRows[static_cast<std::size_t>(row)];
}

// Fills a cell with the colour, or returns it to the application's window colour when the pointer
// is null. The automatic fill is switched along with the palette, as a label does not paint its
// background by default.
void PaintCell(QLabel* cell, const QColor* color) {
    cell->setAutoFillBackground(color != nullptr);
    QPalette palette = cell->palette();
    if (color != nullptr) {
        palette.setColor(QPalette::Window, *color);
    } else {
        palette.setColor(QPalette::Window, QApplication::palette(cell).color(QPalette::Window));
    }
    cell->setPalette(palette);
}

}  // namespace

CAlertToneView::CAlertToneView() {
    BuildForm();
}

// Like SpinOf and CellOf, gives control id 0 for an invalid item, which ItemOfControl in turn
// refuses.
int CAlertToneView::EditOf(int item) {
    return IsValidItem(item) ? Row(item).inputId : 0;
}

int CAlertToneView::SpinOf(int item) {
    return IsValidItem(item) ? Row(item).extraId : 0;
}

// Cells have their own block in the table, in the same order as the items, so an item's cell row
// is found by adding kFirstCellRow.
int CAlertToneView::CellOf(int item) {
    return IsValidItem(item) ? Row(kFirstCellRow + item).labelId : 0;
}

// Finds the item whose row holds the id in the given field; callers take a negative result as no
// item. The search is limited to the item rows, so cells, headings and buttons are not mistaken
// for items. Id 0 gives -1 whatever the search found.
int CAlertToneView::ItemOfControl(int id, int field) {
    const int row = CInitCtrl::FindSettingItem(std::span(kItemRows).first(kItemCount), id, field);
    return id == 0 ? -1 : row;
}

// ---- The form.

void CAlertToneView::BuildForm() {
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    // The tabs exist from the start, so that the frame made for the form has room for them.
    for (int tone = 0; tone < kToneCount; ++tone) {
        tabs_->addTab(QString());
    }
    AddControl(kTabControl, tabs_);

    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::StyledPanel);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(BuildTopRows(page));
    pageLayout->addWidget(BuildStepColumns(page));
    pageLayout->addWidget(BuildStrip(page));

    FormBuilder builder(*this);
    auto* help = new QPushButton(this);
    auto* close = new QPushButton(this);
    AddControl(kHelpButton, help);
    AddControl(kCloseButton, close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(builder.MakeRow(Row(kAlertTestRow), this).label);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(page);
    layout->addSpacing(kCellPadding);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // This runs after the last control is made, because the filter is what brings the controls'
    // key presses to OnKey.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

QWidget* CAlertToneView::BuildTopRows(QWidget* parent) {
    auto* top = new QWidget(parent);
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    FormBuilder builder(*this);
    for (const int item : {kRepeatItem, kIntervalItem}) {
        const FormBuilder::RowControls controls = builder.MakeRow(Row(item), top);
        // The interval starts at column 6, where the right block of steps starts in the grid
        // below, so both grids follow the same column plan.
        const int column = item == kRepeatItem ? 0 : kColumnsPerStepBlock;
        grid->addWidget(controls.label, 0, column);
        grid->addWidget(controls.input, 0, column + 1);
        grid->addWidget(controls.extra, 0, column + 2);
    }
    grid->setColumnMinimumWidth(kColumnsPerStepBlock - 1, kStepBlockGap);
    // Column 12 lies past both blocks and takes the spare width, which keeps the edits from being
    // spread apart.
    grid->setColumnStretch(2 * kColumnsPerStepBlock, 1);
    return top;
}

QWidget* CAlertToneView::BuildStepColumns(QWidget* parent) {
    auto* steps = new QWidget(parent);
    auto* grid = new QGridLayout(steps);
    grid->setContentsMargins(0, 0, 0, 0);
    FormBuilder builder(*this);
    for (int block = 0; block < 2; ++block) {
        const int left = block * kColumnsPerStepBlock;
        const auto index = static_cast<std::size_t>(block);
        grid->addWidget(builder.MakeRow(Row(kStepFrequencyHeadingRows[index]), steps).label, 0,
                        left + 1, 1, 2);
        grid->addWidget(builder.MakeRow(Row(kStepLengthHeadingRows[index]), steps).label, 0,
                        left + 3, 1, 2);
    }
    for (int item = kFirstStepItem; item < kItemCount; ++item) {
        const int step = (item - kFirstStepItem) / 2;
        // Step 11, counted from 0, gives grid row 1 + 11 % 8 = 4 and left column 6. Its frequency
        // edit and spin go to columns 7 and 8, its duration edit and spin to 9 and 10. Row 0 is
        // left to the headings.
        const int gridRow = 1 + step % kStepsPerColumn;
        const int left = (step / kStepsPerColumn) * kColumnsPerStepBlock;
        const FormBuilder::RowControls controls = builder.MakeRow(Row(item), steps);
        const int column = IsFrequencyItem(item) ? left + 1 : left + 3;
        // Both items of a step share one line, so one label is placed for the pair.
        if (IsFrequencyItem(item)) {
            grid->addWidget(controls.label, gridRow, left);
        }
        grid->addWidget(controls.input, gridRow, column);
        grid->addWidget(controls.extra, gridRow, column + 1);
    }
    grid->setColumnMinimumWidth(kColumnsPerStepBlock - 1, kStepBlockGap);
    grid->setColumnStretch(2 * kColumnsPerStepBlock, 1);
    return steps;
}

QWidget* CAlertToneView::BuildStrip(QWidget* parent) {
    auto* strip = new QWidget(parent);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, kCellPadding, 0, 0);
    FormBuilder builder(*this);
    column->addWidget(builder.MakeRow(Row(kStripTitleRow), strip).label);
    auto* cells = new QWidget(strip);
    // The grid is kept in a member because MoveHighlightTo puts the highlight into it again for
    // each newly focused edit.
    strip_ = new QGridLayout(cells);
    strip_->setContentsMargins(0, 0, 0, 0);
    strip_->setHorizontalSpacing(2);
    column->addWidget(cells);

    for (int step = 0; step < kStepCount; ++step) {
        auto* number = new QLabel(QString::number(step + 1), cells);
        number->setAlignment(Qt::AlignCenter);
        strip_->addWidget(number, kStripNumberRow, 1 + step);
    }
    strip_->addWidget(builder.MakeRow(Row(kStripFrequencyHeadingRow), cells).label,
                      kStripFrequencyRow, 0);
    strip_->addWidget(builder.MakeRow(Row(kStripLengthHeadingRow), cells).label, kStripLengthRow,
                      0);
    strip_->addWidget(builder.MakeRow(Row(kStripRepeatLabelRow), cells).label, kStripValueRow, 0);
    strip_->addWidget(builder.MakeRow(Row(kStripIntervalLabelRow), cells).label, kStripValueRow,
                      kStripIntervalLabelColumn, 1, kStripIntervalLabelSpan,
                      Qt::AlignRight | Qt::AlignVCenter);

    const auto makeCell = [&](int row) {
        auto* cell = qobject_cast<QLabel*>(builder.MakeRow(Row(row), cells).label);
        cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        cell->setAlignment(Qt::AlignCenter);
        // Room for the widest text is reserved from the start, so that columns do not shift as
        // cells are filled and emptied.
        cell->setMinimumWidth(cell->fontMetrics().horizontalAdvance(kWidestCellText) +
                              kCellPadding);
        cell->setText(QString());
        return cell;
    };
    for (int item = 0; item < kItemCount; ++item) {
        const CellPlace place = PlaceOf(item);
        strip_->addWidget(makeCell(kFirstCellRow + item), place.row, place.column, 1, place.span);
    }
    // The highlight is made like a cell but gets no place in the grid yet; it stays hidden until
    // MoveHighlightTo gives it one.
    QLabel* highlight = makeCell(kHighlightRow);
    PaintCell(highlight, &kHighlightColor);
    highlight->hide();
    strip_->setColumnStretch(kStepCount + 1, 1);
    return strip;
}

// ---- Loading and showing.

void CAlertToneView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    for (int tone = 0; tone < kToneCount; ++tone) {
        tabs_->setTabText(tone, CLanguage::Instance().GetUiText(kFirstToneText + tone));
    }
    init.InitEdit(GetItem<CInputChar>(EditOf(kRepeatItem)),
                  CInputChar::kTypeAllowedLetterOrDigits, kRepeatDigits,
                  GetItem<CMySpin>(SpinOf(kRepeatItem)), 0);
    // The repeat edit accepts this word besides digits, so the allowed text has to come from the
    // same language table as the form's other texts.
    const std::array allowed{CLanguage::Instance().GetText(kContinuousText)};
    GetItem<CInputChar>(EditOf(kRepeatItem))->SetAllowedStrings(allowed);
    init.InitEdit(GetItem<CInputChar>(EditOf(kIntervalItem)), CInputChar::kTypeDigits,
                  kIntervalDigits, GetItem<CMySpin>(SpinOf(kIntervalItem)), 0);
    for (int item = kFirstStepItem; item < kItemCount; ++item) {
        init.InitEdit(GetItem<CInputChar>(EditOf(item)), CInputChar::kTypeDigits, kStepDigits,
                      GetItem<CMySpin>(SpinOf(item)), 0);
    }
    // The test button is both hidden and disabled where the system check fails.
    const bool alertTest = CCommon::IsWin2000OrLater();
    ShowItem(kAlertTestButton, alertTest);
    EnableItem(kAlertTestButton, alertTest);
    shownTone_ = 0;
    LoadTone(0);
    // The frame fits the form with its texts.
    CFrameFit::FitNow(*this);
}

// QTabBar reports -1 when no tab is current; that is taken as tone 0, so the result can be used as
// a tone.
int CAlertToneView::CurrentTone() const {
    return tabs_->currentIndex() < 0 ? 0 : tabs_->currentIndex();
}

void CAlertToneView::LoadTone(int tone) {
    for (int item = 0; item < kItemCount; ++item) {
        ShowItem(tone, item);
    }
}

// Shows one stored value in its edit and its strip cell. A step value of 0 leaves the cell blank
// while the edit keeps its text; a repeat count or interval of 0 is still written in the cell.
// Mind the second argument's type: calls passing a bool, as in MoveHighlightTo, show or hide a
// control instead.
void CAlertToneView::ShowItem(int tone, int item) {
    std::string text;
    const int value = GetItemText(text, tone, item);
    SetItemText(EditOf(item), text);
    const bool emptyCell = item >= kFirstStepItem && value == 0;
    SetCellText(item, emptyCell ? std::string() : text);
}

void CAlertToneView::SetCellText(int item, const std::string& text) {
    auto* cell = GetItem<QLabel>(CellOf(item));
    SetItemText(CellOf(item), text);
    // A frequency cell is coloured when it has text, so the strip shows at a glance which steps
    // sound; length cells are not painted here.
    if (IsFrequencyItem(item)) {
        PaintCell(cell, text.empty() ? nullptr : &kSoundingColor);
    }
    // The item's own cell is hidden under the highlight, so the highlight has to carry the same
    // text.
    if (item == highlightItem_) {
        SetItemText(kHighlightCell, text);
    }
}

// Stores the edit's text and then reads the value back, so the edit and the cell show what was
// stored, even where that differs from what was typed.
void CAlertToneView::CommitItem(int tone, int item) {
    StoreItemText(tone, item, GetItemText(EditOf(item)));
    ShowItem(tone, item);
}

// Moves the screen to a tone, on request of the test dialog or a refresh message. An invalid tone
// is ignored. The tone is loaded here explicitly, because QTabBar signals no change when the tab
// is already current, and the values may still need refreshing.
void CAlertToneView::OnRefreshView(int tone) {
    if (!IsValidTone(tone)) {
        return;
    }
    tabs_->setCurrentIndex(tone);
    shownTone_ = tone;
    LoadTone(tone);
}

// ---- The highlight.

void CAlertToneView::MoveHighlightTo(int item) {
    // The previously covered cell must come back before highlightItem_ is overwritten, or it would
    // stay hidden.
    HideHighlight();
    QWidget* highlight = GetDlgItem(kHighlightCell);
    const CellPlace place = PlaceOf(item);
    strip_->removeWidget(highlight);
    strip_->addWidget(highlight, place.row, place.column, 1, place.span);
    // This is set before the item is shown again at the end, since SetCellText copies the text to
    // the highlight just for the item named here.
    highlightItem_ = item;
    ShowItem(kHighlightCell, true);
    ShowItem(CellOf(item), false);
    ShowItem(shownTone_, item);
}

void CAlertToneView::HideHighlight() {
    // With nothing highlighted there is no cell to bring back, so callers need not check first.
    if (highlightItem_ < 0) {
        return;
    }
    ShowItem(kHighlightCell, false);
    ShowItem(CellOf(highlightItem_), true);
    highlightItem_ = -1;
}

void CAlertToneView::OnEditSetFocus() {
    // The item comes from the widget that has the focus now, as the message handler passes no
    // control id. Focus on something other than an item's edit changes nothing.
    const int item = ItemOfControl(GetControlId(QApplication::focusWidget()),
                                   CInitCtrl::kFieldInputId);
    if (item < 0) {
        return;
    }
    MoveHighlightTo(item);
    if (auto* edit = GetItem<CInputChar>(EditOf(item))) {
        // Selecting comes last because MoveHighlightTo writes the edit's text again, which would
        // drop an earlier selection.
        edit->selectAll();
    }
}

// ---- Notifications.

bool CAlertToneView::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kEditKillFocus) {
        const int item = ItemOfControl(id, CInitCtrl::kFieldInputId);
        if (item >= 0) {
            // Leaving an edit is what stores its text, so Tab, Enter and a mouse click elsewhere
            // need no storing code of their own.
            CommitItem(shownTone_, item);
            HideHighlight();
            return true;
        }
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kAlertTestButton:
            OnAlertTest();
            return true;
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CAlertToneView::OnNotify(int id, int code, int value) {
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        // A pending edit goes into the tone being left before the new one is shown.
        const int item =
            ItemOfControl(GetControlId(QApplication::focusWidget()), CInitCtrl::kFieldInputId);
        if (item >= 0) {
            CommitItem(shownTone_, item);
            HideHighlight();
        }
        // The focus leaves the edit while shownTone_ still names the old tone, so a commit caused
        // by losing the focus goes to that tone too.
        tabs_->setFocus();
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        // The value is the new tab's index; a negative one, meaning no tab, is shown as tone 0.
        shownTone_ = value < 0 ? 0 : value;
        LoadTone(shownTone_);
        return true;
    }
    if (code == ctlnotify::kSpinDeltaPos) {
        const int item = ItemOfControl(id, CInitCtrl::kFieldExtraId);
        if (item >= 0) {
            OnSpin(item, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

void CAlertToneView::OnSpin(int item, int direction) {
    // Typed text is stored first so that the spin starts from it. With 500 typed over a stored
    // 400, skipping this would spin from 400 and lose the typed value.
    CommitItem(shownTone_, item);
    SpinItem(shownTone_, item, direction);
    ShowItem(shownTone_, item);
    if (auto* edit = GetItem<CInputChar>(EditOf(item))) {
        edit->selectAll();
    }
}

std::intptr_t CAlertToneView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                           std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            // The range is checked before narrowing to int: a 64-bit wParam of 4294967296 would
            // otherwise be cut to 0 and show the first tone. Values outside become -1, which
            // OnRefreshView ignores.
            OnRefreshView(wParam >= 0 && wParam < kToneCount ? static_cast<int>(wParam) : -1);
            return 0;
        case appmsg::kEditSetFocus:
            OnEditSetFocus();
            return 0;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

void CAlertToneView::OnAlertTest() {
    // Nothing is read back after the dialog closes: while it is open, a change of its tone reaches
    // this screen through OnRefreshView.
    CAlertTestDlg dialog(this);
    dialog.SetTone(CurrentTone());
    dialog.DoModal();
}

// ---- Keys and activation.

bool CAlertToneView::OnKey(QWidget* control, const QKeyEvent& key) {
    const bool controlHeld = key.modifiers().testFlag(Qt::ControlModifier);
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && controlHeld) {
        // Qt usually reports Shift+Tab as Key_Backtab, so either that key or a held Shift means
        // backwards.
        const bool backwards =
            key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        // This just moves the tab; storing the pending edit and loading the new tone are left to
        // the tab notifications in OnNotify.
        tabs_->setCurrentIndex(CInitCtrl::CycleIndex(CurrentTone(), kToneCount, backwards ? 1 : 0));
        return true;
    }
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!enter) {
        return false;
    }
    const int id = GetControlId(control);
    // On the buttons Enter is passed on instead of moving the focus, so it remains theirs to
    // handle.
    if (id == kCloseButton || id == kAlertTestButton || id == kHelpButton) {
        return false;
    }
    // Enter acts like Tab here, and an edit left this way is stored by the kill-focus branch of
    // OnCommand.
    focusNextChild();
    return true;
}

bool CAlertToneView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CAlertToneView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    QMdiSubWindow* frame = Frame();
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    // A form can be shown many times, and the flag keeps the connection to one. Without a frame or
    // area the flag stays unset, so the next show tries again.
    if (area != nullptr && !activationWatched_) {
        activationWatched_ = true;
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
            // Qt signals a null window when none is active, and the area reports its other windows
            // too, so both are filtered out.
            if (activated != nullptr && activated == Frame()) {
                CCommonWindow::ResetMessageBoxFlag(this);
            }
        });
    }
}
