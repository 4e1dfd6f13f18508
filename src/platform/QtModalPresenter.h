/*
 * Declares the Qt message boxes and modal dialogs; each call blocks until the user has answered.
 */
#pragma once

#include "platform/ModalPresenter.h"

// The real thing: QMessageBox and QDialog::exec.
class QtModalPresenter final : public ModalPresenter {
public:
    int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                       unsigned style) override;
    int RunModal(QDialog& dialog) override;
};
