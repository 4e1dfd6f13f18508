/*
 * Asks the user for a file or folder with modal Qt dialogs and returns the chosen path. Opening a
 * file and choosing a folder go through QFileDialog's static calls; saving builds a
 * TypedNameSaveDialog, so it runs the dialog and reads the selection itself.
 */
#include "platform/QtFileDialogPresenter.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/TypedNameSaveDialog.h"

QString QtFileDialogPresenter::GetOpenFileName(QWidget* owner, const QString& caption,
                                               const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

QString QtFileDialogPresenter::GetSaveFileName(QWidget* owner, const QString& caption,
                                               const QString& path, const QString& filter,
                                               const QString& defaultSuffix,
                                               const QString& quoteRefusal) {
    TypedNameSaveDialog dialog(owner, caption, path, filter, quoteRefusal);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog answers with an empty string, as the static calls do, so callers test for
    // one result.
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

QString QtFileDialogPresenter::GetExistingDirectory(QWidget* owner, const QString& caption,
                                                    const QString& folder) {
    return QFileDialog::getExistingDirectory(owner, caption, folder);
}
