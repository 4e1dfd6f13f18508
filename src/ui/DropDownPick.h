#pragma once

#include <QComboBox>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;

// Tells a pick from a combo box's dropped list apart from the other ways its entry changes (the
// arrow keys on the closed box, the program): the list's popup is watched as it opens and
// closes, and an activation that comes as it closes is a pick.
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

    QPointer<QComboBox> combo_;
    QPointer<QWidget> popup_;
    QMetaObject::Connection activated_;
    PickHandler onPick_;
    bool dropped_ = false;
};
