// Takes the pictures of the user's guide from the program itself: starts it offscreen on a new
// data set, in a home folder of its own (so no user's settings or documents are read or
// written), opens each screen a user of this model can reach and saves what it draws. Run by the
// build whenever the program's code or texts change, so the guide always shows the screens as
// they are. On each screen it also reads the fields a technician meets, in tab order, so that the
// guide's tables of fields come from the screens themselves (FieldReader). A field that a new
// data set greys is read again after the pictures, once the choices a user makes (kEnablings)
// have made it editable, and its table says what made it so (EnabledReading).
//
//   ztr5k_guide_shots PROGRAM_FOLDER OUTPUT_FOLDER [FONT_CONFIGURATION]
//
// PROGRAM_FOLDER holds the language file and the sample picture; OUTPUT_FOLDER receives one PNG
// file per picture and fields.json, the fields of each screen (and tab) under its table's name.
// Given a font configuration (the build gives its own, GuideFonts.conf.in), the screens are drawn
// with the fonts it offers and by its rules alone; the program run by a user is not touched.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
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
#include <span>
#include <string_view>

#include "BuildStepFileDialogs.h"
#include "BuildStepPresenter.h"
#include "EnabledReading.h"
#include "FieldReader.h"
#include "FontConfiguration.h"
#include "ScreenPicture.h"
#include "ScreenSteps.h"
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
constexpr int kFontConfigurationArgument = 3;
constexpr int kLeastArgumentCount = 3;
constexpr int kMostArgumentCount = 4;
constexpr int kFailed = 1;
// Large enough that every screen opens at the size of its form.
constexpr QSize kMainWindowSize(1600, 1200);
// The screen the pictures are taken on: the program keeps its window on the screen, so a screen
// smaller than the window (the offscreen platform's own is 800 x 800) would shrink it, and cut the
// frames of the larger screens to the smaller work area.
constexpr QSize kScreenSize(1920, 1440);
constexpr int kScreenDotsPerInch = 96;
// The overview picture shows the main window as a technician first sees it on a usual screen.
constexpr QSize kOverviewSize(1024, 720);

// A table of fields the guide builds from one tab of a screen.
struct TableRead {
    std::string_view viewClass;
    int tab;
    const char* table;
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
    {"CEncryptionView", kFirstTab, "encryption"},
};

constexpr ExtraPicture kExtraPictures[] = {
    {"CFeatureView", kSecondTab, "optional-features-conventional.png"},
};

// What a step does on its screen, as a user does it (ScreenSteps).
enum class Action {
    kPick,         // picks the choice text in the list label
    kType,         // types text into the field label
    kPickInCell,   // picks the choice text in the cell of the column label in the row
    kNumberCells,  // types each row's own number into the column label's cells, rows 1 to row
};

struct Step {
    std::string_view viewClass;
    int tab;
    Action action;
    const char* label;
    const char* text;
    int row;
};

// Fields that a new data set greys, read again once the steps make them editable. The steps are
// taken in order, each from the data the ones before left; editableOnce says what makes the
// fields editable, as the guide's tables say it.
struct Enabling {
    const char* editableOnce;
    std::span<const Step> steps;
    std::span<const TableRead> reads;
};

constexpr int kKeyRows = 16;  // every row of the encryption key grid

constexpr Step kTextMessage[] = {
    {"CFeatureView", kFirstTab, Action::kPick, "Message Type", "Text", 0}};
constexpr Step kFixedPriority[] = {
    {"CFeatureView", kSecondTab, Action::kPick, "Priority 1", "Fixed", 0}};
constexpr Step kPerChannel[] = {
    {"CEncryptionView", kFirstTab, Action::kPick, "Encryption Setting", "Per Channel", 0}};
// A key in every row: the key list numbers then reach their last row.
constexpr Step kEveryKey[] = {
    {"CEncryptionView", kFirstTab, Action::kNumberCells, "Key ID", nullptr, kKeyRows}};
constexpr Step kCollectiveCode[] = {
    {"CEncryptionView", kFirstTab, Action::kPick, "Encryption Setting", "Collective", 0},
    {"CEncryptionView", kFirstTab, Action::kType, "Collective Encryption Code", "1", 0}};
constexpr Step kFunctionKey[] = {
    {"CKeyView", kThirdTab, Action::kPickInCell, "Press", "Function", 1}};
constexpr Step kFirstUnitId[] = {
    {"CDFCView", kSecondTab, Action::kNumberCells, "Fixed ID", nullptr, 1}};

constexpr TableRead kFeatures[] = {{"CFeatureView", kFirstTab, "optional-features-common"}};
constexpr TableRead kConventional[] = {
    {"CFeatureView", kSecondTab, "optional-features-conventional"}};
