#include "files/dialogs/CustomFileDlg.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Common.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "files/FileBytes.h"
#include "files/RegularFileReader.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "ui/FontTypeface.h"
#include "ui/InitCtrl.h"

namespace {

constexpr const auto& kProductField = CDataFile::kProductLetters;
constexpr std::size_t kMessageSize = 2 * CCustomFileDlg::kLineLength;
// Where the embedded message lies in a data file: its image offset moved by the header and by the
// key byte that stands before the image's bytes after its head.
constexpr qint64 kKeyByteOffset = CDataFile::kKeyByteOffset;
constexpr qint64 kEmbeddedMessageOffset = CDataFile::kMainImageBodyOffset +
                                          CMemory::kEmbeddedMessageBlockOffset -
                                          CDataFile::kMainImageHeadSize;

bool ReadAt(QIODevice& file, qint64 offset, std::span<std::uint8_t> buffer) {
    return file.seek(offset) && filebytes::ReadExactly(file, buffer);
}

bool IsDataFileOfThisModel(const CDataFile::Header& header) {
    const CRadioModel& model = CRadioModel::Instance();
    const CRadioModel::ModelInfoRecord info(header.data() + CDataFile::kModelInfoOffset,
                                            CRadioModel::kModelInfoSize);
    return std::equal(kProductField.begin(), kProductField.end(), header.begin()) &&
           model.IsSupportedModel(info) && model.IsSupportedFrequencyCode(info) &&
           header[CDataFile::kFileTypeOffset] == CDataFile::kDataFileType;
}

// A line of the message: at most 32 bytes, ended early by a zero byte.
std::string LineText(std::span<const std::uint8_t> bytes) {
    const auto end = std::ranges::find(bytes, std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

}  // namespace

CCustomFileDlg::CCustomFileDlg(bool open, const QString& defaultExtension,
                               const QString& initialFileName, const QString& filter,
                               QWidget* parent, int value)
    : FormDialog(parent), chooser_(new QFileDialog(this)), value_(value) {
    // The chooser is a part of this dialog, so it is Qt's own rather than the system's.
    chooser_->setWindowFlags(Qt::Widget);
    chooser_->setOption(QFileDialog::DontUseNativeDialog);
    chooser_->setOption(QFileDialog::ReadOnly);
    chooser_->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    chooser_->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    chooser_->setDefaultSuffix(defaultExtension);
    chooser_->setNameFilter(filter);
    if (!initialFileName.isEmpty()) {
        chooser_->selectFile(initialFileName);
    }

    auto* group = new QGroupBox(this);
    auto* line1 = new QLineEdit(group);
    auto* line2 = new QLineEdit(group);
    line1->setReadOnly(true);
    line2->setReadOnly(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(line1);
    groupLayout->addWidget(line2);
    AddControl(kPreviewGroup, group);
    AddControl(kLine1Edit, line1);
    AddControl(kLine2Edit, line2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chooser_);
    layout->addWidget(group);

    connect(chooser_, &QFileDialog::currentChanged, this, &CCustomFileDlg::OnFileNameChange);
    connect(chooser_, &QFileDialog::fileSelected, this, &CCustomFileDlg::OnFileChosen);
    connect(chooser_, &QFileDialog::rejected, this, &QDialog::reject);
}

void CCustomFileDlg::OnInitDialog() {
    const QString title = CLanguage::Instance().GetUiText(kPreviewTextNumber);
    setWindowTitle(title);
    GetItem<QGroupBox>(kPreviewGroup)->setTitle(title);
    CInitCtrl& initCtrl = CInitCtrl::Instance();
    initCtrl.ApplyLanguageFont(this, 0);
    if (const auto font = initCtrl.Font(util::CFontTypeface::kRoleJapaneseGothic)) {
        GetDlgItem(kLine1Edit)->setFont(*font);
        GetDlgItem(kLine2Edit)->setFont(*font);
    }
}

void CCustomFileDlg::OnFileChosen(const QString& path) {
    fileName_ = path;
    accept();
}

void CCustomFileDlg::OnFileNameChange(const QString& path) {
    SetItemText(kLine1Edit, std::string());
    SetItemText(kLine2Edit, std::string());
    std::string line1;
    std::string line2;
    if (ReadHeaderPreview(path, line1, line2) == kPreviewOk) {
        SetItemText(kLine1Edit, line1);
        SetItemText(kLine2Edit, line2);
    }
}

int CCustomFileDlg::ReadHeaderPreview(const QString& path, std::string& line1, std::string& line2) {
    if (path.isEmpty()) {
        return kPreviewNoFile;
    }
    if (!CDataFile::HasDatExtension(path)) {
        return kPreviewNotDataFile;
    }
    // Only an ordinary file is looked into: a named pipe picked in the list would hold the
    // program until another program writes into it.
    CRegularFileReader reader(path);
    if (!reader.Open()) {
        return kPreviewNoFile;
    }
    QIODevice& file = reader.Device();
    CDataFile::Header header{};
    if (!ReadAt(file, 0, header)) {
        return kPreviewNotDataFile;
    }
    if (!IsDataFileOfThisModel(header)) {
        return kPreviewNotDataFile;
    }
    // The message is shown whether or not the file has a password: no password is asked here.
    std::array<std::uint8_t, 1> key{};
    std::array<std::uint8_t, kMessageSize> message{};
    if (!ReadAt(file, kKeyByteOffset, key) || !ReadAt(file, kEmbeddedMessageOffset, message)) {
        return kPreviewNotDataFile;
    }
    CCommon::XorBuffer(message, key[0]);
    const std::span<const std::uint8_t> bytes(message);
    line1 = LineText(bytes.first(kLineLength));
    line2 = LineText(bytes.subspan(kLineLength, kLineLength));
    return kPreviewOk;
}
