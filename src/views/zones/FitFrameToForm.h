#pragma once

#include <QLayout>
#include <QMetaObject>
#include <QWidget>

// The form takes the size its texts and pages need, and its frame fits it: the texts are set after
// the frame was made for the still empty form, and a page or mode change changes the form's size.
inline void FitFrameToFormNow(QWidget& form) {
    // Controls placed by hand (a grid fitted to its rows) go back where the layout puts them.
    if (QLayout* layout = form.layout()) {
        layout->invalidate();
        layout->activate();
    }
    form.adjustSize();
    if (QWidget* frame = form.parentWidget()) {
        // The frame's layout still holds the form's old size.
        if (QLayout* frameLayout = frame->layout()) {
            frameLayout->invalidate();
        }
        frame->adjustSize();
    }
}

// Fits now and once more after the current event: a frame that is about to be shown for the first
// time takes the size it was made with.
inline void FitFrameToForm(QWidget& form) {
    FitFrameToFormNow(form);
    QMetaObject::invokeMethod(&form, [&form] { FitFrameToFormNow(form); }, Qt::QueuedConnection);
}
