#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <string>
#include <utility>

#include "app/BitmapClient.h"
#include "app/ExposedFrameFit.h"
#include "app/MemMapDlg.h"
#include "app/MenuTables.h"
#include "app/MyTreeBar.h"
#include "app/MyTreeView.h"
#include "app/QPXApp.h"
#include "app/SplashWnd.h"
#include "app/ToolBarIcons.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/ProductName.h"
#include "core/ViewNotifier.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "link/protocol/RadioCom.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "platform/FormView.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "ui/CmdTarget.h"
#include "ui/CommandIds.h"
#include "ui/GridMenu.h"
#include "ui/SoftwareKeyboard.h"

namespace {

const QString kLastWinPosKey = QStringLiteral("LastWinPos");
// Program messages the frame answers with 0 and nothing else.
constexpr unsigned kIgnoredMessage = 0x8064;
constexpr int kPaneMargin = 8;
constexpr int kDefaultLogicalDpi = 96;
constexpr int kPercent = 100;

QString ProductName() {
    return QString::fromLatin1(kProductName.data(), static_cast<qsizetype>(kProductName.size()));
}

QString UiText(int number) {
    return CLanguage::Instance().GetUiText(number);
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(ProductName());
}

CMainFrame::~CMainFrame() {
    // The screens go while the frame is still whole: closing them reaches back into it.
    destroying_ = true;
    // A screen whose focused field commits as its frame goes asks after the other screens; by
    // then the client area is half gone, so it is no longer handed out.
    delete std::exchange(client_, nullptr);
}

CMainFrame* CMainFrame::Instance() {
    if (!ProcessObjects::Exists()) {
        return nullptr;
    }
    return qobject_cast<CMainFrame*>(ProcessObjects::Current().MainWindow());
}

// ---- Creation

bool CMainFrame::Create() {
    const int dpiY = logicalDpiY() > 0 ? logicalDpiY() : kDefaultLogicalDpi;
    verticalScalePercent_ = dpiY * kPercent / kDefaultLogicalDpi;

    client_ = new CBitmapClient(this);
    connect(&CViewNotifier::Instance(), &CViewNotifier::CloseAllViewsRequested, this,
            &CMainFrame::CloseAllChildFrames);
    connect(&CViewNotifier::Instance(), &CViewNotifier::ZoneInformationRequested, this,
            [this] { PostCommand(cmd::kZoneInformation); });
    connect(&CViewNotifier::Instance(), &CViewNotifier::DataFileNamesChanged, this,
            &CMainFrame::UpdateCaption);
    connect(&CViewNotifier::Instance(), &CViewNotifier::FrameBarsChanged, this, [this] {
        CMyTreeView* tree = GetTreeView();
        if (tree != nullptr && tree->isVisible()) {
            tree->setUpdatesEnabled(true);
            tree->update();
        }
    });
    client_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    client_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(client_);
    connect(client_, &QMdiArea::subWindowActivated, this, [this] {
        if (!destroying_) {
            UpdateCommandStates();
        }
    });

    CreateCommandActions();
    CreateToolBar();
    CreateStatusBar();
    CreateMenus();
    RebuildMenus(false);
    RegisterFrameCommands();
    CreateTreeBar();
    CSplashWnd::ShowSplashScreen(this, CQPXApp::Instance().ColorDepth());

    // The status timer keeps the enabled states and check marks of the bars current.
    statusTimer_ = new QTimer(this);
    statusTimer_->setInterval(kStatusTimerMs);
    connect(statusTimer_, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    statusTimer_->start();

    UpdateCaption();
    ShowComPortPane();
    BindMemoryMaps();
    CreateKeyboard();
    UpdateCommandStates();
    return client_ != nullptr && toolBar_ != nullptr && comPortPane_ != nullptr &&
           treeBar_ != nullptr && keyboard_ != nullptr;
}

void CMainFrame::CreateTreeBar() {
    treeBar_ = new CMyTreeBar(this);
    treeBar_->setObjectName(QStringLiteral("TreeBar"));
    addDockWidget(Qt::LeftDockWidgetArea, treeBar_);
    // No command of this program shows the bar; it is filled only if it is up already.
    treeBar_->hide();
    if (treeBar_->isVisible()) {
        treeBar_->Rebuild();
    }
}

QMenu* CMainFrame::createPopupMenu() {
    return nullptr;
}

CMyTreeView* CMainFrame::GetTreeView() const {
    return treeBar_ != nullptr ? treeBar_->Tree() : nullptr;
}

// The memory-map windows show the edit copy of their area and collect edits in its as-read copy;
// the option summary is edited in place.
void CMainFrame::BindMemoryMaps() {
    CMemory::ImageAreas& edit = CMemory::Instance().Edit();
    CMemory::ImageAreas& asRead = CMemory::Instance().AsRead();
    const CLanguage& language = CLanguage::Instance();
    CMemMapDlg::Window(CMemMapDlg::kMainImageWindow).Bind(edit.main, asRead.main, true, true);
    CMemMapDlg::Window(CMemMapDlg::kCommonAreaWindow)
        .Bind(edit.common, asRead.common, true, true,
              language.GetText(CMemMapDlg::kCommonAreaCaptionText));
    CMemMapDlg& readOnly = CMemMapDlg::Window(CMemMapDlg::kRadioReadOnlyWindow);
    readOnly.BindAt(edit.radioReadOnly, asRead.radioReadOnly, false, true,
                    CMemory::kRadioReadOnlyAreaAddress,
                    language.GetText(CMemMapDlg::kRadioReadOnlyCaptionText));
    readOnly.SetHelp(true, CMemMapDlg::kRadioReadOnlyHelpContext);
    CMemMapDlg::Window(CMemMapDlg::kOptionSummaryWindow)
        .BindAt(edit.optionSummary, edit.optionSummary, false, true,
                CMemory::kOptionSummaryAreaAddress,
                language.GetText(CMemMapDlg::kOptionSummaryCaptionText));
    CMemMapDlg::Window(CMemMapDlg::kChannelSideWindow)
        .BindAt(edit.channelSide, asRead.channelSide, true, true, CMemory::kChannelSideAreaAddress,
                language.GetText(CMemMapDlg::kChannelSideCaptionText));
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setIconSize(QSize(CToolBarIcons::kWidth, CToolBarIcons::kHeight));
    toolBar_->setMovable(true);
    for (const int command : menu_tables::kToolBarButtons) {
        if (command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = CommandAction(command);
        action->setIcon(CToolBarIcons::Icon(command));
        toolBar_->addAction(action);
    }
    for (const menu_tables::ToolTipRow& row : menu_tables::kToolTips) {
        CommandAction(row.command)->setToolTip(UiText(row.textNumber));
    }
    CommandAction(cmd::kAppAbout)
        ->setToolTip(
            Cp932::ToUnicode(WithProductName(CLanguage::Instance().GetText(kAboutToolTipText))));
}

void CMainFrame::CreateStatusBar() {
    comPortPane_ = new QLabel(this);
    comPortPane_->setAlignment(Qt::AlignCenter);
    comPortPane_->installEventFilter(this);
    statusBar()->addPermanentWidget(comPortPane_);
}

void CMainFrame::CreateMenus() {
    menuBar()->installEventFilter(this);
    for (const MenuPopup& popup : menu_tables::kPopups) {
        QMenu* menu = menuBar()->addMenu(UiText(popup.captionText));
        popups_[popup.captionText] = menu;
        for (const MenuRow& row : popup.rows) {
            if (row.IsSeparator()) {
                menu->addSeparator();
            } else {
                menu->addAction(CommandAction(row.command));
            }
        }
        menu->installEventFilter(this);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::OnMenuAboutToShow);
        if (popup.captionText == menu_tables::kWindowCaption) {
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListOpenScreens(*menu); });
        }
    }
}

