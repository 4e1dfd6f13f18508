#pragma once

#include <QString>

#include <string>

#include "platform/FormDialog.h"

class QFileDialog;

// A file chooser with a panel that previews the embedded message of the data file the user has
// selected, so that the right one can be picked without opening it. The display-customisation
// import uses it to pick the data file it takes its texts from.
class CCustomFileDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kLine1Edit = 1010;
    static constexpr int kLine2Edit = 1009;
    static constexpr int kPreviewGroup = 1239;

    static constexpr int kPreviewTextNumber = 10015002;

    // Results of ReadHeaderPreview.
    static constexpr int kPreviewOk = 0;
    static constexpr int kPreviewNoFile = 1;
    static constexpr int kPreviewNotDataFile = 2;

    static constexpr std::size_t kLineLength = 32;

    // open: an open-file chooser, else a save-file chooser. The value is kept for the creator.
    CCustomFileDlg(bool open, const QString& defaultExtension, const QString& initialFileName,
                   const QString& filter, QWidget* parent, int value);

    // The chosen file after OK.
    const QString& GetPathName() const { return fileName_; }
    int GetValue() const { return value_; }
    QFileDialog* FileChooser() const { return chooser_; }

    // The two lines of a data file's embedded message (CP932 bytes): kPreviewOk, kPreviewNoFile
    // (no name, or the file cannot be read) or kPreviewNotDataFile.
    static int ReadHeaderPreview(const QString& path, std::string& line1, std::string& line2);

    // Shows the preview of the selected file; both lines empty when it has none.
    void OnFileNameChange(const QString& path);

protected:
    void OnInitDialog() override;

private:
    void OnFileChosen(const QString& path);

    QFileDialog* chooser_;
    QString fileName_;
    int value_;
};
