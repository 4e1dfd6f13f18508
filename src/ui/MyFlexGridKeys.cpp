#include "ui/MyFlexGrid.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/ControlHost.h"

// The grid's keys and focus: its own key rules before the screen's, the focus notices to the
// screen, the wheel and the scroll bars while an editor is open.

namespace {

// Mouse wheel: one notch is 120; it scrolls three rows, or a page with Ctrl.
constexpr int kWheelNotch = 120;
constexpr int kWheelDeltaPerRow = 40;

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys that move the current cell: arrows, Home, End, Page Up and Page Down, with or
// without Ctrl or Shift.
bool IsMoveKey(const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- Keys, focus and scrolling.

bool CMyFlexGrid::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto& key = static_cast<QKeyEvent&>(*event);
        const int startRow = GetCurRow();
        const int startCol = GetCurCol();
        auto moved = [&] { return GetCurRow() != startRow || GetCurCol() != startCol; };
        bool handled = PreTranslateMessage(key) || (keyHandler_ && keyHandler_(key));
        if (handled) {
            key.accept();
            // A move key the screen handled itself (Home and End to the list's ends, paging,
            // arrows over hidden cells) shows the cell it reached, as the control's own moves do.
            if (IsMoveKey(key) && moved()) {
                ScrollToCurCell();
            }
        } else {
            handled = CMSFlexGrid::event(event);
        }
        // Whatever key moved the cell, the frame the form scrolls in shows it too.
        if (moved()) {
            ShowCurCellInFrame();
        }
        return handled;
    }
    return CMSFlexGrid::event(event);
}

bool CMyFlexGrid::PreTranslateMessage(QKeyEvent& event) {
    const int key = event.key();
    if (event.type() == QEvent::KeyRelease) {
        // Auto-repeat sends releases between the repeats on some systems; only the real one counts.
        if (IsEnterKey(key) && !event.isAutoRepeat()) {
            enterAllowed_ = true;
        }
        return false;
    }
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (IsEnterKey(key)) {
        if (!enterAllowed_) {
            return true;
        }
        const bool lastCell = GetCurRow() == GetRowCount() - 1 && GetCurCol() == GetColCount() - 1;
        if (lastCell || (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != 0) {
            enterAllowed_ = false;
        }
        return false;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        if (pageRows_ == 0 || (modifiers & Qt::ControlModifier) != 0) {
            return false;
        }
        key == Qt::Key_PageUp ? PageUp() : PageDown();
        SetRowSelectMode(false);
        NotifyParent(kFocusPaged, key == Qt::Key_PageUp ? kVkPageUp : kVkPageDown);
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && arrowWrap_) {
        return WrapArrowKey(key, GetRowCount() - 1, GetColCount() - 1);
    }
    return false;
}

// The notice is for the screen the grid sits on, however deep its pages and group boxes hold it;
// a grid outside any screen tells its parent widget.
void CMyFlexGrid::NotifyParent(int wParam, int lParam) {
    ControlHost* form = ControlHost::Find(parentWidget());
    QWidget* receiver = form != nullptr ? form->HostWidget() : parentWidget();
    AppMessageEvent::Post(receiver, appmsg::kGridFocus, wParam, lParam);
}

void CMyFlexGrid::OnSetFocus() {
    enterAllowed_ = true;
    NotifyParent(kFocusGot, 0);
}

void CMyFlexGrid::focusInEvent(QFocusEvent* event) {
    CMSFlexGrid::focusInEvent(event);
    // Tabbing into the grid shows the cell the keys go on from.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        ShowCurCellInFrame();
    }
    // A popup menu over the grid leaves the focus where it is, as far as the screen is concerned.
    if (event->reason() != Qt::PopupFocusReason) {
        OnSetFocus();
    }
}

QVariant CMyFlexGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The frame the form scrolls in shows a control that Tab reaches around this rectangle; for
    // the grid that is the current cell, not the grid's corner.
    if (query == Qt::ImCursorRectangle) {
        return CellRectInGrid(GetCurRow(), GetCurCol()).intersected(rect());
    }
    return CMSFlexGrid::inputMethodQuery(query);
}

void CMyFlexGrid::focusOutEvent(QFocusEvent* event) {
    CMSFlexGrid::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        NotifyParent(kFocusLost, 0);
    }
}

void CMyFlexGrid::wheelEvent(QWheelEvent* event) {
    const int dataRows = GetRowCount() - GetFixedRowCount();
    if (dataRows <= pageRows_) {
        CMSFlexGrid::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    const int rows = (event->modifiers() & Qt::ControlModifier) != 0
                         ? delta / -kWheelNotch * pageRows_
                         : delta / -kWheelDeltaPerRow;
    const int lowest = GetFixedRowCount();
    const int highest = std::max(lowest, GetRowCount() - GetFixedRowCount());
    SetTopRow(std::clamp(GetTopRow() + rows, lowest, highest));
    event->accept();
}

bool CMyFlexGrid::OnScrollBarEvent(bool vertical, QEvent& event) {
    const bool editing = overlayKind_ != kOverlayNone;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (editing) {
                // While an editor is open the grid stays where it is.
                if (event.type() == QEvent::MouseMove &&
                    static_cast<QMouseEvent&>(event).buttons() == Qt::NoButton) {
                    return false;
                }
                if (vertical) {
                    savedTopRow_ = GetTopRow();
                } else {
                    savedLeftCol_ = GetLeftCol();
                }
                return true;
            }
            if (event.type() == QEvent::MouseButtonPress && !hasFocus()) {
                SetFocus();
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (editing) {
                if (vertical) {
                    SetTopRow(savedTopRow_);
                } else {
                    SetLeftCol(savedLeftCol_);
                }
                // The editor loses the focus, and the screen commits it.
                SetFocus();
            }
            return false;
        default:
            return false;
    }
}

bool CMyFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (StepSpinOnArrowKey(watched, *event)) {
        return true;
    }
    if (watched == verticalScrollBar() || watched == horizontalScrollBar()) {
        if (OnScrollBarEvent(watched == verticalScrollBar(), *event)) {
            return true;
        }
    }
    return CMSFlexGrid::eventFilter(watched, event);
}

bool CMyFlexGrid::OnReflectedEvent(GridEvent event) {
    if (event != GridEvent::Scroll) {
        return false;
    }
    const bool ready = isEnabled() && isVisible();
    const bool take =
        (autoFocusMode_ == kAutoFocusWhileEditing && ready && overlayKind_ != kOverlayNone) ||
        (autoFocusMode_ == kAutoFocusAlways && ready);
    if (take) {
        SetFocus();
    }
    return take;
}
