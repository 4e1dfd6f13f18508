/*
 * Registers the one current owner, takes its objects down in order and makes the printer on
 * demand. The constructor fills in the real services and claims the global pointer that Exists()
 * and Current() read; the destructor gives it up last. An orientation set before the printer
 * exists is stored and applied when Printer() makes it.
 */
#include "platform/ProcessObjects.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QWidget>

#include "platform/QtFileDialogPresenter.h"
#include "platform/QtModalPresenter.h"
#include "platform/QtSoundOutput.h"
#include "platform/SystemClock.h"

namespace {

// The one piece of global state: which owner is current. Set and cleared by the owner itself.
ProcessObjects* currentOwner = nullptr;

}  // namespace

ProcessObjects::ProcessObjects(QStringList arguments)
    : arguments_(std::move(arguments)),
      settings_(std::make_unique<SettingsStore>()),
      clock_(std::make_unique<SystemClock>()),
      modal_(std::make_unique<QtModalPresenter>()),
      fileDialogs_(std::make_unique<QtFileDialogPresenter>()),
      sound_(std::make_unique<QtSoundOutput>()) {
    // Throwing leaves the first owner registered: no destructor runs for an object whose
    // constructor threw, so the pointer is not cleared.
    if (currentOwner != nullptr) {
        throw std::logic_error("a second set of process-wide objects");
    }
    currentOwner = this;
}

ProcessObjects::~ProcessObjects() {
    serial_ = NextSerial();
    // Popped one by one from the back, since a vector does not promise the order in which it
    // destroys its elements. currentOwner stays set meanwhile, so destructors run here can still
    // call Current().
    while (!entries_.empty()) {
        entries_.pop_back();
    }
    currentOwner = nullptr;
}

std::uint64_t ProcessObjects::NextSerial() {
    // The first serial is 1, so the 0 of an unfilled Found in Get() matches no owner.
    static std::uint64_t last = 0;
    return ++last;
}

bool ProcessObjects::Exists() {
    return currentOwner != nullptr;
}

ProcessObjects& ProcessObjects::Current() {
    if (currentOwner == nullptr) {
        throw std::logic_error("no process-wide objects");
    }
    return *currentOwner;
}

QString ProcessObjects::ProgramFolder() const {
    if (!programFolder_.isEmpty()) {
        return programFolder_;
    }
    return QCoreApplication::applicationDirPath();
}

// Null again once the window is destroyed, because a QPointer holds it.
QWidget* ProcessObjects::MainWindow() const {
    return mainWindow_.data();
}

void ProcessObjects::SetMainWindow(QWidget* window) {
    mainWindow_ = window;
}

namespace {

constexpr int kLandscape = 2;
// The unprintable edge of a usual printer; a PDF file gets the same, so pages look alike.
constexpr double kPageMarginMm = 4.2;

QPageLayout::Orientation PageOrientation(int orientation) {
    return orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

void ProcessObjects::SetPrinterOrientation(int orientation) {
    printerOrientation_ = orientation;
    if (printer_) {
        printer_->setPageOrientation(PageOrientation(orientation));
    }
}

QPrinter& ProcessObjects::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm,
                                           kPageMarginMm),
                                 QPageLayout::Millimeter);
        if (printerOrientation_) {
            printer_->setPageOrientation(PageOrientation(*printerOrientation_));
        }
    }
    return *printer_;
}
