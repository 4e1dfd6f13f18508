// Takes the pictures of the user's guide from the program itself: starts it offscreen on a new
// data set, in a home folder of its own (so no user's settings or documents are read or
// written), opens each screen a user of this model can reach and saves what it draws. Run by the
// build whenever the program's code or texts change, so the guide always shows the screens as
// they are.
//
//   ztr5k_guide_shots PROGRAM_FOLDER OUTPUT_FOLDER
//
// PROGRAM_FOLDER holds the language file and the sample picture; OUTPUT_FOLDER receives one PNG
// file per picture.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string_view>

#include "BuildStepPresenter.h"
#include "app/MainFrame.h"
#include "app/ProcessObjectOrder.h"
#include "app/QPXApp.h"
#include "platform/FormView.h"
#include "platform/ProcessObjects.h"
#include "ui/CommandIds.h"

namespace {

constexpr int kProgramFolderArgument = 1;
constexpr int kOutputFolderArgument = 2;
constexpr int kArgumentCount = 3;
constexpr int kFailed = 1;
// Large enough that every screen opens at the size of its form.
constexpr QSize kMainWindowSize(1600, 1200);
// The overview picture shows the main window as a technician first sees it on a usual screen.
constexpr QSize kOverviewSize(1024, 720);

// One picture: the command that opens the screen, the screen's class, the tab to show and the
// file it is saved in.
struct Shot {
    int command;
    std::string_view viewClass;
    int tab;
    const char* file;
};

constexpr int kFirstTab = 0;
constexpr int kSecondTab = 1;

constexpr Shot kShots[] = {
    {cmd::kZoneInformation, "CZnInfoView", kFirstTab, "channel-information.png"},
    {cmd::kChannelEdit, "CChEditView", kFirstTab, "channel-edit.png"},
    {cmd::kOptionalFeatures, "CFeatureView", kFirstTab, "optional-features-common.png"},
    {cmd::kOptionalFeatures, "CFeatureView", kSecondTab, "optional-features-conventional.png"},
    {cmd::kKeyAssignment, "CKeyView", kSecondTab, "key-assignment.png"},
    {cmd::kKeyImage, "CKeyImageView", kFirstTab, "key-image.png"},
    {cmd::kNxdn, "CDFCView", kFirstTab, "nxdn.png"},
    {cmd::kEncryption, "CEncryptionView", kFirstTab, "encryption.png"},
    {cmd::kSimpleOperation, "CMenuLaunchView", kFirstTab, "simple-operation.png"},
};

void Settle() {
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

// The screen's frame, with its caption, whatever holds the form inside it.
QWidget* FrameOf(QWidget* view) {
    for (QWidget* widget = view; widget != nullptr; widget = widget->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(widget) != nullptr) {
            return widget;
        }
    }
    return view;
}

void ShowTab(QWidget& view, int tab) {
    if (auto* tabs = view.findChild<QTabBar*>()) {
        tabs->setCurrentIndex(tab);
        Settle();
    }
}

bool Save(QWidget& widget, const QDir& folder, const char* file, QTextStream& errors) {
    const QString path = folder.filePath(QString::fromLatin1(file));
    if (!widget.grab().toImage().save(path)) {
        errors << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

bool TakeShots(CMainFrame& frame, const QDir& folder, QTextStream& errors) {
    frame.showNormal();
    frame.resize(kMainWindowSize);
    Settle();
    for (const Shot& shot : kShots) {
        frame.RouteCommand(shot.command);
        Settle();
        FormView* view = frame.FindOpenView(shot.viewClass);
        if (view == nullptr) {
            errors << "the screen " << shot.viewClass.data() << " did not open\n";
            return false;
        }
        ShowTab(*view, shot.tab);
        if (!Save(*FrameOf(view), folder, shot.file, errors)) {
            return false;
        }
    }
    // The overview: Channel Information with Simple Operation over it, as the program starts.
    frame.CloseAllChildFrames();
    Settle();
    frame.resize(kOverviewSize);
    frame.RouteCommand(cmd::kZoneInformation);
    Settle();
    frame.RouteCommand(cmd::kSimpleOperation);
    Settle();
    return Save(frame, folder, "main-window.png", errors);
}

}  // namespace

int main(int argc, char** argv) {
    QTextStream errors(stderr);
    if (argc != kArgumentCount) {
        errors << "usage: ztr5k_guide_shots PROGRAM_FOLDER OUTPUT_FOLDER\n";
        return kFailed;
    }
    // A home of its own: the program's settings and documents folder land there and go with it.
    const QTemporaryDir home;
    if (!home.isValid()) {
        errors << "cannot make a temporary home folder\n";
        return kFailed;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    const QDir output(QString::fromLocal8Bit(argv[kOutputFolderArgument]));
    if (!output.mkpath(QStringLiteral("."))) {
        errors << "cannot make " << output.path() << '\n';
        return kFailed;
    }

    ProcessObjects objects({QStringLiteral("ztr5k")});
    objects.SetProgramFolder(QString::fromLocal8Bit(argv[kProgramFolderArgument]));
    auto presenter = std::make_unique<BuildStepPresenter>();
    const BuildStepPresenter& shown = *presenter;
    objects.SetModalPresenter(std::move(presenter));
    CreateProcessObjects(objects);
    CQPXApp& app = CQPXApp::Instance();
    if (!app.InitInstance() || app.MainFrame() == nullptr) {
        errors << "the program did not start\n";
        return kFailed;
    }
    Settle();
    const bool taken = TakeShots(*app.MainFrame(), output, errors);
    app.ExitInstance();
    for (const QString& box : shown.Shown()) {
        errors << "the program asked: " << box << '\n';
    }
    return taken && shown.Shown().isEmpty() ? 0 : kFailed;
}
