#pragma once

#include <string_view>
#include <vector>

#include "platform/FormView.h"

class CMyFlexGrid;
class CQPXView;
class CRadioInfo;
class PrintOptionsPanel;
class QWidget;

// What a screen, a dialog or a print page may ask of the program around it: another open screen
// by its type, a command for the main frame, whether every screen is being closed at once, the
// grid menu, the keypad and printing. The main frame answers; it is the application's main window
// of the process objects, so no screen names it, and where no main frame was made there is no
// host and nothing to find.
class ScreenHost {
public:
    // The host of the running program; null while no main frame exists.
    static ScreenHost* Instance();

    virtual ~ScreenHost() = default;

    // ---- Screens.

    // The screens of the shared document; none while no frame is open.
    virtual std::vector<FormView*> OpenViews() const = 0;
    // The open screen of the type (or of a type derived from it); null when none. Where one
    // screen calls a function of another, it finds it by type, so the compiler checks the call.
    template <class View>
    View* FindView() const {
        for (FormView* view : OpenViews()) {
            if (auto* found = qobject_cast<View*>(view)) {
                return found;
            }
        }
        return nullptr;
    }
    // Whether the program has the screen of that class to open.
    virtual bool CanOpenView(std::string_view viewClass) const = 0;
    // Whether every child frame is being closed at once; the screens then skip their checks.
    virtual bool IsClosingAll() const = 0;
    // The same of the running program's host; false while there is none.
    static bool IsEveryScreenClosing();

    // ---- Commands, grid menu and keypad.

    // Queues the command for the main frame, as posting it would.
    virtual void PostCommand(int command) = 0;
    // The grid context menu of the table screens: Copy, Paste and Delete for the row clicked;
    // the chosen command goes to the screen. Answers whether the menu was shown.
    virtual bool ShowGridMenu(FormView* view, CMyFlexGrid& grid, int trigger, bool pasteEnabled,
                              bool copyDisabled) = 0;
    // The same entry for screens without a grid menu: shows nothing.
    static int NoGridMenu(FormView* view, CMyFlexGrid& grid, int trigger);
    // Passes the request to the keypad bar; 0 without one.
    virtual int EnableSoftwareKeyboard(bool enable) = 0;

    // ---- Printing.

    // The print set-up on the application's printer; msgbox::kIdOk or msgbox::kIdCancel.
    virtual int ShowPrintSetup(QWidget* owner) = 0;
    // A new print document with its print view, which FindActivePrintView finds until
    // ClosePrintDocument ends it.
    virtual void NewDocument() = 0;
    virtual CQPXView* FindActivePrintView() const = 0;
    virtual void ClosePrintDocument() = 0;
    // Prints the radio-information page of the dialog in a print document of its own.
    virtual void PrintRadioInformation(CRadioInfo* dialog) = 0;
    // The print options panel registers itself while it is shown.
    virtual void SetPrintPanel(PrintOptionsPanel* panel) = 0;

protected:
    ScreenHost() = default;
    ScreenHost(const ScreenHost&) = default;
    ScreenHost& operator=(const ScreenHost&) = default;
};
