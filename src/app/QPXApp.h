#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "app/DocTemplates.h"
#include "link/protocol/RadioCom.h"

class CCmdUI;
class CMainFrame;
class CQPXView;
class QWidget;

// The application object: what the program keeps for the whole run besides the radio data. Its
// start-up reads the command line, loads the language, prepares a new data set, reads the user's
// settings, registers the screens and makes the main frame; its exit writes the settings back.
// Everything kept between runs lives in the settings group "Backup".
class CDropDownToggleKey;

class CQPXApp {
public:
    // The longest file name a command line or a stored folder may hold.
    static constexpr int kMaxPath = 260;
    static constexpr int kMaxComPort = 256;
    static constexpr int kDefaultComPort = 1;
    // The Encrypt Mode flag's value from construction on: keys come from the clock.
    static constexpr int kEncryptModeOn = CRadioCom::kEncryptModeOn;

    static inline const QString kSampleBitmapFile = QStringLiteral("Portable_Sample.bmp");

    // Settings values of the group "Backup".
    static inline const QString kComPortKey = QStringLiteral("ComPort");
    static inline const QString kLastFilePathKey = QStringLiteral("LastFilePath");
    // The drive the data folder lay on when the run that wrote "LastFilePath" last opened a file
    // from it or saved one into it; missing where an earlier version wrote the folder.
    static inline const QString kLastFileDriveKey = QStringLiteral("LastFileDrive");
    static inline const QString kMenuLaunchStartupKey = QStringLiteral("MenuLaunchStartup");
    static inline const QString kLastModelKey = QStringLiteral("LastModel");
    static inline const QString kLastBmpFilePathKey = QStringLiteral("LastBmpFilePath");

    // What a command that shows a dialog or runs a file exchange does; answers the dialog's
    // result (msgbox::kIdOk for OK) or the exchange's result code. The dialogs of the radio read
    // and write, the COM-port chooser, the radio information, the About box and the text
    // exchange are registered here by their own code; until then their commands stay disabled.
    using CommandRunner = std::function<int(QWidget* owner)>;

    static CQPXApp& Instance();

    CQPXApp();
    ~CQPXApp();
    CQPXApp(const CQPXApp&) = delete;
    CQPXApp& operator=(const CQPXApp&) = delete;

    // ---- Start and end.

    // The start-up sequence up to the shown main window and its first posted commands; false
    // ends the program.
    bool InitInstance();
    // Writes the settings unless the start-up core failed.
    void ExitInstance();

    // Takes the program's own words from the command line: "step" and the first "file=".
    void ScanCommandLine(const QStringList& arguments);
    // Language, new data set, settings and fonts; false (after the error box) ends the program.
    bool InitStartupCore();
    // Loads the language file and picks the first language it offers of Japanese and English; on
    // failure the error box has been shown and the program must end.
    bool LoadLanguage();

    // ---- Settings.

    // The stored COM port, 1 when it lies outside 1-256.
    static int ReadComPort();
    // The stored data folder when it exists, else the default one.
    static QString LoadDataFolder();
    // Documents/Vorlane/ZTR-5K/ (made when missing), else the documents folder, else the
    // program's folder (its "DATA" folder when it has one); always with a trailing separator.
    static QString GetDefaultDataFolder();
    // "DataFile" and "Protect" into and out of the password settings of the file commands.
    static void LoadPasswordSettings();
    static void SavePasswordSettings();
    // The model information bytes of the edit image as "%02X" pairs joined by ":".
    static QString LastModelText();
    static void SaveLastModel();

    // ---- File names and folders. The file commands keep the current names, the data folder and
    // the password settings (CDataFileNames); the application resets them and fills them from
    // the settings at start-up.

    // The current data, source and export file names back to their defaults.
    static void ResetDataFileNames();
    static void ResetSourceFileName();

    // The data file named on the command line; empty when none.
    const QString& StartupDataFile() const { return startupDataFile_; }

    // ---- Flags and settings of the run.

    // 1: the radio link's session key and the data files' key byte come from the clock.
    int EncryptMode() const { return encryptMode_; }
    // Set by the support utility screen; passed to the display-customisation import.
    int FileInformation() const { return fileInformation_; }
    void SetFileInformation(int flag) { fileInformation_ = flag; }
    bool SaveSettingsFlag() const { return saveSettings_; }
    bool MenuLaunchStartup() const { return menuLaunchStartup_ != 0; }
    void SetMenuLaunchStartup(bool on) { menuLaunchStartup_ = on ? 1 : 0; }
    // Bits per pixel of the screen, taken at start-up.
    int ColorDepth() const { return colorDepth_; }
    // Whether the main frame shows the splash window when it is made; set by the start-up.
    bool ShowSplash() const { return showSplash_; }
    void SetShowSplash(bool show) { showSplash_ = show; }

    // ---- Screens, dialogs and commands.

    CDocTemplates& Templates() { return templates_; }

    void SetCommandRunner(int command, CommandRunner runner);
    // Null when the command's dialog is not there.
    const CommandRunner* FindCommandRunner(int command) const;

    // The application's own commands (the About box); the last stop of the command routing.
    bool OnCmdMsg(int command);
    bool OnUpdateCmdUI(CCmdUI& state) const;

    // ---- Printing.

    // The print set-up on the application's printer (a PDF file is on offer too); the chosen
    // printer and orientation stay for the run. Answers msgbox::kIdOk or msgbox::kIdCancel.
    static int ShowPrintSetup(QWidget* owner);
    // A new print document with its print view, which CMainFrame::FindActivePrintView finds. A
    // print view shows no window of its own.
    void NewDocument();
    // The print view of the current print document; null when none.
    CQPXView* PrintView() const { return printView_.get(); }
    // Ends the print document after its job.
    void ClosePrintDocument();

    // The main frame made by the start-up; null before it and when its creation failed.
    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    // Makes the main frame and registers it as the main window; false when it failed.
    bool CreateMainFrame();

private:
    void TakeColorDepth();
    void LoadBitmapFolderAndCopySample();
    void RestoreWindowPlacement();
    void OpenStartupDataFile();

    QString startupDataFile_;
    int colorDepth_ = 0;
    int encryptMode_ = kEncryptModeOn;
    int fileInformation_ = 0;
    int menuLaunchStartup_ = 1;
    bool saveSettings_ = true;
    bool showSplash_ = false;
    CDocTemplates templates_;
    std::map<int, CommandRunner> commandRunners_;
    std::unique_ptr<CMainFrame> mainFrame_;
    std::unique_ptr<CQPXView> printView_;
    // Alt+Up drops a closed list and closes a dropped one in every window of the program.
    std::unique_ptr<CDropDownToggleKey> dropDownToggleKey_;
};
