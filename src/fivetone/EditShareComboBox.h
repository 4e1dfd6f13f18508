#pragma once

#include <QLineEdit>

namespace Transceiver {

// The edit that shows a shared-combo setting. It is never typed into: taking the focus asks its
// form to lay the shared combo box over it, with the list dropped when a click brought the focus.
class CEditShareComboBox : public QLineEdit {
    Q_OBJECT

public:
    explicit CEditShareComboBox(QWidget* parent = nullptr);

    // Whether the focus it is taking came from a mouse click.
    int WasClicked() const { return clicked_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int clicked_ = 0;
};

}  // namespace Transceiver
