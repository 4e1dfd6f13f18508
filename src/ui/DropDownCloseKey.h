#pragma once

#include <QObject>

class QCoreApplication;
class QEvent;

// Alt+Up closes a dropped combo-box list, as F4 and Alt+Down do: the keys of the standard drop-down
// list that the program's lists stand in for. Qt's list closes on F4 and Alt+Down only, so one
// filter over every key the program receives closes each list on Alt+Up too, whichever screen or
// dialog shows it.
class CDropDownCloseKey : public QObject {
    Q_OBJECT

public:
    // Watches the application's keys while the object lives.
    explicit CDropDownCloseKey(QCoreApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
