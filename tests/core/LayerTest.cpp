#include <gtest/gtest.h>

#include <QLibraryInfo>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The layers of the program, read from the #include lines of src/: the services without widgets
// (core, the model, data files and text exchange, the link protocol and the screens' rules) never
// include a window header, src/app, src/ui or a Qt Widgets header, so each can be built and
// tested before any window exists.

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

std::string Stem(const std::string& file) {
    return fs::path(file).stem().string();
}

bool IsRulesFile(const std::string& file) {
    const std::string stem = Stem(file);
    return stem.find("Rules") != std::string::npos || stem.ends_with("WriteChecks");
}

// Dialogs that belong to the data files' and the link's subsystems are windows of their own.
bool IsDialog(const std::string& file) {
    return Stem(file).ends_with("Dlg");
}

bool IsLowerLayer(const std::string& file) {
    const std::string folder = Folder(file);
    if (folder == "core" || folder == "model" || folder == "rules") {
        return true;
    }
    if (folder == "files") {
        return !IsDialog(file);
    }
    if (folder == "link") {
        static const std::set<std::string> protocol{"Com", "EncryptCom", "RadioCom"};
        return protocol.contains(Stem(file));
    }
    return (folder == "views" || folder == "app") && IsRulesFile(file);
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

// Why the include reaches above the lower layer; empty when it does not.
std::string ReachUp(const Include& include, WidgetHeaders& widgetHeaders) {
    if (!include.quoted) {
        return IsQtWidgetsHeader(include.target) ? "a Qt Widgets header" : "";
    }
    const std::string folder = Folder(include.target);
    if (folder == "app") {
        return "src/app";
    }
    if (folder == "ui") {
        return "a window header of src/ui";
    }
    if (folder == "platform") {
        return widgetHeaders.Contains(include.target) ? "a window header of src/platform" : "";
    }
    return IsLowerLayer(include.target) ? "" : "a window header";
}

std::set<std::string> FindReachUps(const IncludeMap& includes, std::vector<std::string>& reasons) {
    WidgetHeaders widgetHeaders(includes);
    std::set<std::string> found;
    for (const auto& [file, list] : includes) {
        if (!IsLowerLayer(file)) {
            continue;
        }
        for (const Include& include : list) {
            const std::string reason = ReachUp(include, widgetHeaders);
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

TEST(LayerTest, NoLowerLayerIncludesAWindowHeader) {
    const IncludeMap includes = ReadIncludes(fs::path(ZTR5K_SOURCE_DIR) / "src");
    ASSERT_TRUE(includes.contains("model/Memory.h"));
    std::vector<std::string> reasons;
    FindReachUps(includes, reasons);
    for (const std::string& reason : reasons) {
        ADD_FAILURE() << reason;
    }
}

}  // namespace
