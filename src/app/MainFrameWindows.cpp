// The main frame's arrangement of its screens' frames: tiling, cascading, the minimised frames
// along the bottom, and the list of open screens in the Window menu.
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>

#include "app/BitmapClient.h"
#include "app/MainFrame.h"
#include "ui/FrameFit.h"

namespace {

// The frames that take part in an arrangement, in the given order: the shown, unminimised ones.
QList<QMdiSubWindow*> ArrangedFrames(const QMdiArea& client, QMdiArea::WindowOrder order) {
    QList<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : client.subWindowList(order)) {
        if (frame->isVisible() && !frame->isMinimized()) {
            frames.append(frame);
        }
    }
    return frames;
}

// The height of the frame's title bar with the border above it.
int TitleBarHeight(const QMdiSubWindow& frame) {
    return frame.contentsMargins().top();
}

}  // namespace

void CMainFrame::TileChildFrames(Qt::Orientation orientation) {
    const QList<QMdiSubWindow*> frames = ArrangedFrames(*client_, QMdiArea::CreationOrder);
    if (frames.isEmpty()) {
        return;
    }
    const QRect area = client_->viewport()->rect();
    const int count = static_cast<int>(frames.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* frame = frames[i];
        frame->showNormal();
        QRect tile;
        if (orientation == Qt::Horizontal) {
            // Wide strips, one above the other.
            const int height = area.height() / count;
            tile = QRect(area.left(), area.top() + i * height, area.width(), height);
        } else {
            const int width = area.width() / count;
            tile = QRect(area.left() + i * width, area.top(), width, area.height());
        }
        CFrameFit::Place(*frame, tile);
    }
}

// Each frame lies one title bar lower and further right than the one below it and over it, the
// active one on top: every title bar shows, so every screen can be brought forward with a click.
// Each frame shows its whole form where the room below and right of its place allows.
void CMainFrame::CascadeChildFrames() {
    const QList<QMdiSubWindow*> frames = ArrangedFrames(*client_, QMdiArea::StackingOrder);
    if (frames.isEmpty()) {
        return;
    }
    QMdiSubWindow* active = client_->activeSubWindow();
    const QRect area = client_->viewport()->rect();
    QPoint corner = area.topLeft();
    for (QMdiSubWindow* frame : frames) {
        frame->showNormal();
        const QSize room(area.right() + 1 - corner.x(), area.bottom() + 1 - corner.y());
        CFrameFit::Place(*frame, QRect(corner, CFrameFit::SizeWithin(*frame, room)));
        frame->raise();
        const int step = TitleBarHeight(*frame);
        corner += QPoint(step, step);
    }
    if (active != nullptr && frames.contains(active)) {
        client_->setActiveSubWindow(active);
    }
}

void CMainFrame::ArrangeMinimizedFrames() {
    const QRect area = client_->viewport()->rect();
    int x = area.left();
    for (QMdiSubWindow* frame : client_->subWindowList()) {
        if (frame->isMinimized()) {
            frame->move(x, area.bottom() - frame->height() + 1);
            x += frame->width();
        }
    }
}

// Below the Window menu's commands, one numbered entry per open screen, the active one checked;
// choosing an entry brings that screen forward, also one covered by others or minimised.
void CMainFrame::ListOpenScreens(QMenu& menu) {
    for (const QPointer<QAction>& entry : std::exchange(screenEntries_, {})) {
        if (!entry.isNull()) {
            menu.removeAction(entry);
            entry->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> frames = client_->subWindowList(QMdiArea::CreationOrder);
    if (frames.isEmpty()) {
        return;
    }
    screenEntries_.emplace_back(menu.addSeparator());
    const QMdiSubWindow* active = client_->activeSubWindow();
    int number = 0;
    for (QMdiSubWindow* frame : frames) {
        QString title = frame->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = menu.addAction(QStringLiteral("&%1 %2").arg(++number).arg(title));
        entry->setCheckable(true);
        entry->setChecked(frame == active);
        connect(entry, &QAction::triggered, this, [this, target = QPointer(frame)] {
            if (target.isNull()) {
                return;
            }
            if (target->isMinimized()) {
                target->showNormal();
            }
            client_->setActiveSubWindow(target);
        });
        screenEntries_.emplace_back(entry);
    }
}
