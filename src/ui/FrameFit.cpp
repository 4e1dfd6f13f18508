#include "ui/FrameFit.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "platform/FormScrollArea.h"
#include "platform/FormView.h"
#include "ui/ChildFrame.h"

void CFrameFit::FitToForm(QWidget* form) {
    if (form == nullptr) {
        return;
    }
    FitNow(*form);
    QMetaObject::invokeMethod(
        form, [form] { FitNow(*form); }, Qt::QueuedConnection);
}

namespace {

// Lays the form out afresh, inner layouts first: a control hidden before its page was first shown
// still counts in the page's size until its layout is asked again, and controls placed by hand
// (a grid fitted to its rows) go back where the layout puts them.
void RelayOut(QWidget& form) {
    const QList<QWidget*> inner = form.findChildren<QWidget*>();
    for (auto widget = inner.rbegin(); widget != inner.rend(); ++widget) {
        if (QLayout* layout = (*widget)->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
    if (QLayout* layout = form.layout()) {
        layout->invalidate();
        layout->activate();
    }
}

}  // namespace

void CFrameFit::FitNow(QWidget& form) {
    RelayOut(form);
    QMdiSubWindow* frame = FormView::FrameOf(&form);
    auto* holder = frame != nullptr ? qobject_cast<FormScrollArea*>(frame->widget()) : nullptr;
    if (holder != nullptr) {
        // The scroll area sizes its form: never below its laid-out size, stretched to the frame.
        holder->FollowForm();
    } else {
        form.adjustSize();
    }
    if (frame == nullptr || frame->isMaximized() || frame->isMinimized()) {
        return;
    }
    // The frame's layout still keeps the form's old size.
    if (QLayout* frameLayout = frame->layout()) {
        frameLayout->invalidate();
    }
    frame->adjustSize();
    KeepInsideWorkArea(*frame);
}

void CFrameFit::KeepInsideWorkArea(QMdiSubWindow& frame) {
    const QMdiArea* area = frame.mdiArea();
    if (area == nullptr || frame.isMaximized() || frame.isMinimized()) {
        return;
    }
    const QRect work = area->viewport()->rect();
    if (work.isEmpty()) {
        return;
    }
    QRect place = frame.geometry();
    place.setSize(place.size().expandedTo(SizeWithin(frame, work.size())).boundedTo(work.size()));
    place.moveLeft(std::clamp(place.left(), work.left(), work.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), work.top(), work.bottom() + 1 - place.height()));
    Place(frame, place);
}

namespace {

// How much of the form's width a vertical scroll bar takes (and of its height a horizontal one).
QSize ScrollBarRoom(const QMdiSubWindow& frame) {
    if (const auto* holder = qobject_cast<const FormScrollArea*>(frame.widget())) {
        return {holder->verticalScrollBar()->sizeHint().width(),
                holder->horizontalScrollBar()->sizeHint().height()};
    }
    const int extent = frame.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &frame);
    return {extent, extent};
}

}  // namespace

QSize CFrameFit::SizeWithin(const QMdiSubWindow& frame, const QSize& room) {
    QSize size = frame.sizeHint();
    const bool heightCut = size.height() > room.height();
    const bool widthCut = size.width() > room.width();
    const QSize bars = ScrollBarRoom(frame);
    if (heightCut) {
        size.rwidth() += bars.width();
    }
    if (widthCut) {
        size.rheight() += bars.height();
    }
    return size.boundedTo(room);
}

void CFrameFit::Place(QMdiSubWindow& frame, const QRect& place) {
    const auto* child = qobject_cast<const CChildFrame*>(&frame);
    const QSize own = child != nullptr ? child->OwnMinimumSize() : QSize(0, 0);
    frame.setMinimumSize(own.boundedTo(place.size()));
    // A frame of fixed size takes the room of a scroll bar too.
    frame.setMaximumSize(frame.maximumSize().expandedTo(place.size()));
    frame.setGeometry(place);
}
