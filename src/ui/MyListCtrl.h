#pragma once

#include <QListWidget>

// The list control of the screens (categories and functions of the key assignment). Its entries
// are not edited in place: the screens that use it refuse label editing.
class CMyListCtrl : public QListWidget {
    Q_OBJECT

public:
    explicit CMyListCtrl(QWidget* parent = nullptr);

    // Ends a label edit the list took part in; with no label editor attached nothing happens.
    void ReleaseLabelEdit();
    bool IsLabelEditAttached() const { return labelEditAttached_; }

private:
    bool labelEditAttached_ = false;
};