void CMainFrame::CreateKeyboard() {
    keyboard_ = new CSoftwareKeyboard(this);
    keyboard_->setWindowFlag(Qt::Tool);
    keyboard_->hide();
}

// ---- Menus, caption and status bar

void CMainFrame::RebuildMenus(bool withScreens) {
    withScreens_ = withScreens;
    for (const MenuPopup& popup : menu_tables::kPopups) {
        QMenu* menu = popups_.at(popup.captionText);
        menu->setTitle(UiText(popup.captionText));
        menu->menuAction()->setVisible(withScreens || !popup.screensOnly);
        for (const MenuRow& row : popup.rows) {
            if (!row.IsSeparator()) {
                CommandAction(row.command)->setText(UiText(row.textNumber));
            }
        }
    }
    BuildHelpMenu(*popups_.at(menu_tables::kHelpCaption),
                  [this](int command) { return CommandAction(command); });
    menuBar()->update();
}

void CMainFrame::BuildHelpMenu(QMenu& menu, const std::function<QAction*(int)>& commandAction) {
    menu.clear();
    std::vector<QAction*> items;
    for (const CRadioModel::HelpMenuItem& item : CRadioModel::GetHelpMenuItems()) {
        if (QAction* action = commandAction(item.command)) {
            action->setText(Cp932::ToUnicode(item.text));
            items.push_back(action);
        }
    }
    // A separator only ever stands between two items.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            menu.addSeparator();
        }
        menu.addAction(items[i]);
    }
}

