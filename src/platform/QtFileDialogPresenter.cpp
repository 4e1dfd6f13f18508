#include "platform/QtFileDialogPresenter.h"

#include <QFileDialog>
#include <QStringList>

QString QtFileDialogPresenter::GetOpenFileName(QWidget* owner, const QString& caption,
                                               const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

QString QtFileDialogPresenter::GetSaveFileName(QWidget* owner, const QString& caption,
                                               const QString& path, const QString& filter,
                                               const QString& defaultSuffix) {
    QFileDialog dialog(owner, caption, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // Qt's own dialog adds the suffix before it asks whether to replace; a platform dialog may
    // ask about the name as typed and have the suffix added after, replacing another file
    // unasked.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
