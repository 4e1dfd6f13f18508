/*
 * Draws small tool bar pictures with fixed coordinates on a transparent 16 x 15 pixmap. Icon
 * chooses the helpers by command, and they paint in turn with one shared painter, each setting the
 * pen and brush it needs. The read and write pictures combine the same radio with an arrow in
 * opposite directions.
 */
#include "app/ToolBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

#include "ui/CommandIds.h"

namespace {

const QColor kOutline(0x20, 0x20, 0x20);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFolder(0xE8, 0xC0, 0x40);
const QColor kDisk(0x30, 0x50, 0xA0);
const QColor kRadio(0x40, 0x40, 0x48);
const QColor kReadArrow(0x20, 0x90, 0x30);
const QColor kWriteArrow(0xC0, 0x30, 0x20);
const QColor kAbout(0x20, 0x60, 0xC0);

void DrawPage(QPainter& painter) {
    const QPolygon page{{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}};
    painter.setPen(kOutline);
    painter.setBrush(kPaper);
    painter.drawPolygon(page);
    // This line folds the corner that the outline cuts off between (10, 1) and (13, 4).
    painter.drawPolyline(QPolygon{{10, 1}, {10, 4}, {13, 4}});
}

void DrawFolder(QPainter& painter) {
    painter.setPen(kOutline);
    painter.setBrush(kFolder);
    painter.drawPolygon(QPolygon{{1, 4}, {5, 4}, {6, 5}, {13, 5}, {13, 13}, {1, 13}});
    painter.setBrush(kFolder.lighter(120));
    // The lighter front is drawn second so that it covers the lower part of the back.
    painter.drawPolygon(QPolygon{{3, 7}, {15, 7}, {13, 13}, {1, 13}});
}

void DrawDisk(QPainter& painter) {
    painter.setPen(kOutline);
    painter.setBrush(kDisk);
    // A one-pixel outline makes drawRect reach one pixel further than its size: 1 + 13 = 14 is the
    // last of the 15 rows.
    painter.drawRect(1, 1, 13, 13);
    painter.setBrush(kPaper);
    painter.drawRect(4, 1, 7, 5);
    painter.setBrush(kDisk.lighter(160));
    painter.drawRect(3, 9, 9, 5);
}

// A hand-held radio with its antenna on the left half of the button.
void DrawRadio(QPainter& painter) {
    painter.setPen(kOutline);
    painter.setBrush(kRadio);
    // The body ends at x = 6, which leaves the columns from 7 on to the arrow.
    painter.drawRect(1, 4, 5, 10);
    painter.drawLine(2, 0, 2, 4);
    painter.setBrush(kPaper);
    painter.drawRect(2, 6, 3, 2);
}

// An arrow across the right half: toward the radio (write) or away from it (read).
void DrawArrow(QPainter& painter, bool towardRadio, const QColor& color) {
    // The painter still holds the radio's outline pen, which would thicken the arrow.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The two shapes mirror each other about x = 11: the tip lies at 7, beside the radio, or at
    // 15, the button's edge.
    if (towardRadio) {
        painter.drawPolygon(
            QPolygon{{15, 7}, {11, 7}, {11, 4}, {7, 9}, {11, 13}, {11, 10}, {15, 10}});
    } else {
        painter.drawPolygon(
            QPolygon{{7, 7}, {11, 7}, {11, 4}, {15, 9}, {11, 13}, {11, 10}, {7, 10}});
    }
}

void DrawAbout(QPainter& painter) {
    painter.setPen(kOutline);
    painter.setBrush(kAbout);
    painter.drawEllipse(1, 0, 13, 13);
    painter.setPen(kPaper);
    painter.setBrush(kPaper);
    // With its outline the stem is two pixels wide, as is the dot above it.
    painter.drawRect(7, 6, 1, 5);
    painter.drawRect(7, 3, 1, 1);
}

}  // namespace

QIcon CToolBarIcons::Icon(int command) {
    QPixmap pixmap(kWidth, kHeight);
    // A new pixmap has undefined contents, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    switch (command) {
        case cmd::kFileNew:
            DrawPage(painter);
            break;
        case cmd::kFileOpen:
            DrawFolder(painter);
            break;
        case cmd::kFileSave:
            DrawDisk(painter);
            break;
        case cmd::kProgramRead:
            DrawRadio(painter);
            DrawArrow(painter, false, kReadArrow);
            break;
        case cmd::kProgramWrite:
            DrawRadio(painter);
            DrawArrow(painter, true, kWriteArrow);
            break;
        case cmd::kAppAbout:
            DrawAbout(painter);
            break;
        default:
            return {};
    }
    // Painting must end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}
