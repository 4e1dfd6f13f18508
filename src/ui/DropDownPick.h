#pragma once

#include <QComboBox>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;

// Tells a pick from a combo box's dropped list apart from the other ways its entry changes (the
// arrow keys or the wheel on the closed box, the program): an activation is a pick only when it
// comes from the dropped list's own click on an entry or Enter on it.
class CDropDownPick : public QObject {
    Q_OBJECT

public:
    using PickHandler = std::function<void(QComboBox& combo)>;

    CDropDownPick() = default;

    // Follows one combo box at a time; the handler runs, posted, after each pick from its
    // dropped list.
    void Follow(QComboBox* combo, PickHandler onPick);
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnActivated();
    void Watch(QObject* object);
    static bool IsPickingEvent(const QEvent& event);

    QPointer<QComboBox> combo_;
    QPointer<QWidget> popup_;
    QPointer<QWidget> list_;
    QPointer<QWidget> listViewport_;
    QMetaObject::Connection activated_;
    PickHandler onPick_;
    // Set by the list's click on an entry or Enter on it, just before the box activates the
    // entry; anything else the box hears first clears it.
    bool picking_ = false;
};
