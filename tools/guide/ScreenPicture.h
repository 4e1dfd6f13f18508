#pragma once

#include <QImage>
#include <QString>

class FormView;

// The guide's picture of a screen: its frame, caption and all, as the program shows it. A frame
// smaller than its form (as the program cuts one to a work area too small for it) would show
// scroll bars and leave buttons and fields out, so such a picture is refused.
class ScreenPicture {
public:
    // The picture of the screen whose form this is; a null picture, and the reason in problem,
    // when its frame does not show the whole form.
    static QImage Take(FormView& form, QString& problem);
};
