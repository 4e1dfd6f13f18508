/*
 * Runs the application's start-up and exit, keeps its settings and holds the table of command
 * runners. InitInstance takes the command line, prepares the language, data set and settings, then
 * makes the main frame and opens the file that ScanCommandLine left in startupDataFile_.
 * ExitInstance writes the settings back unless saveSettings_ was cleared by a failed start-up
 * core. Settings and the main window registration go through ProcessObjects::Current(), so the
 * process objects must exist from before InitInstance until after ExitInstance.
 */
#include "app/QPXApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <clocale>
#include <utility>

#include "app/AboutDlg.h"
#include "app/ExposedFrameFit.h"
#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "app/WindowPlacement.h"
#include "core/Common.h"
#include "core/Language.h"
#include "core/LanguageRow.h"
#include "core/NetFrequency.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "files/ExportData.h"
#include "files/ImportData.h"
#include "link/ComPortDlg.h"
#include "link/protocol/RadioCom.h"
#include "link/RadioInfo.h"
#include "link/ReadRadioDlg.h"
#include "link/WriteRadioDlg.h"
#include "print/QPXView.h"
#include "model/Memory.h"
#include "platform/ProcessObjects.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/DropDownToggleKey.h"
#include "ui/FontTypeface.h"
#include "ui/InitCtrl.h"

namespace {

const QString kStepWord = QStringLiteral("step");
const QString kFileWord = QStringLiteral("file=");
const QString kVorlaneFolder = QStringLiteral("Vorlane");
const QString kProductFolder = QStringLiteral("ZTR-5K");
const QString kProgramDataFolder = QStringLiteral("DATA");
constexpr QChar kSeparator = QLatin1Char('/');

SettingsStore& Settings() {
    return ProcessObjects::Current().Settings();
}

QString WithTrailingSeparator(QString folder) {
    if (!folder.endsWith(kSeparator)) {
        folder += kSeparator;
    }
    return folder;
}

// A plain file at the path does not count as a folder, so the callers then fall back to the
// default one.
bool FolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace

CQPXApp& CQPXApp::Instance() {
    return ProcessObjects::Current().Get<CQPXApp>();
}

CQPXApp::CQPXApp() {
    SetCommandRunner(cmd::kRadioInformation, &CRadioInfo::RunCommand);
    SetCommandRunner(cmd::kCommunicationPort, &CComPortDlg::RunCommand);
    SetCommandRunner(cmd::kAppAbout, &CAboutDlg::RunCommand);
    SetCommandRunner(cmd::kProgramRead, &CReadRadioDlg::Run);
    SetCommandRunner(cmd::kProgramWrite, &CWriteRadioDlg::Run);
    SetCommandRunner(cmd::kImport, &CImportData::RunCommand);
    SetCommandRunner(cmd::kExport, &CExportData::RunCommand);
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
CQPXApp::~CQPXApp() = default;

// ---- Start and end

bool CQPXApp::InitInstance() {
    ScanCommandLine(ProcessObjects::Current().Arguments());
    std::setlocale(LC_ALL, "");
    TakeColorDepth();
    CSplashWnd::EnableSplashScreen(true);
    if (!InitStartupCore()) {
        // The core fails only while loading the language, before the settings are read. Saving at
        // exit would then overwrite the stored values with ones never loaded. A failed main frame
        // leaves the flag set, since the settings are in by that time.
        saveSettings_ = false;
        return false;
    }
    if (!CreateMainFrame()) {
        return false;
    }
    RestoreWindowPlacement();
    OpenStartupDataFile();
    mainFrame_->show();
    mainFrame_->PostCommand(cmd::kZoneInformation);
    if (MenuLaunchStartup()) {
        mainFrame_->PostCommand(cmd::kSimpleOperation);
    }
    return true;
}

void CQPXApp::ExitInstance() {
    if (!saveSettings_) {
        return;
    }
    SettingsStore& settings = Settings();
    SaveLastModel();
    // The port is taken from the link itself, so a change made during the run is kept without a
    // separate save.
    settings.WriteInt(kComPortKey, CRadioCom::Instance().GetPortNumber());
    settings.WriteString(kLastFilePathKey, CDataFileNames::Instance().DataFolder());
    settings.WriteString(kLastFileDriveKey, CDataFile::Instance().FolderDrive().ToText());
    SavePasswordSettings();
    settings.WriteInt(kMenuLaunchStartupKey, menuLaunchStartup_);
    settings.WriteString(kLastBmpFilePathKey, CDataFileNames::Instance().BitmapFolder());
}

void CQPXApp::ScanCommandLine(const QStringList& arguments) {
    CNetFrequency::Instance().SetStepFlag(0);
    startupDataFile_.clear();
    bool fileTaken = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.compare(kStepWord, Qt::CaseInsensitive) == 0) {
            CNetFrequency::Instance().SetStepFlag(1);
        } else if (argument.startsWith(kFileWord, Qt::CaseInsensitive) && !fileTaken) {
            const QString name = argument.mid(kFileWord.size());
            if (name.size() <= kMaxPath) {
                startupDataFile_ = name;
                fileTaken = true;
            }
        }
    }
}