QString CMainFrame::CaptionText() {
    const QString model = Cp932::ToUnicode(CRadioModel::Instance().FormatCaptionModelText());
    const CDataFileNames& names = CDataFileNames::Instance();
    QString caption = ProductName() + QStringLiteral("  [ ") + model + QStringLiteral(" ]");
    if (CRadioModel::Instance().HasSourceFiles()) {
        caption += QStringLiteral(" [ ") + UiText(kSourceCaptionDataLabelText) +
                   QStringLiteral(" : ") + names.DataFileName() + QStringLiteral(" ] [ ") +
                   UiText(kSourceCaptionSourceLabelText) + QStringLiteral(" : ") +
                   names.SourceFileName() + QStringLiteral(" ]");
    } else {
        caption += QStringLiteral(" [ ") + UiText(kDataFileLabelText) + QStringLiteral(" : ") +
                   names.DataFileName() + QStringLiteral(" ]");
    }
    return caption;
}

void CMainFrame::UpdateCaption() {
    setWindowTitle(CaptionText());
}

void CMainFrame::SetPaneTextFitted(QLabel& pane, const QString& text) {
    pane.setFixedWidth(pane.fontMetrics().horizontalAdvance(text) + kPaneMargin);
    pane.setText(text);
}

void CMainFrame::ShowComPortPane() {
    SetPaneTextFitted(*comPortPane_,
                      QStringLiteral("COM%1").arg(CRadioCom::Instance().GetPortNumber()));
}

// ---- Placement

std::optional<WindowPlacement> CMainFrame::LoadWindowPlacement() {
    SettingsStore& settings = ProcessObjects::Current().Settings();
    if (!settings.Contains(kLastWinPosKey)) {
        return std::nullopt;
    }
    return WindowPlacement::Parse(settings.ReadString(kLastWinPosKey));
}

void CMainFrame::SaveWindowPlacement(const WindowPlacement& placement) {
    ProcessObjects::Current().Settings().WriteString(kLastWinPosKey, placement.Format());
}

// ---- Print preview and the keypad bar

void CMainFrame::ShowMenuBar(bool show) {
    if (show) {
        RebuildMenus(false);
    }
    menuBar()->setVisible(show);
}

void CMainFrame::HideToolBarForPreview(bool restore) {
    if (!restore) {
        toolBarWasVisible_ = toolBar_->isVisible();
        toolBar_->hide();
    } else if (toolBarWasVisible_) {
        toolBar_->show();
    }
}

int CMainFrame::EnableSoftwareKeyboard(bool enable) {
    return keyboard_ != nullptr ? keyboard_->EnableKeys(enable) : 0;
}

// ---- Grid menu

bool CMainFrame::ShowGridMenu(FormView* view, CMyFlexGrid& grid, int trigger, bool pasteEnabled,
                              bool copyDisabled) {
    const CGridMenu::Choice choice =
        CGridMenu::Show(view, grid, trigger, pasteEnabled, copyDisabled);
    if (choice.command != 0) {
        if (auto* target = dynamic_cast<CCmdTarget*>(view)) {
            target->OnCmdMsg(choice.command);
        }
    }
    return choice.shown;
}

// ---- Events

