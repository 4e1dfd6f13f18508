// The main frame's commands: their actions and keys, the routing, the frame's own handlers and
// their enable rules.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <set>

#include "app/BitmapClient.h"
#include "app/DocTemplates.h"
#include "app/MainFrame.h"
#include "app/MenuTables.h"
#include "app/MyTreeBar.h"
#include "app/MyTreeView.h"
#include "app/QPXApp.h"
#include "core/Common.h"
#include "files/DataFile.h"
#include "files/Merge.h"
#include "fivetone/EncodeDecodeFormatView.h"
#include "fivetone/FormatPasswordDialog.h"
#include "fivetone/MemoryFormat.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/FormView.h"
#include "platform/MessageBoxStyle.h"
#include "ui/ChildFrame.h"
#include "ui/CmdTarget.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/SoftwareKeyboard.h"

using Transceiver::Fivetone::CFormatPasswordDialog;
using Transceiver::Fivetone::CMemoryFormat;

namespace {

// The served model's answers to the menu questions of the frame: it has no DTMF screen, and it
// offers the NXDN and encryption screens and the user's guide.
constexpr bool kModelHasDtmf = false;
constexpr bool kModelHasNxdn = true;
constexpr bool kModelHasEncryption = true;
constexpr bool kModelHasHelpTopics = true;

struct Accelerator {
    int command;
    QKeyCombination keys;
};

// The frame's keys. The screen commands among them reach the frame only to be passed to the
// active screen.
const std::vector<Accelerator>& Accelerators() {
    static const std::vector<Accelerator> accelerators{
        {cmd::kFileNew, Qt::CTRL | Qt::Key_N},
        {cmd::kFileOpen, Qt::CTRL | Qt::Key_O},
        {cmd::kFileSave, Qt::CTRL | Qt::Key_S},
        {cmd::kProgramRead, Qt::CTRL | Qt::Key_R},
        {cmd::kProgramWrite, Qt::CTRL | Qt::Key_W},
        {cmd::kCtrlP, Qt::CTRL | Qt::Key_P},
        {cmd::kCtrlM, Qt::CTRL | Qt::Key_M},
        {cmd::kCtrlT, Qt::CTRL | Qt::Key_T},
        {cmd::kCtrlE, Qt::CTRL | Qt::Key_E},
        {cmd::kTreeView, Qt::CTRL | Qt::Key_0},
        {cmd::kTreeView, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0)},
        {cmd::kTreeFocus, Qt::ALT | Qt::Key_0},
        {cmd::kTreeFocus, QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_0)},
        {cmd::kCopy, Qt::CTRL | Qt::Key_C},
        {cmd::kPaste, Qt::CTRL | Qt::Key_V},
        {cmd::kCtrlShiftD, Qt::CTRL | Qt::SHIFT | Qt::Key_D},
        {cmd::kCtrlAltL, Qt::CTRL | Qt::ALT | Qt::Key_L},
        {cmd::kF6, QKeyCombination(Qt::Key_F6)},
        {cmd::kZoneUp, QKeyCombination(Qt::Key_F7)},
        {cmd::kZoneDown, QKeyCombination(Qt::Key_F8)},
        {cmd::kShiftF8, Qt::SHIFT | Qt::Key_F8},
        {cmd::kZoneEdit, QKeyCombination(Qt::Key_F9)},
        {cmd::kShiftF9, Qt::SHIFT | Qt::Key_F9},
        {cmd::kShiftF10, Qt::SHIFT | Qt::Key_F10},
        {cmd::kChannelEditKey, QKeyCombination(Qt::Key_F11)},
        {cmd::kShiftF11, Qt::SHIFT | Qt::Key_F11},
        {cmd::kShiftF12, Qt::SHIFT | Qt::Key_F12},
    };
    return accelerators;
}

// Commands a key or a tree item sends that the frame takes and does nothing with.
constexpr std::array kIgnoredCommands{cmd::kCtrlP, cmd::kCtrlM, cmd::kCtrlT, cmd::kCtrlE, 32817,
                                      32818,       32787,       32788,       32819};

// The commands F1 on a highlighted menu item gives help for: the items of the File, Edit,
// Program, Tool, Setup and Window menus and the two bars of the View menu.
bool IsInHelpTable(int command) {
    using menu_tables::kPopups;
    for (const MenuPopup& popup : kPopups) {
        if (popup.captionText == menu_tables::kViewCaption ||
            popup.captionText == menu_tables::kHelpCaption) {
            continue;
        }
        for (const MenuRow& row : popup.rows) {
            if (!row.IsSeparator() && row.command == command) {
                return true;
            }
        }
    }
    return command == cmd::kViewToolBar || command == cmd::kViewStatusBar;
}

