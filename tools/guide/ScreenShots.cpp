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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "BuildStepPresenter.h"
#include "FieldReader.h"
#include "app/MainFrame.h"
#include "app/OfferedScreens.h"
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

// A table of fields the guide builds from one tab of a screen, and a choice picked first.
struct TableRead {
    std::string_view viewClass;
    int tab;
    const char* table;
    Pick pick = {};
};

// A picture the guide shows besides each screen's own (kOfferedScreens names those).
struct ExtraPicture {
    std::string_view viewClass;
    int tab;
    const char* file;
};

constexpr int kFirstTab = 0;
constexpr int kSecondTab = 1;
constexpr int kThirdTab = 2;
constexpr int kFourthTab = 3;
constexpr int kFifthTab = 4;
constexpr int kSixthTab = 5;

constexpr TableRead kTables[] = {
    {"CZnInfoView", kFirstTab, "channel-information"},
    {"CChEditView", kFirstTab, "channel-edit"},
    {"CFeatureView", kFirstTab, "optional-features-common"},
    {"CFeatureView", kSecondTab, "optional-features-conventional"},
    {"CKeyView", kFirstTab, "key-assignment-common"},
    {"CKeyView", kSecondTab, "key-assignment-side"},
    {"CKeyView", kThirdTab, "key-assignment-front"},
    {"CKeyView", kFourthTab, "key-assignment-rem"},
    {"CKeyView", kFifthTab, "key-assignment-channel"},
    {"CKeyView", kSixthTab, "key-assignment-menu"},
    {"CDFCView", kFirstTab, "nxdn-common"},
    {"CDFCView", kSecondTab, "nxdn-unit-ids"},
    {"CDFCView", kThirdTab, "nxdn-group-ids"},
    {"CDFCView", kFourthTab, "nxdn-statuses"},
    // The key grid takes keys only while keys are chosen per channel, the collective code only
    // while they are not: the table is read both ways.
    {"CEncryptionView",
     kFirstTab,
     "encryption",
     {"Encryption Setting", "Per Channel", "Collective"}},
    {"CEncryptionView",
     kFirstTab,
     "encryption",
     {"Encryption Setting", "Collective", "Collective"}},
};

constexpr ExtraPicture kExtraPictures[] = {
    {"CFeatureView", kSecondTab, "optional-features-conventional.png"},
};

// The last tab of the screen that anything is taken from.
int LastTabUsed(const OfferedScreen& screen) {
    int last = screen.pictureTab;
    for (const TableRead& read : kTables) {
        if (read.viewClass == screen.viewClass) {
            last = std::max(last, read.tab);
        }
    }
    for (const ExtraPicture& extra : kExtraPictures) {
        if (extra.viewClass == screen.viewClass) {
            last = std::max(last, extra.tab);
        }
    }
    return last;
}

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

bool Save(QWidget& widget, const QDir& folder, std::string_view file, QTextStream& errors) {
    const QString path =
        folder.filePath(QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size())));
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

// A table read twice, with a choice picked for each reading: each field as it was read while it
// was enabled, for some fields are greyed by the very choice that enables others.
QJsonArray Merged(const QJsonArray& earlier, const QJsonArray& later) {
    if (earlier.isEmpty()) {
        return later;
    }
    QJsonArray merged;
    for (qsizetype index = 0; index < earlier.size(); ++index) {
        const QJsonObject first = earlier[index].toObject();
        const QJsonObject second = later[index].toObject();
        const bool takeSecond = !first[QStringLiteral("enabled")].toBool() &&
                                second[QStringLiteral("enabled")].toBool() &&
                                second[QStringLiteral("label")] == first[QStringLiteral("label")];
        merged.append(takeSecond ? second : first);
    }
    return merged;
}

bool ReadFields(FieldReader& reader, FormView& view, const TableRead& read, QJsonObject& tables,
                QTextStream& errors) {
    const Pick& pick = read.pick;
    if (pick.label != nullptr && !FieldReader::PickChoice(view, QString::fromUtf8(pick.label),
                                                          QString::fromUtf8(pick.choice))) {
        errors << read.table << ": no list \"" << pick.label << "\" with the choice \""
               << pick.choice << "\"\n";
        return false;
    }
    const QString table = QString::fromLatin1(read.table);
    tables.insert(table, Merged(tables[table].toArray(), reader.Read(view)));
    Settle();
    if (pick.label != nullptr) {
        FieldReader::PickChoice(view, QString::fromUtf8(pick.label),
                                QString::fromUtf8(pick.before));
        Settle();
    }
    return true;
}

// Takes from one tab of the open screen what the guide uses of it: its pictures, then its table.
bool TakeTab(FieldReader& reader, FormView& view, const OfferedScreen& screen, int tab,
             const QDir& folder, QJsonObject& tables, QTextStream& errors) {
    if (!ShowTab(view, tab, errors)) {
        return false;
    }
    QWidget& frame = FrameOf(view);
    if (screen.pictureTab == tab && !Save(frame, folder, screen.picture, errors)) {
        return false;
    }
    for (const ExtraPicture& extra : kExtraPictures) {
        if (extra.viewClass == screen.viewClass && extra.tab == tab &&
            !Save(frame, folder, extra.file, errors)) {
            return false;
        }
    }
    // Read after the pictures: reading steps the spins round and back.
    for (const TableRead& read : kTables) {
        if (read.viewClass == screen.viewClass && read.tab == tab &&
            !ReadFields(reader, view, read, tables, errors)) {
            return false;
        }
    }
    return true;
}

bool TakeScreen(FieldReader& reader, CMainFrame& frame, const OfferedScreen& screen,
                const QDir& folder, QJsonObject& tables, QTextStream& errors) {
    frame.RouteCommand(screen.command);
    Settle();
    FormView* view = frame.FindOpenView(screen.viewClass);
    if (view == nullptr) {
        errors << "the screen " << screen.viewClass.data() << " did not open\n";
        return false;
    }
    for (int tab = kFirstTab; tab <= LastTabUsed(screen); ++tab) {
        if (!TakeTab(reader, *view, screen, tab, folder, tables, errors)) {
            return false;
        }
    }
    return true;
}

bool TakeShots(CMainFrame& frame, BuildStepPresenter& boxes, const QDir& folder,
               QTextStream& errors) {
    frame.showNormal();
    frame.resize(kMainWindowSize);
    Settle();
    // The screens the start-up opened were fitted to the smaller window it began with; each
    // picture shows its screen as it opens in the large one.
    frame.CloseAllChildFrames();
    Settle();
    QJsonObject tables;
    FieldReader reader(boxes);
    for (const OfferedScreen& screen : kOfferedScreens) {
        if (!TakeScreen(reader, frame, screen, folder, tables, errors)) {
            return false;
        }
    }
    for (const QString& problem : reader.Problems()) {
        errors << problem << '\n';
    }
    if (!reader.Problems().isEmpty()) {
        return false;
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
    BuildStepPresenter& shown = *presenter;
    objects.SetModalPresenter(std::move(presenter));
    CreateProcessObjects(objects);
    CQPXApp& app = CQPXApp::Instance();
    if (!app.InitInstance() || app.MainFrame() == nullptr) {
        errors << "the program did not start\n";
        return kFailed;
    }
    Settle();
    const bool taken = TakeShots(*app.MainFrame(), shown, output, errors);
    app.ExitInstance();
    for (const QString& box : shown.Shown()) {
        errors << "the program asked: " << box << '\n';
    }
    return taken && shown.Shown().isEmpty() ? 0 : kFailed;
}