bool CQPXApp::InitStartupCore() {
    if (!LoadLanguage()) {
        return false;
    }
    CMemory& memory = CMemory::Instance();
    memory.SetSectionPointers();
    CDataFile::Instance().ClearImage();
    ResetDataFileNames();
    // The narrowing is lossless, as ReadComPort answers only 1 to 256.
    CRadioCom::Instance().SetPortNumber(static_cast<std::uint16_t>(ReadComPort()));
    CDataFileNames::Instance().SetDataFolder(LoadDataFolder());
    // The first save of the run is asked about when another drive lies where the last run left
    // the folder's.
    CDataFile::Instance().FolderDrive().FromText(Settings().ReadString(kLastFileDriveKey));
    LoadBitmapFolderAndCopySample();
    memory.InitDefaults(true);
    // Has to follow InitDefaults, so that the snapshot is taken of the filled new data set and not
    // of the cleared one.
    CDataFile::Instance().TakeSnapshot();
    CInitCtrl::Instance().CreateFonts(util::CFontTypeface{});
    LoadPasswordSettings();
    // The program-execution password is asked for only within a run that set it.
    CDataFileNames::Instance().PasswordSettings().SetProgramProtected(false);
    menuLaunchStartup_ = Settings().ReadInt(kMenuLaunchStartupKey, 1);
    return true;
}

bool CQPXApp::LoadLanguage() {
    CLanguage& language = CLanguage::Instance();
    if (!language.LoadFile()) {
        return false;
    }
    for (const LanguageRow& row : kLanguageRows) {
        // Set before the match is known, so each row tried overwrites the last one's name. When
        // the loop returns true, the guide belongs to the language just chosen.
        language.SetHelpFileName(QString::fromUtf8(
            row.guideFile[0].data(), static_cast<qsizetype>(row.guideFile[0].size())));
        const int index = language.FindLanguageIndex(row.name);
        if (index >= 0) {
            language.SetLanguageIndex(index);
            return true;
        }
    }
    language.SetErrorCode(LanguageAnalys::kErrorMissingText);
    language.ReportError();
    return false;
}

void CQPXApp::TakeColorDepth() {
    // Without a primary screen the depth keeps its initial 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        colorDepth_ = screen->depth();
    }
}

bool CQPXApp::CreateMainFrame() {
    // The helper takes the Qt application by reference, so it is made only when one exists. It is
    // kept once made, even if the frame is created again.
    if (dropDownToggleKey_ == nullptr && QCoreApplication::instance() != nullptr) {
        dropDownToggleKey_ = std::make_unique<CDropDownToggleKey>(*QCoreApplication::instance());
    }
    mainFrame_ = std::make_unique<CMainFrame>();
    // Registered before Create, so the main window is already known while the frame builds itself.
    // On failure the registration is withdrawn before the frame is deleted, or it would point to a
    // destroyed window.
    ProcessObjects::Current().SetMainWindow(mainFrame_.get());
    if (!mainFrame_->Create()) {
        ProcessObjects::Current().SetMainWindow(nullptr);
        mainFrame_.reset();
        return false;
    }
    return true;
}

void CQPXApp::RestoreWindowPlacement() {
    // The window manager may frame the window only once it is shown, and restores a maximised
    // window to the rectangle asked for before: each time the window becomes normal, its title
    // bar and status bar are brought onto the screen.
    CExposedFrameFit::Watch(*mainFrame_);
    const std::optional<WindowPlacement> placement = CMainFrame::LoadWindowPlacement();
    if (placement) {
        placement->ApplyAndShow(*mainFrame_);
    } else {
        mainFrame_->showMaximized();
    }
}

void CQPXApp::OpenStartupDataFile() {
    if (startupDataFile_.isEmpty()) {
        return;
    }
    // A file that cannot be opened does not end the start-up; the frame is just not refreshed.
    if (CDataFile::Instance().OpenPath(mainFrame_.get(), startupDataFile_) ==
        CDataFile::kResultOk) {
        mainFrame_->RefreshAfterLoad();
    }
}

// ---- Settings

