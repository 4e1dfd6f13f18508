#include "ui/OffTextReplace.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "ui/EditGrCh.h"

COffTextReplace::COffTextReplace(QComboBox& combo, QLineEdit& edit)
    : QObject(&combo), combo_(combo), edit_(edit) {}

void COffTextReplace::Watch(QComboBox& combo, QLineEdit& edit) {
    // The box owns the watcher through its parent link.
    auto* watcher = new COffTextReplace(combo, edit);
    combo.installEventFilter(watcher);
    edit.installEventFilter(watcher);
}

bool COffTextReplace::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == &combo_ || watched == &edit_) && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool replacing = CEditGrCh::IsKeyAccepted(key) != 0 || key.key() == Qt::Key_Delete;
        if (replacing && edit_.text() == CLanguage::Instance().GetUiText(text_number::kOffValue)) {
            edit_.selectAll();
        }
    }
    return QObject::eventFilter(watched, event);
}
