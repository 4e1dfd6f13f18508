#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "files/DataFileNames.h"
#include "files/FolderDrive.h"

class QIODevice;
class QWidget;

// The data files of the program and the operations on the image buffers that the file commands
// use: clearing the edit image, copying between the edit image and the as-read copies, and the
// snapshot that the question about unsaved changes compares against.
//
// A data file (".dat") holds the whole image behind a 64-byte header; a source file (".sdt")
// holds the merge store behind the same header. The File menu's New, Open, Save and Save As run
// through here; the main frame refreshes its screens after a successful open.
class CDataFile {
public:
    // Result codes of reading and writing; each failing one has its own message.
    static constexpr int kResultOk = 0;
    static constexpr int kResultFileError = 1;
    static constexpr int kResultNotDataFile = 2;
    static constexpr int kResultWriteFailed = 3;
    static constexpr int kResultPasswordCancelled = 4;
    static constexpr int kResultWrongModel = 5;
    static constexpr int kResultWrongType = 6;
    static constexpr int kResultOptionWordSet = 7;
    static constexpr int kResultOtherFrequencyCode = 8;
    static constexpr int kResultUnloadableZone = 9;
    static constexpr int kResultNewerVersion = 10;
    static constexpr int kResultNoMemory = 11;
    static constexpr int kResultFlag4Clear = 14;
    // A file whose name is not one that File > Open goes by, whatever it holds.
    static constexpr int kResultRefusedName = 15;

    // File types of Save As.
    static constexpr int kSaveSource = 0;
    static constexpr int kSaveData = 1;

    // Type letters of the header.
    static constexpr char kDataFileType = 'D';
    static constexpr char kSourceFileType = 'S';

    // The header.
    static constexpr std::size_t kHeaderSize = 64;
    static constexpr std::size_t kProductFieldSize = 10;
    static constexpr std::size_t kVersionOffset = 10;
    static constexpr std::size_t kModelInfoOffset = 16;
    static constexpr std::size_t kFileTypeOffset = 32;
    static constexpr std::size_t kPasswordOffset = 33;
    static constexpr std::size_t kPasswordSize = 6;

    // The body of a data file: the main image is cut after its first bytes by the key byte.
    static constexpr std::size_t kMainImageHeadSize = 50;
    static constexpr std::size_t kKeyByteOffset = kHeaderSize + kMainImageHeadSize;
    static constexpr std::size_t kMainImageBodyOffset = kKeyByteOffset + 1;