// The commands that act on the data or replace it. Closing the program (Exit) stores the open
// editor's value in the frame's close handler.
constexpr std::array kCommandsOnTheData{
    cmd::kFileNew,      cmd::kFileOpen,        cmd::kFileSave, cmd::kFileSaveAs, cmd::kProgramRead,
    cmd::kProgramWrite, cmd::kCloseAllWindows, cmd::kImport,   cmd::kExport};

bool ActsOnTheData(int command) {
    return std::ranges::find(kCommandsOnTheData, command) != kCommandsOnTheData.end();
}

bool IsInside(const QWidget* widget, const QWidget* container) {
    return widget != nullptr && container != nullptr &&
           (widget == container || container->isAncestorOf(widget));
}

}  // namespace

// ---- Actions

QAction* CMainFrame::AddCommandAction(int command) {
    const auto found = actions_.find(command);
    if (found != actions_.end()) {
        return found->second;
    }
    auto* action = new QAction(this);
    action->setData(command);
    connect(action, &QAction::triggered, this, &CMainFrame::OnCommandTriggered);
    addAction(action);
    actions_[command] = action;
    return action;
}

void CMainFrame::CreateCommandActions() {
    for (const MenuPopup& popup : menu_tables::kPopups) {
        for (const MenuRow& row : popup.rows) {
            if (!row.IsSeparator()) {
                AddCommandAction(row.command);
            }
        }
    }
    for (const int command : menu_tables::kToolBarButtons) {
        if (command != 0) {
            AddCommandAction(command);
        }
    }
    for (const int command : {cmd::kHelpTopics, cmd::kHelpTopicsAdvanced, cmd::kAppAbout}) {
        AddCommandAction(command);
    }
    std::map<int, QList<QKeySequence>> keys;
    for (const Accelerator& accelerator : Accelerators()) {
        keys[accelerator.command].append(QKeySequence(accelerator.keys));
    }
    for (const auto& [command, sequences] : keys) {
        AddCommandAction(command)->setShortcuts(sequences);
    }
    // F1 over the tool bar or the status bar opens the user's guide. While the focus is in a
    // screen, F1 is the screen's own (its help, or leaving a grid editor), so the frame's key
    // stands aside and the key press reaches the control.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [this] {
        const QWidget* under = QApplication::widgetAt(QCursor::pos());
        if (IsInside(under, toolBar_) || IsInside(under, statusBar())) {
            CCommonWindow::HtmlHelp(this, 0, 0);
        }
    });
    // The focus also moves while the frame is being destroyed, when it is no frame any more.
    connect(qApp, &QApplication::focusChanged, help,
            [frame = QPointer<QWidget>(this), help](QWidget*, QWidget* focus) {
                if (const auto* self = qobject_cast<const CMainFrame*>(frame.data())) {
                    help->setEnabled(!IsInside(focus, self->client_));
                }
            });
    addAction(help);
}

QAction* CMainFrame::CommandAction(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// ---- Routing

bool CMainFrame::RouteCommand(int command) {
    CChildFrame* frame = ActiveChildFrame();
    if (auto* target = frame != nullptr ? dynamic_cast<CCmdTarget*>(frame->View()) : nullptr) {
        if (target->OnCmdMsg(command)) {
            return true;
        }
    }
    const auto found = frameCommands_.find(command);
    if (found != frameCommands_.end()) {
        // What the user is typing belongs to the data the command acts on, however the command
        // came: by its key, which leaves the editor open, as by its menu item or tool bar button.
        if (!ActsOnTheData(command) || CommitPendingEdit()) {
            found->second.run();
        }
        return true;
    }
    return CQPXApp::Instance().OnCmdMsg(command);
}

CCmdUI CMainFrame::QueryCommandState(int command) {
    CCmdUI state(command);
    CChildFrame* frame = ActiveChildFrame();
    if (auto* target = frame != nullptr ? dynamic_cast<CCmdTarget*>(frame->View()) : nullptr) {
        if (target->OnUpdateCmdUI(state)) {
            return state;
        }
    }
    const auto found = frameCommands_.find(command);
    if (found != frameCommands_.end()) {
        if (found->second.update) {
            found->second.update(state);
        } else {
            state.Enable(true);
        }
        return state;
    }
    CQPXApp::Instance().OnUpdateCmdUI(state);
    return state;
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [command, action] : actions_) {
        const CCmdUI state = QueryCommandState(command);
        action->setEnabled(state.IsEnabled());
        if (state.Checked()) {
            action->setCheckable(true);
            action->setChecked(*state.Checked());
        }
    }
}

