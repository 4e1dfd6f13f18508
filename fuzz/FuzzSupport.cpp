/*
 * Sets up and tears down the surroundings in which a fuzz input runs. All state hangs from one
 * function-local static, which Start fills step by step and Stop empties in reverse; the other
 * functions reach it through TheProcess or work on the program's own singletons.
 * LLVMFuzzerInitialize is the fuzzer library's hook before the first input and only forwards to
 * Start. Folder and WriteFile need the folder Start makes, so they must not be called before Start
 * or after Stop.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "app/ProcessObjectOrder.h"
#include "files/DataFile.h"
#include "files/Merge.h"
#include "model/Memory.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ModalPresenter.h"
#include "platform/ProcessObjects.h"
#include "core/Language.h"

namespace fuzz_support {
namespace {

class AnswerFirstButton final : public ModalPresenter {
public:
    int ShowMessageBox(QWidget*, const QString&, const QString&, unsigned style) override {
        return msgbox::FirstButtonOf(style);
    }
    // The dialog is rejected without its event loop ever running, so a caller gets the cancelled
    // result at once.
    int RunModal(QDialog& dialog) override {
        dialog.reject();
        return dialog.result();
    }
};

// The settings key of the folder the power-on picture of a new data set is read from.
const QString kBitmapFolderKey = QStringLiteral("LastBmpFilePath");

// The image areas of a new data set.
struct NewDataSetImage {
    CMemory::ImageAreas edit;
    CMemory::ImageAreas asRead;
    CMemory::MaintainedAreas backup;
    CMemory::MaintainedAreas reference;
};

// The members stand in the order they are built. Destruction runs the other way, so the folder
// outlasts everything that may have files in it.
struct Process {
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<ProcessObjects> objects;
    std::unique_ptr<NewDataSetImage> newDataSet;
};

Process& TheProcess() {
    static Process process;
    return process;
}

}  // namespace

// QApplication keeps the reference to argc and the argv pointer, so both must stay valid until
// Stop.
void Start(int& argc, char** argv) {
    Process& process = TheProcess();
    process.folder = std::make_unique<QTemporaryDir>();
    const QString folder = process.folder->path();
    // Qt chooses its platform plugin while QApplication is constructed, so this has to be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QDir(folder).filePath(QStringLiteral("config")).toLocal8Bit());
    // A settings path affects only QSettings objects made afterwards, hence its place ahead of the
    // process objects.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    process.application = std::make_unique<QApplication>(argc, argv);
    // Registered after the static in TheProcess exists, so at exit Stop runs before that static's
    // destructor.
    std::atexit(Stop);
    process.objects = std::make_unique<ProcessObjects>(QStringList{QStringLiteral("fuzz")});
    process.objects->SetModalPresenter(std::make_unique<AnswerFirstButton>());
    process.objects->Settings().WriteString(kBitmapFolderKey, folder);
    CreateProcessObjects(*process.objects);
    CLanguage& language = CLanguage::Instance();
    if (language.LoadFile()) {
        language.SetLanguageIndex(language.FindLanguageIndex("English"));
    }
    NewDataSet();
}

void NewDataSet() {
    CDataFile::Instance().ClearImage();
    CMemory::Instance().InitDefaults(true);
}

void ReturnToNewDataSet() {
    CMemory& memory = CMemory::Instance();
    // Empty until the first call, which makes the data set the slow way and copies its four areas.
    std::unique_ptr<NewDataSetImage>& kept = TheProcess().newDataSet;
    if (!kept) {
        NewDataSet();
        kept = std::make_unique<NewDataSetImage>(NewDataSetImage{
            memory.Edit(), memory.AsRead(), memory.Backup(), memory.Reference()});
        return;
    }
    memory.Edit() = kept->edit;
    memory.AsRead() = kept->asRead;
    memory.Backup() = kept->backup;
    memory.Reference() = kept->reference;
    memory.SetIdListPointers();
    // The merge store is not among the four areas copied back, so it is emptied separately.
    CMerge::Instance().Clear();
}

void DeliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
}

// May run twice, as when the seed generator calls it and the exit handler follows: resetting an
// empty pointer does nothing.
void Stop() {
    Process& process = TheProcess();
    process.newDataSet.reset();
    process.objects.reset();
    process.application.reset();
    process.folder.reset();
}

QString Folder() {
    return TheProcess().folder->path();
}

QString WriteFile(const QString& name, std::span<const std::uint8_t> bytes) {
    const QString path = QDir(Folder()).filePath(name);
    QFile file(path);
    // Truncating matters because targets reuse one name: a 10-byte input after a 50-byte one must
    // not keep the old 40-byte tail.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size()));
    }
    return path;
}

}  // namespace fuzz_support

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::Start(*argc, *argv);
    return 0;
}
