/*
 * Runs a settings form between three parties: the controls, the form's variables and the settings
 * of one observer. A load goes from the settings into the variables and then through
 * UpdateData(false) into the controls; UpdateData(true) copies the controls back into the
 * variables. An event filter on the application sees keys ahead of the controls. The observer has
 * to be attached before settings are bound, because binding looks each setting up by control id.
 * The shared combo box takes over the setting of the edit it covers until EndShareCombo gives it
 * back.
 */
#include "fivetone/FormTransceiverView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>

#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/EditShareComboBox.h"
#include "fivetone/MemoryObserver.h"
#include "fivetone/PropertyObserver.h"
#include "fivetone/TransceiverPropertyText.h"
#include "fivetone/TransceiverPropertyWithCheck.h"
#include "fivetone/TFlexGrid.h"
#include "fivetone/TabAutoVisibleSupport.h"
#include "fivetone/TransceiverPropertyWithShareComboBox.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"

namespace Transceiver {

namespace {

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsTabKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

}  // namespace

CFormTransceiverView::CFormTransceiverView(QWidget* parent)
    : FormView(parent), helpOpener_([](QWidget* view, int topic) {
          CCommonWindow::HtmlHelp(view, topic, kHelpCommand);
      }) {
    // The form sees every key of its controls first, as a dialog's message translation does.
    qApp->installEventFilter(this);
}

CFormTransceiverView::~CFormTransceiverView() {
    qApp->removeEventFilter(this);
}

void CFormTransceiverView::AttachObserver(CMemoryObserver& observer, CTabAutoVisibleSupport* tabs) {
    observer.AttachView(this);
    observer_ = &observer;
    if (tabs != nullptr) {
        tabs->AddObserver(&observer);
        tabControl_ = tabs;
    }
}

void CFormTransceiverView::InsertObserverTabs() {
    if (tabControl_ != nullptr && observer_ != nullptr) {
        tabControl_->InsertTabs(observer_->TabGroups());
        observer_->SetTabControl(tabControl_);
    }
}

void CFormTransceiverView::ShowObserverSettings() {
    InsertObserverTabs();
    if (observer_ != nullptr) {
        observer_->InitializeView();
        // The settings load into the bound variables first and UpdateData then carries these to
        // the controls; in the other order the controls would show the old values.
        observer_->UpdateAll(kExchangeLoad);
    }
    UpdateData(false);
}

void CFormTransceiverView::ReleaseObserver() {
    if (observer_ != nullptr && observer_->GetView() == this) {
        observer_->DetachAll();
    }
    if (tabControl_ != nullptr && observer_ != nullptr) {
        tabControl_->RemoveObserver(observer_);
    }
}

void CFormTransceiverView::FitFrameToPagesWhenShown() {
    // Queued, so the fit runs from the event loop once the current event is done; Qt drops the
    // call if the form is destroyed before that.
    QMetaObject::invokeMethod(this, &CFormTransceiverView::FitFrameToPages, Qt::QueuedConnection);
}

// Shows each page alone, measures it and keeps the largest width and the largest height
// separately: pages of 400 by 300 and 350 by 420 give 400 by 420.
void CFormTransceiverView::FitFrameToPages() {
    // The pages' layouts learn of the texts and the shown rows through posted requests.
    const auto measure = [this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layout()->activate();
        return sizeHint();
    };
    // Measures the form as it stands, which is the only measurement when there is no tab bar or no
    // second page.
    QSize largest = measure();
    const int pages = observer_ != nullptr ? static_cast<int>(observer_->TabGroups().size()) : 0;
    if (tabControl_ != nullptr && pages > 1) {
        const auto showOnly = [this, pages](int page) {
            for (int other = 0; other < pages; ++other) {
                observer_->ShowTabGroup(other, other == page ? 1 : 0);
            }
        };
        for (int page = 0; page < pages; ++page) {
            showOnly(page);
            largest = largest.expandedTo(measure());
        }
        // Goes back to the page selected in the tab bar; without this the last page measured would
        // stay visible.
        showOnly(tabControl_->GetCurSel());
    }
    setMinimumSize(largest);
    CFrameFit::FitNow(*this);
}

// A remembered grid and a remembered control exclude each other, so OnActivateView has one place
// to return to.
void CFormTransceiverView::SetFocusGrid(QWidget* grid) {
    focusGrid_ = grid;
    focusControl_ = nullptr;
}

void CFormTransceiverView::SetFocusControl(QWidget* control) {
    focusControl_ = control;
    focusGrid_ = nullptr;
}

// ---- Data exchange.

void CFormTransceiverView::BindText(int controlId, std::string* variable) {
    // Only the pointer is kept, so the variable must live as long as the form exchanges data. The
    // control is looked up by its id at each exchange, not here.
    bindings_.push_back(Binding{controlId, BindingKind::Text, variable, nullptr});
}

void CFormTransceiverView::BindCheck(int controlId, int* variable) {
    bindings_.push_back(Binding{controlId, BindingKind::Check, nullptr, variable});
}

void CFormTransceiverView::BindComboIndex(int controlId, int* variable) {
    bindings_.push_back(Binding{controlId, BindingKind::ComboIndex, nullptr, variable});
}

namespace {

// A control that is no property observer, or an id without a setting, is passed over without an
// error.
void AttachControlToSetting(QWidget* control, CTransceiverProperty* property) {
    if (auto* observer = dynamic_cast<CPropertyObserver*>(control); observer != nullptr && property != nullptr) {
        observer->Attach(property);
    }
}

}  // namespace

void CFormTransceiverView::BindSettingText(int controlId) {
    CTransceiverProperty* property = observer_ != nullptr ? observer_->FindProperty(controlId) : nullptr;
    // A std::map keeps its elements in place while others are added, so this address stays good
    // for both the setting and the binding table. A new entry starts as an empty text.
    std::string* variable = &settingTexts_[controlId];
    if (auto* text = dynamic_cast<CTransceiverPropertyText*>(property)) {
        text->SetBoundVariable(variable);
    }
    AttachControlToSetting(GetDlgItem(controlId), property);
    BindText(controlId, variable);
}

void CFormTransceiverView::BindSettingCheck(int controlId) {
    CTransceiverProperty* property = observer_ != nullptr ? observer_->FindProperty(controlId) : nullptr;
    int* variable = &settingChecks_[controlId];
    if (auto* check = dynamic_cast<CTransceiverPropertyWithCheck*>(property)) {
        check->SetBoundVariable(variable);
    }
    AttachControlToSetting(GetDlgItem(controlId), property);
    BindCheck(controlId, variable);
}

void CFormTransceiverView::AttachSpin(int spinId, int editId) {
    AttachControlToSetting(GetDlgItem(spinId), observer_ != nullptr ? observer_->FindProperty(editId) : nullptr);
}

bool CFormTransceiverView::UpdateData(bool save) {
    for (const Binding& binding : bindings_) {
        ExchangeBinding(binding, save);
    }
    return true;
}

void CFormTransceiverView::ExchangeBinding(const Binding& binding, bool save) {
    QWidget* control = GetDlgItem(binding.controlId);
    // A binding whose control does not exist is skipped and its variable keeps its value.
    if (control == nullptr) {
        return;
    }
    switch (binding.kind) {
        case BindingKind::Text:
            // The variable holds Cp932 bytes while the edit holds Unicode. The text is written
            // only when it differs, because setPlainText would reset the cursor and the undo
            // history and signal a change.
            if (auto* edit = qobject_cast<QTextEdit*>(control)) {
                if (save) {
                    *binding.text = Cp932::FromUnicode(edit->toPlainText());
                } else if (edit->toPlainText() != Cp932::ToUnicode(*binding.text)) {
                    edit->setPlainText(Cp932::ToUnicode(*binding.text));
                }
            } else if (save) {
                *binding.text = GetItemText(binding.controlId);
            } else if (GetItemText(binding.controlId) != *binding.text) {
                SetItemText(binding.controlId, *binding.text);
            }
            break;
        case BindingKind::Check:
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                if (save) {
                    *binding.number = button->isChecked() ? 1 : 0;
                } else {
                    button->setChecked(*binding.number != 0);
                }
            }
            break;
        case BindingKind::ComboIndex:
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                if (save) {
                    *binding.number = combo->currentIndex();
                } else {
                    // An index beyond the list clears the selection: with 5 entries, 4 is kept and
                    // 5 becomes -1. A stored -1 passes through and selects nothing.
                    combo->setCurrentIndex(*binding.number < combo->count() ? *binding.number : -1);
                }
            }
            break;
    }
}

