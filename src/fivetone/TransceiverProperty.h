#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "fivetone/Transceiver.h"

namespace Transceiver {

class CFormTransceiverView;
class CMemoryObserver;

// The group of settings that one tab page shows (kept by the observer).
struct TabGroup {
    int tabIndex = 0;
    std::string caption;
    int first = 0;  // index of the group's first setting
    int end = 0;    // index after its last
};

// One setting of a screen. It keeps its value as text (CP932 bytes), converts it to and from
// its place in the memory image, validates it, offers its choices, and exchanges the text with
// a variable that the view's data exchange binds to the setting's control.
class CTransceiverProperty : public CTransceiver {
public:
    // One choice: the value stored for it, the number a spin range uses for it, whether it
    // stands for an empty input, and its text.
    struct Choice {
        int value = 0;
        unsigned position = 0;
        int emptyText = 0;
        std::string text;
    };

    CTransceiverProperty(int controlId, int labelId);

    // Writes the kept text into the memory; nonzero on success.
    virtual int StoreToMemory() { return 0; }
    // Sets the kept text from the memory.
    virtual void LoadFromMemory() {}
    virtual int SetValue(int value);
    // Keeps and stores a valid text; answers 0 and keeps the old one otherwise.
    virtual int SetText(const std::string& text);
    // Loads; a loaded text that does not validate is emptied.
    virtual std::string GetText();
    virtual std::string GetRawText() const { return text_; }
    virtual int Validate(const std::string& text);
    virtual bool IsVisible() { return true; }
    virtual bool IsEnabled() { return true; }
    virtual int SetControlId(int id);
    virtual int GetControlId() const { return controlId_; }
    virtual int GetLabelId() const { return labelId_; }
    // Sets the control up for the setting (input type, length, choices); answers 1.
    virtual int AttachControl(CFormTransceiverView* view);
    virtual int BindView();
    virtual int ClearBoundVariable() { return 1; }
    virtual int Exchange(int save) = 0;
    virtual void OnControlEvent(int event) = 0;
    virtual void Refresh();
    virtual void EnableControl(bool enable);
    virtual void SetCaption() = 0;
    virtual void FillChoices() = 0;
    virtual int GetHelpTopic() { return helpTopic_; }
    // Shows or hides the label and the control; a setting that is not visible stays hidden.
    virtual void ShowControls(CFormTransceiverView* view, bool show);
    virtual void SetLabelText(CFormTransceiverView* view);
    virtual void EnableByRule(CFormTransceiverView* view);

    void Initialize();
    void SetOwner(CMemoryObserver* owner) { owner_ = owner; }
    CMemoryObserver* GetOwner() const { return owner_; }
    void SetIndex(int index) { index_ = index; }
    int GetIndex() const { return index_; }
    void SetTabGroup(const TabGroup* group) { tabGroup_ = group; }
    const TabGroup* GetTabGroup() const { return tabGroup_; }
    void SetLabelString(const std::string& text) { labelText_ = text; }
    const std::string& GetLabelString() const { return labelText_; }
    void SetInitialText(const std::string& text) { initialText_ = text; }
    void SetHelpTopic(int topic) { helpTopic_ = topic; }
    void SetLabelId(int id) { labelId_ = id; }
    void NotifyOwner(int direction);
    void ShowByRule(CFormTransceiverView* view) { ShowControls(view, IsVisible()); }
    void Hide(CFormTransceiverView* view) { ShowControls(view, false); }
    void Show(CFormTransceiverView* view) { ShowControls(view, true); }

    // Choices.
    const std::vector<Choice>& Choices() const { return choices_; }
    void ClearChoices() { choices_.clear(); }
    void AddChoice(int value, const std::string& text, int emptyText = 0);
    int GetChoiceText(int value, std::string& out) const;
    int FindChoiceValue(const std::string& text, int& out) const;
    int FindChoiceIndex(const std::string& text) const;
    // The value of the choice showing the current text; -1 when no choice does.
    int GetChoiceValue();
    // For settings whose choices stand beside plain numbers: the text of the value's choice, else
    // the number; and the value of the kept text's choice, else the number it starts with.
    std::string ChoiceTextOrNumber(int value) const;
    int ChoiceValueOrNumber() const;

    QWidget* GetViewItem(int id) const;
    CFormTransceiverView* GetView() const { return view_; }

protected:
    // Without validation or storing, for loads.
    void SetRawText(const std::string& text) { text_ = text; }

private:
    int controlId_;
    int labelId_;
    const TabGroup* tabGroup_ = nullptr;
    int index_ = 0;
    std::string text_;
    std::string initialText_;
    std::string labelText_;
    int helpTopic_ = 0;
    std::vector<Choice> choices_;
    CMemoryObserver* owner_ = nullptr;
    CFormTransceiverView* view_ = nullptr;
};

}  // namespace Transceiver