bool CMainFrame::event(QEvent* event) {
    switch (AppMessageEvent::MessageOf(*event)) {
        case 0:
            if (event->type() == QEvent::WinIdChange) {
                WatchWindowSystemCloses();
            }
            return QMainWindow::event(event);
        case appmsg::kOpenView: {
            auto* message = static_cast<AppMessageEvent*>(event);
            message->SetResult(OnOpenViewMessage(static_cast<int>(message->WParam())));
            return true;
        }
        case appmsg::kRefreshAllViews:
            static_cast<AppMessageEvent*>(event)->SetResult(RefreshAllViews());
            return true;
        case kIgnoredMessage:
        default:
            static_cast<AppMessageEvent*>(event)->SetResult(0);
            return true;
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == windowHandle() &&
        HoldsBackWindowSystemClose()) {
        event->ignore();
        return true;
    }
    if (watched == comPortPane_ && event->type() == QEvent::MouseButtonDblClick) {
        PostCommand(cmd::kCommunicationPort);
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            if (const QAction* action = menu->activeAction()) {
                OnHelpInfo(action->data().toInt());
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto* menu = qobject_cast<QMenu*>(watched);
            menu != nullptr && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            LeaveMenuBarAfter(*menu);
        } else if (watched == menuBar()) {
            QMetaObject::invokeMethod(
                this, [this] { ReleaseMenuBarFocus(); }, Qt::QueuedConnection);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::LeaveMenuBarAfter(const QMenu& menu) {
    QMenuBar* bar = menuBar();
    if (!bar->actions().contains(menu.menuAction())) {
        return;
    }
    // Esc closes the menu and leaves the bar in its keyboard mode, which this style does not mark:
    // the next arrow key would open the menu again instead of moving in the screen. The bar's own
    // Esc ends that mode and gives the keyboard back to where it was before the menu.
    QMetaObject::invokeMethod(
        this,
        [this, bar] {
            if (bar->hasFocus() && bar->activeAction() != nullptr) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &escape);
            }
            ReleaseMenuBarFocus();
        },
        Qt::QueuedConnection);
}

void CMainFrame::ReleaseMenuBarFocus() {
    // Out of its keyboard mode the bar gives the focus back to the control that had it before the
    // menu. A control that has gone meanwhile (a grid cell's editor closes when the menu takes the
    // focus) cannot take it, and the bar would keep the keys with nothing to do with them: the
    // focus is let go instead, and the screen takes it back.
    QMenuBar* bar = menuBar();
    if (bar->hasFocus() && bar->activeAction() == nullptr &&
        QApplication::activePopupWidget() == nullptr) {
        bar->clearFocus();
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        EnableSoftwareKeyboard(isActiveWindow());
    }
    QMainWindow::changeEvent(event);
}

// The window system's close reaches the frame's native window first. Qt drops one that comes
// while a modal box blocks the window, but not while the frame's own close() is running: the
// questions of File > Exit run inside it, and a close from the window manager would then go
// through at once, without the questions, and end the program with the change unsaved and the
// placement unstored. Such a close is dropped here as Qt drops the others; the user closes again
// once the box is answered.
void CMainFrame::WatchWindowSystemCloses() {
    if (QWindow* window = windowHandle()) {
        window->installEventFilter(this);
    }
}

bool CMainFrame::HoldsBackWindowSystemClose() const {
    return closeQuestionsRunning_ || QApplication::activeModalWidget() != nullptr;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    const QScopedValueRollback questionsRunning(closeQuestionsRunning_, true);
    if (!CommitPendingEdit()) {
        event->ignore();
        return;
    }
    const CLanguage& language = CLanguage::Instance();
    if (CMessage::Instance().Show(this, language.GetText(kCloseQuestionText),
                                  language.GetText(kCloseQuestionCaption),
                                  msgbox::kOkCancel | msgbox::kIconQuestion) != msgbox::kIdOk) {
        event->ignore();
        return;
    }
    if (CDataFile::Instance().AskSaveChanges(this) != 0) {
        event->ignore();
        return;
    }
    SaveWindowPlacement(WindowPlacement::Of(CExposedFrameFit::CountsAsMaximised(*this),
                                            CExposedFrameFit::UsersNormalGeometry(*this)));
    statusTimer_->stop();
    QMainWindow::closeEvent(event);
}
