/*
 * Logs each request in one list, as "caption: text" or "dialog: title", and returns the cancelling
 * result without running anything; dialogs leave the last text unchanged.
 */
#include "BuildStepPresenter.h"

#include <QDialog>

#include "platform/MessageBoxStyle.h"

int BuildStepPresenter::ShowMessageBox(QWidget* /*owner*/, const QString& text,
                                       const QString& caption, unsigned /*style*/) {
    shown_.append(caption + QStringLiteral(": ") + text);
    lastText_ = text;
    return msgbox::kIdCancel;
}

int BuildStepPresenter::RunModal(QDialog& dialog) {
    shown_.append(QStringLiteral("dialog: ") + dialog.windowTitle());
    return QDialog::Rejected;
}
