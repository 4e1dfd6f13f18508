#include "app/BitmapClient.h"

#include <QResizeEvent>

CBitmapClient::CBitmapClient(QWidget* parent) : QMdiArea(parent) {}

void CBitmapClient::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    viewport()->update();
}
