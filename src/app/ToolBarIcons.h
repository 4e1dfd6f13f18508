#pragma once

#include <QIcon>

// The pictures of the tool bar's buttons, drawn in code at the buttons' size of 16 x 15 pixels.
class CToolBarIcons {
public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 15;

    // The picture of the command's button; an empty icon for a command without one.
    static QIcon Icon(int command);
};
