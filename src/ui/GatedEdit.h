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
// only moves the caret, selects, deletes and undoes. The field shows no context menu. Texts the
// program sets (setText, insert) do not pass the gate.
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
};
