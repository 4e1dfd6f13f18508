/*
 * Prepares a dialog once and turns its button clicks into OnOK or OnCancel. DoModal and showEvent
 * both go through InitDialog, so the controls are filled whether the dialog is run modally or
 * simply shown, even if a presenter answers without showing it.
 */
#include "platform/FormDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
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
    // Set before the call, so that showing the dialog from within OnInitDialog does not start it
    // again.
    initialized_ = true;
    OnInitDialog();
}

std::vector<QPushButton*> FormDialog::MakeButtons(std::initializer_list<int> ids) {
    std::vector<QPushButton*> buttons;
    for (const int id : ids) {
        auto* button = new QPushButton(this);
        // The list is still empty only for the first id.
        button->setDefault(buttons.empty());
        AddControl(id, button);
        buttons.push_back(button);
    }
    return buttons;
}

QHBoxLayout* FormDialog::MakeButtonRow(std::initializer_list<int> ids, ButtonRowAlign align) {
    auto* row = new QHBoxLayout;
    if (align == ButtonRowAlign::kRight) {
        row->addStretch(1);
    }
    for (QPushButton* button : MakeButtons(ids)) {
        row->addWidget(button);
    }
    return row;
}

// False reports the command as not handled here.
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
