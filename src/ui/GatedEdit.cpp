#include "ui/GatedEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>

#include <utility>

#include "ui/LateCommitGuard.h"

namespace {

constexpr char16_t kFirstPrintable = 0x20;
// The Delete key's character: the key is a command, not a character.
constexpr char16_t kDelete = 0x7F;

// Whether the key types its character when the edit has no use for it. Ctrl and Ctrl+Shift make
// a key a command, as in the edit itself; Ctrl with Alt is AltGr under Windows and types.
bool TypesItsCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || text.at(0).unicode() < kFirstPrintable ||
        text.at(0).unicode() == kDelete) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return modifiers != Qt::ControlModifier &&
           modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

QClipboard* SelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr && clipboard->supportsSelection() ? clipboard : nullptr;
}

// Ctrl+Shift+Insert pastes the primary selection where the system has one (as the edit itself
// does under X11); the other paste keys paste the clipboard.
QString PastedByKey(const QKeyEvent& event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return {};
    }
    const bool selectionKey = event.key() == Qt::Key_Insert &&
                              event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return clipboard->text(selectionKey && clipboard->supportsSelection() ? QClipboard::Selection
                                                                          : QClipboard::Clipboard);
}

}  // namespace

CGatedEdit::CGatedEdit(QWidget* parent) : QLineEdit(parent) {
    // The fields show no context menu.
    setContextMenuPolicy(Qt::NoContextMenu);
}

QVariant CGatedEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant CGatedEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    // The line edit says yes whenever it can be edited, whatever the field takes: an input method
    // open over a digit field would turn typed digits into full-width ones, which it refuses.
    if (query == Qt::ImEnabled) {
        return TakesComposedText() && QLineEdit::inputMethodQuery(query, argument).toBool();
    }
    return QLineEdit::inputMethodQuery(query, argument);
}

void CGatedEdit::TakeUserText(QString text, Way way) {
    if (way == Way::kPasted && !TakesPastedText()) {
        return;
    }
    text.removeIf([](QChar character) { return character.unicode() < kFirstPrintable; });
    if (text.isEmpty()) {
        return;
    }
    // The filter offers the text a character at a time, and the edit would take those
    // characters into the step of the typing before them, so one Ctrl+Z would take back both.
    if (way == Way::kPasted) {
        EndUndoStep();
    }
    OfferText(text, way);
    if (way == Way::kPasted) {
        EndUndoStep();
    }
}

void CGatedEdit::EndUndoStep() {
    // Replacing a selection starts a step anyway, and moving the caret would lose the selection.
    if (hasSelectedText()) {
        return;
    }
    // The edit ends its step whenever the caret moves; in an empty field, where the caret cannot
    // move, clearing it (which changes nothing there) ends the step.
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int caret = cursorPosition();
    setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    setCursorPosition(caret);
}

bool CGatedEdit::event(QEvent* event) {
    // The focus is leaving: a Tab or a click, a menu key, a command that stores the field first, a
    // menu or another window. A composition still open ends now, before the field's value is
    // stored as it loses the focus (the menu bar and menus take it without a commit from the
    // platform, and some input methods keep their composition whatever the platform asks).
    if (event->type() == QEvent::FocusAboutToChange || event->type() == QEvent::FocusOut) {
        EndCompositionAsTheFocusLeaves();
    }
    const bool handled = QLineEdit::event(event);
    // After what the field does on getting the focus, as on a click (its text selected).
    if (event->type() == QEvent::FocusIn && !droppedBeforeFocus_.isEmpty()) {
        QMetaObject::invokeMethod(this, &CGatedEdit::PasteDropped, Qt::QueuedConnection);
    }
    return handled;
}

void CGatedEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        TakeUserText(PastedByKey(*event), Way::kPasted);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !TakesBackspace()) {
        event->accept();
        return;
    }
    // The edit does what the key means to it (caret movement, selection, Delete, Undo, Enter and
    // Escape), but it gets the key without its character, so that it can never insert one.
    QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                      event->isAutoRepeat(), event->count(), event->device());
    QLineEdit::keyPressEvent(&command);
    if (command.isAccepted() || !TypesItsCharacter(*event)) {
        event->setAccepted(command.isAccepted());
        return;
    }
    // A key the edit has no use for types its character.
    TakeUserText(event->text(), Way::kTyped);
    event->accept();
}

void CGatedEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    const bool composing = !event->preeditString().isEmpty();
    if (committed.isEmpty() && composing) {
        ShowComposing(event);
        return;
    }
    if (committed.isEmpty() && !beforeComposition_) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition ends, committed or cancelled: the field holds what it held before it, and
    // what was committed then replaces the selection as typed text does, only with the characters
    // the field takes.
    const bool ended = beforeComposition_.has_value() && !composing;
    EndComposing();
    TakeUserText(committed, Way::kComposed);
    if (composing) {
        // The input method goes on composing after what it committed.
        QInputMethodEvent goesOn(event->preeditString(), event->attributes());
        ShowComposing(&goesOn);
    } else if (ended && !committed.isEmpty()) {
        RememberCommittedJustNow(committed);
    }
    event->accept();
}

