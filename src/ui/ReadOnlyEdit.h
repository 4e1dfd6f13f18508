#pragma once

#include <QLineEdit>

// A read-only edit for a value the user cannot type into (a file name, say); no context menu.
class CReadOnlyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CReadOnlyEdit(QWidget* parent = nullptr);
};
