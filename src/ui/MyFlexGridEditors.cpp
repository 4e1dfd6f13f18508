#include "ui/MyFlexGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/DropDownPick.h"
#include "ui/GridFocusReturn.h"
#include "ui/MySpin.h"

// The in-cell editors: one of the screen's own controls laid over the current cell, the text the
// cell held while it is open, and closing it again.

namespace {

// Where the in-cell editors sit inside the cell rectangle that GetCurCellRect grows.
constexpr int kEditInset = 3;
constexpr int kSpinWidth = 18;
constexpr int kEditBesideSpinShrink = 21;
constexpr int kComboTopInset = 1;

}  // namespace

// ---- In-cell editors.

bool CMyFlexGrid::EditCell(QLineEdit* edit, const std::string& text, bool focus) {
    if (edit == nullptr) {
        return false;
    }
    GetCellTop();
    if (GetCurRow() == 0 || GetCurCol() == 0) {
        return true;  // nothing opens on a title cell, and callers go on as if it had
    }
    return OpenEditOverlay(edit, nullptr, text, focus);
}

bool CMyFlexGrid::EditCellEx(QLineEdit* edit, const std::string& text, bool focus,
                             bool dataColOnly) {
    return EditCellWithSpin(edit, nullptr, text, focus, dataColOnly);
}

bool CMyFlexGrid::EditCellWithSpin(QLineEdit* edit, QWidget* spin, const std::string& text,
                                   bool focus, bool dataColOnly) {
    if (edit == nullptr) {
        return false;
    }
    GetCellTop();
    if (GetCurRow() == 0 || (dataColOnly && GetCurCol() == 0)) {
        return false;
    }
    return OpenEditOverlay(edit, spin, text, focus);
}

bool CMyFlexGrid::EditCellWithList(QComboBox* combo, const std::string& text, bool focus) {
    return OpenComboOverlay(kOverlayList, combo, text, focus);
}

bool CMyFlexGrid::EditCellWithCombo(QComboBox* combo, const std::string& text, bool focus) {
    return OpenComboOverlay(kOverlayCombo, combo, text, focus);
}

bool CMyFlexGrid::OpenEditOverlay(QLineEdit* edit, QWidget* spin, const std::string& text,
                                  bool focus) {
    overlayKind_ = spin == nullptr ? kOverlayEdit : kOverlayEditWithSpin;
    overlay_ = edit;
    overlaySpin_ = spin;
    PlaceOverlay();
    ShowEditOverlay(edit, text, focus);
    if (spin != nullptr) {
        spin->show();
        spin->setEnabled(true);
        spin->raise();
        // A press on an arrow looks for a widget to focus from the arrow up to the window; with
        // the edit as the spin's focus proxy the search stops at the spin, and the edit keeps the
        // focus. Without, the edit would lose it, commit and close before the arrow's click.
        spin->setFocusProxy(edit);
        // Up and Down in the edit step the spin, as its arrows do.
        edit->installEventFilter(this);
    }
    ShowCurCellInFrame();
    return true;
}

bool CMyFlexGrid::StepSpinOnArrowKey(const QObject* watched, const QEvent& event) {
    if (event.type() != QEvent::KeyPress || overlayKind_ != kOverlayEditWithSpin ||
        watched != overlay_) {
        return false;
    }
    const int key = static_cast<const QKeyEvent&>(event).key();
    auto* spin = qobject_cast<CMySpin*>(overlaySpin_.data());
    if (spin == nullptr || (key != Qt::Key_Up && key != Qt::Key_Down)) {
        return false;
    }
    spin->Step(key == Qt::Key_Up ? CMySpin::kUp : CMySpin::kDown);
    return true;
}

bool CMyFlexGrid::OpenComboOverlay(int kind, QComboBox* combo, const std::string& text,
                                   bool focus) {
    if (combo == nullptr) {
        return false;
    }
    GetCellTop();
    if (GetCurRow() == 0 || GetCurCol() == 0) {
        return false;
    }
    overlayKind_ = kind;
    overlay_ = combo;
    overlaySpin_ = nullptr;
    dropDownPick_->Follow(combo, [this](QComboBox& picked) { EnterAfterPick(picked); });
    PlaceOverlay();
    if (kind == kOverlayList) {
        ShowListOverlay(combo, text, focus);
    } else {
        ShowComboOverlay(combo, text, focus);
    }
    ShowCurCellInFrame();
    return true;
}

void CMyFlexGrid::EnterAfterPick(QComboBox& combo) {
    if (overlay_ != &combo || !combo.isVisible()) {
        return;  // the screen closed the box on the pick itself
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&combo, &enter);
}

