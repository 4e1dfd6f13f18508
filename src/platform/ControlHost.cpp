#include "platform/ControlHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/AppMessageEvent.h"
#include "platform/CachedTextLine.h"
#include "platform/Cp932.h"
#include "platform/DroppedClick.h"
#include "platform/ProcessObjects.h"
#include "platform/WheelToPage.h"

namespace {

// The set-focus and kill-focus codes of a control, by its kind; none for kinds whose focus the
// screens do not follow (buttons).
struct FocusCodes {
    int setFocus;
    int killFocus;
};

std::optional<FocusCodes> FocusCodesOf(const QObject* control) {
    if (qobject_cast<const QLineEdit*>(control) != nullptr) {
        return FocusCodes{ctlnotify::kEditSetFocus, ctlnotify::kEditKillFocus};
    }
    if (qobject_cast<const QComboBox*>(control) != nullptr) {
        return FocusCodes{ctlnotify::kComboSetFocus, ctlnotify::kComboKillFocus};
    }
    if (qobject_cast<const QListWidget*>(control) != nullptr) {
        return FocusCodes{ctlnotify::kListSetFocus, ctlnotify::kListKillFocus};
    }
    return std::nullopt;
}

// Answering the loss of a field's focus, and giving the focus back to the field after a refusal,
// is one process-wide affair: the field may sit on another screen than the one the focus went to.
ProcessObjects::FocusLoss* AnsweredFocusLoss() {
    return ProcessObjects::Exists() ? &ProcessObjects::Current().AnsweredFocusLoss() : nullptr;
}

// While one field answers the loss of its focus or waits to have it back, the focus only passes
// through the others: into the one the user clicked, out of it when the box or the return takes
// it. None of them had the focus for the user to edit it, so none is told, and a field that would
// refuse what it holds cannot start a box of its own and send the focus back and forth.
bool IsPassingThrough(const QWidget* control) {
    const ProcessObjects::FocusLoss* answered = AnsweredFocusLoss();
    return answered != nullptr && !answered->field.isNull() && answered->field != control;
}

// Whether the control is the field whose loss of the focus is being answered.
bool IsAnswering(const QWidget* control) {
    const ProcessObjects::FocusLoss* answered = AnsweredFocusLoss();
    return answered != nullptr && !answered->field.isNull() && answered->field == control;
}

void SelectText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->selectAll();
    }
}

// A focus arriving anywhere ends the wait of a refused field for it; the field itself has its
// text selected again, after whatever its screen did on the field getting the focus.
void SelectTextIfAwaited(QWidget* control) {
    if (ProcessObjects::Exists() &&
        std::exchange(ProcessObjects::Current().FieldAwaitingFocus(), nullptr) == control) {
        SelectText(control);
    }
}

// The control whose value was refused gets the focus back with its text selected, so that the
// user types the value again where it was refused instead of finding the focus on whatever the
// Tab or the click was heading for.
void ReturnFocusTo(QWidget* control) {
    if (control->isVisible() && control->isEnabled()) {
        control->setFocus(Qt::OtherFocusReason);
        SelectText(control);
        // The focus arrives only when the window is active again; what the field does on
        // getting it (a list filled anew) must not leave the text unselected.
        if (!control->isActiveWindow() && ProcessObjects::Exists()) {
            ProcessObjects::Current().FieldAwaitingFocus() = control;
        }
    }
    // Back, or nowhere to go back to: the other fields follow the focus again.
    if (ProcessObjects::FocusLoss* answered = AnsweredFocusLoss()) {
        *answered = {};
    }
}

