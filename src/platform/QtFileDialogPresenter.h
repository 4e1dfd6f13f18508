/*
 * Declares the Qt implementation of the file-dialog interface, which ProcessObjects installs by
 * default and SetFileDialogPresenter can replace. It adds no state: each call shows one dialog and
 * returns its answer.
 */
#pragma once

#include "platform/FileDialogPresenter.h"

// The real thing: QFileDialog.
class QtFileDialogPresenter final : public FileDialogPresenter {
public:
    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter, const QString& defaultSuffix,
                            const QString& quoteRefusal) override;
    QString GetExistingDirectory(QWidget* owner, const QString& caption,
                                 const QString& folder) override;
};
