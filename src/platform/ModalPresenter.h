#pragma once

#include <QString>

class QDialog;
class QWidget;

// Every modal message box and modal dialog of the program is shown through this one seam, so that
// tests can answer them without a user and without blocking.
class ModalPresenter {
public:
    virtual ~ModalPresenter() = default;

    // Shows a message box with the given msgbox:: style bits; answers the msgbox::kId... of the
    // button that closed it.
    virtual int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                               unsigned style) = 0;

    // Runs the dialog modally and answers its result code.
    virtual int RunModal(QDialog& dialog) = 0;
};
