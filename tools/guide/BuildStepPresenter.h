#pragma once

#include <QStringList>

#include <algorithm>

#include "platform/ModalPresenter.h"

// A build step has no user to answer a box: every message box and dialog is answered Cancel at
// once, and its text is kept so that the step can fail and say what the program asked.
class BuildStepPresenter final : public ModalPresenter {
public:
    int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                       unsigned style) override;
    int RunModal(QDialog& dialog) override;

    const QStringList& Shown() const { return shown_; }
    // The text of the last message box, without its caption.
    const QString& LastText() const { return lastText_; }
    // Forgets the boxes shown after the first count ones: a step that brought them on purpose
    // (probing what a field refuses) has read them.
    void Forget(qsizetype count) { shown_.resize(std::min(count, shown_.size())); }

private:
    QStringList shown_;
    QString lastText_;
};
