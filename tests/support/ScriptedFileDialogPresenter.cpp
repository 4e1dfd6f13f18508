#include "support/ScriptedFileDialogPresenter.h"

QString ScriptedFileDialogPresenter::Answer(FileDialogRequest request) {
    requests_.push_back(std::move(request));
    if (answers_.empty()) {
        return {};
    }
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QString ScriptedFileDialogPresenter::GetOpenFileName(QWidget*, const QString& caption,
                                                     const QString& folder, const QString& filter) {
    return Answer({QStringLiteral("open"), caption, folder, filter});
}

QString ScriptedFileDialogPresenter::GetSaveFileName(QWidget*, const QString& caption,
                                                     const QString& path, const QString& filter) {
    return Answer({QStringLiteral("save"), caption, path, filter});
}

QString ScriptedFileDialogPresenter::GetExistingDirectory(QWidget*, const QString& caption,
                                                          const QString& folder) {
    return Answer({QStringLiteral("folder"), caption, folder, {}});
}
