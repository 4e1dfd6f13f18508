/*
 * Holds the set of process-wide objects one test runs against and hands out its scripted and
 * recording parts. BuildObjects makes the set, both when a test begins and when it restarts the
 * program, gives the parts away and keeps plain pointers to them, which the accessors read. The
 * temporary folder is made on first use, outlives a restart and goes when the test ends.
 */
#include "support/TestObjects.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <stdexcept>

#include "app/ProcessObjectOrder.h"
#include "core/Language.h"
#include "core/LanguageRow.h"
#include "core/RequiredTextNumbers.h"
#include "platform/DesktopOpener.h"
#include "platform/ProcessObjects.h"
#include "support/RecordingDocumentOpener.h"
#include "support/RecordingSoundOutput.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/VirtualClock.h"

namespace test_objects {
namespace {

struct TestState {
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ProcessObjects> objects;
    // This pointer and those below own nothing: the set, or DesktopOpener for the documents, owns
    // what they point to. BuildObjects points them at new parts and EndTest clears them.
    ScriptedModalPresenter* modal = nullptr;
    ScriptedFileDialogPresenter* fileDialogs = nullptr;
    VirtualClock* clock = nullptr;
    RecordingSoundOutput* sound = nullptr;
    RecordingDocumentOpener* documents = nullptr;
};

TestState& State() {
    static TestState state;
    return state;
}

void BuildObjects(const QStringList& arguments) {
    TestState& state = State();
    // Destroys the old set before the new one is constructed; the assignment below on its own
    // would have both alive at once.
    state.objects.reset();
    state.objects = std::make_unique<ProcessObjects>(arguments);
    auto modal = std::make_unique<ScriptedModalPresenter>();
    auto fileDialogs = std::make_unique<ScriptedFileDialogPresenter>();
    auto clock = std::make_unique<VirtualClock>();
    state.modal = modal.get();
    state.fileDialogs = fileDialogs.get();
    state.clock = clock.get();
    auto sound = std::make_unique<RecordingSoundOutput>();
    state.sound = sound.get();
    state.objects->SetSoundOutput(std::move(sound));
    state.objects->SetModalPresenter(std::move(modal));
    state.objects->SetFileDialogPresenter(std::move(fileDialogs));
    state.objects->SetClock(std::move(clock));
    state.objects->Settings().Clear();
    // Runs after the setters and the clearing, so what it creates finds the test's clock and
    // presenters and empty settings from the start, after a restart too.
    CreateProcessObjects(*state.objects);
    // No test hands a file to the desktop: the guide beside the test programs is real.
    auto documents = std::make_unique<RecordingDocumentOpener>();
    state.documents = documents.get();
    DesktopOpener::Instance().SetOpener(std::move(documents));
}

template <class T>
T& Require(T* pointer) {
    // The pointers are null before BeginTest and after EndTest; a call then fails with a message
    // instead of through a null reference.
    if (pointer == nullptr) {
        throw std::logic_error("no test objects: the test main makes them");
    }
    return *pointer;
}

}  // namespace

ScriptedModalPresenter& Modal() {
    return Require(State().modal);
}
ScriptedFileDialogPresenter& FileDialogs() {
    return Require(State().fileDialogs);
}
VirtualClock& Clock() {
    return Require(State().clock);
}
RecordingSoundOutput& Sound() {
    return Require(State().sound);
}
RecordingDocumentOpener& Documents() {
    return Require(State().documents);
}

void Restart(const QStringList& arguments) {
    BuildObjects(arguments);
}

void LoadShippedLanguage() {
    CLanguage& language = CLanguage::Instance();
    if (!language.LoadFile()) {
        throw std::runtime_error("the shipped language file does not load");
    }
    language.SetLanguageIndex(language.FindLanguageIndex("English"));
}

std::string LanguageFileWith(std::string_view extraRecords, std::string_view header) {
    std::string content(header);
    for (const int number : RequiredTextNumbers()) {
        // A required number 12 gives the record "^#12,Text 12", so a test can tell from a text
        // which number it came from.
        content += "^#" + std::to_string(number) + ",Text " + std::to_string(number) + "\r\n";
    }
    content += extraRecords;
    return content;
}

QString TemporaryFolder() {
    TestState& state = State();
    if (!state.folder) {
        state.folder = std::make_unique<QTemporaryDir>();
    }
    return state.folder->path();
}

QString WriteTemporaryFile(const QString& name, std::string_view content) {
    const QString path = QDir(TemporaryFolder()).filePath(name);
    QFile file(path);
    // Opening for writing empties a file already there, and a write that takes fewer bytes than
    // given counts as a failure.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size())) {
        throw std::runtime_error("cannot write a temporary file");
    }
    return path;
}

QString UserGuideName() {
    const std::string_view name = kLanguageRows[1].guideFile[0];
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString PutUserGuideBesideProgram() {
    ProcessObjects::Current().SetProgramFolder(TemporaryFolder());
    return WriteTemporaryFile(UserGuideName(), "%PDF-1.4\n");
}

void BeginTest() {
    BuildObjects({QStringLiteral("ztr5k")});
}

void EndTest() {
    TestState& state = State();
    // Windows a test left open go before the objects they may use.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        widget->close();
    }
    QApplication::processEvents();
    // Frees the presenters, clock and sound too, so their pointers are cleared next.
    state.objects.reset();
    state.modal = nullptr;
    state.fileDialogs = nullptr;
    state.clock = nullptr;
    state.sound = nullptr;
    state.documents = nullptr;
    // Last, so that the folder still exists while the set is being destroyed.
    state.folder.reset();
}

}  // namespace test_objects
