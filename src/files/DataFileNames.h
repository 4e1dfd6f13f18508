#pragma once

#include <QString>

#include "files/DataFilePassword.h"

// What the file commands read and update besides the image: the folder the file dialogs start in
// (ending in its separator), the current data-file and source-file names (bare file names), the
// password of the data file the data was opened from, the folder of the display bitmaps and the
// application's password settings. One set for the whole run, kept by the data-file object; the
// start-up sets the folders and the password from the settings and the exit writes them back.
class CDataFileNames {
public:
    static inline const QString kDefaultDataFileName = QStringLiteral("ztr5k.dat");
    static inline const QString kDefaultSourceFileName = QStringLiteral("ztr5k.sdt");
    static inline const QString kDefaultExportFileName = QStringLiteral("ztr5k.itm");
    // The password field of a data file without a password.
    static constexpr CDataFilePassword::Field kNoFilePassword{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

    // The set of the process-wide data-file object.
    static CDataFileNames& Instance();

    const QString& DataFolder() const { return dataFolder_; }
    void SetDataFolder(const QString& folder) { dataFolder_ = folder; }
    const QString& DataFileName() const { return dataFileName_; }
    void SetDataFileName(const QString& name) { SetName(dataFileName_, name); }
    const QString& SourceFileName() const { return sourceFileName_; }
    void SetSourceFileName(const QString& name) { SetName(sourceFileName_, name); }
    const QString& ExportFileName() const { return exportFileName_; }
    void SetExportFileName(const QString& name) { exportFileName_ = name; }

    // The folder of the display bitmaps; the sample picture is put there at start-up.
    const QString& BitmapFolder() const { return bitmapFolder_; }
    void SetBitmapFolder(const QString& folder) { bitmapFolder_ = folder; }

    // The password field of the data file the current data was opened from, scrambled as the
    // file held it: data opened with a password is saved with it. Only the scrambled form is
    // kept; the digits are needed only while the file is opened.
    const CDataFilePassword::Field& DataFilePassword() const { return dataFilePassword_; }
    void SetDataFilePassword(const CDataFilePassword::Field& field) { dataFilePassword_ = field; }

    // The three file names back to their defaults, and no file password: the data no longer
    // comes from a file. The folder stays.
    void ResetDataFileNames();
    void ResetSourceFileName() { SetSourceFileName(kDefaultSourceFileName); }

    CDataFilePassword& PasswordSettings() { return password_; }
    const CDataFilePassword& PasswordSettings() const { return password_; }

private:
    // Sets a name the caption shows and tells the screens' notifier when it changed.
    static void SetName(QString& name, const QString& value);

    QString dataFolder_;
    QString dataFileName_ = kDefaultDataFileName;
    QString sourceFileName_ = kDefaultSourceFileName;
    QString exportFileName_ = kDefaultExportFileName;
    CDataFilePassword::Field dataFilePassword_ = kNoFilePassword;
    QString bitmapFolder_;
    CDataFilePassword password_;
};