// Whether the focus has gone into a window of the control's own, such as the drop-down list a
// combo box gives the focus to while the list is open: the control still holds the edit.
bool FocusWentIntoOwnPopup(const QWidget& control) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() == control.window()) {
        return false;
    }
    for (const QWidget* now = focus; now != nullptr; now = now->parentWidget()) {
        if (now == &control) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Watches the focus of the registered controls and remembers the last index of each tab bar, so
// that a page change can be told as "leaving" and then "entered"; hands the wheel of a list
// without the focus on to its page.
class ControlHost::Router : public QObject {
public:
    explicit Router(ControlHost& host) : host_(host) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (WheelToPage::PassOn(*watched, *event)) {
            return true;
        }
        const bool focusIn = event->type() == QEvent::FocusIn;
        const bool focusOut = event->type() == QEvent::FocusOut;
        if (!focusIn && !focusOut) {
            return false;
        }
        // A drop-down list or menu taking the focus for a moment is not the control losing it.
        auto* control = qobject_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason ||
            (focusOut && control != nullptr && FocusWentIntoOwnPopup(*control))) {
            return false;
        }
        // The message box that answers the field takes the activation from the field's window
        // and gives it back when it goes: the field neither lost nor found the focus at the
        // user's hand, and what the box said about its value stands.
        if (reason == Qt::ActiveWindowFocusReason && IsAnswering(control)) {
            return false;
        }
        const int id = host_.GetControlId(control);
        const auto codes = FocusCodesOf(watched);
        if (id == 0 || !codes || IsPassingThrough(control)) {
            return false;
        }
        ProcessObjects::FocusLoss* answered = AnsweredFocusLoss();
        if (focusIn) {
            if (answered != nullptr) {
                *answered = {};  // back where it was refused, or simply arrived
            }
            host_.RouteCommand(id, codes->setFocus);
            SelectTextIfAwaited(control);
            return false;
        }
        if (answered == nullptr) {
            host_.RouteCommand(id, codes->killFocus);
            return false;
        }
        // A command or a close that stores the value first waits on it; so does the click that
        // took the focus, which does not happen when the value is refused.
        const bool byClick = reason == Qt::MouseFocusReason;
        const bool waits = byClick || (answered->field == control && answered->leavingWaits);
        *answered = {control, false, waits};
        host_.RouteCommand(id, codes->killFocus);
        // A field the refusal closed (a cell editor put away, a frame gone with its controls) has
        // nothing to take the focus back.
        if (answered->field.isNull() || !answered->refused || !control->isVisible() ||
            !control->isEnabled()) {
            *answered = {};
            return false;
        }
        if (byClick) {
            CDroppedClick::Drop();
        }
        // Once the focus change that took the focus away is over, and the box is gone.
        QMetaObject::invokeMethod(
            control, [control] { ReturnFocusTo(control); }, Qt::QueuedConnection);
        return false;
    }

    int SwapTabIndex(const QObject* tabs, int index) {
        const auto found = tabIndexes_.find(tabs);
        const int previous = found == tabIndexes_.end() ? -1 : found->second;
        tabIndexes_[tabs] = index;
        return previous;
    }

private:
    ControlHost& host_;
    std::map<const QObject*, int> tabIndexes_;
};

ControlHost::ControlHost() : router_(std::make_unique<Router>(*this)) {}

ControlHost::~ControlHost() = default;

void ControlHost::AddControl(int id, QWidget* control) {
    if (control == nullptr) {
        return;
    }
    QPointer<QWidget>& registered = controls_[id];
    if (registered == control) {
        return;  // its notifications already come under this id
    }
    registered = control;
    WheelToPage::Follow(*control);
    ConnectNotifications(id, control);
}

