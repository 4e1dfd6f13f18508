#pragma once

#include <QObject>

// The mouse press whose focus change had a field's value refused does not reach the control
// pressed, nor does its release: the box that refused the value came between them, and the user
// stays with the value instead of closing a screen, moving to a cell or pressing a button with it
// refused. A focus change by the wheel brings no press; the drop then ends with that event.
class CDroppedClick : public QObject {
    Q_OBJECT

public:
    // Drops the click under way, if any; the object, owned by the application, goes once it has.
    static void Drop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    void EndUnlessPressed();
    void End();

    bool pressDropped_ = false;
    bool done_ = false;
};
