#pragma once

#include <QString>

#include <string>

class QWidget;

// The text export: writes the zones, the trunking data, the network tables and the NXDN ID
// lists of the image into a ".itm" text file (CP932, CR-LF lines). It only reads the image.
class CExportData {
public:
    static constexpr int kResultOk = 0;
    static constexpr int kResultCannotCreate = 1;
    static constexpr int kResultFailed = 3;

    // Conventional section selectors: the conventional marker in the low byte, the subtype
    // (0x0F for none) in the high byte.
    static constexpr int kSelectNoSubtype = 0xF31;
    static constexpr int kSelectVoting = 0x031;
    static constexpr int kSelectVotingSignalling = 0x131;
    static constexpr int kSelectSiteRoaming = 0x231;
    static constexpr int kSelectSiteRoamingRan = 0x331;

    static CExportData& Instance();
    // The main frame's Export command.
    static int RunCommand(QWidget* owner) { return Instance().Export(owner); }

    CExportData() = default;
    virtual ~CExportData() = default;
    CExportData(const CExportData&) = delete;
    CExportData& operator=(const CExportData&) = delete;

    // The Export command: 0 written, 3 cancelled or the write failed, 1 the file cannot be
    // created (reported).
    int Export(QWidget* owner);
    // 0 with the full path, 3 cancelled (empty path).
    int AskExportFileName(QString& path, QWidget* owner);
    // 0, 1 or 3; on failure errorText holds the system's text and nothing is left of the file.
    int WriteExportFile(const QString& path, QString& errorText);
    // The whole file's text, as WriteExportFile writes it.
    static std::string BuildText();

    const QString& ExportFolder() const { return exportFolder_; }
    void SetExportFolder(const QString& folder) { exportFolder_ = folder; }

    // The section writers append to the text.
    static void WriteHeader(std::string& out);
    static void WriteConvSection(std::string& out, int selector);
    static void WriteLtrSection(std::string& out);
    static void WriteRepeaterSection(std::string& out);
    static void WriteLuSection(std::string& out);
    static void WriteFrequencyTable(std::string& out);
    static void WriteNormalHuntTable(std::string& out);
    static void WriteSiteHuntTable(std::string& out);
    static void WriteSiteInformation(std::string& out);
    static void WriteUnitIdList(std::string& out);
    static void WriteGroupIdList(std::string& out);
    static void WriteStatusList(std::string& out);

    // The band word of a band number ("VHF", "UHF", "800M", "900M", "350M"); empty for others.
    static std::string BandWord(int band);
    // Rows the directory gives a list (1 unit, 2 group, 3 status), never more than its area
    // holds.
    static int ListRowCount(int list);

private:
    QString exportFolder_;
    QString chosenFileName_;
};
