/*
 * Turns chooser calls into recorded requests and takes the results from the queue of answers. The
 * open, save and folder calls go through Answer, which records before it looks at the queue, so a
 * cancelled chooser is recorded too. The save call then goes on to work on the name it got.
 */
#include "support/ScriptedFileDialogPresenter.h"

#include <QFileInfo>

#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"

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
    return Answer({QStringLiteral("open"), caption, folder, filter, {}, false, {}});
}

QString ScriptedFileDialogPresenter::GetSaveFileName(QWidget* owner, const QString& caption,
                                                     const QString& path, const QString& filter,
                                                     const QString& defaultSuffix,
                                                     const QString& quoteRefusal) {
    QString typed = Answer(
        {QStringLiteral("save"), caption, path, filter, defaultSuffix, false, quoteRefusal});
    // The chooser stays open after its message; the user types again or cancels.
    while (typed.contains(QLatin1Char('"'))) {
        ProcessObjects::Current().Modal().ShowMessageBox(owner, quoteRefusal, caption,
                                                         msgbox::kOk | msgbox::kIconWarning);
        // Taken from the queue directly and not through Answer, so that retyping stays part of one
        // request; an empty queue ends the loop as a cancel.
        typed = answers_.empty() ? QString() : answers_.front();
        if (!answers_.empty()) {
            answers_.pop_front();
        }
    }
    if (typed.isEmpty()) {
        return typed;
    }
    // As Qt's own dialog does: a name with no '.' at all gets the suffix.
    if (!defaultSuffix.isEmpty() && !QFileInfo(typed).fileName().contains(QLatin1Char('.'))) {
        // The check looks at the last part of the path alone: with the suffix txt, v1.2/report
        // becomes v1.2/report.txt, while report.old stays.
        typed += QLatin1Char('.') + defaultSuffix;
    }
    // Has to follow the suffix, as the completed name is the one looked up.
    requests_.back().askedToReplace = QFileInfo::exists(typed);
    return typed;
}

QString ScriptedFileDialogPresenter::GetExistingDirectory(QWidget*, const QString& caption,
                                                          const QString& folder) {
    return Answer({QStringLiteral("folder"), caption, folder, {}, {}, false, {}});
}
