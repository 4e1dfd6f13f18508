#include "platform/FormScrollArea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include "platform/FormView.h"

namespace {

// The scroll bar's value that shows the stretch [first, first + length) of the form in a view of
// that size: the value it has when the stretch is in view, else the nearest that shows it, or
// that shows its start when it is longer than the view.
int ValueShowing(int value, int first, int length, int view) {
    if (first < value || length > view) {
        return first;
    }
    if (first + length > value + view) {
        return first + length - view;
    }
    return value;
}

}  // namespace

FormScrollArea::FormScrollArea(std::unique_ptr<FormView> form, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The keyboard focus goes to the form's controls, never to the area around them.
    setFocusPolicy(Qt::NoFocus);
    // A form that may grow but not shrink below its laid-out size: the scroll area stretches it
    // to a larger frame and scrolls it in a smaller one.
    form->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    form->installEventFilter(this);
    setWidget(form.release());  // the area owns its form from here on
}

FormView* FormScrollArea::Form() const {
    return qobject_cast<FormView*>(widget());
}

void FormScrollArea::FollowForm() {
    updateGeometry();
    QEvent request(QEvent::LayoutRequest);
    event(&request);
}

void FormScrollArea::ShowWhole(const QWidget& widget, const QRect& rect) {
    const QWidget* form = this->widget();
    if (form == nullptr) {
        return;
    }
    const QPoint onForm = form->mapFromGlobal(widget.mapToGlobal(rect.topLeft()));
    QScrollBar& across = *horizontalScrollBar();
    across.setValue(ValueShowing(across.value(), onForm.x(), rect.width(), viewport()->width()));
    QScrollBar& down = *verticalScrollBar();
    down.setValue(ValueShowing(down.value(), onForm.y(), rect.height(), viewport()->height()));
}

bool FormScrollArea::ShowsWhole(const QWidget& widget, const QRect& rect) const {
    const QWidget* form = this->widget();
    if (form == nullptr) {
        return true;
    }
    const QPoint onForm = form->mapFromGlobal(widget.mapToGlobal(rect.topLeft()));
    const QRect shown(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
                      viewport()->size());
    return shown.contains(QRect(onForm, rect.size()));
}

FormScrollArea* FormScrollArea::Around(const QWidget& widget) {
    for (QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<FormScrollArea*>(up)) {
            return area;
        }
        if (up->isWindow()) {
            break;
        }
    }
    return nullptr;
}

QSize FormScrollArea::sizeHint() const {
    const QWidget* form = widget();
    if (form == nullptr) {
        return QScrollArea::sizeHint();
    }
    QSize size = form->sizeHint();
    if (!size.isValid()) {
        // A form placed by hand has no layout to ask; it keeps the least size it gave itself.
        size = form->minimumSize().isEmpty() ? form->size() : form->minimumSize();
    }
    size = size.expandedTo(form->minimumSize());
    const int frame = 2 * frameWidth();
    return size + QSize(frame, frame);
}

bool FormScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        // The form lays itself out on this request; the area follows once it has.
        updateGeometry();
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    return QScrollArea::eventFilter(watched, event);
}
