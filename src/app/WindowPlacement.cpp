#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>

#include "app/WaylandWindowWatch.h"

namespace {

constexpr QChar kSeparator = QLatin1Char(':');

// Farther from the origin than any desktop reaches. A stored edge beyond it (a settings file
// edited by hand, or damaged) is brought to it, so that no sum or difference of two edges can
// overflow; such a window is fitted onto a screen before it is shown anyway.
constexpr int kFarthestEdge = 1 << 24;

int WithinReach(int edge) {
    return std::clamp(edge, -kFarthestEdge, kFarthestEdge);
}

// Qt's rectangles end on their last pixel; the stored ones end one past it.
QRect FromStoredEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(WithinReach(left), WithinReach(top)),
                 QPoint(WithinReach(right) - 1, WithinReach(bottom) - 1));
}

qint64 AreaOf(const QRect& rect) {
    return rect.isEmpty() ? 0 : static_cast<qint64>(rect.width()) * rect.height();
}

// The available area (the screen without its panels) of the screen that holds most of the
// rectangle; the primary screen's when none holds any of it.
QRect AvailableAreaFor(const QRect& rect) {
    const QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qint64 overlap = AreaOf(screen->availableGeometry().intersected(rect));
        if (overlap > bestOverlap) {
            best = screen;
            bestOverlap = overlap;
        }
    }
    return best != nullptr ? best->availableGeometry() : QRect();
}

// What the window system's frame adds around the window, as far as it says before the window is
// shown (some say it only once the frame is drawn). The window is made in the window system
// first: only a made window can be asked.
QMargins FrameMarginsOf(const QWidget& window) {
    window.winId();
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// The rectangle cut to the area's size where it is larger, then moved the shortest way that
// brings it wholly inside the area.
QRect FittedInto(QRect rect, const QRect& area) {
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}

}  // namespace

// A stored placement may come from a larger monitor or from an edited settings file: the window
// with its frame is fitted into the available area of the screen it lies on most, so that its
// title bar and status bar can be reached and it never grows past what the screen can show.
QRect WindowPlacement::FittedToScreen(QWidget& window, const QRect& rect) {
    const QRect area = AvailableAreaFor(rect).marginsRemoved(FrameMarginsOf(window));
    return area.isValid() ? FittedInto(rect, area) : rect;
}

QString WindowPlacement::Format() const {
    const std::array<int, kFieldCount> fields{flags,
                                              showCommand,
                                              minX,
                                              minY,
                                              maxX,
                                              maxY,
                                              normal.left(),
                                              normal.top(),
                                              normal.right() + 1,
                                              normal.bottom() + 1};
    QStringList parts;
    for (const int field : fields) {
        parts << QString::number(field);
    }
    return parts.join(kSeparator);
}

std::optional<WindowPlacement> WindowPlacement::Parse(const QString& text) {
    const QStringList parts = text.split(kSeparator);
    if (parts.size() != kFieldCount) {
        return std::nullopt;
    }
    std::array<int, kFieldCount> fields{};
    for (int i = 0; i < kFieldCount; ++i) {
        bool ok = false;
        fields[static_cast<std::size_t>(i)] = parts[i].trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    WindowPlacement placement;
    placement.flags = fields[0];
    placement.showCommand = fields[1];
    placement.minX = fields[2];
    placement.minY = fields[3];
    placement.maxX = fields[4];
    placement.maxY = fields[5];
    placement.normal = FromStoredEdges(fields[6], fields[7], fields[8], fields[9]);
    return placement;
}

WindowPlacement WindowPlacement::Of(bool maximized, const QRect& normal) {
    WindowPlacement placement;
    placement.normal = normal;
    if (maximized) {
        placement.flags = kRestoreToMaximized;
    }
    // A minimised window comes back as it would be restored: maximised or normal.
    placement.showCommand = maximized ? kShowMaximized : kShowNormal;
    return placement;
}

void WindowPlacement::ApplyAndShow(QWidget& window) const {
    if (!normal.isValid()) {
        window.showMaximized();
        return;
    }
    // A Wayland client cannot place itself, and the compositor sizes a maximised window.
    if (CWaylandWindowWatch::OnWayland()) {
        CWaylandWindowWatch::Show(window, normal, ComesBackMaximized());
        return;
    }
    const QRect fitted = FittedToScreen(window, normal);
    window.setGeometry(fitted);
    // A hidden widget keeps a new rectangle to itself until it is shown, and Qt hands it to the
    // window system then, after the maximised state: Qt's xcb layer takes back that state with a
    // message that asks a window manager to restore the window, and puts it back again on the
    // window before mapping it. A window manager starting at that moment may act on the stale
    // message once it has maximised the window, and restore it. Given to the window now, the
    // rectangle goes out before the state, and no such message is sent.
    if (QWindow* handle = window.windowHandle()) {
        handle->setGeometry(fitted);
    }
    if (ComesBackMaximized()) {
        window.showMaximized();
    } else {
        window.showNormal();
    }
}

// A window kept minimised would come back with nothing on the screen: it comes back as it would
// have been restored.
bool WindowPlacement::ComesBackMaximized() const {
    return showCommand == kShowMaximized ||
           (showCommand == kShowMinimized && (flags & kRestoreToMaximized) != 0);
}