void CMainFrame::OnCommandTriggered() {
    const auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr) {
        return;
    }
    const int command = action->data().toInt();
    // A menu item chosen: the bar's keyboard mode is over, and so is its hold on the focus.
    ReleaseMenuBarFocus();
    // A key may arrive after the command's state changed and before the bars were refreshed.
    if (!QueryCommandState(command).IsEnabled()) {
        UpdateCommandStates();
        return;
    }
    RouteCommand(command);
    UpdateCommandStates();
}

void CMainFrame::OnMenuAboutToShow() {
    UpdateCommandStates();
}

void CMainFrame::PostCommand(int command) {
    // A screen asks for its companion this way (the key screen for its picture and back); once
    // every frame has closed, such a request is stale and would bring a screen back.
    const unsigned postedIn = closedAllCount_;
    QMetaObject::invokeMethod(
        this,
        [this, command, postedIn] {
            if (postedIn == closedAllCount_) {
                RouteCommand(command);
            }
        },
        Qt::QueuedConnection);
}

bool CMainFrame::HasHelpTopic(int command) {
    return IsInHelpTable(command);
}

bool CMainFrame::OnHelpInfo(int command) {
    if (!HasHelpTopic(command)) {
        return false;
    }
    CCommonWindow::HtmlHelp(this, 0, command);
    return true;
}

bool CMainFrame::CommitPendingEdit() {
    CChildFrame* frame = ActiveChildFrame();
    return frame == nullptr || frame->CommitPendingEdit(CChildFrame::AfterStore::BackToField);
}

// ---- The frame's handlers

void CMainFrame::AddFrameCommand(int command, std::function<void()> run,
                                 std::function<void(CCmdUI&)> update) {
    frameCommands_[command] = FrameCommand{std::move(run), std::move(update)};
}

void CMainFrame::AddScreenCommand(int command, std::string_view viewClass) {
    AddFrameCommand(
        command, [this, viewClass] { OpenView(viewClass); },
        [viewClass](CCmdUI& state) {
            state.Enable(CQPXApp::Instance().Templates().CanOpen(viewClass));
        });
}

void CMainFrame::AddDialogCommand(int command) {
    AddFrameCommand(
        command, [this, command] { RunCommandDialog(command); },
        [this, command](CCmdUI& state) { state.Enable(HasCommandDialog(command)); });
}

bool CMainFrame::HasCommandDialog(int command) const {
    return CQPXApp::Instance().FindCommandRunner(command) != nullptr;
}

int CMainFrame::RunCommandDialog(int command) {
    const CQPXApp::CommandRunner* runner = CQPXApp::Instance().FindCommandRunner(command);
    return runner != nullptr ? (*runner)(this) : msgbox::kIdCancel;
}

bool CMainFrame::IsWriteOffered() {
    return CMemory::Instance().Edit().main[CMemory::kModelInfoOffset + CMemory::kModelInfoSize] ==
           kWritableMark;
}

