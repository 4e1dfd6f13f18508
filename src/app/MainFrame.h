#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/WindowPlacement.h"
#include "core/SharedTextNumbers.h"
#include "ui/CmdUI.h"
#include "ui/ScreenHost.h"

class CBitmapClient;
class CChildFrame;
class CMyFlexGrid;
class CMyTreeBar;
class CMyTreeView;
class CQPXView;
class PrintOptionsPanel;
class CQPXDoc;
class CSoftwareKeyboard;
class FormView;
class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QMdiSubWindow;
class QTimer;
class QToolBar;

// The program's one main window: the menu bar, the tool bar, the status bar with the COM port,
// the client area that holds the screens' child frames, and the floating keypad bar. It texts
// its menus in the current language, sets its caption from the loaded data, keeps its placement
// between runs, refreshes the command states every second and asks before the program closes.
//
// Every command is a number with one QAction. A command goes to the active screen first, then to
// the frame's own handlers, then to the application; a command nobody takes is disabled.
//
// It is the screens' host: they ask it for one another, for its commands, the grid menu, the
// keypad and printing through ScreenHost, without naming the main frame.
class CMainFrame final : public QMainWindow, public ScreenHost {
    Q_OBJECT

public:
    static constexpr int kStatusTimerMs = 1000;
    static constexpr int kCloseQuestionText = 10012001;
    static constexpr int kCloseQuestionCaption = 10012002;
    static constexpr int kDataFileLabelText = 10007002;
    static constexpr int kSourceCaptionDataLabelText = text_number::kDataFile;
    static constexpr int kSourceCaptionSourceLabelText = 10038002;
    static constexpr int kUnsupportedModelText = text_number::kUnsupportedModel;
    static constexpr int kAboutToolTipText = 10001008;
    // The byte after the model information: the radio is written only while it is empty.
    static constexpr std::uint8_t kWritableMark = 0xFF;
    // The zeroize setting of the feature block, reset to off after every radio read.
    static constexpr std::size_t kZeroizeByte = 105;
    static constexpr std::uint8_t kZeroizeOff = 0xFF;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The main window as the frame; null before it exists.
    static CMainFrame* Instance();

    // ---- Frame parts.

    // Makes the client area, the bars, the menus, the status timer and the keypad bar; false
    // when a part could not be made.
    bool Create();
    // Installs the menu bar used while screens are open (with the Window menu) or while none is.
    void RebuildMenus(bool withScreens);
    bool HasScreenMenus() const { return withScreens_; }
    void UpdateCaption();
    // The caption as UpdateCaption sets it.
    static QString CaptionText();
    // Empties the menu and fills it with the Help items of this model. The frame keeps one action
    // per command; commandAction gives it (none: the item is left out). Each action gets its
    // language text.
    static void BuildHelpMenu(QMenu& menu, const std::function<QAction*(int)>& commandAction);
    void SetPaneTextFitted(QLabel& pane, const QString& text);
    void ShowComPortPane();
    QLabel* ComPortPane() const { return comPortPane_; }
    QToolBar* ToolBar() const { return toolBar_; }
    CBitmapClient* Client() const { return client_; }
    CSoftwareKeyboard* SoftwareKeyboard() const { return keyboard_; }
    // The navigation tree bar, docked on the left and hidden; its tree.
    CMyTreeBar* TreeBar() const { return treeBar_; }
    CMyTreeView* GetTreeView() const;
    // The logical pixels per inch in y times 100 / 96, taken when the frame was made.
    int VerticalScalePercent() const { return verticalScalePercent_; }

    static std::optional<WindowPlacement> LoadWindowPlacement();
    static void SaveWindowPlacement(const WindowPlacement& placement);

    // Print preview: takes the menu bar away and brings it back; hides the tool bar and shows it
    // again when it was visible.
    void ShowMenuBar(bool show);
    void HideToolBarForPreview(bool restore);
    int EnableSoftwareKeyboard(bool enable) override;

    bool ShowGridMenu(FormView* view, CMyFlexGrid& grid, int trigger, bool pasteEnabled,
                      bool copyDisabled) override;

    // ---- Commands.

    // The one action of the command; null for a number the frame does not know.
    QAction* CommandAction(int command) const;
    // Carries the command along the route; false when no target took it.
    bool RouteCommand(int command);
    // The command's state along the same route.
    CCmdUI QueryCommandState(int command);
    // Refreshes the enabled state and check mark of every command's action.
    void UpdateCommandStates();
    void PostCommand(int command) override;
    // F1 on a highlighted menu command: opens the user's guide when the command is one of those
    // with help. Answers whether it did.
    bool OnHelpInfo(int command);
    static bool HasHelpTopic(int command);
    // Stores the value the user is typing in the active screen, as leaving its field does; false
    // when the field refused it (the user is back in the field).
    bool CommitPendingEdit();

