#pragma once

#include <QLineEdit>

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;

// The one gate through which text from the user enters a filtered field. A line edit inserts
// text by itself on several ways: a typed key, the input method, Ctrl+V and Shift+Insert, the
// middle button (the X11 primary selection), a drop and its context menu's Paste. Here each of
// those ways hands its text to OfferText instead, with its control characters dropped, so the
// field's filter and length limit judge every character, whichever way it came. The edit itself
// only moves the caret, selects, deletes and undoes. Whichever way it comes, pasted text is one
// step of the edit's undo, as the edit's own paste is. A drop lands as a click where the text is
// let go, then a paste: on a field without the focus, the field (and its screen) takes the focus
// first, so the text is stored as any edit of the field is. The field shows no context menu.
// Texts the program sets (setText, insert) do not pass the gate.
class CGatedEdit : public QLineEdit {
    Q_OBJECT

public:
    // How the text came.
    enum class Way {
        kTyped,     // a key's character
        kComposed,  // committed by the input method
        kPasted,    // Ctrl+V, Shift+Insert, the middle button or a drop
    };

    explicit CGatedEdit(QWidget* parent = nullptr);

protected:
    // Offers the text, which holds no control character, to the field's filter.
    virtual void OfferText(const QString& text, Way way) = 0;
    // Whether pasted text is offered at all; a field that takes no paste refuses every way of
    // pasting alike.
    virtual bool TakesPastedText() const { return true; }
    // Whether Backspace may edit the text now.
    virtual bool TakesBackspace() { return true; }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) final;
    void inputMethodEvent(QInputMethodEvent* event) final;
    void mouseReleaseEvent(QMouseEvent* event) final;
    void dragEnterEvent(QDragEnterEvent* event) final;
    void dragMoveEvent(QDragMoveEvent* event) final;
    void dropEvent(QDropEvent* event) final;
    void contextMenuEvent(QContextMenuEvent* event) final;

private:
    // Every text from the user passes here.
    void TakeUserText(QString text, Way way);
    // Whether the field takes what is dragged over it.
    bool TakesDrop(const QMimeData* dragged) const;
    // Ends the undo step being built, so that the next change starts one of its own.
    void EndUndoStep();
    // A drop on the field without the focus: the field takes the focus as a click gives it, and
    // the text is pasted once the field has it.
    void TakeFocusForDrop(const QString& dropped);
    void PasteDropped();

    // The text dropped on the field while it had no focus, until the field gets it.
    QString droppedBeforeFocus_;
};