void CMyFlexGrid::PlaceOverlay() {
    if (overlay_ == nullptr) {
        return;
    }
    const QRect cell = GetCurCellRect(overlay_->parentWidget());
    switch (overlayKind_) {
        case kOverlayEdit:
            overlay_->setGeometry(cell.left() + kEditInset, cell.top() + kEditInset,
                                  cell.width() - 2 * kEditInset, cell.height() - 2 * kEditInset);
            break;
        case kOverlayEditWithSpin:
            overlay_->setGeometry(cell.left() + kEditInset, cell.top() + kEditInset,
                                  cell.width() - kEditBesideSpinShrink,
                                  cell.height() - 2 * kEditInset);
            if (overlaySpin_ != nullptr) {
                overlaySpin_->setGeometry(cell.left() + cell.width() - kSpinWidth, cell.top(),
                                          kSpinWidth, cell.height());
            }
            break;
        case kOverlayList:
        case kOverlayCombo:
            // A combo box keeps to the cell's own height (the list drops below it).
            overlay_->setGeometry(cell.left() + kEditInset, cell.top() + kComboTopInset,
                                  cell.width() - 2 * kEditInset,
                                  cell.height() - 2 * kComboTopInset);
            break;
        default:
            break;
    }
}

void CMyFlexGrid::ShowEditOverlay(QLineEdit* edit, const std::string& text, bool focus) {
    edit->show();
    edit->setEnabled(true);
    edit->raise();
    if (focus) {
        edit->setFocus(Qt::OtherFocusReason);
    }
    edit->setText(Cp932::ToUnicode(text));
    // Posted, so that a key the screen passes on to the editor replaces the whole text.
    QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    SaveCurCellText();
    SetCellText(GetCurRow(), GetCurCol(), std::string());
}

void CMyFlexGrid::ShowListOverlay(QComboBox* combo, const std::string& text, bool focus) {
    combo->show();
    combo->setEnabled(true);
    combo->raise();
    if (focus) {
        combo->setFocus(Qt::OtherFocusReason);
    }
    const int index =
        combo->findText(Cp932::ToUnicode(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        combo->setCurrentIndex(index);
    }
}

void CMyFlexGrid::ShowComboOverlay(QComboBox* combo, const std::string& text, bool focus) {
    ShowListOverlay(combo, text, focus);
    const QString shown = Cp932::ToUnicode(text);
    if (combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) {
            combo->setEditText(shown);
        }
    }
    // As in an edit overlay, a key passed on to the picker replaces its whole text.
    if (QLineEdit* edit = combo->lineEdit()) {
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
}

bool CMyFlexGrid::KeepRefusedEditor(QWidget* control) {
    if (!ControlHost::KeepsRefusedField(control)) {
        return false;
    }
    // The user stays in the editor with the value refused, and the text is still the user's, not
    // the stored one: leaving the editor again offers it again.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setModified(true);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->setModified(true);
    }
    return true;
}

void CMyFlexGrid::HideOverlay(QWidget* control, bool clear) {
    if (KeepRefusedEditor(control)) {
        return;
    }
    if (control != nullptr) {
        if (clear) {
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->clear();
            } else if (auto* combo = qobject_cast<QComboBox*>(control);
                       combo != nullptr && combo->isEditable()) {
                combo->clearEditText();
            }
        }
        const bool hadFocus = control->hasFocus();
        if (!hadFocus) {
            focusReturn_->EditorClosing(*control);
        }
        control->hide();
        control->setEnabled(false);
        // Hiding would pass the focus on to whatever control comes next; it belongs to the grid.
        if (hadFocus) {
            SetFocus();
        }
    }
    dropDownPick_->Stop();
    overlayKind_ = kOverlayNone;
    overlay_ = nullptr;
    overlaySpin_ = nullptr;
}

void CMyFlexGrid::HideOverlayPair(QWidget* edit, QWidget* spin, bool clear) {
    if (KeepRefusedEditor(edit)) {
        return;
    }
    HideOverlay(edit, clear);
    if (spin != nullptr) {
        spin->setFocusProxy(nullptr);
        spin->hide();
        spin->setEnabled(false);
    }
}

bool CMyFlexGrid::EndOverlayEdit(bool clear) {
    if (overlayKind_ == kOverlayNone || overlay_ == nullptr) {
        return false;
    }
    if (overlayKind_ == kOverlayEditWithSpin) {
        HideOverlayPair(overlay_, overlaySpin_, clear);
    } else {
        HideOverlay(overlay_, clear);
    }
    return true;
}

void CMyFlexGrid::SaveCurCellText() {
    savedCellText_ = GetCurCellText();
}

bool CMyFlexGrid::IsKeyInCombo(const QComboBox& combo, const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || text.front().unicode() <= u' ') {
        return false;
    }
    return combo.findText(text.left(1), Qt::MatchStartsWith) >= 0;
}