int CQPXApp::ReadComPort() {
    // The condition covers both comparisons: 0, -3 and 300 give 1, while 256 is kept.
    const int port = Settings().ReadInt(kComPortKey, kDefaultComPort);
    // A damaged value of any sign falls back to the first port.
    return port < 1 || port > kMaxComPort ? kDefaultComPort : port;
}

QString CQPXApp::LoadDataFolder() {
    const QString stored = Settings().ReadString(kLastFilePathKey);
    // The folder is checked at every start, since it may have been deleted or its drive removed
    // since the last run.
    return FolderExists(stored) ? stored : GetDefaultDataFolder();
}

QString CQPXApp::GetDefaultDataFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A fresh account may have no documents folder yet; it is made first, so that the product
    // folder below it can be made too and the file dialogs start in it.
    if (!documents.isEmpty() && QDir().mkpath(documents)) {
        // AppendAndCreateFolder extends the path in place and answers 0 on failure. If the first
        // subfolder is made but the second is not, the path already holds the first, so it is
        // reset to the documents folder. Calling this method therefore creates folders as well as
        // naming one.
        QString folder = documents;
        if (CCommon::AppendAndCreateFolder(folder, kVorlaneFolder) == 0 ||
            CCommon::AppendAndCreateFolder(folder, kProductFolder) == 0) {
            folder = documents;
        }
        return WithTrailingSeparator(folder);
    }
    const QString program = WithTrailingSeparator(ProcessObjects::Current().ProgramFolder());
    if (QFileInfo::exists(program + kProgramDataFolder)) {
        return program + kProgramDataFolder + kSeparator;
    }
    return program;
}

void CQPXApp::LoadBitmapFolderAndCopySample() {
    const QString stored = Settings().ReadString(kLastBmpFilePathKey);
    CDataFileNames& names = CDataFileNames::Instance();
    names.SetBitmapFolder(FolderExists(stored) ? stored : GetDefaultDataFolder());
    const QString source =
        QDir(ProcessObjects::Current().ProgramFolder()).filePath(kSampleBitmapFile);
    const QString target = QDir(names.BitmapFolder()).filePath(kSampleBitmapFile);
    // A picture of that name the user already keeps there is never replaced.
    if (QFileInfo::exists(source) && !QFileInfo::exists(target)) {
        // A failed copy, for instance into a read-only folder, only leaves the sample out;
        // start-up goes on.
        QFile::copy(source, target);
    }
}

void CQPXApp::LoadPasswordSettings() {
    CDataFileNames::Instance().PasswordSettings().Load(Settings());
}

void CQPXApp::SavePasswordSettings() {
    CDataFileNames::Instance().PasswordSettings().Save(Settings());
}

QString CQPXApp::LastModelText() {
    QStringList pairs;
    for (const std::uint8_t byte : CMemory::Instance().ModelInfoBytes()) {
        // The bytes 0x0A and 0xFF give "0A:FF"; the zero fill keeps each pair two digits wide.
        pairs << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return pairs.join(QLatin1Char(':'));
}

void CQPXApp::SaveLastModel() {
    Settings().WriteString(kLastModelKey, LastModelText());
}

// ---- File names

void CQPXApp::ResetDataFileNames() {
    CDataFileNames::Instance().ResetDataFileNames();
    // Dropped together with the names, so that a password entered for an earlier file does not
    // carry over.
    CDataFile::Instance().ForgetReadPassword();
}

void CQPXApp::ResetSourceFileName() {
    CDataFileNames::Instance().ResetSourceFileName();
}

// ---- Commands

void CQPXApp::SetCommandRunner(int command, CommandRunner runner) {
    // A second runner for the same command replaces the first.
    commandRunners_[command] = std::move(runner);
}

const CQPXApp::CommandRunner* CQPXApp::FindCommandRunner(int command) const {
    const auto found = commandRunners_.find(command);
    // An empty runner counts as none, so storing one withdraws the command. The pointer leads into
    // the map and stays valid when runners for other commands are added.
    return found == commandRunners_.end() || !found->second ? nullptr : &found->second;
}

bool CQPXApp::OnCmdMsg(int command) {
    // Other commands are declined even when a runner is registered for them; their callers have to
    // use FindCommandRunner.
    if (command != cmd::kAppAbout) {
        return false;
    }
    const CommandRunner* about = FindCommandRunner(command);
    if (about == nullptr) {
        return false;
    }
    (*about)(mainFrame_.get());
    return true;
}

bool CQPXApp::OnUpdateCmdUI(CCmdUI& state) const {
    // Tests the same two conditions as OnCmdMsg, so the item is enabled here exactly when choosing
    // it would run something.
    if (state.Id() == cmd::kAppAbout && FindCommandRunner(state.Id()) != nullptr) {
        state.Enable(true);
        return true;
    }
    return false;
}
