#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QEvent;
class QKeyEvent;
class QWidget;

// Keys that press a screen's buttons, as Alt and a button's letter do: wherever the screen's
// focus is (a field, a button, its tab bar), and before the main window's menus can take the key.
// While the focus is in another screen, or in nothing of this one, the keys are not this
// screen's. A key given with a page of the screen acts only while that page shows.
class CButtonKeys : public QObject {
    Q_OBJECT

public:
    // The screen owns the object, which watches the application's keys while it lives.
    explicit CButtonKeys(QWidget& screen);

    void Add(QKeyCombination keys, QAbstractButton* button, QWidget* page = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        QKeyCombination keys;
        QPointer<QAbstractButton> button;
        QPointer<QWidget> page;
    };

    // Whether the key sent to the object is the focus's first delivery within this screen.
    bool IsFocusOfScreen(const QObject* watched) const;
    // The button the key presses now; null for none.
    QAbstractButton* ButtonOf(const QKeyEvent& key) const;

    QWidget& screen_;
    std::vector<Key> keys_;
};