    // Bytes 0-9 of this program's files.
    static constexpr std::array<std::uint8_t, kProductFieldSize> kProductLetters{
        'Z', 'T', 'R', '5', 'K', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

    using Header = std::array<std::uint8_t, kHeaderSize>;
    // The first bytes of a refused file's header, for its message.
    using ProductField = std::array<std::uint8_t, kProductFieldSize>;
    using PasswordField = std::array<std::uint8_t, kPasswordSize>;

    static CDataFile& Instance();

    CDataFile() = default;
    virtual ~CDataFile() = default;
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    // ---- Buffer operations.

    // Empties every edit area, then copies the edit image into the as-read copies.
    void ClearImage();
    void CopyEditToRead();
    void CopyReadToEdit();
    // Copies the edit areas, except the option summary, into the snapshot.
    void TakeSnapshot();
    // Makes a new data set, keeping the model information of the data that was there, with both
    // radio passwords off.
    void InitNewData();
    // True when the edit image differs from the snapshot in an area a data file keeps (the
    // radio's read-only area and the option summary never count).
    bool IsModified();

    // ---- File commands. The window owns the message boxes and dialogs.

    // The question whether to save unsaved changes; 1 when the user cancelled, else 0.
    int AskSaveChanges(QWidget* window);
    // New: 0 when a new data set was made, 4 when the user stopped.
    int NewData(QWidget* window);
    // Open: 0 when data was read into the as-read copies (the caller then refreshes), 1 when the
    // user cancelled, else the failing result code (already reported).
    int Open(QWidget* window);
    // Opens the data file named on the command line; the result code, already reported.
    int OpenPath(QWidget* window, const QString& path);
    // Save: 0 when the user declined to replace the file, or to save into a folder whose drive or
    // file is not as it was (the Save As offered instead answers for itself), else 1.
    int Save(QWidget* window);
    // Save As with kSaveData or kSaveSource: 1 when saved, 0 when cancelled or failed.
    int SaveAs(QWidget* window, int type);
    // Write and report; true when saved.
    bool SaveToPath(QWidget* window, const QString& path);
    bool SaveSourceToPath(QWidget* window, const QString& path);
    // The question before a save replaces the existing file of that name; true when the user
    // agreed.
    static bool ConfirmReplace(QWidget* window, const QString& fileName);
    // Shows the message of a failing open; on success takes the file's name, folder and password
    // as the current ones. Either way nothing of the read is kept for a later report.
    void ReportOpenResult(QWidget* window, int code, char typeLetter, const QString& fileName,
                          const QString& path, const ProductField& header);

    // ---- Reading and writing. A failing write leaves the system's text for its error in
    // errorText.

    // 0, 1 (cannot create) or 3 (the write failed; nothing is left of the new file).
    int WriteDataFile(const QString& path, QString& errorText);
    // Reads into the as-read copies and answers a result code; for code 2 headerOut receives the
    // first bytes of the file's header.
    int ReadDataFile(const QString& path, ProductField& headerOut);
    // The same on a file's bytes already in memory.
    int ReadDataBytes(std::span<const std::uint8_t> bytes, ProductField& headerOut);
    // 0, 1, 3, 9 (the store holds zones a source file cannot carry back) or 11.
    int WriteSourceFile(const QString& path, QString& errorText);
    int ReadSourceFile(const QString& path, ProductField& headerOut);
    int ReadSourceBytes(std::span<const std::uint8_t> bytes, ProductField& headerOut);
    // The scrambling key of the next data file, from the local time.
    std::uint8_t GetKeyByte() const;

    // The password field of a header (six bytes at position) scrambled from, or unscrambled
    // into, plain digits (0xFF after the password's end).
    static void ScramblePassword(PasswordField& out, const Header& header, std::size_t position);
    static void UnscramblePassword(PasswordField& out, const Header& header, std::size_t position);

    // A language text with each "%s" filled by the next argument. Language texts are data,
    // never a printf format: a stray '%' is left alone.
    static std::string FormatText(std::string text, std::initializer_list<std::string> arguments);

    // ---- Path helpers.

    // True when the part of the file's own name (the path's last part) from its last '.' on
    // contains the extension (any case): ".dat" also matches ".data".
    static bool HasExtension(const QString& path, const QString& extension);
    static bool HasDatExtension(const QString& path);
    static bool HasSdtExtension(const QString& path);
    // Cuts the path after its last folder separator, leaving the folder with its separator; a
    // path without one is left as it is. Only the file system's separator counts.
    static void TruncateToFolder(QString& path);
    // The file of that name in the folder, whether or not the folder ends in its separator.
    static QString PathInFolder(const QString& folder, const QString& fileName);
    static bool FileExists(const QString& path);

    // The folder, file names and password settings the commands read and update.
    CDataFileNames& Names() { return names_; }
    // The drive the data folder lay on at the last open or save there; the start-up takes it
    // back from the settings with the folder, and the exit keeps it there.
    CFolderDrive& FolderDrive() { return folderDrive_; }

    // Drops the copy of the password of a file read and not yet reported: the data now comes from
    // somewhere else (a new data set, the radio).
    void ForgetReadPassword() { readPassword_ = CDataFileNames::kNoFilePassword; }

    // Asks the user for a data file's password: answers kResultOk when the typed password is the
    // expected one, kResultFileError when it is not, kResultPasswordCancelled when the user gave
    // up. The windows install the dialog that asks; without one a protected file stays shut.
    using PasswordPrompt = std::function<int(const PasswordField& expected)>;
    void SetPasswordPrompt(PasswordPrompt prompt) { passwordPrompt_ = std::move(prompt); }

private:
    // The readers proper, on an open file or on bytes in memory.
    int ReadData(QIODevice& file, ProductField& headerOut);
    static int ReadSource(QIODevice& file, ProductField& headerOut);
    // The folder of a file opened or saved becomes the data folder, and its drive is noted.
    void TakeFolderOf(const QString& path);

    CDataFileNames names_;
    // The drive the data folder lay on at the last open or save there: Save writes nothing into
    // the folder a stick has left behind without asking.
    CFolderDrive folderDrive_;
    PasswordPrompt passwordPrompt_;
    // The password field of the data file read last, scrambled as the file held it; it becomes
    // the current data's when the open is reported a success, and is dropped once reported.
    PasswordField readPassword_ = CDataFileNames::kNoFilePassword;
    // The system's reason why the file read last did not open; reported with the open's result.
    QString openErrorText_;
};
