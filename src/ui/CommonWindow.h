#pragma once

#include <QString>

class QWidget;

// The common helpers that act on windows: the user's guide and the clean-up after a message box.
// Like CCommon, it keeps no state; every operation is static.
class CCommonWindow {
public:
    // Column 0: the user's guide of the current language; column 1: the advanced guide. Stores
    // the name into the application (empty when no language row matches).
    static void SelectHelpFile(int column);
    // The path of the application's guide file beside the program or in its "Users Guide"
    // subfolder; empty when it is in neither.
    static QString FindUserGuide();
    // The help handler of every screen; context and command are not used. Answers whether the
    // desktop took the guide; when it does not, or gives up on it later, a box names the file.
    static bool HtmlHelp(QWidget* window, int context, int command);

    // Called when a screen is activated: after a message box, closes what it left behind.
    static void ResetMessageBoxFlag(QWidget* screen);
};