void ControlHost::ConnectNotifications(int id, QWidget* control) {
    Router* router = router_.get();
    control->installEventFilter(router);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // Enter on a focused button presses it, as Space does. A push button outside a dialog
        // takes Enter only when it is an auto-default one; our forms are no dialogs.
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(true);
        }
        QObject::connect(button, &QAbstractButton::clicked, router,
                         [this, id] { RouteCommand(id, ctlnotify::kButtonClicked); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(edit, &QLineEdit::textChanged, router,
                         [this, id] { RouteCommand(id, ctlnotify::kEditChange); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Only the user's choices count as a selection change, not the program's own.
        QObject::connect(combo, &QComboBox::activated, router,
                         [this, id] { RouteCommand(id, ctlnotify::kComboSelChange); });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        QObject::connect(list, &QListWidget::currentRowChanged, router,
                         [this, id] { RouteCommand(id, ctlnotify::kListSelChange); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, router,
                         [this, id] { RouteCommand(id, ctlnotify::kListDoubleClick); });
    } else if (auto* tabBar = qobject_cast<QTabBar*>(control)) {
        router->SwapTabIndex(tabBar, tabBar->currentIndex());
        QObject::connect(tabBar, &QTabBar::currentChanged, router, [this, id, tabBar](int index) {
            const int previous = router_->SwapTabIndex(tabBar, index);
            RouteNotify(id, ctlnotify::kTabSelChanging, previous);
            RouteNotify(id, ctlnotify::kTabSelChange, index);
        });
    }
}

void ControlHost::DeferControls(std::vector<int> ids, std::function<void()> make) {
    deferredIds_ = std::move(ids);
    makeDeferred_ = std::move(make);
}

bool ControlHost::MakeDeferred(int id) const {
    if (!makeDeferred_ || std::ranges::find(deferredIds_, id) == deferredIds_.end()) {
        return false;
    }
    const std::function<void()> make = std::exchange(makeDeferred_, nullptr);
    deferredIds_.clear();
    make();
    return true;
}

QWidget* ControlHost::GetDlgItem(int id) const {
    auto found = controls_.find(id);
    if (found == controls_.end() && MakeDeferred(id)) {
        found = controls_.find(id);
    }
    return found == controls_.end() ? nullptr : found->second.data();
}

int ControlHost::GetControlId(const QWidget* control) const {
    if (control == nullptr) {
        return 0;
    }
    for (const auto& [id, registered] : controls_) {
        if (registered.data() == control) {
            return id;
        }
    }
    return 0;
}

std::vector<int> ControlHost::ControlIds() const {
    std::vector<int> ids;
    for (const auto& [id, control] : controls_) {
        if (!control.isNull()) {
            ids.push_back(id);
        }
    }
    return ids;
}

void ControlHost::ShowItem(int id, bool show) {
    if (QWidget* control = GetDlgItem(id)) {
        control->setVisible(show);
    }
}

void ControlHost::EnableItem(int id, bool enable) {
    if (QWidget* control = GetDlgItem(id)) {
        control->setEnabled(enable);
    }
}

bool ControlHost::IsItemVisible(int id) const {
    const QWidget* control = GetDlgItem(id);
    // Whether it shows when the form shows: a form not shown yet still has visible controls.
    const QWidget* parent = control != nullptr ? control->parentWidget() : nullptr;
    return control != nullptr &&
           (parent != nullptr ? control->isVisibleTo(parent) : !control->isHidden());
}

bool ControlHost::IsItemEnabled(int id) const {
    const QWidget* control = GetDlgItem(id);
    return control != nullptr && control->isEnabled();
}

void ControlHost::SetItemText(int id, const std::string& text) {
    QWidget* control = GetDlgItem(id);
    const QString shown = Cp932::ToUnicode(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(shown);
    } else if (auto* line = qobject_cast<CachedTextLine*>(control)) {
        line->SetText(shown);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(shown);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(shown);
        } else {
            combo->setCurrentIndex(combo->findText(shown, Qt::MatchExactly));
        }
    } else if (control != nullptr) {
        control->setWindowTitle(shown);
    }
}

std::string ControlHost::GetItemText(int id) const {
    const QWidget* control = GetDlgItem(id);
    QString text;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        text = edit->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
    } else if (const auto* line = qobject_cast<const CachedTextLine*>(control)) {
        text = line->Text();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
        text = box->title();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        text = combo->currentText();
    } else if (control != nullptr) {
        text = control->windowTitle();
    }
    return Cp932::FromUnicode(text);
}

void ControlHost::SendCommand(const QWidget* control, int notification) {
    if (const int id = GetControlId(control); id != 0) {
        RouteCommand(id, notification);
    }
}

void ControlHost::SendNotify(const QWidget* control, int code, int value) {
    if (const int id = GetControlId(control); id != 0) {
        RouteNotify(id, code, value);
    }
}

bool ControlHost::CommitBeforeLeaving(QWidget* field, const std::function<void()>& commit) {
    ProcessObjects::FocusLoss* answered = AnsweredFocusLoss();
    if (field == nullptr || answered == nullptr) {
        commit();
        return false;
    }
    *answered = {field, false, true};
    commit();
    const bool refused = answered->refused && !answered->field.isNull();
    *answered = {};
    if (refused) {
        ReturnFocusTo(field);
    }
    return refused;
}

bool ControlHost::KeepsRefusedField(const QWidget* field) {
    const ProcessObjects::FocusLoss* answered = AnsweredFocusLoss();
    return field != nullptr && answered != nullptr && answered->field == field &&
           answered->refused && answered->leavingWaits;
}

ControlHost* ControlHost::Find(QWidget* widget) {
    for (QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        if (auto* host = dynamic_cast<ControlHost*>(current)) {
            return host;
        }
    }
    return nullptr;
}

bool ControlHost::OnCommand(int /*id*/, int /*notification*/) {
    return false;
}

bool ControlHost::OnNotify(int /*id*/, int /*code*/, int /*value*/) {
    return false;
}

std::intptr_t ControlHost::OnAppMessage(unsigned /*message*/, std::intptr_t /*wParam*/,
                                        std::intptr_t /*lParam*/) {
    return 0;
}

bool ControlHost::DispatchAppMessage(QEvent* event) {
    if (AppMessageEvent::MessageOf(*event) == 0) {
        return false;
    }
    auto* message = static_cast<AppMessageEvent*>(event);
    message->SetResult(OnAppMessage(message->Message(), message->WParam(), message->LParam()));
    return true;
}

void ControlHost::RouteCommand(int id, int notification) {
    OnCommand(id, notification);
}

void ControlHost::RouteNotify(int id, int code, int value) {
    OnNotify(id, code, value);
}