constexpr TableRead kEncryption[] = {{"CEncryptionView", kFirstTab, "encryption"}};
// Channel Edit opens on Channel Information's current channel.
constexpr TableRead kChannels[] = {{"CZnInfoView", kFirstTab, "channel-information"},
                                   {"CChEditView", kFirstTab, "channel-edit"}};
constexpr TableRead kKeyTabs[] = {{"CKeyView", kSecondTab, "key-assignment-side"},
                                  {"CKeyView", kThirdTab, "key-assignment-front"},
                                  {"CKeyView", kFourthTab, "key-assignment-rem"}};
constexpr TableRead kUnitIds[] = {{"CDFCView", kSecondTab, "nxdn-unit-ids"}};

constexpr Enabling kEnablings[] = {
    {"Message Type is Text", kTextMessage, kFeatures},
    {"Priority 1 is Fixed or Zone Selectable", kFixedPriority, kConventional},
    {"Encryption Setting is Per Channel", kPerChannel, kEncryption},
    {"Encryption Setting is Per Channel and the row has a Key ID", kEveryKey, kEncryption},
    {"Encryption Setting is Per Channel and a key exists", {}, kChannels},
    {"Encryption Setting is Collective and a Collective Encryption Code is set", kCollectiveCode,
     kEncryption},
    {"a key carries Function", kFunctionKey, kKeyTabs},
    {"the row has a Fixed ID", kFirstUnitId, kUnitIds},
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

bool Save(const QImage& picture, const QDir& folder, std::string_view file, QTextStream& errors) {
    const QString path =
        folder.filePath(QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size())));
    if (!picture.save(path)) {
        errors << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

// The screen's frame, caption and all; a frame that cuts its form stops the step.
bool SaveScreen(FormView& view, const QDir& folder, std::string_view file, QTextStream& errors) {
    QString problem;
    const QImage picture = ScreenPicture::Take(view, problem);
    if (picture.isNull()) {
        errors << problem << '\n';
        return false;
    }
    return Save(picture, folder, file, errors);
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

void ReadFields(FieldReader& reader, FormView& view, const TableRead& read, QJsonObject& tables) {
    tables.insert(QString::fromLatin1(read.table), reader.Read(view));
    Settle();
}

// Takes from one tab of the open screen what the guide uses of it: its pictures, then its table.
bool TakeTab(FieldReader& reader, FormView& view, const OfferedScreen& screen, int tab,
             const QDir& folder, QJsonObject& tables, QTextStream& errors) {
    if (!ShowTab(view, tab, errors)) {
        return false;
    }
    if (screen.pictureTab == tab && !SaveScreen(view, folder, screen.picture, errors)) {
        return false;
    }
    for (const ExtraPicture& extra : kExtraPictures) {
        if (extra.viewClass == screen.viewClass && extra.tab == tab &&
            !SaveScreen(view, folder, extra.file, errors)) {
            return false;
        }
    }
    // Read after the pictures: reading steps the spins round and back.
    for (const TableRead& read : kTables) {
        if (read.viewClass == screen.viewClass && read.tab == tab) {
            ReadFields(reader, view, read, tables);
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

// The offered screen of that class, open with that tab in front; none when it did not open.
FormView* OpenTab(CMainFrame& frame, std::string_view viewClass, int tab, QTextStream& errors) {
    const auto screen = std::ranges::find(kOfferedScreens, viewClass, &OfferedScreen::viewClass);
    if (screen == kOfferedScreens.end()) {
        errors << "no offered screen " << viewClass.data() << '\n';
        return nullptr;
    }
    frame.RouteCommand(screen->command);
    Settle();
    FormView* view = frame.FindOpenView(viewClass);
    if (view == nullptr) {
        errors << "the screen " << viewClass.data() << " did not open\n";
        return nullptr;
    }
    return ShowTab(*view, tab, errors) ? view : nullptr;
}

bool TakeStep(QWidget& form, const Step& step) {
    const QString label = QString::fromUtf8(step.label);
    const QString text = QString::fromUtf8(step.text);
    switch (step.action) {
        case Action::kPick:
            return ScreenSteps::PickChoice(form, label, text);
        case Action::kType:
            return ScreenSteps::TypeInto(form, label, text);
        case Action::kPickInCell:
            return ScreenSteps::PickInCell(form, label, step.row, text);
        case Action::kNumberCells:
            for (int row = 1; row <= step.row; ++row) {
                if (!ScreenSteps::TypeIntoCell(form, label, row, QString::number(row))) {
                    return false;
                }
            }
            return true;
    }
    return false;
}

// Takes the enabling's steps and reads its tables again: the fields they grey on a new data set
// are taken from this reading where it finds them editable.
bool ReadEnabled(FieldReader& reader, CMainFrame& frame, const Enabling& enabling,
                 QJsonObject& tables, QTextStream& errors) {
    // Each screen opens afresh on the data as the steps before left it.
    frame.CloseAllChildFrames();
    Settle();
    for (const Step& step : enabling.steps) {
        FormView* view = OpenTab(frame, step.viewClass, step.tab, errors);
        if (view == nullptr) {
            return false;
        }
        if (!TakeStep(*view, step)) {
            errors << step.viewClass.data() << ": the step on \"" << step.label
                   << "\" could not be taken, so nothing makes the fields editable once "
                   << enabling.editableOnce << '\n';
            return false;
        }
        Settle();
    }
    for (const TableRead& read : enabling.reads) {
        FormView* view = OpenTab(frame, read.viewClass, read.tab, errors);
        if (view == nullptr) {
            return false;
        }
        const QString table = QString::fromLatin1(read.table);
        tables.insert(table, EnabledReading::Merge(tables[table].toArray(), reader.Read(*view),
                                                   QString::fromUtf8(enabling.editableOnce)));
        Settle();
    }
    return true;
}

bool TakeShots(CMainFrame& frame, BuildStepPresenter& boxes, BuildStepFileDialogs& files,
               const QDir& folder, QTextStream& errors) {
    frame.showNormal();
    frame.resize(kMainWindowSize);
    Settle();
    // The screens the start-up opened were fitted to the smaller window it began with; each
    // picture shows its screen as it opens in the large one.
    frame.CloseAllChildFrames();
    Settle();
    QJsonObject tables;
    FieldReader reader(boxes, files);
    for (const OfferedScreen& screen : kOfferedScreens) {
        if (!TakeScreen(reader, frame, screen, folder, tables, errors)) {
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
    if (!Save(frame.grab().toImage(), folder, "main-window.png", errors)) {
        return false;
    }
    // Every picture shows a new data set; from here on the data set changes.
    frame.resize(kMainWindowSize);
    for (const Enabling& enabling : kEnablings) {
        if (!ReadEnabled(reader, frame, enabling, tables, errors)) {
            return false;
        }
    }
    for (const QString& problem : reader.Problems()) {
        errors << problem << '\n';
    }
    return reader.Problems().isEmpty() && SaveFields(tables, folder, errors);
}

// Has the offscreen platform take a screen of the pictures' size, described in a file in the
// home folder.
bool UseScreen(const QTemporaryDir& home, QTextStream& errors) {
    const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("guide")},
                             {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), kScreenSize.width()},
                             {QStringLiteral("height"), kScreenSize.height()},
                             {QStringLiteral("logicalDpi"), kScreenDotsPerInch},
                             {QStringLiteral("logicalBaseDpi"), kScreenDotsPerInch},
                             {QStringLiteral("dpr"), 1}};
    const QJsonObject configuration{{QStringLiteral("screens"), QJsonArray{screen}}};
    QSaveFile file(home.filePath(QStringLiteral("screen.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(configuration).toJson()) < 0 ||
        !file.commit()) {
        errors << "cannot write " << file.fileName() << '\n';
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QTextStream errors(stderr);
    if (argc < kLeastArgumentCount || argc > kMostArgumentCount) {
        errors << "usage: ztr5k_guide_shots PROGRAM_FOLDER OUTPUT_FOLDER [FONT_CONFIGURATION]\n";
        return kFailed;
    }
    if (argc > kFontConfigurationArgument) {
        FontConfiguration::UseOnly(QString::fromLocal8Bit(argv[kFontConfigurationArgument]));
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
    if (!UseScreen(home, errors)) {
        return kFailed;
    }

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
    auto fileDialogs = std::make_unique<BuildStepFileDialogs>();
    BuildStepFileDialogs& files = *fileDialogs;
    objects.SetFileDialogPresenter(std::move(fileDialogs));
    CreateProcessObjects(objects);
    CQPXApp& app = CQPXApp::Instance();
    if (!app.InitInstance() || app.MainFrame() == nullptr) {
        errors << "the program did not start\n";
        return kFailed;
    }
    Settle();
    const bool taken = TakeShots(*app.MainFrame(), shown, files, output, errors);
    app.ExitInstance();
    for (const QString& box : shown.Shown()) {
        errors << "the program asked: " << box << '\n';
    }
    return taken && shown.Shown().isEmpty() ? 0 : kFailed;
}
