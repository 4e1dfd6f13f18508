/*
 * Lets the user write the text of 5-tone formats, compile it and manage the formats by name. The
 * view asks observer_ for the current list and format, reports each editor change to it, and calls
 * its ConfirmDiscardEdits before stepping, renaming, adding or closing. F6, F9 and F10 run the
 * buttons' commands through OnCommand, while F2, F7 and F8 work on the name combo. Stored text
 * reaches the editor through editorText_ in UpdateData, and a compile error comes back as a
 * position that MarkError turns into a coloured selection.
 */
#include "fivetone/EncodeDecodeFormatView.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Language.h"
#include "core/Message.h"
#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/FormatKeyword.h"
#include "fivetone/FormatNameDialog.h"
#include "fivetone/MemoryFormat.h"
#include "fivetone/Range.h"
#include "fivetone/RichEditTransceiver.h"
#include "fivetone/TabAutoVisibleSupport.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "ui/ChildFrame.h"
#include "ui/CommandIds.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"

using Transceiver::CComboBoxTransceiver;
using Transceiver::CRichEditTransceiver;
using Transceiver::CTabAutoVisibleSupport;
using Transceiver::Fivetone::CCompile;
using Transceiver::Fivetone::CFormatNameDialog;
using Transceiver::Fivetone::CMemoryFormat;
using Transceiver::Fivetone::FormatKeyword;

namespace {

constexpr int kCompiledText = 10150072;
constexpr int kCompileCaption = 10150067;
constexpr int kEditorFontHeight = 13;
constexpr int kEditorMinimumColumns = 52;
constexpr int kEditorMinimumRows = 9;
constexpr int kCommandListWidth = 170;
// Compile strips these characters and EditorPosition skips them. Both must use the same set, or
// error positions would drift from the text shown.
constexpr int kCountsAsLineBreak[] = {'\n', '\r'};
const QColor kErrorColor(255, 0, 0);

bool IsLineBreak(QChar character) {
    return std::find(std::begin(kCountsAsLineBreak), std::end(kCountsAsLineBreak),
                     character.unicode()) != std::end(kCountsAsLineBreak);
}

// The editor's font: a fixed pitch, so that the listing's rows line up.
QFont MakeEditorFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(kEditorFontHeight);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

CEncodeDecodeFormatView::CEncodeDecodeFormatView()
    : observer_(*CMemory::Instance().FormatObserver()), editorFont_(MakeEditorFont()) {
    // The controls must exist first: the attaching and binding below look them up by id.
    BuildControls();
    AttachObserver(observer_, GetItem<CTabAutoVisibleSupport>(kTabs));
    GetItem<CComboBoxTransceiver>(kNameCombo)->Attach(&observer_.Name());
    observer_.Name().SetIndexVariable(&nameIndex_);
    // The editor control itself is not bound to this variable; UpdateData copies the text across,
    // so that edits in progress are not overwritten.
    observer_.Editor().SetBoundVariable(&editorText_);
    BindComboIndex(kNameCombo, &nameIndex_);
    BindText(kStatus, &statusText_);
}

CEncodeDecodeFormatView::~CEncodeDecodeFormatView() {
    // The next opening starts on the first encode format.
    ReleaseObserver();
}

// ---- Controls.

void CEncodeDecodeFormatView::BuildControls() {
    auto* column = new QVBoxLayout(this);
    auto* tabs = new CTabAutoVisibleSupport(this);
    AddControl(kTabs, tabs);
    column->addWidget(tabs);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(this);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddControl(kNameLabel, nameLabel);
    auto* nameCombo = new CComboBoxTransceiver(this);
    // Leaves room for the longest name that the name dialog's limit allows.
    nameCombo->setMinimumContentsLength(Transceiver::Fivetone::CFormatNameDialog::kMaxLength);
    AddControl(kNameCombo, nameCombo);
    auto* counter = new QLabel(this);
    AddControl(kCounter, counter);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameCombo);
    nameRow->addWidget(counter);
    nameRow->addStretch(1);
    column->addLayout(nameRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (const int id : {kRenameButton, kAddButton, kDeleteButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttonRow->addWidget(button);
    }
    column->addLayout(buttonRow);

    auto* group = new QGroupBox(this);
    AddControl(kEditorGroup, group);
    auto* inner = new QGridLayout(group);
    editor_ = new CRichEditTransceiver(group);
    editor_->setFont(editorFont_);
    editor_->setLineWrapMode(QTextEdit::FixedColumnWidth);
    // The wrap column comes from the compiler's row width, so a change there moves the editor's
    // wrapping too.
    editor_->setLineWrapColumnOrWidth(static_cast<int>(CCompile::kRowWidth));
    editor_->setTabChangesFocus(true);
    editor_->SetTextLimit(kMaxTextLength);
    const QFontMetrics metrics(editorFont_);
    // The smallest size shows 52 columns by 9 lines. Measuring with 'M' is enough because the font
    // has a fixed pitch.
    editor_->setMinimumSize(
        metrics.horizontalAdvance(QString(kEditorMinimumColumns, QLatin1Char('M'))),
        metrics.lineSpacing() * kEditorMinimumRows);
    AddControl(kEditor, editor_);
    commandList_ = new QListWidget(group);
    commandList_->setSortingEnabled(true);
    commandList_->setMinimumWidth(kCommandListWidth);
    // The filter lets eventFilter save and restore the chosen row as the focus leaves and enters
    // the list.
    commandList_->installEventFilter(this);
    AddControl(kCommandList, commandList_);
    auto* status = new Transceiver::CEditTransceiver(group);
    status->setReadOnly(true);
    AddControl(kStatus, status);
    auto* compile = new QPushButton(group);
    AddControl(kCompileButton, compile);
    inner->addWidget(editor_, 0, 0);
    inner->addWidget(commandList_, 0, 1);
    inner->addWidget(status, 1, 0);
    inner->addWidget(compile, 1, 1);
    inner->setColumnStretch(0, 1);
    column->addWidget(group, 1);
    column->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));

