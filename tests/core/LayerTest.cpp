#include <gtest/gtest.h>

#include <QLibraryInfo>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The layers of the program, read from the #include lines of src/ and told apart by folder: the
// framework stand-in, the core, the model with the screens' rules and the data files, the link
// protocol, then the windows in their own order: the controls, the services' dialogs and the
// 5-tone framework, the screens, printing and the application. A file includes only its own layer
// or those below it, so no service ever includes a window header or a Qt Widgets header, the core
// knows no model, and each window folder can be built and tested before those above it exist: a
// screen reaches the main frame only through the screen host of src/ui.

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string target;  // "model/Memory.h" for a quoted include, "<QWidget>" for a system one
    bool quoted = false;
};

using IncludeMap = std::map<std::string, std::vector<Include>>;  // by "folder/File.ext"

IncludeMap ReadIncludes(const fs::path& root) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    IncludeMap includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        const std::string name = fs::relative(entry.path(), root).generic_string();
        std::vector<Include>& list = includes[name];
        std::ifstream file(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(file, line)) {
            if (std::regex_search(line, match, includeLine)) {
                const bool quoted = match[1] == "\"";
                std::string header = match[2].str();
                if (!quoted) {
                    // Appended, not built with '+': g++ 12 warns of a false overlap in Release.
                    header.insert(header.begin(), '<');
                    header += '>';
                }
                list.push_back({header, quoted});
            }
        }
    }
    return includes;
}

std::string Folder(const std::string& file) {
    return file.substr(0, file.find('/'));
}

// The folders whose files stand apart from the rest of their subsystem's folder: the data files'
// dialogs are windows, and the link's protocol is a service below every window.
constexpr const char* kWindowsFolderOfFiles = "files/dialogs/";
constexpr const char* kProtocolFolder = "link/protocol/";

// The layers, lowest first. The data files share the model's layer: the zone manager keeps its
// merge store in src/files and the image's maintenance reads data files. The windows follow in
// their order: the controls with the child frames, the command routing and the screen host; the
// dialogs of the data files and the link with the 5-tone framework; the screens; printing, which
// asks the screens for their texts; and the application with main.cpp, which starts it.
enum class Layer { Platform, Core, Model, Protocol, Controls, Dialogs, Screens, Printing, App };

Layer LayerOf(const std::string& file) {
    const std::string folder = Folder(file);
    if (folder == "platform") {
        return Layer::Platform;
    }
    if (folder == "core") {
        return Layer::Core;
    }
    if (folder == "model" || folder == "rules" ||
        (folder == "files" && !file.starts_with(kWindowsFolderOfFiles))) {
        return Layer::Model;
    }
    if (file.starts_with(kProtocolFolder)) {
        return Layer::Protocol;
    }
    if (folder == "ui") {
        return Layer::Controls;
    }
    if (folder == "files" || folder == "link" || folder == "fivetone") {
        return Layer::Dialogs;
    }
    if (folder == "views") {
        return Layer::Screens;
    }
    if (folder == "print") {
        return Layer::Printing;
    }
    return Layer::App;
}

bool IsBelowTheWindows(Layer layer) {
    return layer < Layer::Controls;
}

bool IsQtWidgetsHeader(const std::string& target) {
    if (!target.starts_with("<Q")) {
        return false;
    }
    const std::string name = target.substr(1, target.size() - 2);
    const fs::path headers = QLibraryInfo::path(QLibraryInfo::HeadersPath).toStdString();
    for (const char* module : {"QtWidgets", "QtPrintSupport"}) {
        if (fs::exists(headers / module / name)) {
            return true;
        }
    }
    return false;
}

// A header of src/ that brings in Qt Widgets, itself or through the headers it includes.
class WidgetHeaders {
public:
    explicit WidgetHeaders(const IncludeMap& includes) : includes_(includes) {}

    bool Contains(const std::string& file) {
        if (const auto known = known_.find(file); known != known_.end()) {
            return known->second;
        }
        known_[file] = false;  // an include cycle adds nothing
        bool widgets = false;
        if (const auto found = includes_.find(file); found != includes_.end()) {
            for (const Include& include : found->second) {
                widgets = widgets || (include.quoted ? Contains(include.target)
                                                     : IsQtWidgetsHeader(include.target));
            }
        }
        known_[file] = widgets;
        return widgets;
    }

private:
    const IncludeMap& includes_;
    std::map<std::string, bool> known_;
};

// Why the include of the file reaches above the file's layer; empty when it does not. The
// framework stand-in wraps Qt Widgets itself, so only the layers above it may not include them.
std::string ReachUp(const std::string& file, const Include& include,
                    WidgetHeaders& widgetHeaders) {
    const Layer layer = LayerOf(file);
    const bool service = IsBelowTheWindows(layer) && layer != Layer::Platform;
    if (!include.quoted) {
        return service && IsQtWidgetsHeader(include.target) ? "a Qt Widgets header" : "";
    }
    const std::string folder = Folder(include.target);
    if (folder == "platform") {
        return service && widgetHeaders.Contains(include.target) ? "a window header of src/platform"
                                                                 : "";
    }
    const Layer target = LayerOf(include.target);
    if (target <= layer) {
        return "";
    }
    if (target == Layer::App) {
        return "src/app";
    }
    if (IsBelowTheWindows(layer)) {
        return folder == "ui" ? "a window header of src/ui" : "a window header";
    }
    return "src/" + folder + ", a window layer above it";
}

