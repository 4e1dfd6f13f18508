#pragma once

#include <QString>

class QWidget;

// Every file and folder chooser goes through this seam, so that tests answer them.
// Each answers the chosen path, or an empty string when the user cancelled.
class FileDialogPresenter {
public:
    virtual ~FileDialogPresenter() = default;

    virtual QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                                    const QString& filter) = 0;
    virtual QString GetExistingDirectory(QWidget* owner, const QString& caption,
                                         const QString& folder) = 0;
};
