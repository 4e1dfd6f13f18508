#include "ui/ChildFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <utility>

#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/ControlHost.h"
#include "platform/FormScrollArea.h"
#include "platform/FormView.h"
#include "ui/CommonWindow.h"
#include "ui/ScreenHost.h"

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    TakeOnlyTheCloseKey();
}

void CChildFrame::TakeOnlyTheCloseKey() {
    // The frame's window menu comes with keys of its own (Ctrl+W closes); the main frame's keys
    // must reach the main frame, so a child frame keeps only Ctrl+F4, as child windows close on
    // Windows.
    const QMenu* menu = systemMenu();
    if (menu == nullptr) {
        return;
    }
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* action : menu->actions()) {
        const bool closes = std::ranges::any_of(
            action->shortcuts(),
            [&closeKeys](const QKeySequence& keys) { return closeKeys.contains(keys); });
        action->setShortcuts({});
        if (closes) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        }
    }
}

void CChildFrame::SetView(std::unique_ptr<FormView> view) {
    FormView* form = view.get();
    // The frame owns its screen from here on; the screen scrolls in a frame smaller than it.
    setWidget(new FormScrollArea(std::move(view)));
    connect(form, &QWidget::windowTitleChanged, this, &CChildFrame::FollowViewTitle);
    FollowViewTitle();
    AfterViewSet();
}

FormView* CChildFrame::View() const {
    const auto* holder = qobject_cast<FormScrollArea*>(widget());
    return holder != nullptr ? holder->Form() : nullptr;
}

bool CChildFrame::CloseNow() {
    closingNow_ = true;
    const bool closed = close();
    closingNow_ = false;
    return closed;
}

bool CChildFrame::CommitPendingEdit(AfterStore after) {
    const FormView* view = View();
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (view == nullptr || focus.isNull() || !view->isAncestorOf(focus)) {
        return true;
    }
    // Leaving the control commits it, as the screens commit every edit when it loses the focus.
    // A refused value keeps the focus, its text selected (a grid cell's editor stays open).
    if (ControlHost::CommitBeforeLeaving(focus, [&focus] { focus->clearFocus(); })) {
        return false;
    }
    // An editor laid over a grid cell has closed and left the focus to its grid.
    if (after == AfterStore::BackToField && !focus.isNull() && focus->isVisible() &&
        focus->isEnabled()) {
        focus->setFocus();
    }
    return true;
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // Closed by the user's hand (not by the frame itself once its screen agreed, and not with
    // every other frame once the main frame has stored the value): the value being typed is
    // stored first. The field is not given the focus back: the screen is going, and its field
    // would store the value a second time as it goes.
    if (!closingNow_ && !ScreenHost::IsEveryScreenClosing()) {
        fieldLeftForClose_ = QApplication::focusWidget();
        if (!CommitPendingEdit(AfterStore::Leave)) {
            event->ignore();
            return;
        }
    }
    if (!closingNow_ && AsksViewOnClose() && View() != nullptr &&
        !ScreenHost::IsEveryScreenClosing()) {
        // The screen answers after the current message, as a posted request would reach it.
        event->ignore();
        if (!requestPending_) {
            requestPending_ = true;
            QMetaObject::invokeMethod(this, &CChildFrame::DeliverCloseRequest,
                                      Qt::QueuedConnection);
        }
        return;
    }
    if (!CanGo()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void CChildFrame::DeliverCloseRequest() {
    requestPending_ = false;
    FormView* view = View();
    if (view == nullptr || AppMessageEvent::Send(view, appmsg::kCloseRequest) != kKeepFrameOpen) {
        CloseNow();
        return;
    }
    ReturnToFieldLeftForClose();
}

void CChildFrame::ReturnToFieldLeftForClose() {
    const FormView* view = View();
    QWidget* field = std::exchange(fieldLeftForClose_, nullptr);
    const QWidget* focus = QApplication::focusWidget();
    if (view == nullptr || field == nullptr || (focus != nullptr && view->isAncestorOf(focus)) ||
        !view->isAncestorOf(field) || !field->isVisible() || !field->isEnabled()) {
        return;
    }
    field->setFocus();
}

void CChildFrame::FollowViewTitle() {
    const FormView* view = View();
    if (view != nullptr && view->windowTitle() != windowTitle()) {
        setWindowTitle(view->windowTitle());
    }
}

void CChildFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        CCommonWindow::HtmlHelp(View(), 0, 0);
        event->accept();
        return;
    }
    QMdiSubWindow::keyPressEvent(event);
}
