// Takes the pictures of the user's guide from the program itself: starts it offscreen on a new
// data set, in a home folder of its own (so no user's settings or documents are read or
// written), opens each screen a user of this model can reach and saves what it draws. Run by the
// build whenever the program's code or texts change, so the guide always shows the screens as
// they are. On each screen it also reads the fields a technician meets, in tab order, so that the
// guide's tables of fields come from the screens themselves (FieldReader).
//
//   ztr5k_guide_shots PROGRAM_FOLDER OUTPUT_FOLDER
//
// PROGRAM_FOLDER holds the language file and the sample picture; OUTPUT_FOLDER receives one PNG
// file per picture and fields.json, the fields of each screen (and tab) under its table's name.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QSaveFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string_view>

#include "BuildStepPresenter.h"
#include "FieldReader.h"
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

// A choice picked in a list before the fields are read and put back after, so that fields a new
// data set keeps grey can be read too.
struct Pick {
    const char* label = nullptr;
    const char* choice = nullptr;
    const char* before = nullptr;
};

// One look at a screen: the command that opens it, the screen's class, the tab to show, the file
// its picture is saved in and the name its fields are kept under (either may be null).
struct Shot {
    int command;
    std::string_view viewClass;
    int tab;
    const char* file;
    const char* table;
    Pick pick = {};
};

constexpr int kFirstTab = 0;
constexpr int kSecondTab = 1;
constexpr int kThirdTab = 2;
constexpr int kFourthTab = 3;
constexpr int kFifthTab = 4;
constexpr int kSixthTab = 5;

constexpr Shot kShots[] = {
    {cmd::kZoneInformation, "CZnInfoView", kFirstTab, "channel-information.png",
     "channel-information"},
    {cmd::kChannelEdit, "CChEditView", kFirstTab, "channel-edit.png", "channel-edit"},
    {cmd::kOptionalFeatures, "CFeatureView", kFirstTab, "optional-features-common.png",
     "optional-features-common"},
    {cmd::kOptionalFeatures, "CFeatureView", kSecondTab, "optional-features-conventional.png",
     "optional-features-conventional"},
    {cmd::kKeyAssignment, "CKeyView", kFirstTab, nullptr, "key-assignment-common"},
    {cmd::kKeyAssignment, "CKeyView", kSecondTab, "key-assignment.png", "key-assignment-side"},
    {cmd::kKeyAssignment, "CKeyView", kThirdTab, nullptr, "key-assignment-front"},
    {cmd::kKeyAssignment, "CKeyView", kFourthTab, nullptr, "key-assignment-rem"},
    {cmd::kKeyAssignment, "CKeyView", kFifthTab, nullptr, "key-assignment-channel"},
    {cmd::kKeyAssignment, "CKeyView", kSixthTab, nullptr, "key-assignment-menu"},
    {cmd::kKeyImage, "CKeyImageView", kFirstTab, "key-image.png", nullptr},
    {cmd::kNxdn, "CDFCView", kFirstTab, "nxdn.png", "nxdn-common"},
    {cmd::kNxdn, "CDFCView", kSecondTab, nullptr, "nxdn-unit-ids"},
    {cmd::kNxdn, "CDFCView", kThirdTab, nullptr, "nxdn-group-ids"},
    {cmd::kNxdn, "CDFCView", kFourthTab, nullptr, "nxdn-statuses"},
    // The key grid takes keys only while keys are chosen per channel.
    {cmd::kEncryption,
     "CEncryptionView",
     kFirstTab,
     "encryption.png",
     "encryption",
     {"Encryption Setting", "Per Channel", "Collective"}},
    {cmd::kSimpleOperation, "CMenuLaunchView", kFirstTab, "simple-operation.png", nullptr},
};

void Settle() {
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

// The screen's frame, with its caption, whatever holds the form inside it.
QWidget& FrameOf(FormView& view) {
    QWidget* frame = FormView::FrameOf(&view);
    return frame != nullptr ? *frame : view;
}

bool ShowTab(QWidget& view, int tab, QTextStream& errors) {
    auto* tabs = view.findChild<QTabBar*>();
    if (tabs == nullptr) {
        return tab == kFirstTab;
    }
    if (tab >= tabs->count()) {
        errors << "the screen has no tab " << tab + 1 << '\n';
        return false;
    }
    tabs->setCurrentIndex(tab);
    Settle();
    return true;
}

bool Save(QWidget& widget, const QDir& folder, const char* file, QTextStream& errors) {
    const QString path = folder.filePath(QString::fromLatin1(file));
    if (!widget.grab().toImage().save(path)) {
        errors << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

bool SaveFields(const QJsonObject& tables, const QDir& folder, QTextStream& errors) {
    QSaveFile file(folder.filePath(QStringLiteral("fields.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(tables).toJson()) < 0 ||
        !file.commit()) {
        errors << "cannot write " << file.fileName() << '\n';
        return false;
    }
    return true;
}

bool ReadFields(FormView& view, const Shot& shot, QJsonObject& tables, QTextStream& errors) {
    const Pick& pick = shot.pick;
    if (pick.label != nullptr && !FieldReader::PickChoice(view, QString::fromUtf8(pick.label),
                                                          QString::fromUtf8(pick.choice))) {
        errors << shot.table << ": no list \"" << pick.label << "\" with the choice \""
               << pick.choice << "\"\n";
        return false;
    }
    tables.insert(QString::fromLatin1(shot.table), FieldReader::Read(view));
    Settle();
    if (pick.label != nullptr) {
        FieldReader::PickChoice(view, QString::fromUtf8(pick.label),
                                QString::fromUtf8(pick.before));
        Settle();
    }
    return true;
}

bool TakeShots(CMainFrame& frame, const QDir& folder, QTextStream& errors) {
    frame.showNormal();
    frame.resize(kMainWindowSize);
    Settle();
    // The screens the start-up opened were fitted to the smaller window it began with; each
    // picture shows its screen as it opens in the large one.
    frame.CloseAllChildFrames();
    Settle();
    QJsonObject tables;
    for (const Shot& shot : kShots) {
        frame.RouteCommand(shot.command);
        Settle();
        FormView* view = frame.FindOpenView(shot.viewClass);
        if (view == nullptr) {
            errors << "the screen " << shot.viewClass.data() << " did not open\n";
            return false;
        }
        if (!ShowTab(*view, shot.tab, errors)) {
            return false;
        }
        if (shot.file != nullptr && !Save(FrameOf(*view), folder, shot.file, errors)) {
            return false;
        }
        // Read after the picture: reading steps the spins round and back.
        if (shot.table != nullptr && !ReadFields(*view, shot, tables, errors)) {
            return false;
        }
    }
    if (!SaveFields(tables, folder, errors)) {
        return false;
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
