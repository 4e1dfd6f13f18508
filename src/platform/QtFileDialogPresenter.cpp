#include "platform/QtFileDialogPresenter.h"

#include <QFileDialog>

QString QtFileDialogPresenter::GetOpenFileName(QWidget* owner, const QString& caption,
                                               const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

QString QtFileDialogPresenter::GetSaveFileName(QWidget* owner, const QString& caption,
                                               const QString& path, const QString& filter) {
    return QFileDialog::getSaveFileName(owner, caption, path, filter);
}

QString QtFileDialogPresenter::GetExistingDirectory(QWidget* owner, const QString& caption,
                                                    const QString& folder) {
    return QFileDialog::getExistingDirectory(owner, caption, folder);
}
