#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/FormView.h"

class QKeyEvent;

namespace Transceiver {

class CComboBoxTransceiver;
class CEditShareComboBox;
class CMemoryObserver;
class CTabAutoVisibleSupport;

// The form every 5-tone screen derives from. It shows the settings of one observer, turns Enter
// into Tab, switches tab pages with Ctrl+Tab, answers F1 and the Help button with the topic of
// the focused setting, reloads every setting on the refresh message, remembers the control or
// grid that had the focus, and lays its one shared combo box over a shared-combo edit while that
// edit has the focus. Its data exchange is a table of control ids and the screen's variables.
class CFormTransceiverView : public FormView {
    Q_OBJECT

public:
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpCommand = 15;

    // Opens the help on a topic; the program's user guide unless replaced.
    using HelpOpener = std::function<void(QWidget* view, int topic)>;

    explicit CFormTransceiverView(QWidget* parent = nullptr);
    ~CFormTransceiverView() override;

    virtual CComboBoxTransceiver* GetShareComboBox() = 0;
    virtual int* GetShareComboIndexVariable() = 0;
    virtual void BeginShareCombo(CEditShareComboBox* edit);
    virtual void EndShareCombo();
    // Answers 1 without a tab bar, else 0.
    virtual int NextTab(bool backwards);

    void SetFocusGrid(QWidget* grid);
    void SetFocusControl(QWidget* control);
    QWidget* GetFocusControl() const { return focusControl_.data(); }
    QWidget* GetFocusGrid() const { return focusGrid_.data(); }

    void SetObserver(CMemoryObserver* observer) { observer_ = observer; }
    // Makes the form at least as large as its largest tab page and fits the frame to it, so that
    // no page is cut off whichever is shown. Measured once the frame shows, when every control
    // has its style and text.
    void FitFrameToPagesWhenShown();
    void FitFrameToPages();
    // The screen shows the observer's settings, on the pages of the tab bar when it has one.
    void AttachObserver(CMemoryObserver& observer, CTabAutoVisibleSupport* tabs);
    void InsertObserverTabs();
    // The first showing: the pages, then every setting set up, loaded and shown by its rules.
    void ShowObserverSettings();
    // The screen is going: its observer lets its settings go (unless a screen opened since took
    // the observer over, when a closed frame is deleted late) and leaves the tab bar.
    void ReleaseObserver();
    CMemoryObserver* GetObserver() const { return observer_; }
    void SetTabControl(CTabAutoVisibleSupport* tab) { tabControl_ = tab; }

    // ---- Data exchange: each bound control and its variable.

    void BindText(int controlId, std::string* variable);
    void BindCheck(int controlId, int* variable);
    void BindComboIndex(int controlId, int* variable);
    // Binds the control of the id to the setting of the same id: the control tells the setting
    // of its events, and a variable of the form's own carries the text or the check between
    // them. A spin is attached to the setting of its edit.
    void BindSettingText(int controlId);
    void BindSettingCheck(int controlId);
    void AttachSpin(int spinId, int editId);
    // true: the controls into the variables; false: the variables into the controls.
    virtual bool UpdateData(bool save);

    void SetHelpOpener(HelpOpener opener) { helpOpener_ = std::move(opener); }
    // The Help button: the screen's topic.
    void OnHelp();
    // F1 on a window: the topic of its setting, or the screen's.
    void OnHelpRequest(const QWidget* window);
    // The frame became the active one: the focus goes back where it was.
    void OnActivateView();

protected:
    // A screen's own keys, seen before the form's: true when consumed. The keys the screen names
    // in IsScreenKey reach it before the main window's shortcuts of the same keys.
    virtual bool PreTranslateScreenKey(QWidget* /*focus*/, const QKeyEvent& /*key*/) { return false; }
    virtual bool IsScreenKey(const QKeyEvent& key) const;
    // Neither Ctrl nor Shift is held.
    static bool IsPlainKey(const QKeyEvent& key);

    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class BindingKind { Text, Check, ComboIndex };
    struct Binding {
        int controlId;
        BindingKind kind;
        std::string* text;
        int* number;
    };

    // The keys of the form, before the focused control sees them; true when consumed.
    bool PreTranslateKey(QWidget* focus, const QKeyEvent& key);
    bool TranslateGridEditorKey(QWidget* gridWindow, const QKeyEvent& key);
    void ExchangeBinding(const Binding& binding, bool save);
    void FocusFirstControl();

    QPointer<QWidget> focusControl_;
    QPointer<QWidget> focusGrid_;
    CTabAutoVisibleSupport* tabControl_ = nullptr;
    CMemoryObserver* observer_ = nullptr;
    std::vector<Binding> bindings_;
    std::map<int, std::string> settingTexts_;
    std::map<int, int> settingChecks_;
    HelpOpener helpOpener_;
    bool activationWatched_ = false;
};

}  // namespace Transceiver
