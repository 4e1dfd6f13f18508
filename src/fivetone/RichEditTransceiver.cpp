/*
 * A text editor that accepts plain text only and cuts it back to a limit after each change. Its
 * context menu carries nothing out itself but posts the chosen command to the screen host.
 */
#include "fivetone/RichEditTransceiver.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>

#include "ui/GridMenu.h"
#include "ui/ScreenHost.h"

namespace Transceiver {

CRichEditTransceiver::CRichEditTransceiver(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, &CRichEditTransceiver::KeepWithinLimit);
}

// Runs after the change and removes the excess in front of the caret. With a limit of 10, three
// characters typed into the start of a full text make 13, and those three go while the old text
// stays. The removal signals another change, but that nested call finds no excess and returns.
void CRichEditTransceiver::KeepWithinLimit() {
    const int excess = textLimit_ > 0 ? static_cast<int>(toPlainText().size()) - textLimit_ : 0;
    if (excess <= 0) {
        return;
    }
    QTextCursor caret = textCursor();
    caret.clearSelection();
    caret.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
    caret.removeSelectedText();
    setTextCursor(caret);
}

void CRichEditTransceiver::SetRunColor(int start, int end, const QColor& color) {
    QTextCursor run(document());
    run.setPosition(start);
    run.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(color);
    // Merging changes the foreground alone and keeps the run's other formatting.
    run.mergeCharFormat(format);
}

void CRichEditTransceiver::AddMenuItems(QMenu& menu) const {
    CGridMenu::AddItems(menu, canPaste(), false);
}

void CRichEditTransceiver::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens at the caret.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(cursorRect().bottomLeft())
                          : event->globalPos();
    ShowMenu(at);
    event->accept();
}

void CRichEditTransceiver::ShowMenu(const QPoint& screenPos) {
    QMenu menu(this);
    AddMenuItems(menu);
    menuOpen_ = 1;
    // This blocks until the menu closes while events keep running, so code called meanwhile can
    // see the flag.
    const QAction* chosen = menu.exec(screenPos);
    menuOpen_ = 0;
    if (chosen == nullptr) {
        return;
    }
    // Without a host the chosen command is dropped.
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->PostCommand(chosen->data().toInt());
    }
}

void CRichEditTransceiver::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (keepSelection_ == 1) {
        keepSelection_ = 0;
        return;
    }
    // Setting the position without keeping the anchor also drops the selection.
    QTextCursor start = textCursor();
    start.setPosition(0);
    setTextCursor(start);
}

void CRichEditTransceiver::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText()) {
        insertPlainText(source->text());
    }
}

}  // namespace Transceiver