std::set<std::string> FindReachUps(const IncludeMap& includes, std::vector<std::string>& reasons) {
    WidgetHeaders widgetHeaders(includes);
    std::set<std::string> found;
    for (const auto& [file, list] : includes) {
        for (const Include& include : list) {
            const std::string reason = ReachUp(file, include, widgetHeaders);
            if (reason.empty()) {
                continue;
            }
            const std::string offence = file + " -> " + include.target;
            if (found.insert(offence).second) {
                reasons.push_back("src/" + offence + " reaches up to " + reason);
            }
        }
    }
    return found;
}

TEST(LayerTest, TheQtWidgetsHeadersAreFound) {
    EXPECT_TRUE(IsQtWidgetsHeader("<QWidget>"));
    EXPECT_TRUE(IsQtWidgetsHeader("<QPrintDialog>"));
    EXPECT_FALSE(IsQtWidgetsHeader("<QString>"));
    EXPECT_FALSE(IsQtWidgetsHeader("<QPointer>"));
}

TEST(LayerTest, EachFolderHasItsLayer) {
    struct Case {
        const char* file;
        Include include;
        bool reachesUp;
    };
    const Case cases[] = {
        {"core/Frequency.cpp", {"model/RadioModel.h", true}, true},
        {"core/Frequency.cpp", {"rules/zones/TestFreqCopy.h", true}, true},
        {"core/Frequency.cpp", {"files/Merge.h", true}, true},
        {"model/ZoneManage.cpp", {"rules/features/EmerViewRules.h", true}, false},
        {"model/ZoneManage.cpp", {"files/Merge.h", true}, false},
        {"model/ZoneManage.cpp", {"app/MainFrame.h", true}, true},
        {"model/ZoneManage.cpp", {"link/protocol/RadioCom.h", true}, true},
        {"rules/features/EmerViewRules.cpp", {"model/ZoneManage.h", true}, false},
        {"rules/features/EmerViewRules.cpp", {"views/features/EmerView.h", true}, true},
        {"rules/zones/RepInfoCopy.cpp", {"ui/InitCtrl.h", true}, true},
        {"rules/zones/RepInfoCopy.cpp", {"<QWidget>", false}, true},
        {"files/ExportData.cpp", {"files/dialogs/SaveTypeDlg.h", true}, true},
        {"files/dialogs/SaveTypeDlg.cpp", {"ui/InitCtrl.h", true}, false},
        {"link/protocol/RadioCom.cpp", {"model/Memory.h", true}, false},
        {"link/protocol/RadioCom.cpp", {"link/RadioInfo.h", true}, true},
        {"link/RadioInfo.cpp", {"link/protocol/RadioCom.h", true}, false},
        {"platform/FormView.h", {"<QWidget>", false}, false},
        {"platform/Registry.cpp", {"core/Common.h", true}, true},
        {"views/features/EmerView.cpp", {"ui/InitCtrl.h", true}, false},
        {"views/features/EmerView.cpp", {"<QWidget>", false}, false},
        // The windows in their order: controls, dialogs and 5-tone, screens, printing, app.
        {"ui/GridMenu.h", {"ui/CommandIds.h", true}, false},
        {"ui/GridMenu.h", {"app/CommandIds.h", true}, true},
        {"ui/ChildFrame.cpp", {"link/RadioInfo.h", true}, true},
        {"ui/ChildFrame.cpp", {"fivetone/MemoryFormat.h", true}, true},
        {"ui/ChildFrame.cpp", {"files/dialogs/SecurityDlg.h", true}, true},
        {"link/RadioInfo.cpp", {"ui/ScreenHost.h", true}, false},
        {"link/RadioInfo.cpp", {"fivetone/MemoryFormat.h", true}, false},
        {"link/RadioInfo.cpp", {"views/features/EmerView.h", true}, true},
        {"link/RadioInfo.cpp", {"print/QPXView.h", true}, true},
        {"fivetone/MemoryFormat.cpp", {"link/RadioInfo.h", true}, false},
        {"fivetone/MemoryFormat.cpp", {"views/features/EmerView.h", true}, true},
        {"files/dialogs/SecurityDlg.cpp", {"views/features/EmerView.h", true}, true},
        {"views/features/EmerView.cpp", {"fivetone/MemoryFormat.h", true}, false},
        {"views/features/EmerView.cpp", {"link/RadioInfo.h", true}, false},
        {"views/features/EmerView.cpp", {"print/QPXView.h", true}, true},
        {"views/features/EmerView.cpp", {"app/MainFrame.h", true}, true},
        {"print/QPXView.cpp", {"views/features/EmerView.h", true}, false},
        {"print/QPXView.cpp", {"app/QPXApp.h", true}, true},
        {"app/MainFrame.cpp", {"print/QPXView.h", true}, false},
        {"main.cpp", {"app/Program.h", true}, false},
    };
    for (const Case& test : cases) {
        const IncludeMap includes{{test.file, {test.include}}};
        std::vector<std::string> reasons;
        EXPECT_EQ(!FindReachUps(includes, reasons).empty(), test.reachesUp)
            << test.file << " -> " << test.include.target;
    }
}

TEST(LayerTest, NoFileIncludesALayerAboveItsOwn) {
    const IncludeMap includes = ReadIncludes(fs::path(ZTR5K_SOURCE_DIR) / "src");
    ASSERT_TRUE(includes.contains("model/Memory.h"));
    std::vector<std::string> reasons;
    FindReachUps(includes, reasons);
    for (const std::string& reason : reasons) {
        ADD_FAILURE() << reason;
    }
}

}  // namespace
