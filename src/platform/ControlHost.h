#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QEvent;

// The notification codes a control sends to its form together with its control id, numbered as
// the program has always numbered them.
namespace ctlnotify {

// Command notifications (OnCommand).
inline constexpr int kButtonClicked = 0;       // BN_CLICKED
inline constexpr int kComboSelChange = 1;      // CBN_SELCHANGE
inline constexpr int kComboSetFocus = 3;       // CBN_SETFOCUS
inline constexpr int kComboKillFocus = 4;      // CBN_KILLFOCUS
inline constexpr int kComboEditChange = 5;     // CBN_EDITCHANGE
inline constexpr int kListSelChange = 1;       // LBN_SELCHANGE
inline constexpr int kListDoubleClick = 2;     // LBN_DBLCLK
inline constexpr int kListSetFocus = 4;        // LBN_SETFOCUS
inline constexpr int kListKillFocus = 5;       // LBN_KILLFOCUS
inline constexpr int kEditSetFocus = 0x0100;   // EN_SETFOCUS
inline constexpr int kEditKillFocus = 0x0200;  // EN_KILLFOCUS
inline constexpr int kEditChange = 0x0300;     // EN_CHANGE

// Notify codes (OnNotify); the value is the spin's delta or the tab's index.
inline constexpr int kSpinDeltaPos = -722;    // UDN_DELTAPOS: +1 up, -1 down
inline constexpr int kTabSelChange = -551;    // TCN_SELCHANGE: the new index
inline constexpr int kTabSelChanging = -552;  // TCN_SELCHANGING: the index being left

}  // namespace ctlnotify

// The control-id map shared by the form view and the dialog base: every control of a form is
// registered under its numeric id, found again by it, shown, enabled and given its text by it,
// and its notifications reach the form's OnCommand and OnNotify with that id, as the screens were
// written against.
class ControlHost {
public:
    ControlHost();
    virtual ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // The widget that holds the controls (the form or the dialog itself).
    virtual QWidget* HostWidget() = 0;

    // Registers the control under the id (replacing an earlier one of that id) and routes its
    // clicks, edits, selections and focus changes to OnCommand and OnNotify.
    void AddControl(int id, QWidget* control);
    // Controls made only when one of them is first asked for, by id: a page that is never shown
    // need not be made with its form. The maker registers every one of the ids.
    void DeferControls(std::vector<int> ids, std::function<void()> make);
    // The control of the id; null when there is none (or it was destroyed).
    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* GetItem(int id) const {
        return qobject_cast<T*>(GetDlgItem(id));
    }
    // The id a control was registered under; 0 when it is not one of this form's controls.
    int GetControlId(const QWidget* control) const;
    // The registered ids in ascending order.
    std::vector<int> ControlIds() const;

    // Each of these passes over an id without a control.
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    bool IsItemVisible(int id) const;  // not explicitly hidden
    bool IsItemEnabled(int id) const;
    // Texts are CP932 bytes: a label's or button's text, an edit's text, a group box's title, a
    // combo box's edit text (or, without an edit part, the entry of that text).
    void SetItemText(int id, const std::string& text);
    std::string GetItemText(int id) const;

    // What a control tells its form (the way a Windows control notifies its parent): the host
    // looks up the control's id and delivers the code.
    void SendCommand(const QWidget* control, int notification);
    void SendNotify(const QWidget* control, int code, int value);

    // A value refused with an error box while its field loses the focus brings the focus back to
    // the field, its text selected for typing over; a warning lets the focus go on. A field whose
    // value is stored before the key that leaves it moves the focus (the value may enable the
    // field the key goes to) runs that commit here: answers whether it was refused, in which case
    // the field keeps the focus with its text selected and the key must go no further.
    static bool CommitBeforeLeaving(QWidget* field, const std::function<void()>& commit);
    // Whether the field's value was just refused while what took the focus waits on it (a command,
    // a close, a click): the field stays as it is, a grid cell's editor open on its cell with the
    // refused text, and gets the focus back.
    static bool KeepsRefusedField(const QWidget* field);

    // The form or dialog that holds the widget: the nearest host among it and its ancestors.
    static ControlHost* Find(QWidget* widget);

protected:
    // Control notifications by id; answer whether the form handled it.
    virtual bool OnCommand(int id, int notification);
    virtual bool OnNotify(int id, int code, int value);
    // Program messages (appmsg::) sent or posted to the form; the answer is the send's result.
    virtual std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                                       std::intptr_t lParam);

    // For the host's event(): handles a program message event; false for any other event.
    bool DispatchAppMessage(QEvent* event);

private:
    class Router;
    friend class Router;

    void RouteCommand(int id, int notification);
    void RouteNotify(int id, int code, int value);
    void ConnectNotifications(int id, QWidget* control);

    // Makes the deferred controls when the id is one of them; answers whether it did.
    bool MakeDeferred(int id) const;

    std::map<int, QPointer<QWidget>> controls_;
    // Taken (and so run once) by the first lookup of one of the ids.
    mutable std::vector<int> deferredIds_;
    mutable std::function<void()> makeDeferred_;
    std::unique_ptr<Router> router_;
};
