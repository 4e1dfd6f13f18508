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
    QString defaultSuffix;
    // The save chooser's own question before replacing the file it answers: asked, and answered
    // Yes, when that file exists.
    bool askedToReplace = false;
    // What the save chooser says to a typed name that holds a double quote.
    QString quoteRefusal;
};

// Answers file and folder choosers with queued paths; an empty queue answers "cancelled".
// A save chooser behaves as a real one given the queued path as the typed name: a name without
// an extension gets the default suffix, and the completed name, when it exists, is replaced only
// after the chooser's own question (recorded in the request, answered Yes). A name holding a
// double quote is refused with the caller's message (a message box), and the next queued path is
// typed in its place.
class ScriptedFileDialogPresenter final : public FileDialogPresenter {
public:
    void AnswerNext(const QString& path) { answers_.push_back(path); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }

    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter, const QString& defaultSuffix,
                            const QString& quoteRefusal) override;
    QString GetExistingDirectory(QWidget* owner, const QString& caption,
                                 const QString& folder) override;

private:
    QString Answer(FileDialogRequest request);

    std::deque<QString> answers_;
    std::vector<FileDialogRequest> requests_;
};
