#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <string>

// Drives a combo box's drop-down list as the user does: the list is dropped by a click on the
// arrow, by F4 or by Alt+Down; an entry is picked by a click in the dropped list or by Enter on
// it; Esc goes to the dropped list.
namespace drop_down {

enum class Opener { kArrowClick, kF4, kAltDown };

inline const char* NameOf(Opener opener) {
    switch (opener) {
        case Opener::kArrowClick:
            return "arrow click";
        case Opener::kF4:
            return "F4";
        default:
            return "Alt+Down";
    }
}

inline bool IsDropped(const QComboBox& combo) {
    return combo.view() != nullptr && combo.view()->isVisible();
}

inline void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline void Drop(QComboBox& combo, Opener opener) {
    switch (opener) {
        case Opener::kArrowClick:
            QTest::mouseClick(&combo, Qt::LeftButton, Qt::NoModifier,
                              QPoint(combo.width() - 4, combo.height() / 2));
            break;
        case Opener::kF4:
            QTest::keyClick(&combo, Qt::Key_F4);
            break;
        case Opener::kAltDown:
            QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier);
            break;
    }
    Settle();
}

// A key on the dropped list, which holds the keyboard while it is open.
inline void KeyOnList(QComboBox& combo, Qt::Key key) {
    QTest::keyClick(combo.view(), key);
    Settle();
}

// Picks the entry of that text in the dropped list: by a click on it after the opening
// click's double-click time, else by moving onto it with the arrow keys and pressing Enter.
inline void Pick(QComboBox& combo, const QString& text, Opener opener) {
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QAbstractItemView& view = *combo.view();
    if (opener == Opener::kArrowClick) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QModelIndex entry = combo.model()->index(index, combo.modelColumn());
        view.scrollTo(entry);  // as the user scrolls the list to the entry
        const QRect item = view.visualRect(entry);
        QTest::mouseMove(view.viewport(), item.center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    } else {
        while (view.currentIndex().row() != index) {
            const int row = view.currentIndex().row();
            QTest::keyClick(&view, row < index ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(view.currentIndex().row(), row) << "the list does not move";
        }
        QTest::keyClick(&view, Qt::Key_Return);
    }
    Settle();
}

}  // namespace drop_down
