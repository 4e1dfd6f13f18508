#pragma once

#include <QString>

class QWidget;

// Every file and folder chooser goes through this seam, so that tests answer them.
// Each answers the chosen path, or an empty string when the user cancelled.
//
// The save chooser completes a name typed without an extension with the default suffix (no dot)
// before it answers, and asks before replacing: a path it answers that names an existing file is
// one the user agreed to replace. A caller that changes the path afterwards asks again itself.
// It answers only the one file whose name was typed: a typed name holding a double quote, which
// the chooser would take apart into other names, gets the caller's quote refusal as a message
// while the chooser stays open.
class FileDialogPresenter {
public:
    virtual ~FileDialogPresenter() = default;

    virtual QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                                    const QString& filter, const QString& defaultSuffix,
                                    const QString& quoteRefusal) = 0;
    virtual QString GetExistingDirectory(QWidget* owner, const QString& caption,
                                         const QString& folder) = 0;
};
