#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <string>

// Drives a combo box's drop-down list as the user does: the list is dropped by a click on the
// arrow, by F4 or by Alt+Down; an entry is picked by a click in the dropped list or by Enter on
// it, the main keyboard's or the keypad's; Esc goes to the dropped list.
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

// The key that picks the entry the dropped list stands on, after a key dropped it.
enum class PickKey { kReturn, kKeypadEnter };

// How the user drops the list and picks from it: the arrow clicked and then the entry, or a key
// that drops it, the arrow keys to the entry and a key that picks it.
struct Way {
    Opener opener;
    PickKey pickKey = PickKey::kReturn;
};

// Every way, each one row of the tests of a list.
inline constexpr Way kEveryWay[] = {
    {Opener::kArrowClick},
    {Opener::kF4},
    {Opener::kAltDown},
    {Opener::kF4, PickKey::kKeypadEnter},
};

inline std::string NameOf(const Way& way) {
    std::string name = NameOf(way.opener);
    if (way.pickKey == PickKey::kKeypadEnter) {
        name += ", keypad Enter";
    }
    return name;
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

// A dropped list takes no click released within the double-click time of the click that
// dropped it; the user's second click comes later than that, so a test shortens the time to
// nothing while it clicks instead of waiting it out.
class NoDoubleClickTime {
public:
    NoDoubleClickTime() : saved_(QApplication::doubleClickInterval()) {
        QApplication::setDoubleClickInterval(0);
    }
    ~NoDoubleClickTime() { QApplication::setDoubleClickInterval(saved_); }
    NoDoubleClickTime(const NoDoubleClickTime&) = delete;
    NoDoubleClickTime& operator=(const NoDoubleClickTime&) = delete;

private:
    int saved_;
};

// Picks the entry of that text in the dropped list: by a click on it, else by moving onto it
// with the arrow keys and pressing the way's Enter.
inline void Pick(QComboBox& combo, const QString& text, const Way& way) {
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QAbstractItemView& view = *combo.view();
    if (way.opener == Opener::kArrowClick) {
        const NoDoubleClickTime noWait;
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
        if (way.pickKey == PickKey::kKeypadEnter) {
            QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            QTest::keyClick(&view, Qt::Key_Return);
        }
    }
    Settle();
}

// The entry after the one the box shows, round to the first.
inline QString NextEntry(const QComboBox& combo) {
    return combo.itemText((combo.currentIndex() + 1) % combo.count());
}

// Drops the list and closes it with Esc: only the list closes, the box keeps the keyboard and
// whatever the screen checks after the Esc (nothing stored) holds. Then drops it again and
// picks the entry of that text.
template <class AfterEscape>
void DropEscapeAndPick(QComboBox& combo, const QString& text, const Way& way,
                       const AfterEscape& afterEscape) {
    Drop(combo, way.opener);
    ASSERT_TRUE(IsDropped(combo));
    KeyOnList(combo, Qt::Key_Escape);
    EXPECT_FALSE(IsDropped(combo));
    EXPECT_TRUE(combo.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &combo);
    afterEscape();

    Drop(combo, way.opener);
    ASSERT_TRUE(IsDropped(combo));
    Pick(combo, text, way);
    EXPECT_FALSE(IsDropped(combo));
}

}  // namespace drop_down
