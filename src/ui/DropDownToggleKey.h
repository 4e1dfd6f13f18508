#pragma once

#include <QObject>

class QCoreApplication;
class QEvent;

// Alt+Up toggles a combo box's list, as F4 and Alt+Down do: the keys of the standard drop-down list
// that the program's lists stand in for. A dropped list closes on it, picking nothing; a closed
// one drops open, and its value stays as it is. Qt's list toggles on F4 and Alt+Down only, and a
// closed Qt box steps to the entry above on Alt+Up, storing it; one filter over every key the
// program receives makes Alt+Up toggle each list instead, whichever screen or dialog shows it,
// the grids' lists and the pickers with an edit part among them.
class CDropDownToggleKey : public QObject {
    Q_OBJECT

public:
    // Watches the application's keys while the object lives.
    explicit CDropDownToggleKey(QCoreApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