    // QTextEdit emits textChanged for setPlainText and for formatting as well as for typing, so
    // the signal alone does not prove an edit. The current text is passed along for the observer
    // to judge.
    connect(editor_, &QTextEdit::textChanged, this,
            [this] { observer_.UpdateEditedFlag(EditorText()); });
    connect(commandList_, &QListWidget::itemDoubleClicked, this, [this] { InsertCommand(); });
    // After the observers switched the list, the commands follow it.
    connect(tabs, &QTabBar::currentChanged, this, [this] { RefreshCommandList(); });
}

// Converts to code page 932, the form in which editorText_ is kept and compared. Line breaks are
// still in the text here, unlike in the text that Compile hands over.
std::string CEncodeDecodeFormatView::EditorText() const {
    return Cp932::FromUnicode(editor_->toPlainText());
}

bool CEncodeDecodeFormatView::UpdateData(bool save) {
    const bool done = CFormTransceiverView::UpdateData(save);
    // The editor is filled only while it holds no edits of the user's; its text is read where
    // it is needed, never taken back here.
    if (!save && !observer_.IsEdited() && EditorText() != editorText_) {
        // Setting the text drops the undo history and moves the caret to the start, so it is done
        // only when the text really differs.
        editor_->setPlainText(Cp932::ToUnicode(editorText_));
        editor_->setFont(editorFont_);
    }
    return done;
}

// ---- Showing.

void CEncodeDecodeFormatView::OnInitialUpdate() {
    CFormTransceiverView::OnInitialUpdate();
    // The name list has to be filled before the first format of the current list can be selected
    // in it.
    observer_.Name().FillChoices();
    observer_.Name().SelectValue(observer_.GetFirstFormat(observer_.GetCurrentList()));
    observer_.ResetLastFormats();
    RefreshCommandList();
    // The status field is bound to this variable, so it is set before the settings are shown.
    statusText_ = CompileKeyText();
    ShowObserverSettings();
    observer_.SelectFormat(observer_.GetCurrentFormat(), observer_.GetCurrentList(), 0);
    FitFrameToPagesWhenShown();
    editor_->setFocus(Qt::OtherFocusReason);
}