void CMainFrame::RegisterFrameCommands() {
    AddFrameCommand(cmd::kFileNew, [this] { OnFileNew(); });
    AddFrameCommand(cmd::kFileOpen, [this] { OnFileOpen(); });
    AddFrameCommand(cmd::kFileSave, [this] { OnFileSave(); });
    AddFrameCommand(cmd::kFileSaveAs, [this] { OnFileSaveAs(); });
    AddFrameCommand(cmd::kAppExit, [this] {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });

    AddFrameCommand(
        cmd::kProgramRead, [this] { OnProgramRead(); },
        [this](CCmdUI& state) { state.Enable(HasCommandDialog(cmd::kProgramRead)); });
    AddFrameCommand(
        cmd::kProgramWrite, [this] { OnProgramWrite(); },
        [this](CCmdUI& state) {
            state.Enable(HasCommandDialog(cmd::kProgramWrite) && IsWriteOffered());
        });
    AddDialogCommand(cmd::kRadioInformation);
    AddFrameCommand(
        cmd::kCommunicationPort,
        [this] {
            RunCommandDialog(cmd::kCommunicationPort);
            ShowComPortPane();
        },
        [this](CCmdUI& state) { state.Enable(HasCommandDialog(cmd::kCommunicationPort)); });
    AddFrameCommand(
        cmd::kImport, [this] { OnImport(); },
        [this](CCmdUI& state) { state.Enable(HasCommandDialog(cmd::kImport)); });
    AddFrameCommand(
        cmd::kExport, [this] { OnExport(); },
        [this](CCmdUI& state) { state.Enable(HasCommandDialog(cmd::kExport)); });
    // The format password exists only with the 5-tone memory observer, which this model has not.
    AddFrameCommand(cmd::kFormatPassword, [this] { OnFormatPassword(); });

    AddFrameCommand(
        cmd::kKeypad, [this] { OnToggleKeypad(); },
        [this](CCmdUI& state) { state.SetCheck(keyboard_ != nullptr && keyboard_->isVisible()); });
    // Nothing shows the navigation tree bar: Ctrl+0 only keeps its check mark and the flag in
    // step with the bar, and Alt+0 focuses the tree only while the bar is up.
    AddFrameCommand(
        cmd::kTreeView, [] {},
        [this](CCmdUI& state) {
            treeVisible_ = treeBar_ != nullptr && treeBar_->isVisible();
            state.SetCheck(treeVisible_);
        });
    AddFrameCommand(cmd::kTreeFocus, [this] {
        if (treeVisible_ && treeBar_ != nullptr) {
            treeBar_->Tree()->setFocus();
        }
    });
    for (const int command : kIgnoredCommands) {
        AddFrameCommand(command, [] {});
    }

    AddFrameCommand(
        cmd::kViewToolBar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); },
        [this](CCmdUI& state) { state.SetCheck(toolBar_->isVisible()); });
    AddFrameCommand(
        cmd::kViewStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
        [this](CCmdUI& state) { state.SetCheck(statusBar()->isVisible()); });

    const auto whileScreensOpen = [this](CCmdUI& state) {
        state.Enable(!client_->subWindowList().isEmpty());
    };
    AddFrameCommand(
        cmd::kWindowCascade, [this] { CascadeChildFrames(); }, whileScreensOpen);
    AddFrameCommand(
        cmd::kWindowTileHorizontal, [this] { TileChildFrames(Qt::Horizontal); }, whileScreensOpen);
    AddFrameCommand(
        cmd::kWindowTileVertical, [this] { TileChildFrames(Qt::Vertical); }, whileScreensOpen);
    AddFrameCommand(
        cmd::kWindowArrange, [this] { ArrangeMinimizedFrames(); }, whileScreensOpen);
    AddFrameCommand(cmd::kCloseAllWindows, [this] { CloseAllChildFrames(); });

    AddFrameCommand(
        cmd::kHelpTopics, [this] { CCommonWindow::HtmlHelp(this, 0, 0); },
        [](CCmdUI& state) { state.Enable(kModelHasHelpTopics); });
    AddFrameCommand(cmd::kHelpTopicsAdvanced, [this] {
        CCommonWindow::SelectHelpFile(1);
        CCommonWindow::HtmlHelp(this, 0, 0);
    });

    for (const ScreenTemplate& screen : kScreenTemplates) {
        if (screen.command != 0 && screen.command != cmd::kExtendedFunction) {
            AddScreenCommand(screen.command, screen.viewClass);
        }
    }
    // The 5-tone screens show the settings of their memory observer, which only a model with
    // 5-tone data has: without it they stay closed. The formats stay closed too while their
    // password is stored and not given.
    const auto whileObserved = [this](int command, std::string_view viewClass, bool (*offered)()) {
        AddFrameCommand(
            command,
            [this, viewClass, offered] {
                if (offered()) {
                    OpenView(viewClass);
                }
            },
            [viewClass, offered](CCmdUI& state) {
                state.Enable(offered() && CQPXApp::Instance().Templates().CanOpen(viewClass));
            });
    };
    const auto formatsOffered = [] {
        const CMemoryFormat* formats = CMemory::Instance().FormatObserver();
        return formats != nullptr && formats->IsPasswordFree();
    };
    whileObserved(cmd::kFivetoneSystemParameter, "C5ToneSystemParameter",
                  [] { return CMemory::Instance().SystemParameterObserver() != nullptr; });
    whileObserved(cmd::kEncodeDecode, "CEncodeDecodeView",
                  [] { return CMemory::Instance().EncodeDecodeObserver() != nullptr; });
    whileObserved(cmd::kEncodeDecodeFormat, "CEncodeDecodeFormatView", formatsOffered);
    whileObserved(cmd::kEncodeDecodeFormatAlternate, "CEncodeDecodeFormatView", formatsOffered);
    AddFrameCommand(
        cmd::kExtendedFunction, [this] { OnExtendedFunction(); },
        [](CCmdUI& state) {
            const bool mobile = CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio;
            state.Enable(mobile && CQPXApp::Instance().Templates().CanOpen("CExtFuncView"));
        });
    const auto withModel = [](int command, bool offered) {
        return [command, offered](CCmdUI& state) {
            const CDocTemplates& templates = CQPXApp::Instance().Templates();
            for (const ScreenTemplate& screen : kScreenTemplates) {
                if (screen.command == command) {
                    state.Enable(offered && templates.CanOpen(screen.viewClass));
                }
            }
        };
    };
    frameCommands_[cmd::kDtmf].update = withModel(cmd::kDtmf, kModelHasDtmf);
    frameCommands_[cmd::kNxdn].update = withModel(cmd::kNxdn, kModelHasNxdn);
    frameCommands_[cmd::kEncryption].update = withModel(cmd::kEncryption, kModelHasEncryption);
}

