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

// Known reach-ups still to be taken apart, as "file -> include". The test fails when one of them
// is gone, so that the list only ever shrinks.
const std::set<std::string> kKnownOffenders{
    "app/SupportUtilViewRules.cpp -> app/QPXApp.h",
    "app/SupportUtilViewRules.cpp -> app/SupportUtilView.h",
    "files/DataFile.cpp -> files/SecurityDlg.h",
    "files/DataFile.cpp -> platform/ProcessObjects.h",
    "files/DataFile.cpp -> ui/Common.h",
    "files/DataFile.cpp -> ui/Language.h",
    "files/DataFile.cpp -> ui/Message.h",
    "files/DataFile.cpp -> ui/ProductName.h",
    "files/ExportData.cpp -> platform/ProcessObjects.h",
    "files/ExportData.cpp -> ui/Language.h",
    "files/ExportData.cpp -> ui/LanguageAnalys.h",
    "files/ExportData.cpp -> ui/Message.h",
    "files/ExportData.cpp -> ui/ProductName.h",
    "files/ExportData.cpp -> views/signalling/DFCView.h",
    "files/ImportData.cpp -> platform/ProcessObjects.h",
    "files/ImportData.cpp -> ui/FccFrequency.h",
    "files/ImportData.cpp -> ui/Language.h",
    "files/ImportData.cpp -> ui/Message.h",
    "files/ImportData.cpp -> views/nxdn/NetFreqTblView.h",
    "files/ImportData.cpp -> views/signalling/DFCView.h",
    "files/Merge.cpp -> <QLineEdit>",
    "files/Merge.cpp -> platform/ProcessObjects.h",
    "files/Merge.cpp -> ui/Common.h",
    "files/Merge.cpp -> ui/Language.h",
    "link/Com.cpp -> platform/ProcessObjects.h",
    "link/RadioCom.cpp -> <QWidget>",
    "link/RadioCom.cpp -> app/QPXApp.h",
    "link/RadioCom.cpp -> platform/ProcessObjects.h",
    "link/RadioCom.cpp -> ui/Common.h",
    "link/RadioCom.cpp -> ui/Language.h",
    "link/RadioCom.cpp -> ui/Message.h",
    "model/LuZoneManage.cpp -> platform/ProcessObjects.h",
    "model/LuZoneManageFields.cpp -> <QComboBox>",
    "model/LuZoneManageFields.cpp -> <QLineEdit>",
    "model/LuZoneManageFields.cpp -> <QWidget>",
    "model/LuZoneManageFields.cpp -> ui/Common.h",
    "model/LuZoneManageFields.cpp -> ui/InputChar.h",
    "model/LuZoneManageFields.cpp -> ui/Language.h",
    "model/LuZoneManageFields.cpp -> ui/Message.h",
    "model/LuZoneManageFields.cpp -> views/features/EncryptionView.h",
    "model/LuZoneManageLists.cpp -> <QWidget>",
    "model/LuZoneManageLists.cpp -> ui/Common.h",
    "model/LuZoneManageLists.cpp -> ui/Language.h",
    "model/LuZoneManageLists.cpp -> ui/Message.h",
    "model/LuZoneManageLists.cpp -> views/features/FeatureView.h",
    "model/MemMapDlg.cpp -> <QCheckBox>",
    "model/MemMapDlg.cpp -> <QHBoxLayout>",
    "model/MemMapDlg.cpp -> <QHeaderView>",
    "model/MemMapDlg.cpp -> <QLabel>",
    "model/MemMapDlg.cpp -> <QPushButton>",
    "model/MemMapDlg.cpp -> <QScrollBar>",
    "model/MemMapDlg.cpp -> <QTableWidget>",
    "model/MemMapDlg.cpp -> <QVBoxLayout>",
    "model/MemMapDlg.cpp -> platform/ProcessObjects.h",
    "model/MemMapDlg.cpp -> ui/Common.h",
    "model/MemMapDlg.cpp -> ui/InitCtrl.h",
    "model/MemMapDlg.cpp -> ui/InputChar.h",
    "model/MemMapDlg.cpp -> ui/Language.h",
    "model/MemMapDlg.h -> platform/FormDialog.h",
    "model/Memory.cpp -> platform/ProcessObjects.h",
    "model/MemoryDefaults.cpp -> platform/ProcessObjects.h",
    "model/MemoryDefaults.cpp -> ui/Common.h",
    "model/MemoryDefaults.cpp -> views/features/BitmapDataFile.h",
    "model/MemoryDefaults.cpp -> views/features/DispCustomView.h",
    "model/MemoryDefaults.cpp -> views/features/EncryptionView.h",
    "model/MemoryDefaults.cpp -> views/features/FeatureView.h",
    "model/MemoryDefaults.cpp -> views/signalling/DFCView.h",
    "model/MemoryMaintenance.cpp -> ui/Message.h",
    "model/MemoryMaintenance.cpp -> views/features/DispCustomView.h",
    "model/MemoryMaintenance.cpp -> views/features/FeatureView.h",
    "model/MemoryMaintenance.cpp -> views/features/FeatureViewConventional.h",
    "model/ModelInfoItems.cpp -> ui/Language.h",
    "model/ModelInfoItems.h -> ui/SettingItemDesc.h",
    "model/NetworkManage.cpp -> platform/ProcessObjects.h",
    "model/NetworkManage.cpp -> ui/Common.h",
    "model/NetworkManage.cpp -> ui/Message.h",
    "model/NetworkManage.cpp -> views/nxdn/NetFreqTblView.h",
    "model/RadioModel.cpp -> <QMenu>",
    "model/RadioModel.cpp -> app/CommandIds.h",
    "model/RadioModel.cpp -> app/MainFrame.h",
    "model/RadioModel.cpp -> platform/ProcessObjects.h",
    "model/RadioModel.cpp -> ui/Common.h",
    "model/RadioModel.cpp -> ui/Language.h",
    "model/RadioModel.cpp -> ui/NetFrequency.h",
    "model/RadioModel.cpp -> ui/ProductName.h",
    "model/ZoneFieldBits.h -> ui/Common.h",
    "model/ZoneManage.cpp -> platform/ProcessObjects.h",
    "model/ZoneManage.cpp -> ui/Frequency.h",
    "model/ZoneManage.cpp -> ui/Language.h",
    "model/ZoneManage.cpp -> ui/Message.h",
    "model/ZoneManage.cpp -> ui/NetFrequency.h",
    "model/ZoneManage.cpp -> views/features/EmerView.h",
    "model/ZoneManage.cpp -> views/features/EncryptionView.h",
    "model/ZoneManage.cpp -> views/features/FeatureViewConventional.h",
    "model/ZoneManage.h -> <QWidget>",
    "model/ZoneManageChannelFields.cpp -> ui/Common.h",
    "model/ZoneManageChannelFields.cpp -> ui/Frequency.h",
    "model/ZoneManageChannelFields.cpp -> ui/Language.h",
    "model/ZoneManageChannelFields.cpp -> ui/Ran.h",
    "model/ZoneManageChannelFields.cpp -> views/features/EmerView.h",
    "model/ZoneManageChannelFields.cpp -> views/features/EncryptionView.h",
    "model/ZoneManageChecks.cpp -> views/features/EmerView.h",
    "model/ZoneManageChecks.cpp -> views/features/ExtFuncView.h",
    "model/ZoneManageChecks.cpp -> views/keys_scan_alerts/KeyView.h",
    "model/ZoneManageHeaderSetters.cpp -> <QComboBox>",
    "model/ZoneManageHeaderSetters.cpp -> <QLineEdit>",
    "model/ZoneManageHeaderSetters.cpp -> ui/Common.h",
    "model/ZoneManageHeaderSetters.cpp -> ui/Frequency.h",
    "model/ZoneManageHeaderSetters.cpp -> ui/Language.h",
    "model/ZoneManageHeaderSetters.cpp -> ui/NetFrequency.h",
    "model/ZoneManageMerge.cpp -> ui/Frequency.h",
    "model/ZoneManageMerge.cpp -> ui/NetFrequency.h",
    "model/ZoneManageRefresh.cpp -> <QWidget>",
    "model/ZoneManageRefresh.cpp -> app/MainFrame.h",
    "model/ZoneManageRefresh.cpp -> app/MyTreeView.h",
    "model/ZoneManageRefresh.cpp -> platform/FormView.h",
    "model/ZoneManageRefresh.cpp -> ui/Message.h",
    "model/ZoneManageRefresh.cpp -> views/keys_scan_alerts/KeyView.h",
    "model/ZoneManageRefresh.cpp -> views/signalling/DFCView.h",
    "model/ZoneManageSetters.cpp -> <QComboBox>",
    "model/ZoneManageSetters.cpp -> <QLineEdit>",
    "model/ZoneManageSetters.cpp -> ui/Common.h",
    "model/ZoneManageSetters.cpp -> ui/Frequency.h",
    "model/ZoneManageSetters.cpp -> ui/Language.h",
    "model/ZoneManageSetters.cpp -> ui/NetFrequency.h",
    "model/ZoneManageSetters.cpp -> ui/Ran.h",
    "model/ZoneManageSetters.cpp -> views/features/EmerView.h",
    "model/ZoneManageSetters.cpp -> views/features/EncryptionView.h",
    "model/ZoneManageSetters.cpp -> views/features/FeatureViewConventional.h",
    "model/ZoneManageZoneFields.cpp -> ui/Common.h",
    "model/ZoneManageZoneFields.cpp -> ui/Frequency.h",
    "model/ZoneManageZoneFields.cpp -> ui/Language.h",
    "views/features/DispCustomViewRules.cpp -> views/features/DispCustomView.h",
    "views/features/EmerViewRules.cpp -> views/features/EmerView.h",
    "views/features/EmerViewRules.cpp -> views/keys_scan_alerts/KeyView.h",
    "views/features/EmerViewWriteChecks.cpp -> ui/Language.h",
    "views/features/EmerViewWriteChecks.cpp -> views/features/EmerView.h",
    "views/features/EncryptionViewRules.cpp -> views/features/EncryptionView.h",
    "views/features/ExtFuncViewRules.cpp -> views/features/ExtFuncView.h",
    "views/features/FeatureViewConventionalRules.cpp -> views/features/FeatureViewConventional.h",
    "views/features/FeatureViewRules.cpp -> views/features/FeatureView.h",
    "views/features/FeatureViewWriteChecks.cpp -> views/features/FeatureView.h",
    "views/keys_scan_alerts/KeyViewListRules.cpp -> views/keys_scan_alerts/KeyView.h",
    "views/keys_scan_alerts/KeyViewRules.cpp -> views/features/FeatureView.h",
    "views/keys_scan_alerts/KeyViewRules.cpp -> views/keys_scan_alerts/KeyView.h",
    "views/keys_scan_alerts/KeyViewWriteChecks.cpp -> views/keys_scan_alerts/KeyView.h",
    "views/nxdn/NetFreqTblViewRules.cpp -> views/nxdn/NetFreqTblView.h",
    "views/signalling/DFCViewRules.cpp -> ui/Common.h",
    "views/signalling/DFCViewRules.cpp -> ui/Language.h",
    "views/signalling/DFCViewRules.cpp -> ui/Message.h",
    "views/signalling/DFCViewRules.cpp -> views/signalling/DFCView.h",
};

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
                list.push_back({quoted ? match[2].str() : "<" + match[2].str() + ">", quoted});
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
    if (folder == "core" || folder == "model") {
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
            if (found.insert(offence).second && !kKnownOffenders.contains(offence)) {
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
    const std::set<std::string> found = FindReachUps(includes, reasons);
    for (const std::string& reason : reasons) {
        ADD_FAILURE() << reason;
    }
    for (const std::string& offence : kKnownOffenders) {
        EXPECT_TRUE(found.contains(offence))
            << offence << " no longer reaches up: take it off the list of known offenders";
    }
}

}  // namespace
