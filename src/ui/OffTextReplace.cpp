#include "ui/OffTextReplace.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/Language.h"
#include "core/SharedTextNumbers.h"

namespace {

// A modifier pressed on its own (Shift before a digit, Ctrl before Ctrl+K) does nothing yet; OFF
// is left as it shows until the key that goes with it.
bool IsModifierAlone(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return true;
        default:
            return false;
    }
}

// Whether the event may change the edit's text: a key, or text the input method commits.
bool MayEditText(const QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
        return !IsModifierAlone(static_cast<const QKeyEvent&>(event));
    }
    return event.type() == QEvent::InputMethod &&
           !static_cast<const QInputMethodEvent&>(event).commitString().isEmpty();
}

}  // namespace

COffTextReplace::COffTextReplace(QComboBox& combo, QLineEdit& edit)
    : QObject(&combo), combo_(combo), edit_(edit) {}

void COffTextReplace::Watch(QComboBox& combo, QLineEdit& edit) {
    // The box owns the watcher through its parent link.
    auto* watcher = new COffTextReplace(combo, edit);
    combo.installEventFilter(watcher);
    edit.installEventFilter(watcher);
}

bool COffTextReplace::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == &combo_ || watched == &edit_) && MayEditText(*event)) {
        const QString off = CLanguage::Instance().GetUiText(text_number::kOffValue);
        if (edit_.text() == off) {
            // The caret before OFF: the deletes from the caret to the end of the line then take
            // all of it too, as those that remove the selection do.
            const auto length = static_cast<int>(off.size());
            edit_.setSelection(length, -length);
        }
    }
    return QObject::eventFilter(watched, event);
}
