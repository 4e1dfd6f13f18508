#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileDialogPresenter.h"
#include "platform/ModalPresenter.h"
#include "platform/SettingsStore.h"
#include "platform/SoundOutput.h"

class QPrinter;
class QWidget;
struct statx;

// The one owner of the process-wide objects. The program's objects are created into it in their
// fixed order and destroyed in the reverse order; each is reached through its class's accessor,
// which asks the current owner. Tests build a fresh owner per test, so no state survives between
// them. It also holds the platform services every object may need: the command line, the
// settings store, the clock, the modal and file-dialog presenters, the program folder and the
// main window.
class ProcessObjects {
public:
    // Real services: the system clock, Qt's message boxes and file dialogs.
    explicit ProcessObjects(QStringList arguments);
    ~ProcessObjects();
    ProcessObjects(const ProcessObjects&) = delete;
    ProcessObjects& operator=(const ProcessObjects&) = delete;

    static bool Exists();
    static ProcessObjects& Current();

    // Appends a new object; it lives until this owner goes, destroyed in reverse order.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T& object = holder->object;
        entries_.push_back(Entry{std::type_index(typeid(T)), HashOf<T>(), std::move(holder)});
        return object;
    }

    // The instance-th object of exactly this class, in creation order.
    template <class T>
    T& Get(std::size_t instance = 0) const {
        // The first object of a class is what the accessors ask for, thousands of times per
        // screen or import, so it is kept per class (and thread) while this owner's objects
        // stay: they are only appended, so the first of a class never changes.
        struct Found {
            std::uint64_t owner = 0;
            T* object = nullptr;
        };
        thread_local Found found;
        if (instance == 0 && found.owner == serial_) {
            return *found.object;
        }
        const bool first = instance == 0;
        for (const Entry& entry : entries_) {
            if (IsOf<T>(entry) && instance-- == 0) {
                T& object = static_cast<Holder<T>&>(*entry.holder).object;
                if (first) {
                    found = Found{serial_, &object};
                }
                return object;
            }
        }
        throw std::logic_error("process-wide object not created");
    }

    template <class T>
    bool Has() const {
        for (const Entry& entry : entries_) {
            if (IsOf<T>(entry)) {
                return true;
            }
        }
        return false;
    }

    const QStringList& Arguments() const { return arguments_; }
    SettingsStore& Settings() { return *settings_; }

    Clock& TheClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    ModalPresenter& Modal() { return *modal_; }
    void SetModalPresenter(std::unique_ptr<ModalPresenter> presenter) {
        modal_ = std::move(presenter);
    }

    FileDialogPresenter& FileDialogs() { return *fileDialogs_; }
    void SetFileDialogPresenter(std::unique_ptr<FileDialogPresenter> presenter) {
        fileDialogs_ = std::move(presenter);
    }

    // The PC's sound output.
    SoundOutput& Sound() { return *sound_; }
    void SetSoundOutput(std::unique_ptr<SoundOutput> output) { sound_ = std::move(output); }

    // The folder that holds the program and the files shipped with it.
    QString ProgramFolder() const;
    void SetProgramFolder(const QString& folder) { programFolder_ = folder; }

    // Changes what the system tells of a file before the program reads it, as a file system that
    // cannot be mounted here would tell it; empty (the system's own word) but in tests.
    using FileStatusChange = std::function<void(struct statx&)>;
    const FileStatusChange& ReportedFileStatus() const { return reportedFileStatus_; }
    void SetReportedFileStatus(FileStatusChange change) { reportedFileStatus_ = std::move(change); }

    // The application's main window; none until the main frame exists.
    QWidget* MainWindow() const;
    void SetMainWindow(QWidget* window);

    // Set whenever a message box was shown over the main window; cleared when a screen is
    // activated again.
    bool MessageBoxShown() const { return messageBoxShown_; }
    void SetMessageBoxShown(bool shown) { messageBoxShown_ = shown; }

    // The field whose loss of the focus is being answered, and whether its handler refused the
    // value the field holds: an error box shown meanwhile does (CMessage). The focus then goes back
    // to it, and until it is there no other field is told of the focus passing by (ControlHost).
    // Whether what took the focus waits on the value (a command, a close, a click that does not
    // happen when the value is refused): a refused field then stays as it is, a grid cell's editor
    // open on its cell.
    struct FocusLoss {
        QPointer<QWidget> field;
        bool refused = false;
        bool leavingWaits = false;
    };
    FocusLoss& AnsweredFocusLoss() { return focusLoss_; }
    // A refused field given the focus back while its window was not the active one (the box just
    // gone, the window not yet active again): its text is selected once the focus arrives, after
    // the field's own handling of it (ControlHost).
    QPointer<QWidget>& FieldAwaitingFocus() { return fieldAwaitingFocus_; }

    // The page orientation of the application's printer defaults (1 portrait, 2 landscape); none
    // until a printer was chosen. Setting it also turns the application's printer, once made.
    std::optional<int> PrinterOrientation() const { return printerOrientation_; }
    void SetPrinterOrientation(int orientation);
    // The application's one printer, made on first use with the stored orientation; the print
    // set-up chooses it and every print job prints on it.
    QPrinter& Printer();

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : object(std::forward<Args>(args)...) {}
        T object;
    };
    struct Entry {
        std::type_index type;
        std::size_t typeHash;
        std::unique_ptr<HolderBase> holder;
    };

    // Every object of the program is reached through here, thousands of times as a screen opens:
    // the hashes, worked out once per class, keep the names of the other classes uncompared.
    template <class T>
    static std::size_t HashOf() {
        static const std::size_t hash = typeid(T).hash_code();
        return hash;
    }
    template <class T>
    static bool IsOf(const Entry& entry) {
        return entry.typeHash == HashOf<T>() && entry.type == std::type_index(typeid(T));
    }

    QStringList arguments_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<ModalPresenter> modal_;
    std::unique_ptr<FileDialogPresenter> fileDialogs_;
    std::unique_ptr<SoundOutput> sound_;
    QString programFolder_;
    FileStatusChange reportedFileStatus_;
    QPointer<QWidget> mainWindow_;
    bool messageBoxShown_ = false;
    FocusLoss focusLoss_;
    QPointer<QWidget> fieldAwaitingFocus_;
    std::optional<int> printerOrientation_;
    std::unique_ptr<QPrinter> printer_;
    std::vector<Entry> entries_;
    // Tells this owner's kept answers from those of an owner before it at the same address; a
    // new one when the objects start to go, so that none is answered from what was kept.
    std::uint64_t serial_ = NextSerial();
    static std::uint64_t NextSerial();
};
