#pragma once

#include <QString>

#include <deque>
#include <vector>

#include "platform/FileDialogPresenter.h"

// What the code under test asked a file dialog.
struct FileDialogRequest {
    QString kind;  // "open", "save" or "folder"
    QString caption;
    QString start;
    QString filter;
};

// Answers file and folder choosers with queued paths; an empty queue answers "cancelled".
class ScriptedFileDialogPresenter final : public FileDialogPresenter {
public:
    void AnswerNext(const QString& path) { answers_.push_back(path); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }

    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter) override;
    QString GetExistingDirectory(QWidget* owner, const QString& caption,
                                 const QString& folder) override;

private:
    QString Answer(FileDialogRequest request);

    std::deque<QString> answers_;
    std::vector<FileDialogRequest> requests_;
};
