#include "link/RadioTransferDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/Common.h"

void CRadioTransferDlg::OnCancel() {
    if (!busy_) {
        FormDialog::OnCancel();
    }
}

void CRadioTransferDlg::reject() {
    if (!busy_) {
        FormDialog::reject();
    }
}

void CRadioTransferDlg::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    FormDialog::closeEvent(event);
}

void CRadioTransferDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        CCommon::HtmlHelp(this, kHelpContext, 0);
        return;
    }
    FormDialog::keyPressEvent(event);
}

bool CRadioTransferDlg::OnCommand(int id, int notification) {
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommon::HtmlHelp(this, kHelpContext, 0);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}