void CEncodeDecodeFormatView::showEvent(QShowEvent* event) {
    CFormTransceiverView::showEvent(event);
    QMdiSubWindow* frame = Frame();
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    if (area == nullptr) {
        return;
    }
    // The main window's software keyboard stays off while this screen is the active one.
    connect(
        area, &QMdiArea::subWindowActivated, this,
        [frame](const QMdiSubWindow* activated) {
            if (ScreenHost* host = ScreenHost::Instance()) {
                host->EnableSoftwareKeyboard(activated != frame);
            }
        },
        Qt::UniqueConnection);
}

// The ampersand that marks a mnemonic is removed, since the status field would show it as a
// character: a caption "&Compile" gives "F10: Compile".
std::string CEncodeDecodeFormatView::CompileKeyText() const {
    std::string caption = Text(kCompileCaption);
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return "F10: " + caption;
}

void CEncodeDecodeFormatView::RefreshCommandList() {
    commandList_->setUpdatesEnabled(false);
    commandList_->clear();
    // The flag is true for any list other than the encode list. InsertCommand picks its keyword
    // table by the same test, and the two must agree because the items carry indexes into that
    // table.
    observer_.Compiler().FillCommandList(
        *commandList_, observer_.GetCurrentList() != fivetone_layout::kEncodeList);
    commandList_->setCurrentRow(-1);
    commandList_->clearSelection();
    // Row 0 is remembered, so entering the refilled list by keyboard chooses its first command
    // rather than a row left over from the former list.
    savedCommandSelection_ = 0;
    commandList_->setUpdatesEnabled(true);
}

// ---- Commands.

bool CEncodeDecodeFormatView::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked) {
        switch (id) {
            case kRenameButton:
                RunNameDialog(CFormatNameDialog::kRenameMode);
                return true;
            case kAddButton:
                RunNameDialog(CFormatNameDialog::kAddMode);
                return true;
            case kDeleteButton:
                observer_.DeleteFormat(observer_.GetCurrentFormat(), observer_.GetCurrentList());
                return true;
            case kCompileButton:
                Compile();
                return true;
            default:
                break;
        }
    }
    return CFormTransceiverView::OnCommand(id, notification);
}

void CEncodeDecodeFormatView::RunNameDialog(int mode) {
    // A result of 1 means the user wants to keep the edits, so the dialog is not opened.
    if (observer_.ConfirmDiscardEdits() == 1) {
        return;
    }
    CFormatNameDialog dialog(observer_, ProcessObjects::Current().MainWindow());
    dialog.SetMode(mode);
    dialog.DoModal();
}

// The function keys come through here, so a disabled button disables its key as well.
void CEncodeDecodeFormatView::ClickIfEnabled(int buttonId) {
    if (IsItemEnabled(buttonId)) {
        OnCommand(buttonId, ctlnotify::kButtonClicked);
    }
}

bool CEncodeDecodeFormatView::OnCmdMsg(int command) {
    // Copy, paste and delete act only while the editor has the focus. They still return true
    // otherwise, so the command counts as handled and goes no further.
    const bool inEditor = QApplication::focusWidget() == editor_;
    switch (command) {
        case cmd::kCopy:
            if (inEditor) {
                editor_->copy();
            }
            return true;
        case cmd::kPaste:
            if (inEditor && editor_->canPaste()) {
                editor_->paste();
            }
            return true;
        case cmd::kGridDelete:
            if (inEditor) {
                // Only a selection is removed; with none, the text stays as it is.
                editor_->textCursor().removeSelectedText();
            }
            return true;
        default:
            return false;
    }
}

std::intptr_t CEncodeDecodeFormatView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                                    std::intptr_t lParam) {
    // If the user keeps the edits, the request is answered here and the base class does not see
    // it, so the frame stays open.
    if (message == appmsg::kCloseRequest && observer_.ConfirmDiscardEdits() == 1) {
        return CChildFrame::kKeepFrameOpen;
    }
    return CFormTransceiverView::OnAppMessage(message, wParam, lParam);
}

// ---- Compile.

