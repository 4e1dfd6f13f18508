#include "support/ScriptedModalPresenter.h"

#include <QDialog>

#include "platform/MessageBoxStyle.h"

int ScriptedModalPresenter::ShowMessageBox(QWidget* owner, const QString& text,
                                           const QString& caption, unsigned style) {
    shown_.push_back(ShownMessageBox{owner, text, caption, style});
    if (answers_.empty()) {
        return msgbox::FirstButtonOf(style);
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

int ScriptedModalPresenter::RunModal(QDialog& dialog) {
    ++dialogsRun_;
    if (handlers_.empty()) {
        dialog.reject();
        return dialog.result();
    }
    DialogHandler handler = std::move(handlers_.front());
    handlers_.pop_front();
    return handler(dialog);
}