void CMainFrame::OnFormatPassword() {
    CMemoryFormat* formats = CMemory::Instance().FormatObserver();
    if (formats == nullptr || formats->ConfirmDiscardEdits() == 1) {
        return;
    }
    CFormatPasswordDialog dialog(*formats, this);
    dialog.SetMode(0);
    if (dialog.DoModal() != msgbox::kIdOk) {
        return;
    }
    // A new or given password starts the format screen afresh.
    formats->ClearEditedFlag();
    if (auto* screen = FindView<CEncodeDecodeFormatView>()) {
        screen->CloseFrame();
    }
    RebuildMenus(!client_->subWindowList().isEmpty());
}

// ---- File commands

void CMainFrame::OnFileNew() {
    if (CDataFile::Instance().NewData(this) != CDataFile::kResultOk) {
        return;
    }
    // The screens showed the data that is gone.
    CloseAllChildFrames();
    UpdateCaption();
    PostCommand(cmd::kZoneInformation);
    if (CRadioModel::Instance().HasFivetoneData()) {
        CMemory::Instance().CreateFivetoneObservers();
    }
}

void CMainFrame::OnFileOpen() {
    if (CDataFile::Instance().Open(this) == CDataFile::kResultOk) {
        RefreshAfterLoad();
    }
}

void CMainFrame::OnFileSave() {
    CDataFile::Instance().Save(this);
}

void CMainFrame::OnFileSaveAs() {
    // A model with source files would ask for the file type first; this one saves data files.
    CDataFile::Instance().SaveAs(this, CDataFile::kSaveData);
}

// ---- Radio and exchange commands

void CMainFrame::OnProgramRead() {
    if (CDataFile::Instance().AskSaveChanges(this) != 0) {
        return;
    }
    if (RunCommandDialog(cmd::kProgramRead) != msgbox::kIdOk) {
        return;
    }
    CloseAllChildFrames();
    CDataFile::Instance().CopyReadToEdit();
    CRadioModel& model = CRadioModel::Instance();
    model.ApplyBandLimits();
    CMemory& memory = CMemory::Instance();
    memory.ConvertAfterLoad(0);
    memory.SetIdListPointers();
    // The radio's zeroize setting is never carried into the next write unasked.
    const std::span<std::uint8_t> feature = memory.Sections().FeatureBlock;
    if (feature.size() > kZeroizeByte) {
        feature[kZeroizeByte] = kZeroizeOff;
    }
    CMerge::Instance().Clear();
    memory.ApplyOptionSummaryAfterRead();
    CDataFile::Instance().TakeSnapshot();
    CQPXApp::ResetDataFileNames();
    RebuildMenus(false);
    UpdateCaption();
    ClearCopyBuffers();
    PostCommand(cmd::kZoneInformation);
    if (model.HasFivetoneData()) {
        memory.CreateFivetoneObservers();
    }
    memory.SaveBackup();
    memory.SaveReference();
}

void CMainFrame::OnProgramWrite() {
    if (!IsWriteOffered()) {
        return;
    }
    RunCommandDialog(cmd::kProgramWrite);
}

void CMainFrame::OnImport() {
    if (RunCommandDialog(cmd::kImport) == 0) {
        CloseAllChildFrames();
        PostCommand(cmd::kZoneInformation);
    }
}

void CMainFrame::OnExport() {
    RunCommandDialog(cmd::kExport);
}

void CMainFrame::OnExtendedFunction() {
    const bool mobile = CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio;
    OpenView(mobile ? "CExtFuncView" : "COptBoardView");
}

void CMainFrame::OnToggleKeypad() {
    if (keyboard_->isVisible()) {
        keyboard_->hide();
        return;
    }
    keyboard_->move(geometry().topLeft());
    keyboard_->show();
    keyboard_->update();
}
