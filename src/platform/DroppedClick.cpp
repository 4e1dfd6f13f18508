#include "platform/DroppedClick.h"

#include <QApplication>
#include <QEvent>

void CDroppedClick::Drop() {
    // The application owns the object until it ends itself.
    auto* drop = new CDroppedClick(qApp);
    qApp->installEventFilter(drop);
    QMetaObject::invokeMethod(
        drop, [drop] { drop->EndUnlessPressed(); }, Qt::QueuedConnection);
}

bool CDroppedClick::eventFilter(QObject* watched, QEvent* event) {
    // The widget's own delivery, after the window's: the window still ends its mouse grab.
    if (done_ || !watched->isWidgetType()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!pressDropped_) {
                pressDropped_ = true;
                return true;
            }
            End();  // a new press: the user has gone on
            return false;
        case QEvent::MouseButtonRelease:
            if (pressDropped_) {
                End();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void CDroppedClick::EndUnlessPressed() {
    if (!pressDropped_) {
        End();
    }
}

void CDroppedClick::End() {
    done_ = true;
    qApp->removeEventFilter(this);
    deleteLater();
}
