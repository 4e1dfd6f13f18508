#include "ui/DropDownPick.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTimer>

#include <utility>

void CDropDownPick::Follow(QComboBox* combo, PickHandler onPick) {
    Stop();
    if (combo == nullptr) {
        return;
    }
    combo_ = combo;
    onPick_ = std::move(onPick);
    // The list's popup is the window its view lies in.
    popup_ = combo->view()->window();
    popup_->installEventFilter(this);
    activated_ = connect(combo, &QComboBox::activated, this, &CDropDownPick::OnActivated);
}

void CDropDownPick::Stop() {
    if (popup_ != nullptr) {
        popup_->removeEventFilter(this);
    }
    disconnect(activated_);
    combo_ = nullptr;
    popup_ = nullptr;
    onPick_ = nullptr;
    dropped_ = false;
}

bool CDropDownPick::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_.data()) {
        if (event->type() == QEvent::Show) {
            dropped_ = true;
        } else if (event->type() == QEvent::Hide) {
            // A pick activates the entry right after the list has closed, in the same turn.
            QTimer::singleShot(0, this, [this] { dropped_ = false; });
        }
    }
    return QObject::eventFilter(watched, event);
}

void CDropDownPick::OnActivated() {
    if (!dropped_ || combo_ == nullptr) {
        return;
    }
    dropped_ = false;
    // Posted, so that the box has finished its own work on the pick first.
    QTimer::singleShot(0, this, [this, combo = combo_] {
        if (combo != nullptr && combo == combo_ && onPick_) {
            onPick_(*combo);
        }
    });
}
