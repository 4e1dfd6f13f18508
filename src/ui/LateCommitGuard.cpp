#include "ui/LateCommitGuard.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>

#include <utility>

#include "platform/ProcessObjects.h"

namespace {

// The window the field lies in, or the one that window lies over (a box over the main window),
// which stays while the program runs.
QWidget& OutermostWindow(QWidget& field) {
    QWidget* window = field.window();
    while (window->parentWidget() != nullptr) {
        window = window->parentWidget()->window();
    }
    return *window;
}

std::uint32_t Now() {
    return ProcessObjects::Current().TheClock().TickCount();
}

}  // namespace

CLateCommitGuard::CLateCommitGuard(QObject& owner, QString committed, std::uint32_t askedAt)
    : QObject(&owner), committed_(std::move(committed)), askedAt_(askedAt) {}

void CLateCommitGuard::Await(QWidget& field, const QString& committed) {
    if (committed.isEmpty()) {
        return;
    }
    // Only the composition ended last can come again.
    QWidget& window = OutermostWindow(field);
    for (CLateCommitGuard* earlier :
         window.findChildren<CLateCommitGuard*>(Qt::FindDirectChildrenOnly)) {
        earlier->End();
    }
    // The window owns the guard until it ends itself; it watches what reaches every object.
    auto* guard = new CLateCommitGuard(window, committed, Now());
    QCoreApplication::instance()->installEventFilter(guard);
}

bool CLateCommitGuard::eventFilter(QObject* watched, QEvent* event) {
    if (done_ || event->type() != QEvent::InputMethod) {
        return QObject::eventFilter(watched, event);
    }
    // Past the window, whatever comes is the user's.
    if (Expired()) {
        End();
        return false;
    }
    const auto& input = static_cast<const QInputMethodEvent&>(*event);
    // An event with neither text tells nothing (a preedit cleared).
    if (input.commitString().isEmpty() && input.preeditString().isEmpty()) {
        return false;
    }
    const bool late = input.preeditString().isEmpty() && input.commitString() == committed_;
    End();
    if (late) {
        event->accept();
    }
    return late;
}

bool CLateCommitGuard::Expired() const {
    // The tick count wraps; the difference of two ticks does not.
    const std::uint32_t elapsed = Now() - askedAt_;
    return elapsed > static_cast<std::uint32_t>(kRepeatWindow.count());
}

void CLateCommitGuard::End() {
    if (done_) {
        return;
    }
    done_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}