void CEncodeDecodeFormatView::Compile() {
    QString plain = editor_->toPlainText();
    plain.removeIf(IsLineBreak);
    const std::string text = Cp932::FromUnicode(plain);
    Transceiver::Fivetone::CharRange range;
    const int error = observer_.Compiler().CompileFormat(text, observer_.GetCurrentFormat(),
                                                         observer_.GetCurrentList(), range);
    if (error == CCompile::kOk) {
        statusText_ = CompileKeyText();
        int format = 0;
        // The compiled format is found again by the name shown, because a row of the combo is not
        // itself a format number.
        observer_.Name().FindChoiceValue(observer_.Name().GetRawText(), format);
        observer_.SelectFormat(format, observer_.GetCurrentList(), 1);
        QApplication::beep();
        CMessage::Instance().ShowWithProductCaption(this, kCompiledText, 0,
                                                    msgbox::kIconInformation);
        return;
    }
    CCompile::ShowCompileError(this, error);
    statusText_ = Text(CCompile::GetErrorTextId(error));
    // Brings the new status text to its field. This call can also refill the editor when no edits
    // are pending, which would wipe a mark, so MarkError comes last.
    UpdateData(false);
    editor_->setFont(editorFont_);
    MarkError(text, range.cpMax);
}

void CEncodeDecodeFormatView::MarkError(const std::string& text, long errorPosition) {
    // The clamp keeps the position inside the text whatever the compiler reported.
    const auto end = static_cast<std::size_t>(
        std::clamp<long>(errorPosition, 0, static_cast<long>(text.size())));
    // Searches back from the character before the error for the blank that precedes its token. In
    // "AB CD EF" with the error at 5, the blank is at 2, the start becomes 3 and "CD" is marked.
    // With end at 0 the search stays at 0 to avoid an unsigned underflow, and the start is then 0.
    const std::size_t blank = text.find_last_of(' ', end == 0 ? 0 : end - 1);
    const std::size_t start = blank == std::string::npos || blank >= end ? 0 : blank + 1;
    const int from = EditorPosition(static_cast<int>(start));
    const int to = EditorPosition(static_cast<int>(end));
    editor_->SetRunColor(from, to, kErrorColor);
    QTextCursor selection = editor_->textCursor();
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    editor_->setTextCursor(selection);
    editor_->SetKeepSelection(1);
    editor_->setFocus(Qt::OtherFocusReason);
}

// Walks the shown text and counts all but line breaks. In "AB\nCD" the plain index 3 gives
// position 4, in front of 'D'; index 2 gives 2, which is before the break. An index past the end
// gives the length of the text.
int CEncodeDecodeFormatView::EditorPosition(int plainIndex) const {
    const QString shown = editor_->toPlainText();
    int counted = 0;
    int position = 0;
    for (; position < shown.size() && counted < plainIndex; ++position) {
        counted += IsLineBreak(shown[position]) ? 0 : 1;
    }
    return position;
}

// ---- The command list.

void CEncodeDecodeFormatView::InsertCommand() {
    const int row = commandList_->currentRow();
    // Both tests are needed: clearing the selection on leaving the list does not reset the current
    // row, so a row can be current while none is chosen.
    if (row < 0 || commandList_->selectedItems().isEmpty()) {
        return;
    }
    const QListWidgetItem* item = commandList_->item(row);
    // The list sorts its items, so the row says nothing about the place in the keyword table; the
    // table index travels with the item as user data.
    const auto entry = static_cast<std::size_t>(item->data(Qt::UserRole).toInt());
    const std::vector<FormatKeyword>& table =
        observer_.GetCurrentList() == fivetone_layout::kEncodeList
            ? Transceiver::Fivetone::EncodeKeywordTable()
            : Transceiver::Fivetone::DecodeKeywordTable();
    QString command = item->text();
    // Only a fixed operand is inserted with its command. Otherwise just the first word is taken,
    // so an item shown as "ABC n" inserts "ABC" and the user types the operand.
    if (entry >= table.size() || !table[entry].fixedOperand) {
        command = command.section(QLatin1Char(' '), 0, 0);
    }
    const QString insertion = QLatin1Char(' ') + command + QLatin1Char(' ');
    // Checks the length limit before inserting, so a command goes in whole or not at all. With 985
    // characters present, a five-character insertion just fits at 990.
    if (editor_->toPlainText().size() + insertion.size() > kMaxTextLength) {
        return;
    }
    QTextCursor cursor = editor_->textCursor();
    // The insertion replaces a selection, which may have been made in either direction, so the
    // lower end is its start. For a selection from 4 to 7 and five inserted characters, the caret
    // ends at 9.
    const int start = std::min(cursor.position(), cursor.anchor());
    cursor.insertText(insertion);
    cursor.setPosition(start + static_cast<int>(insertion.size()));
    editor_->setTextCursor(cursor);
    editor_->SetKeepSelection(1);
    editor_->setFocus(Qt::OtherFocusReason);
    commandList_->scrollToItem(item);
}