// ---- Initial update, activation, refresh, help.

void CFormTransceiverView::OnInitialUpdate() {
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
}

void CFormTransceiverView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    QMdiSubWindow* frame = Frame();
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    // The form can be shown more than once, and the flag keeps it to one connection; a second
    // would run OnActivateView twice for each activation.
    if (area != nullptr && !activationWatched_) {
        activationWatched_ = true;
        connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* activated) {
            if (activated != nullptr && activated == frame) {
                OnActivateView();
            }
        });
    }
}

void CFormTransceiverView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const QWidget* focus = QApplication::focusWidget();
    // A control that already has the focus keeps it. The remembered place counts only when the
    // focus is nowhere, on the form itself or on its frame.
    if (focus != nullptr && focus != this && focus != Frame()) {
        return;
    }
    // Both memories are QPointers, so a widget deleted in the meantime reads as null and the next
    // choice applies.
    if (focusControl_ != nullptr) {
        focusControl_->setFocus(Qt::OtherFocusReason);
    } else if (auto* grid = qobject_cast<CMyFlexGrid*>(focusGrid_.data())) {
        grid->SetFocus();
    } else {
        FocusFirstControl();
    }
}

void CFormTransceiverView::FocusFirstControl() {
    // The focus chain is a ring over the widgets of the whole window, so the walk ends when it is
    // back at the form, and widgets outside the form are skipped.
    for (QWidget* next = nextInFocusChain(); next != nullptr && next != this;
         next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

std::intptr_t CFormTransceiverView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                                 std::intptr_t lParam) {
    if (message != appmsg::kRefreshView) {
        return FormView::OnAppMessage(message, wParam, lParam);
    }
    if (observer_ != nullptr) {
        observer_->UpdateAll(kExchangeLoad);
    }
    UpdateData(false);
    return 0;
}

bool CFormTransceiverView::OnCommand(int id, int notification) {
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        OnHelp();
        return true;
    }
    if (id == kCloseButton && notification == ctlnotify::kButtonClicked) {
        CloseFrame();
        return true;
    }
    return FormView::OnCommand(id, notification);
}

