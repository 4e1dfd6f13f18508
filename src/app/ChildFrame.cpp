/*
 * Hosts one screen in a sub-window and decides how it may close. An ordinary close on a frame that
 * asks its view is refused at first and turned into a queued request to the screen; unless the
 * screen answers kKeepFrameOpen, CloseNow starts a second close that skips the question. CanGo is
 * still consulted on that second pass.
 */
#include "app/ChildFrame.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "app/MainFrame.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/FormView.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void CChildFrame::SetView(std::unique_ptr<FormView> view) {
    FormView* form = view.get();
    // The raw pointer was taken beforehand because release leaves the unique_ptr empty.
    setWidget(view.release());  // the frame owns its screen from here on
    connect(form, &QWidget::windowTitleChanged, this, &CChildFrame::FollowViewTitle);
    // A title set before the connection sent no signal to this frame, so it is fetched once by
    // hand.
    FollowViewTitle();
    AfterViewSet();
}

FormView* CChildFrame::View() const {
    return qobject_cast<FormView*>(widget());
}

// False means closeEvent still refused, because CanGo did.
bool CChildFrame::CloseNow() {
    closingNow_ = true;
    const bool closed = close();
    // WA_DeleteOnClose defers the deletion to the event loop, so the member can still be written
    // after close.
    closingNow_ = false;
    return closed;
}

bool CChildFrame::IsClosingAll() {
    const auto* frame = qobject_cast<CMainFrame*>(ProcessObjects::Current().MainWindow());
    return frame != nullptr && frame->IsClosingAll();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!closingNow_ && AsksViewOnClose() && View() != nullptr && !IsClosingAll()) {
        // The screen answers after the current message, as a posted request would reach it.
        event->ignore();
        // Further close attempts while a request is queued are ignored without queuing another.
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
    // Cleared before the screen is asked, so a later close can ask again if this one is turned
    // down.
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
