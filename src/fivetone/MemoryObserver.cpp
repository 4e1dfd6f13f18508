/*
 * Runs an ordered list of settings against one view: attaching them, exchanging their data and
 * showing them by tab page. A setting's place in the list is its index, and tab groups are
 * half-open ranges of such places. The view is set by AttachView before InitializeView fills it,
 * and DetachAll lets it go again. While UpdateAll runs, reported changes are only counted, and
 * they end in a single refresh of the view.
 */
#include "fivetone/MemoryObserver.h"

#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/TabAutoVisibleSupport.h"
#include "fivetone/TFlexGrid.h"
#include "fivetone/TransceiverGrid.h"
#include "platform/Cp932.h"

namespace Transceiver {

void CMemoryObserver::SelectTabGroup(int show) {
    if ((show == 0 || show == 1) && tabControl_ != nullptr) {
        ShowTabGroup(tabControl_->GetCurSel(), show);
    }
}

int CMemoryObserver::OnValueChanged(int direction) {
    if (view_ == nullptr) {
        return 0;
    }
    if (direction == kExchangeSave) {
        view_->UpdateData(true);
        return 1;
    }
    // Inside UpdateAll a load is only counted, so ten settings that each report a change cost one
    // UpdateData(false) at the end. A save is handled above and is not held back.
    if (batch_) {
        ++pending_;
        return 0;
    }
    view_->UpdateData(false);
    return 1;
}

int CMemoryObserver::DetachAll() {
    // Cleared before the loop for the same reason that AttachView sets it before its own: BindView
    // is given no view as an argument.
    view_ = nullptr;
    tabControl_ = nullptr;
    for (CTransceiverProperty* property : properties_) {
        // The view is going: a control's last events (the focus leaving as it closes) must not
        // reach it through a setting.
        property->BindView();
        property->ClearBoundVariable();
    }
    return 1;
}

CTransceiverProperty* CMemoryObserver::FindProperty(int controlId) {
    for (CTransceiverProperty* property : properties_) {
        if (property->GetControlId() == controlId) {
            return property;
        }
        // Controls inside a grid are not in the list themselves, so each grid is asked for its own
        // settings as well.
        if (auto* grid = dynamic_cast<CTransceiverGrid*>(property)) {
            if (CTransceiverProperty* sub = grid->FindSubProperty(controlId)) {
                return sub;
            }
        }
    }
    return nullptr;
}

void CMemoryObserver::RegisterProperties() {
    // Groups list their settings in order, so the search goes on from the last group found.
    std::size_t lastGroup = 0;
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        CTransceiverProperty& property = *properties_[i];
        const int index = static_cast<int>(i);
        property.SetOwner(this);
        property.SetIndex(index);
        property.Initialize();
        // The search starts at the last group itself, since one group may hold several settings.
        // With ranges 0 to 1 and 1 to 6, index 0 gets the first group, and index 1 fails there and
        // gets the second. An empty range such as 0 to 0 matches no index, so its settings get no
        // group here.
        for (std::size_t group = lastGroup; group < tabGroups_.size(); ++group) {
            if (tabGroups_[group].first <= index && index < tabGroups_[group].end) {
                // The setting receives a pointer into tabGroups_, whose storage may move when
                // AddTabGroup appends, so this registration has to run after the last group is
                // added.
                property.SetTabGroup(&tabGroups_[group]);
                lastGroup = group;
                break;
            }
        }
    }
}

int CMemoryObserver::BuildAndRefresh() {
    BuildProperties();
    for (CTransceiverProperty* property : properties_) {
        property->Refresh();
    }
    return static_cast<int>(properties_.size());
}

void CMemoryObserver::AttachView(CFormTransceiverView* view) {
    view_ = view;
    for (CTransceiverProperty* property : properties_) {
        property->BindView();
    }
}

void CMemoryObserver::InitializeView() {
    if (view_ == nullptr) {
        return;
    }
    view_->setWindowTitle(Cp932::ToUnicode(title_));
    for (CTransceiverProperty* property : properties_) {
        property->SetLabelText(view_);
    }
    for (CTransceiverProperty* property : properties_) {
        property->AttachControl(view_);
    }
    for (CTransceiverProperty* property : properties_) {
        property->ShowByRule(view_);
    }
    if (tabGroups_.empty() || tabControl_ == nullptr) {
        return;
    }
    // The pages are handled after ShowByRule, so that a rule cannot leave a setting visible on a
    // page that is not in front.
    const int current = tabControl_->GetCurSel();
    ShowTabGroup(current, 1);
    for (int i = 0; i < static_cast<int>(tabGroups_.size()); ++i) {
        if (i != current) {
            ShowTabGroup(i, 0);
        }
    }
}

int CMemoryObserver::ShowTabGroup(int index, int show) {
    // A tab control without a selection may report -1, which ends here without touching a setting.
    if (index < 0 || index >= static_cast<int>(tabGroups_.size())) {
        return 0;
    }
    const TabGroup& group = tabGroups_[static_cast<std::size_t>(index)];
    for (int i = group.first; i < group.end && i < static_cast<int>(properties_.size()); ++i) {
        CTransceiverProperty& property = *properties_[static_cast<std::size_t>(i)];
        show == 1 ? property.Show(view_) : property.Hide(view_);
    }
    if (view_ != nullptr) {
        view_->SetFocusControl(nullptr);
    }
    return 1;
}

void CMemoryObserver::UpdateAll(int direction) {
    if (view_ == nullptr) {
        return;
    }
    // Exchange may lead back into UpdateAll. Only the outermost call opens and closes the batch,
    // so a nested one neither resets the count nor refreshes too early.
    const bool outermost = !batch_;
    if (outermost) {
        batch_ = true;
        pending_ = 0;
    }
    for (CTransceiverProperty* property : properties_) {
        property->Exchange(direction);
    }
    // Enabling waits until every setting has exchanged its data, because a rule may depend on a
    // setting further down the list.
    for (CTransceiverProperty* property : properties_) {
        property->EnableByRule(view_);
    }
    if (!outermost) {
        return;
    }
    // The batch must be closed before OnValueChanged is called, or that call would only be counted
    // again and the view would not be refreshed.
    batch_ = false;
    if (pending_ > 0) {
        pending_ = 0;
        OnValueChanged(kExchangeLoad);
    }
}

void CMemoryObserver::AttachAll() {
    if (view_ == nullptr) {
        return;
    }
    for (CTransceiverProperty* property : properties_) {
        property->AttachControl(view_);
    }
}

void CMemoryObserver::SetTitle(const std::string& title) {
    title_ = title;
    if (view_ != nullptr) {
        view_->setWindowTitle(Cp932::ToUnicode(title_));
    }
}

QWidget* CMemoryObserver::FindGridOfControl(const QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (CTransceiverProperty* property : properties_) {
        auto* grid = dynamic_cast<CTransceiverGrid*>(property);
        if (grid != nullptr && grid->IsEditorControl(window)) {
            return grid->GetGridControl();
        }
    }
    return nullptr;
}

void CMemoryObserver::AddTabGroup(int tabIndex, const std::string& caption, int first, int end) {
    tabGroups_.push_back(TabGroup{tabIndex, caption, first, end});
}

}  // namespace Transceiver
