#include "support/ScriptedFileDialogPresenter.h"

#include <QFileInfo>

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
    return Answer({QStringLiteral("open"), caption, folder, filter, {}, false});
}

QString ScriptedFileDialogPresenter::GetSaveFileName(QWidget*, const QString& caption,
                                                     const QString& path, const QString& filter,
                                                     const QString& defaultSuffix) {
    QString typed = Answer({QStringLiteral("save"), caption, path, filter, defaultSuffix, false});
    if (typed.isEmpty()) {
        return typed;
    }
    // As Qt's own dialog does: a name with no '.' at all gets the suffix.
    if (!defaultSuffix.isEmpty() && !QFileInfo(typed).fileName().contains(QLatin1Char('.'))) {
        typed += QLatin1Char('.') + defaultSuffix;
    }
    requests_.back().askedToReplace = QFileInfo::exists(typed);
    return typed;
}

QString ScriptedFileDialogPresenter::GetExistingDirectory(QWidget*, const QString& caption,
                                                          const QString& folder) {
    return Answer({QStringLiteral("folder"), caption, folder, {}, {}, false});
}
