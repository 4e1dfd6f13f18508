#include "platform/FormScrollArea.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/FormView.h"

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
