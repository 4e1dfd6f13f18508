#include "ui/FrameFit.h"

#include <QLayout>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

void FitNow(QWidget& form) {
    if (QLayout* layout = form.layout()) {
        layout->activate();
    }
    form.adjustSize();
    if (QWidget* frame = form.parentWidget()) {
        frame->adjustSize();
    }
}

}  // namespace

void CFrameFit::FitToForm(QWidget* form) {
    if (form == nullptr) {
        return;
    }
    FitNow(*form);
    // Controls hidden before the form is first shown still count in its size until it shows, so
    // the frame is fitted once more when the form stands on the screen.
    QMetaObject::invokeMethod(
        form, [form] { FitNow(*form); }, Qt::QueuedConnection);
}
