#include "support/ScriptedModalPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/MessageBoxStyle.h"
#include "platform/QtModalPresenter.h"

namespace {

constexpr int kActivationCheckMs = 10;
// A box that never becomes the active window is closed all the same after about two seconds,
// so that no test waits for it forever.
constexpr int kActivationChecks = 200;

// Presses Escape in the modal message box once it is the active window.
void CloseBoxOnceActive(int checksLeft) {
    QTimer::singleShot(kActivationCheckMs, [checksLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;  // closed already
        }
        if (box->isActiveWindow() || checksLeft == 0) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            CloseBoxOnceActive(checksLeft - 1);
        }
    });
}

}  // namespace

int ScriptedModalPresenter::ShowMessageBox(QWidget* owner, const QString& text,
                                           const QString& caption, unsigned style) {
    shown_.push_back(ShownMessageBox{owner, text, caption, style});
    if (realBoxes_) {
        const QPointer<QWidget> covered = QApplication::activeWindow();
        CloseBoxOnceActive(kActivationChecks);
        const int answer = QtModalPresenter().ShowMessageBox(owner, text, caption, style);
        // The window manager gives the activation back to the window the box covered; the
        // offscreen platform leaves that to the program.
        if (!covered.isNull()) {
            covered->activateWindow();
        }
        return answer;
    }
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
