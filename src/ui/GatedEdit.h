#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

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
// The input method works only in a field that takes composed text: every other field tells the
// platform so, and its keys arrive as keys. A composition ends with the field as it was before it
// began, selection and all; only then is what it committed offered, so that committed text the
// field refuses (and a composition cancelled) takes nothing away. A composition still open when
// the focus leaves the field ends there and then, committed, and the input method's own commit of
// it that some send a moment later goes nowhere, whichever field has the focus by then.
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

    // What the platform asks of the field; whether the input method works here is the field's
    // own answer, not the line edit's.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    // Whether the input method works in the field: it takes composed (double-byte) text.
    virtual bool TakesComposedText() const { return false; }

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
    // The field as a composition found it.
    struct Held {
        QString text;
        int selectionStart = -1;
        int selectionLength = 0;
        int cursor = 0;
    };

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
    // The composition's preedit text shown, the first one remembering what the field held.
    void ShowComposing(QInputMethodEvent* event);
    // Ends the composition shown: the field holds again what it held before it began; answers
    // whether it does (not when the program set a text meanwhile).
    bool EndComposing();
    // Ends a composition still open as the focus leaves the field: the input method commits it or
    // drops it, so none of it reaches another field, and the field holds what was committed (the
    // text shown, where the input method kept it) or, refused, what it held before. The input
    // method's own commit of it that may follow, late, goes nowhere.
    void EndCompositionAsTheFocusLeaves();
    // A composition committed in this turn of the event loop, perhaps as the focus began to leave.
    void RememberCommittedJustNow(const QString& committed);
    Held Current() const;
    void Restore(const Held& held);

    // The text dropped on the field while it had no focus, until the field gets it.
    QString droppedBeforeFocus_;
    // What the field held when the composition under way began; none while there is none.
    std::optional<Held> beforeComposition_;
    // The field's text while the composition is shown (the preedit text is not part of it).
    QString textWhileComposing_;
    // The preedit text the composition under way shows.
    QString shownComposing_;
    // What the last composition committed, while the program has not been back in its event loop.
    QString committedJustNow_;
};