bool CEncodeDecodeFormatView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == commandList_ && event->type() == QEvent::FocusOut) {
        // Away from the list its choice is kept aside and none is shown.
        savedCommandSelection_ = commandList_->currentRow();
        commandList_->clearSelection();
    } else if (watched == commandList_ && event->type() == QEvent::FocusIn &&
               static_cast<const QFocusEvent*>(event)->reason() != Qt::MouseFocusReason &&
               savedCommandSelection_ >= 0 && savedCommandSelection_ < commandList_->count()) {
        // Only keyboard or program focus restores the row, since a click chooses its own. The
        // range test covers a saved -1 and a list that has become shorter.
        commandList_->setCurrentRow(savedCommandSelection_);
    }
    return CFormTransceiverView::eventFilter(watched, event);
}

// ---- Keys.

bool CEncodeDecodeFormatView::IsScreenKey(const QKeyEvent& key) const {
    const bool ctrl = (key.modifiers() & Qt::ControlModifier) != 0;
    switch (key.key()) {
        case Qt::Key_F2:
        case Qt::Key_F6:
        case Qt::Key_F7:
        case Qt::Key_F8:
        case Qt::Key_F10:
            return IsPlainKey(key);
        case Qt::Key_F9:
            // Shift must get through here because Shift+F9 deletes while F9 alone adds.
            return !ctrl;
        default:
            return CFormTransceiverView::IsScreenKey(key);
    }
}

bool CEncodeDecodeFormatView::PreTranslateScreenKey(QWidget* focus, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Enter inserts only when a command is chosen in the list; elsewhere it falls through to the
    // key switch, which does not take it.
    if (enter && focus == commandList_ && !commandList_->selectedItems().isEmpty()) {
        InsertCommand();
        return true;
    }
    const bool shift = (key.modifiers() & Qt::ShiftModifier) != 0;
    // Key combinations that IsScreenKey refuses become 0 and end in the default branch, so F6 with
    // a modifier that IsPlainKey rejects does not run the rename.
    switch (IsScreenKey(key) ? key.key() : 0) {
        case Qt::Key_F2:
        case Qt::Key_F7:
        case Qt::Key_F8:
            if (!observer_.Name().IsEnabled()) {
                return false;
            }
            if (key.key() == Qt::Key_F2) {
                GetDlgItem(kNameCombo)->setFocus(Qt::ShortcutFocusReason);
            } else if (observer_.ConfirmDiscardEdits() == 0) {
                StepFormat(key.key() == Qt::Key_F7);
            }
            return false;
        case Qt::Key_F6:
            ClickIfEnabled(kRenameButton);
            return true;
        case Qt::Key_F9:
            ClickIfEnabled(shift ? kDeleteButton : kAddButton);
            return true;
        case Qt::Key_F10:
            ClickIfEnabled(kCompileButton);
            return true;
        default:
            return false;
    }
}

void CEncodeDecodeFormatView::StepFormat(bool forward) {
    auto* combo = GetItem<CComboBoxTransceiver>(kNameCombo);
    combo->setFocus(Qt::ShortcutFocusReason);
    // The range covers the combo's rows, 0 to count - 1, in steps of one; Increment and Decrement
    // decide what happens at its ends.
    util::Range<int> position(0, combo->count() - 1, 1);
    position.value = combo->currentIndex();
    forward ? position.Increment() : position.Decrement();
    {
        // With signals blocked, the row change is not announced to the combo's listeners. The
        // lines after this block carry the choice over instead: the controls are saved into the
        // settings, the name is turned into a format value, and that format is selected.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(position.value);
    }
    observer_.UpdateAll(Transceiver::kExchangeSave);
    int format = 0;
    observer_.Name().FindChoiceValue(observer_.Name().GetRawText(), format);
    observer_.SelectFormat(format, observer_.GetCurrentList(), 0);
}
