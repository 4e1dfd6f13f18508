#pragma once

#include <QString>

// The folder the display-text import's file chooser starts in: empty until the first import
// object takes the data-file folder, then the folder of the last file imported. It lasts for the
// run and is not kept in the settings.
class CDispCustomImportFolder {
public:
    static CDispCustomImportFolder& Instance();

    const QString& Folder() const { return folder_; }
    void SetFolder(const QString& folder) { folder_ = folder; }

private:
    QString folder_;
};
