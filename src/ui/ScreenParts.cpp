/*
 * Shared behaviour for forms, held in static functions that keep no state of their own. The button
 * row registers the two ids that the click handler later recognises, so a form passes its clicks
 * on and deals itself with those answered false. The row functions turn a setting row into control
 * ids and back, and enabling a row builds on that mapping. Activation watching leaves its mark on
 * the form itself.
 */
#include "ui/ScreenParts.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVariant>

#include "platform/ControlHost.h"
#include "platform/FormView.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"

namespace {

// The form property that marks the activation as watched.
constexpr char kWatchedProperty[] = "activationWatched";

}  // namespace

// The buttons belong to the form, but the layout has no parent yet, so the caller must add it to
// the form's layout. They get no text here.
QHBoxLayout* CScreenParts::MakeHelpCloseRow(ControlHost& host, QWidget* form) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const int id : {CInitCtrl::kHelpButton, CInitCtrl::kCloseButton}) {
        auto* button = new QPushButton(form);
        host.AddControl(id, button);
        buttons->addWidget(button);
    }
    return buttons;
}

bool CScreenParts::OnHelpCloseClicked(FormView& form, int id) {
    if (id == CInitCtrl::kHelpButton) {
        CCommonWindow::HtmlHelp(&form, 0, 0);
        return true;
    }
    if (id == CInitCtrl::kCloseButton) {
        form.CloseFrame();
        return true;
    }
    return false;
}

// Returns without setting the mark while the form has no frame in an area, so a later show can
// still connect. The form is the connection's context, which ends the connection when the form is
// destroyed.
void CScreenParts::WatchActivation(QWidget* form, const std::function<void()>& onActivated) {
    QMdiSubWindow* frame = FormView::FrameOf(form);
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    if (area == nullptr || form->property(kWatchedProperty).toBool()) {
        return;
    }
    form->setProperty(kWatchedProperty, true);
    QObject::connect(area, &QMdiArea::subWindowActivated, form,
                     [form, onActivated](QMdiSubWindow* activated) {
                         // The area reports null when no frame is active. The frame is looked up
                         // again at each signal, so no stored frame pointer can go stale.
                         if (activated != nullptr && activated == FormView::FrameOf(form)) {
                             onActivated();
                         }
                     });
}

int CScreenParts::InputControlOf(const SettingItemDesc& row) {
    switch (row.kind) {
        case ItemKind::CheckBox:
        case ItemKind::PushButton:
        case ItemKind::StaticText:
            return row.labelId;
        default:
            return row.inputId;
    }
}

int CScreenParts::SpinControlOf(const SettingItemDesc& row) {
    return row.kind == ItemKind::EditWithSpin ? row.extraId : 0;
}

int CScreenParts::FindRowOfControl(std::span<const SettingItemDesc> rows, int id) {
    // Id 0 must not be searched for: SpinControlOf answers 0 for a row without a spin, so such a
    // row would match it.
    for (std::size_t row = 0; row < rows.size() && id != 0; ++row) {
        if (InputControlOf(rows[row]) == id || SpinControlOf(rows[row]) == id) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void CScreenParts::EnableRow(ControlHost& host, QWidget* form, const SettingItemDesc& row,
                             bool enable) {
    QWidget* input = host.GetDlgItem(InputControlOf(row));
    if (input != nullptr && !enable && input->hasFocus()) {
        // The next control of the form's tab chain takes the focus.
        QWidget* next = input->nextInFocusChain();
        // The focus chain is circular, so coming back to the input means that no other control can
        // take the focus, and it is then left where it is. Candidates must lie inside the form, be
        // enabled and visible, and accept the Tab key.
        while (next != nullptr && next != input &&
               (!form->isAncestorOf(next) || !next->isEnabled() || !next->isVisible() ||
                (next->focusPolicy() & Qt::TabFocus) == 0)) {
            next = next->nextInFocusChain();
        }
        if (next != nullptr && next != input) {
            next->setFocus(Qt::TabFocusReason);
        }
    }
    host.EnableItem(InputControlOf(row), enable);
    host.EnableItem(SpinControlOf(row), enable);
}
