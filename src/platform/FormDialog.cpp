#include "platform/FormDialog.h"

#include <QShowEvent>

#include "platform/ProcessObjects.h"

FormDialog::FormDialog(QWidget* parent) : QDialog(parent) {}

int FormDialog::DoModal() {
    InitDialog();
    return ProcessObjects::Current().Modal().RunModal(*this);
}

void FormDialog::InitDialog() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    OnInitDialog();
}

bool FormDialog::OnCommand(int id, int notification) {
    if (notification != ctlnotify::kButtonClicked) {
        return false;
    }
    if (id == kIdOk) {
        OnOK();
        return true;
    }
    if (id == kIdCancel) {
        OnCancel();
        return true;
    }
    return false;
}

bool FormDialog::event(QEvent* event) {
    if (DispatchAppMessage(event)) {
        return true;
    }
    return QDialog::event(event);
}

void FormDialog::showEvent(QShowEvent* event) {
    InitDialog();
    QDialog::showEvent(event);
}
