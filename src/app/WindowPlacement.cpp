#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <array>

namespace {

constexpr QChar kSeparator = QLatin1Char(':');

// Qt's rectangles end on their last pixel; the stored ones end one past it.
QRect FromStoredEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool LiesOnSomeScreen(const QRect& rect) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect)) {
            return true;
        }
    }
    return false;
}

}  // namespace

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

WindowPlacement WindowPlacement::Of(const QWidget& window) {
    WindowPlacement placement;
    const Qt::WindowStates state = window.windowState();
    const bool maximized = state.testFlag(Qt::WindowMaximized);
    placement.normal =
        window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    if (maximized) {
        placement.flags = kRestoreToMaximized;
    }
    // A minimised window comes back as it would be restored: maximised or normal.
    placement.showCommand = maximized ? kShowMaximized : kShowNormal;
    return placement;
}

void WindowPlacement::ApplyAndShow(QWidget& window) const {
    QRect rect = normal;
    if (!rect.isValid()) {
        window.showMaximized();
        return;
    }
    if (!LiesOnSomeScreen(rect)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            rect.moveTopLeft(screen->availableGeometry().topLeft());
        }
    }
    window.setGeometry(rect);
    switch (showCommand) {
        case kShowMaximized:
            window.showMaximized();
            break;
        case kShowMinimized:
            window.showMinimized();
            break;
        default:
            window.showNormal();
            break;
    }
}
