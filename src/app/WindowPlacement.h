#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// The main window's placement as the settings keep it in "LastWinPos": ten integers joined by
// ":" (flags, show command, minimised x and y, maximised x and y, and the normal rectangle's
// left, top, right and bottom, the right and bottom edges exclusive).
struct WindowPlacement {
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMinimized = 2;
    static constexpr int kShowMaximized = 3;
    // The flag that says a minimised window goes back to maximised.
    static constexpr int kRestoreToMaximized = 0x2;
    static constexpr int kFieldCount = 10;

    int flags = 0;
    int showCommand = kShowNormal;
    int minX = -1;
    int minY = -1;
    int maxX = -1;
    int maxY = -1;
    QRect normal;

    QString Format() const;
    // None unless the text holds exactly ten numbers.
    static std::optional<WindowPlacement> Parse(const QString& text);

    // The placement of a window that counts as maximised or not, with the rectangle it has or
    // comes back to as a normal window. A minimised window is stored so that it comes back
    // maximised or normal, never minimised.
    static WindowPlacement Of(bool maximized, const QRect& normal);
    // Puts the window at its normal rectangle and shows it maximised or normal as the show
    // command says; a minimised one as it would be restored. The window with its frame is first
    // fitted into the available area of the screen the rectangle lies on most (the primary one
    // when it lies on none): cut to that area's size where it is larger, and moved inside it, so
    // that every part of the window can be reached.
    void ApplyAndShow(QWidget& window) const;
    bool ComesBackMaximized() const;
    // The rectangle that puts the window, with the frame the window system says it draws, inside
    // the available area of the screen the rectangle lies on most.
    static QRect FittedToScreen(QWidget& window, const QRect& rect);
};
