/*
 * Turns the frame window around a form into an image, once it has found the frame and its scroll
 * area and made sure the whole form is in view; otherwise it returns a null image with the reason.
 */
#include "ScreenPicture.h"

#include <QMdiSubWindow>
#include <QPixmap>

#include "platform/FormScrollArea.h"
#include "platform/FormView.h"

QImage ScreenPicture::Take(FormView& form, QString& problem) {
    QMdiSubWindow* frame = FormView::FrameOf(&form);
    const FormScrollArea* area = FormScrollArea::Around(form);
    if (frame == nullptr || area == nullptr) {
        problem = QStringLiteral("%1 stands in no frame").arg(form.windowTitle());
        return {};
    }
    if (!area->ShowsWhole(form, form.rect())) {
        problem = QStringLiteral(
                      "the frame of %1 (%2 x %3) cuts its form (%4 x %5): the picture would show "
                      "scroll bars and leave out what lies beyond them")
                      .arg(form.windowTitle())
                      .arg(frame->width())
                      .arg(frame->height())
                      .arg(form.width())
                      .arg(form.height());
        return {};
    }
    // Grabs the frame, since grabbing the form would lose the caption; problem is left untouched
    // here.
    return frame->grab().toImage();
}
