#pragma once

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

// The ways the user brings text into a field: the clipboard's keys, the middle button (the X11
// primary selection) and a drop of text dragged from another program.
namespace pasting {

enum class Way { kCtrlV, kShiftInsert, kMiddleButton, kDrop };

inline const char* NameOf(Way way) {
    switch (way) {
        case Way::kCtrlV:
            return "Ctrl+V";
        case Way::kShiftInsert:
            return "Shift+Insert";
        case Way::kMiddleButton:
            return "middle button";
        case Way::kDrop:
            return "drop";
    }
    return "";
}

// Brings the text into the field that way: the keys go to the widget with the focus, the mouse
// and the drop to the field's middle.
inline void Bring(Way way, const QString& text, QLineEdit& field) {
    const QPoint inside = field.rect().center();
    switch (way) {
        case Way::kCtrlV:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::kShiftInsert:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::kMiddleButton:
            QApplication::clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, inside);
            break;
        case Way::kDrop: {
            // As another program's drag arrives: over the field, then let go.
            QMimeData dragged;
            dragged.setText(text);
            QDragEnterEvent enter(inside, Qt::CopyAction, &dragged, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&field, &enter);
            QDragMoveEvent move(inside, Qt::CopyAction, &dragged, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(&field, &move);
            QDropEvent drop(inside, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&field, &drop);
            break;
        }
    }
}

}  // namespace pasting