void CFormTransceiverView::OnHelp() {
    helpOpener_(this, observer_ != nullptr ? observer_->GetHelpBase() : 0);
}

void CFormTransceiverView::OnHelpRequest(const QWidget* window) {
    // The screen's topic is the fallback: it stands when the window has no control id, the id has
    // no setting, or the setting's own topic is 0.
    int topic = observer_ != nullptr ? observer_->GetHelpBase() : 0;
    const int id = GetControlId(window);
    CTransceiverProperty* property =
        observer_ != nullptr && id != 0 ? observer_->FindProperty(id) : nullptr;
    if (property != nullptr && property->GetHelpTopic() != 0) {
        topic = property->GetHelpTopic();
    }
    helpOpener_(this, topic);
}

// ---- Keys.

bool CFormTransceiverView::IsPlainKey(const QKeyEvent& key) {
    // Alt is not tested, so a key pressed with Alt still counts as plain.
    return (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == 0;
}

// An override that names further keys has to keep F1 in its answer, or a shortcut on F1 elsewhere
// could fire before the form sees the key.
bool CFormTransceiverView::IsScreenKey(const QKeyEvent& key) const {
    return key.key() == Qt::Key_F1;
}

// Qt sends a ShortcutOverride ahead of the key press when a key might be a shortcut. Accepting it
// makes the key arrive as an ordinary press, which the second branch then handles; answering true
// there keeps it from the control.
bool CFormTransceiverView::eventFilter(QObject* watched, QEvent* event) {
    const bool keyPress = event->type() == QEvent::KeyPress;
    const bool shortcutOverride = event->type() == QEvent::ShortcutOverride;
    if (keyPress || shortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the first delivery, to the focused control of this form.
        const bool ours = widget != nullptr && widget == QApplication::focusWidget() &&
                          (widget == this || isAncestorOf(widget));
        // Both event types tested above are QKeyEvents, so the cast holds inside this branch only.
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (ours && shortcutOverride && IsScreenKey(key)) {
            // The key comes to the form as a key press instead of firing a shortcut.
            event->accept();
            return true;
        }
        // The screen's own keys are tried first, and the form's handling is left out once the
        // screen has consumed the key.
        if (ours && keyPress &&
            (PreTranslateScreenKey(widget, key) || PreTranslateKey(widget, key))) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

bool CFormTransceiverView::TranslateGridEditorKey(QWidget* gridWindow, const QKeyEvent& key) {
    auto* grid = qobject_cast<CTFlexGrid*>(gridWindow);
    if (grid == nullptr) {
        return false;
    }
    // Tab with Ctrl is left to PreTranslateKey, which switches pages with it.
    if (IsTabKey(key.key()) && (key.modifiers() & Qt::ControlModifier) == 0) {
        grid->TabToNextControl();
        return true;
    }
    if (IsEnterKey(key.key())) {
        grid->AdvanceCell(0);
        // Row and column are read after AdvanceCell has moved, so the search for an editable cell
        // starts at the new cell.
        grid->MoveToEditableCell(grid->GetCurRow(), grid->GetCurCol(), Qt::Key_Right);
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        // Writes the variables back over what was typed and returns to the grid. The answer stays
        // false, so Escape still travels on to the control.
        UpdateData(false);
        grid->SetFocus();
    }
    return false;
}

bool CFormTransceiverView::PreTranslateKey(QWidget* focus, const QKeyEvent& key) {
    // The keys of a control that belongs to a grid are handled first, since Tab and Enter move
    // between cells there and not between controls.
    QWidget* gridWindow = observer_ != nullptr ? observer_->FindGridOfControl(focus) : nullptr;
    if (gridWindow != nullptr && TranslateGridEditorKey(gridWindow, key)) {
        return true;
    }
    const bool ctrl = (key.modifiers() & Qt::ControlModifier) != 0;
    if (IsTabKey(key.key()) && ctrl) {
        // Shift+Tab normally arrives as Key_Backtab, but a Tab with Shift held counts as backwards
        // too.
        const bool backwards =
            key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier) != 0;
        NextTab(backwards);
        // The key is consumed even when NextTab answers 1 for want of a tab bar.
        return true;
    }
    if (key.key() == Qt::Key_F1) {
        OnHelpRequest(focus);
        return true;
    }
    if (!IsEnterKey(key.key())) {
        return false;
    }
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
        button->click();
        return true;
    }
    // A focused grid gets Enter itself, so the key is passed on.
    if (qobject_cast<CMyFlexGrid*>(focus) != nullptr) {
        return false;
    }
    // Elsewhere Enter moves on as Tab does, even in a multi-line edit, which gets no line break
    // unless the screen's own keys took Enter first.
    focusNextPrevChild(true);
    return true;
}

int CFormTransceiverView::NextTab(bool backwards) {
    if (tabControl_ == nullptr || tabControl_->count() == 0) {
        return 1;
    }
    const int count = tabControl_->count();
    const int index = tabControl_->currentIndex();
    // Both directions wrap around. With 3 pages, backwards from 0 gives (0 + 2) % 3 = 2 and
    // forwards from 2 gives 3 % 3 = 0; adding the count keeps the backward value from going
    // negative.
    tabControl_->setCurrentIndex(backwards ? (index + count - 1) % count : (index + 1) % count);
    // The remembered place belongs to the page just left, so it is dropped and the next activation
    // starts at the first control that can take the focus.
    focusControl_ = nullptr;
    focusGrid_ = nullptr;
    return 0;
}

// ---- The shared combo box.

void CFormTransceiverView::BeginShareCombo(CEditShareComboBox* edit) {
    CComboBoxTransceiver* combo = GetShareComboBox();
    // Remembered before the checks below, because EndShareCombo finds the edit through
    // focusControl_ and has no other record of it.
    SetFocusControl(edit);
    auto* property = observer_ != nullptr
                         ? dynamic_cast<CTransceiverPropertyWithShareComboBox*>(
                               observer_->FindProperty(GetControlId(edit)))
                         : nullptr;
    if (combo == nullptr || property == nullptr) {
        return;
    }
    // The setting keeps its own id as the edit id before it takes the id of the combo box;
    // swapped, the two lines would lose the edit's id.
    property->SetEditId(property->GetControlId());
    property->SetControlId(GetControlId(combo));
    property->AttachControl(this);
    property->SetIndexVariable(GetShareComboIndexVariable());
    combo->Attach(property);
    // The load comes after the setting has its new control and index variable, and UpdateData then
    // carries the bound variables to the controls.
    property->Exchange(kExchangeLoad);
    UpdateData(false);
    QWidget* area = combo->parentWidget();
    // Edit and combo box may have different parents, so the position goes through screen
    // coordinates into the parent of the combo box.
    const QPoint topLeft = area->mapFromGlobal(edit->mapToGlobal(QPoint(0, 0)));
    combo->setGeometry(QRect(topLeft, QSize(edit->width(), combo->sizeHint().height())));
    combo->setEnabled(true);
    combo->show();
    combo->raise();
    // The focus moves before the edit is hidden below, since Qt passes the focus of a hidden
    // widget on to another one.
    combo->setFocus(Qt::OtherFocusReason);
    // The combo box takes the edit's place in the tab order too.
    QWidget::setTabOrder(edit, combo);
    edit->hide();
    if (edit->WasClicked() != 0) {
        // Queued, so the list opens after the event that gave the edit the focus has been dealt
        // with.
        QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
    }
}

void CFormTransceiverView::EndShareCombo() {
    CComboBoxTransceiver* combo = GetShareComboBox();
    // Relies on focusControl_ still naming the edit that BeginShareCombo remembered.
    QWidget* edit = focusControl_.data();
    auto* property = observer_ != nullptr && edit != nullptr
                         ? dynamic_cast<CTransceiverPropertyWithShareComboBox*>(
                               observer_->FindProperty(GetControlId(edit)))
                         : nullptr;
    if (property != nullptr) {
        // The edit id is 0 when BeginShareCombo gave up for want of a combo box; the id of the
        // edit itself then serves.
        property->SetControlId(property->GetEditId() != 0 ? property->GetEditId()
                                                          : GetControlId(edit));
        property->SetEditId(0);
        // The index variable is let go before the list is cleared, because clearing drops the
        // current index to -1.
        property->SetIndexVariable(nullptr);
        if (combo != nullptr) {
            combo->clear();
            combo->Detach(property);
        }
    }
    if (edit != nullptr) {
        edit->setEnabled(true);
        edit->show();
    }
    if (combo != nullptr) {
        combo->setEnabled(false);
        combo->hide();
    }
    if (property != nullptr) {
        // This load runs with the edit's id restored and the combo box detached, so the setting's
        // value is shown by the edit again.
        property->Exchange(kExchangeLoad);
    }
    UpdateData(false);
    if (edit != nullptr) {
        edit->repaint();
    }
}

}  // namespace Transceiver