    // ---- Screens.

    // Opens the screen of the class, or activates it when it is open already. Answers the screen,
    // or null when it cannot be made.
    FormView* OpenView(std::string_view viewClass);
    // The open screen of that class (or of a class derived from it); null when none.
    FormView* FindOpenView(std::string_view viewClass) const;
    bool CanOpenView(std::string_view viewClass) const override;
    // The print view of the current print document; null when there is none.
    CQPXView* FindActivePrintView() const override;
    int ShowPrintSetup(QWidget* owner) override;
    void NewDocument() override;
    void ClosePrintDocument() override;
    void PrintRadioInformation(CRadioInfo* dialog) override;
    // The print options panel while one is shown; null otherwise.
    PrintOptionsPanel* GetPrintPanel() const;
    void SetPrintPanel(PrintOptionsPanel* panel) override;

    std::vector<FormView*> OpenViews() const override;

    // Closes every child frame without the screens' close checks.
    void CloseAllChildFrames();
    bool IsClosingAll() const override { return closingAll_; }
    // After a data file was read into the as-read copies: takes it as the new data, unless it
    // was made for another model.
    void RefreshAfterLoad();
    // After a load nothing copied before it can be pasted.
    void ClearCopyBuffers();
    // Every open screen reloads from the image.
    int RefreshAllViews();
    int OnOpenViewMessage(int command);

    // The document the open screens share; null while no screen is open.
    CQPXDoc* SharedDocument() const;
    // The frame of the active screen; null when none is open.
    CChildFrame* ActiveChildFrame() const;
    bool IsTreeVisible() const { return treeVisible_; }

    // The frame offers no menu of its bars (the navigation tree bar is never shown).
    QMenu* createPopupMenu() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct FrameCommand {
        std::function<void()> run;
        // None: enabled.
        std::function<void(CCmdUI&)> update;
    };

    // Creation steps.
    void CreateCommandActions();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateMenus();
    void CreateKeyboard();
    void CreateTreeBar();
    static void BindMemoryMaps();
    QAction* AddCommandAction(int command);

    // A close the window system asks for (the window manager's close button) is let go while the
    // frame's own close questions or any other modal box are open: the box's answer decides, and
    // the user closes again after it.
    bool HoldsBackWindowSystemClose() const;
    void WatchWindowSystemCloses();

    // Command handlers.
    void RegisterFrameCommands();
    void AddFrameCommand(int command, std::function<void()> run,
                         std::function<void(CCmdUI&)> update = {});
    void AddScreenCommand(int command, std::string_view viewClass);
    void AddDialogCommand(int command);
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnProgramRead();
    void OnProgramWrite();
    void OnImport();
    void OnExport();
    void OnToggleKeypad();
    void OnExtendedFunction();
    void OnFormatPassword();
    int RunCommandDialog(int command);
    bool HasCommandDialog(int command) const;
    static bool IsWriteOffered();
    void TileChildFrames(Qt::Orientation orientation);
    void CascadeChildFrames();
    void ArrangeMinimizedFrames();
    void ListOpenScreens(QMenu& menu);
    void OnCommandTriggered();
    void OnMenuAboutToShow();
    // After Esc in one of the menu bar's menus, the bar gives the keyboard back as well.
    void LeaveMenuBarAfter(const QMenu& menu);
    // Lets go of the focus the menu bar kept after its menus, when it has nowhere to give it back.
    void ReleaseMenuBarFocus();

    // Screens.
    std::unique_ptr<CChildFrame> MakeChildFrame(int frameKind) const;
    CQPXDoc* DocumentForNewView();

    CBitmapClient* client_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* comPortPane_ = nullptr;
    QTimer* statusTimer_ = nullptr;
    CSoftwareKeyboard* keyboard_ = nullptr;
    CMyTreeBar* treeBar_ = nullptr;
    QPointer<CQPXDoc> sharedDocument_;
    QPointer<PrintOptionsPanel> printPanel_;
    std::map<int, QAction*> actions_;
    std::map<int, FrameCommand> frameCommands_;
    std::map<int, QMenu*> popups_;  // by the popup's caption text number
    // The Window menu's entries of the open screens, made afresh each time it opens.
    std::vector<QPointer<QAction>> screenEntries_;
    bool withScreens_ = false;
    bool destroying_ = false;
    // Set while the close questions run, from the first to the store of the placement.
    bool closeQuestionsRunning_ = false;
    bool closingAll_ = false;
    // Counts the times every frame was closed; a posted command runs only in the count it was
    // posted in.
    unsigned closedAllCount_ = 0;
    bool treeVisible_ = false;
    bool toolBarWasVisible_ = true;
    int verticalScalePercent_ = 100;
};
