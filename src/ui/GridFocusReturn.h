#pragma once

#include <QMetaObject>
#include <QObject>

class QWidget;

// Brings the keyboard back to a grid whose cell editor closed while a menu or another window had
// the focus. The editor stores its value and closes when the menu bar or a dialog takes the focus
// from it; the place the focus would go back to is then a hidden, disabled editor, so it would
// land nowhere (or on whatever control comes next) and the arrows and Enter would reach nothing
// until a click. The grid takes the editor's place instead.
class CGridFocusReturn final : public QObject {
public:
    explicit CGridFocusReturn(QWidget& grid) : grid_(grid) {}
    ~CGridFocusReturn() override;
    CGridFocusReturn(const CGridFocusReturn&) = delete;
    CGridFocusReturn& operator=(const CGridFocusReturn&) = delete;

    // The editor, laid over one of the grid's cells and not holding the focus, is about to close.
    void EditorClosing(const QWidget& editor);

private:
    void Watch();
    void StopWatching();
    void OnFocusChanged(const QWidget* now);
    // Gives the grid the focus when it has gone nowhere, or records the grid as the place it
    // comes back to when another window holds it.
    void TakeBackIfLost();

    QWidget& grid_;
    QMetaObject::Connection watch_;
};
