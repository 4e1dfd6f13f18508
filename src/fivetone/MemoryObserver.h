#pragma once

#include <string>
#include <vector>

#include "fivetone/Transceiver.h"
#include "fivetone/TransceiverProperty.h"

namespace Transceiver {

class CFormTransceiverView;
class CTabAutoVisibleSupport;

// Owns the settings of one screen: their order, their tab pages, the screen's title and help
// base, and the link to the view that shows them. It turns a setting's wish to exchange data into
// the view's data exchange, and reloads every setting in one batch with a single exchange.
class CMemoryObserver : public CTransceiver {
public:
    CMemoryObserver() = default;

    // The concrete observer fills the settings, the tab groups, the title and the help base.
    virtual void BuildProperties() = 0;
    // Shows (1) or hides (0) the page the tab bar selects; other values do nothing.
    virtual void SelectTabGroup(int show);
    // 1: the controls into the bound variables; 0: the variables into the controls, or only
    // counted while a batch runs (answers 0 then).
    virtual int OnValueChanged(int direction);
    virtual int DetachAll();
    // The setting whose control has the id; a grid also answers for its cell editor and the
    // settings that belong to it.
    virtual CTransceiverProperty* FindProperty(int controlId);

    void RegisterProperties();
    int BuildAndRefresh();
    void AttachView(CFormTransceiverView* view);
    void SetTabControl(CTabAutoVisibleSupport* tab) { tabControl_ = tab; }
    CTabAutoVisibleSupport* GetTabControl() const { return tabControl_; }
    // Titles the view, labels and sets up every control, shows them by their rules and shows
    // only the selected tab page.
    void InitializeView();
    // An index outside the groups does nothing and answers 0.
    int ShowTabGroup(int index, int show);
    // Every setting loads (or saves) and takes its enable rule; the loads run one data exchange
    // at the end, none when no setting asked for one.
    void UpdateAll(int direction);
    void AttachAll();
    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return title_; }
    CFormTransceiverView* GetView() const { return view_; }
    int GetHelpBase() const { return helpBase_; }
    // The grid control whose cell editor the window is; null when it is none.
    QWidget* FindGridOfControl(const QWidget* window);

    const std::vector<CTransceiverProperty*>& Properties() const { return properties_; }
    const std::vector<TabGroup>& TabGroups() const { return tabGroups_; }

protected:
    void AddProperty(CTransceiverProperty& property) { properties_.push_back(&property); }
    void AddTabGroup(int tabIndex, const std::string& caption, int first, int end);
    void SetTabCaption(std::size_t group, const std::string& caption) {
        if (group < tabGroups_.size()) {
            tabGroups_[group].caption = caption;
        }
    }
    void SetHelpBase(int topic) { helpBase_ = topic; }

private:
    std::string title_;
    std::vector<CTransceiverProperty*> properties_;
    CFormTransceiverView* view_ = nullptr;
    CTabAutoVisibleSupport* tabControl_ = nullptr;
    int helpBase_ = 0;
    std::vector<TabGroup> tabGroups_;
    bool batch_ = false;
    int pending_ = 0;
};

}  // namespace Transceiver
