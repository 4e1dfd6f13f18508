#include "ui/ChildFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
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
            action->shortcuts(), [&closeKeys](const QKeySequence& keys) {
                return closeKeys.contains(keys);
            });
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

void CChildFrame::closeEvent(QCloseEvent* event) {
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
    }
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
