#pragma once

#include <QString>

#include "platform/FileDialogPresenter.h"

// A build step has no user to answer a file chooser: an open chooser is answered with the path a
// probe gave it for the next one, every other chooser Cancel at once (so none ever waits and
// nothing is saved), and the file types the last open chooser offered are kept.
class BuildStepFileDialogs final : public FileDialogPresenter {
public:
    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter, const QString& defaultSuffix,
                            const QString& quoteRefusal) override;
    QString GetExistingDirectory(QWidget* owner, const QString& caption,
                                 const QString& folder) override;

    // The next open chooser answers the path; an empty one answers Cancel.
    void AnswerNext(const QString& path) { answer_ = path; }
    // What the last open chooser offered ("Bitmap Files (*.bmp)"); empty when none was asked
    // since the last Forget.
    const QString& OfferedFiles() const { return offered_; }
    void Forget() { offered_.clear(); }

private:
    QString TakeAnswer();

    QString answer_;
    QString offered_;
};