void CGatedEdit::RememberCommittedJustNow(const QString& committed) {
    committedJustNow_ = committed;
    // Until the program is back in its event loop: a commit the platform asked for as the focus
    // began to leave came in the same turn.
    QMetaObject::invokeMethod(
        this, [this] { committedJustNow_.clear(); }, Qt::QueuedConnection);
}

void CGatedEdit::ShowComposing(QInputMethodEvent* event) {
    const bool begins = !beforeComposition_;
    if (begins) {
        beforeComposition_ = Current();
    }
    shownComposing_ = event->preeditString();
    // The edit shows the preedit text in place of the selection, which it removes.
    QLineEdit::inputMethodEvent(event);
    if (begins) {
        textWhileComposing_ = text();
    }
}

bool CGatedEdit::EndComposing() {
    QInputMethodEvent noPreedit(QString(), {});
    QLineEdit::inputMethodEvent(&noPreedit);
    shownComposing_.clear();
    const std::optional<Held> before = std::exchange(beforeComposition_, std::nullopt);
    // A text the program set meanwhile stays.
    if (!before || text() != textWhileComposing_) {
        return false;
    }
    Restore(*before);
    return true;
}

void CGatedEdit::EndCompositionAsTheFocusLeaves() {
    if (!beforeComposition_) {
        // The platform asks the input method to commit before the focus leaves a field; what it
        // committed just now may come again.
        if (!committedJustNow_.isEmpty()) {
            CLateCommitGuard::Await(*this, std::exchange(committedJustNow_, QString()));
        }
        return;
    }
    QInputMethod* inputMethod = QGuiApplication::inputMethod();
    const QString shown = shownComposing_;
    // An input method that commits when asked does so at once, into this field while the platform
    // still serves it, and that ends the composition as the user's commit would.
    if (QGuiApplication::focusObject() == this) {
        inputMethod->commit();
    }
    if (beforeComposition_) {
        // One that keeps its composition would show it again in the next field that takes the
        // input method, and commit it there: it is told to drop it, and the field takes what it
        // showed as committed, as the input methods that commit on leaving a field do.
        inputMethod->reset();
        // Unless the reset itself committed, or a text the program set ended the composition.
        if (beforeComposition_ && EndComposing()) {
            TakeUserText(shown, Way::kComposed);
        }
    }
    // Whatever the input method did when asked, some send the text they showed again a moment
    // later, to whatever has the focus by then; the field has had it.
    committedJustNow_.clear();
    CLateCommitGuard::Await(*this, shown);
}

CGatedEdit::Held CGatedEdit::Current() const {
    return {text(), hasSelectedText() ? selectionStart() : -1, selectionLength(), cursorPosition()};
}

void CGatedEdit::Restore(const Held& held) {
    if (text() != held.text) {
        // The selection the composition removed as it began went as one step of the edit's
        // undo; taking that step back keeps the steps before it.
        undo();
        if (text() != held.text) {
            setText(held.text);
        }
    }
    if (held.selectionStart < 0) {
        setCursorPosition(held.cursor);
    } else if (held.cursor == held.selectionStart) {
        setSelection(held.selectionStart + held.selectionLength, -held.selectionLength);
    } else {
        setSelection(held.selectionStart, held.selectionLength);
    }
}

void CGatedEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* selection = SelectionClipboard();
    if (event->button() != Qt::MiddleButton || selection == nullptr) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    // The middle button pastes the primary selection where the press put the caret.
    if (!isReadOnly() && TakesPastedText()) {
        deselect();
        TakeUserText(selection->text(QClipboard::Selection), Way::kPasted);
    }
    event->accept();
}

bool CGatedEdit::TakesDrop(const QMimeData* dragged) const {
    return dragged != nullptr && dragged->hasText() && !isReadOnly() && TakesPastedText();
}

void CGatedEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(event->mimeData())) {
        QLineEdit::dragEnterEvent(event);
    } else {
        event->ignore();
    }
}

void CGatedEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesDrop(event->mimeData())) {
        QLineEdit::dragMoveEvent(event);
    } else {
        event->ignore();
    }
}

void CGatedEdit::dropEvent(QDropEvent* event) {
    if (!TakesDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    // The caret the drag showed gives way to the dropped text, pasted where it was let go.
    QDragLeaveEvent dragEnded;
    QLineEdit::dragLeaveEvent(&dragEnded);
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    const QString dropped = event->mimeData()->text();
    event->acceptProposedAction();
    if (hasFocus()) {
        TakeUserText(dropped, Way::kPasted);
    } else {
        TakeFocusForDrop(dropped);
    }
}

void CGatedEdit::TakeFocusForDrop(const QString& dropped) {
    // The field the focus leaves stores its value, or refuses it and takes the focus back; the
    // dropped text then goes nowhere, as a click there would not have moved the focus.
    droppedBeforeFocus_ = dropped;
    setFocus(Qt::MouseFocusReason);
    // Text dropped from another program's window: a click would bring this one to the front.
    if (!isActiveWindow()) {
        activateWindow();
    }
}

void CGatedEdit::PasteDropped() {
    const QString dropped = std::exchange(droppedBeforeFocus_, QString());
    if (hasFocus()) {
        TakeUserText(dropped, Way::kPasted);
    }
}

void CGatedEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}
