#include "app/BitmapClient.h"

#include <QKeyEvent>
#include <QResizeEvent>

namespace {

// The keys with which the work area would switch child frames: Tab or Shift+Tab with Ctrl held,
// pressed or released.
bool IsChildSwitchKey(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.modifiers().testFlag(Qt::ControlModifier) &&
           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
}

}  // namespace

CBitmapClient::CBitmapClient(QWidget* parent) : QMdiArea(parent) {}

void CBitmapClient::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    viewport()->update();
}

// The work area watches the keys of every widget inside it; the switch keys pass it by and go on
// to the focused control, where the screen steps its tabs.
bool CBitmapClient::eventFilter(QObject* watched, QEvent* event) {
    if (event != nullptr && IsChildSwitchKey(*event)) {
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    return QMdiArea::eventFilter(watched, event);
}
