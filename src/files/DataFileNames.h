#pragma once

#include <QString>

#include "files/DataFilePassword.h"

// What the file commands read and update besides the image: the folder the file dialogs start in
// (ending in its separator), the current data-file and source-file names (bare file names), the
// folder of the display bitmaps and the application's password settings. One set for the whole
// run, kept by the data-file object; the start-up sets the folders and the password from the
// settings and the exit writes them back.
class CDataFileNames {
public:
    static inline const QString kDefaultDataFileName = QStringLiteral("ztr5k.dat");
    static inline const QString kDefaultSourceFileName = QStringLiteral("ztr5k.sdt");
    static inline const QString kDefaultExportFileName = QStringLiteral("ztr5k.itm");

    // The set of the process-wide data-file object.
    static CDataFileNames& Instance();

    const QString& DataFolder() const { return dataFolder_; }
    void SetDataFolder(const QString& folder) { dataFolder_ = folder; }
    const QString& DataFileName() const { return dataFileName_; }
    void SetDataFileName(const QString& name) { dataFileName_ = name; }
    const QString& SourceFileName() const { return sourceFileName_; }
    void SetSourceFileName(const QString& name) { sourceFileName_ = name; }
    const QString& ExportFileName() const { return exportFileName_; }
    void SetExportFileName(const QString& name) { exportFileName_ = name; }

    // The folder of the display bitmaps; the sample picture is put there at start-up.
    const QString& BitmapFolder() const { return bitmapFolder_; }
    void SetBitmapFolder(const QString& folder) { bitmapFolder_ = folder; }

    // The three file names back to their defaults; the folder stays.
    void ResetDataFileNames();
    void ResetSourceFileName() { sourceFileName_ = kDefaultSourceFileName; }

    CDataFilePassword& PasswordSettings() { return password_; }
    const CDataFilePassword& PasswordSettings() const { return password_; }

private:
    QString dataFolder_;
    QString dataFileName_ = kDefaultDataFileName;
    QString sourceFileName_ = kDefaultSourceFileName;
    QString exportFileName_ = kDefaultExportFileName;
    QString bitmapFolder_;
    CDataFilePassword password_;
};
