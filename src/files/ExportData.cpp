/*
 * Turns the radio's zones, tables and lists into one comma-separated text and saves it under a
 * name the user picks. Export asks for the name, has the file written and, only on success,
 * remembers name and folder for the next time. WriteExportFile gets the whole text from BuildText,
 * which appends the header and then the sections in a fixed order to one string. The sections
 * share SectionWriter for their title, key line and records. Zones, channels and rows count from 0
 * in memory and from 1 in the text.
 */
#include "files/ExportData.h"

#include <QFileInfo>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/Language.h"
#include "core/LanguageAnalys.h"
#include "core/Message.h"
#include "core/ProductName.h"
#include "core/SharedTextNumbers.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "files/ExchangeFieldNumbers.h"
#include "files/ExportKeyTable.h"
#include "files/SafeSaveFile.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/NetworkManage.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "platform/FileDialogPresenter.h"
#include "platform/ProcessObjects.h"
#include "rules/nxdn/NetFreqTblViewRules.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

using Keys = CExportKeyTable;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kRadioType = "NXDN";
constexpr int kExportInfoText = text_number::kVersion;
constexpr int kExportFilterText = 10007102;
const QString kExtension = QStringLiteral("itm");

using namespace exchange_fields;

// A selector packs two numbers: the zone marker in its low byte and the subtype in the bits above.
// A selector of 0x0201, for instance, asks for marker 0x01 and subtype 2.
constexpr int kConvMarkerMask = 0xFF;
constexpr int kSubtypeShift = 8;

// Indexed by the radio model's band number, so the order of the words matters.
constexpr std::string_view kBandWords[] = {"VHF", "UHF", "800M", "900M", "350M"};

CLuZoneManage& Zones() {
    return CLuZoneManage::Instance();
}

// One line of fields joined by commas.
void AppendLine(std::string& out, const std::vector<std::string>& fields) {
    // The comma goes before each field but the first, so an empty field still holds its place:
    // "a", "", "b" gives a,,b. Nothing is quoted here; a text that may hold a comma has to come in
    // quoted already.
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index != 0) {
            out += ',';
        }
        out += fields[index];
    }
    out += kLineEnd;
}

// The empty line, the title line and the key line that open a section.
void OpenSection(std::string& out, std::string_view title, int section,
                 const std::vector<int>& columns) {
    out += kLineEnd;
    out += "// ";
    out += title;
    out += kLineEnd;
    // The key line starts with its mark and the section's key, and the column keys follow from the
    // third place on. Record lays out its lines to match.
    out += Keys::kKeyLineMark;
    out += ',';
    out += Keys::Key(section);
    for (const int column : columns) {
        out += ',';
        out += Keys::Key(column);
    }
    out += kLineEnd;
}

// A section is opened at its first record only, so that an empty one leaves no trace.
class SectionWriter {
public:
    // The writer keeps a reference to the output and a view of the title, so both must outlive it;
    // the titles passed here are literals. The columns are copied into a vector, because the array
    // behind an initializer list is gone once the constructor call ends.
    SectionWriter(std::string& out, std::string_view title, int section,
                  std::initializer_list<int> columns)
        : out_(out), title_(title), section_(section), columns_(columns) {}

    // Does its work once; later calls change nothing. Sections that call it ahead of Record get
    // their title and key line even when no record follows.
    void Open() {
        if (!open_) {
            OpenSection(out_, title_, section_, columns_);
            open_ = true;
        }
    }
    void Record(std::vector<std::string> values) {
        Open();
        // The mark and an empty field go in front, the empty one standing under the section's key
        // in the key line. So the first value falls under the first column key, the second under
        // the second, and so on. Nothing checks the count: the values must come in the order of
        // the constructor's columns.
        values.insert(values.begin(), {std::string(Keys::kRecordMark), ""});
        AppendLine(out_, values);
    }

private:
    std::string& out_;
    std::string_view title_;
    int section_;
    std::vector<int> columns_;
    bool open_ = false;
};

// Several callers test the quoted result for emptiness to skip a record, so an empty text has to
// come back empty and not as a pair of quotes.
std::string Quoted(const std::string& text) {
    return LanguageAnalys::QuoteField(text);
}

std::string Number(int value) {
    return std::to_string(value);
}

// The getter's result is not looked at; when it writes nothing, the field is simply empty.
std::string ChannelText(int zone, int channel, int field) {
    std::string text;
    Zones().GetChannelFieldExportText(zone, channel, field, text);
    return text;
}

// Decides whether a zone belongs in the section of a selector: the marker must match first, then
// the subtype.
bool TakesConvZone(int zone, int selector) {
    if (Zones().GetZoneMarker(zone) != (selector & kConvMarkerMask)) {
        return false;
    }
    const int subtype = selector >> kSubtypeShift;
    // For the selector without a subtype the zone is asked whether it has a conventional subtype
    // at all, instead of having its subtype number compared.
    if (subtype == CZoneManage::kNoSubtype) {
        return !Zones().HasConvZoneSubtype(zone);
    }
    return Zones().GetZoneSubtype(zone) == subtype;
}

// Must list the same selectors as ConvSectionKey, or a section would get the title of one kind and
// the key of another. A selector not named here, kSelectNoSubtype among them, is the plain
// conventional section.
std::string_view ConvSectionTitle(int selector) {
    switch (selector) {
        case CExportData::kSelectVoting:
            return "Voting Data";
        case CExportData::kSelectVotingSignalling:
            return "Voting with Signaling Data";
        case CExportData::kSelectSiteRoaming:
            return "Site Roaming Data";
        case CExportData::kSelectSiteRoamingRan:
            return "Site Roaming with RAN Data";
        default:
            return "NXDN Conventional Data";
    }
}

int ConvSectionKey(int selector) {
    switch (selector) {
        case CExportData::kSelectVoting:
            return Keys::kVtData;
        case CExportData::kSelectVotingSignalling:
            return Keys::kVtWsData;
        case CExportData::kSelectSiteRoaming:
            return Keys::kSrData;
        case CExportData::kSelectSiteRoamingRan:
            return Keys::kSrWrData;
        default:
            return Keys::kNxCnvData;
    }
}

using ListTextGetter = int (*)(std::string&, int, int);

// Common to the unit, group and status lists, which differ in title, keys, list number and the
// function that reads a cell by row and column.
void WriteList(std::string& out, std::string_view title, int section, int idColumn, int list,
               ListTextGetter getText) {
    SectionWriter writer(out, title, section, {Keys::kNum, idColumn, Keys::kName, Keys::kInh});
    const int rows = CExportData::ListRowCount(list);
    for (int row = 0; row < rows; ++row) {
        std::string id;
        getText(id, row, CDFCViewRules::kIdColumn);
        // A row without an ID is left out but still counts, so the numbers keep the place in the
        // list: IDs in rows 0 and 2 only are written as 1 and 3.
        if (id.empty()) {
            continue;
        }
        std::string name;
        std::string inhibit;
        getText(name, row, CDFCViewRules::kNameColumn);
        getText(inhibit, row, CDFCViewRules::kInhibitColumn);
        writer.Record({Number(row + 1), id, Quoted(name), inhibit});
    }
}

}  // namespace

CExportData& CExportData::Instance() {
    return ProcessObjects::Current().Get<CExportData>();
}

// ---- The command

int CExportData::Export(QWidget* owner) {
    CDataFileNames& names = CDataFile::Instance().Names();
    // Empty until the first successful export, so until then the dialog starts in the data folder.
    if (exportFolder_.isEmpty()) {
        exportFolder_ = names.DataFolder();
    }
    QString path;
    if (AskExportFileName(path, owner) != kResultOk) {
        return kResultFailed;
    }
    QString errorText;
    const int result = WriteExportFile(path, errorText);
    if (result != kResultOk) {
        CMessage::Instance().ShowErrorText(owner, Cp932::FromUnicode(errorText),
                                           CMessage::kErrorCaption);
        return result;
    }
    // Reached only once the file is written, so a failed export leaves the name and folder
    // proposed next time as they were. The name is the one AskExportFileName accepted, with any
    // extension it added.
    names.SetExportFileName(chosenFileName_);
    // The full path is copied first and then cut down in place to its folder.
    exportFolder_ = path;
    CDataFile::TruncateToFolder(exportFolder_);
    return kResultOk;
}

// On success the path and chosenFileName_ name the same file. A refusal at either question leaves
// the path empty and chosenFileName_ unchanged.
int CExportData::AskExportFileName(QString& path, QWidget* owner) {
    const QString filter =
        CLanguage::Instance().GetUiText(kExportFilterText) + QStringLiteral(" (*.itm)");
    path = ProcessObjects::Current().FileDialogs().GetSaveFileName(
        owner, QString(),
        CDataFile::PathInFolder(exportFolder_, CDataFile::Instance().Names().ExportFileName()),
        filter, kExtension, CLanguage::Instance().GetUiText(text_number::kQuoteInTypedName));
    if (path.isEmpty()) {
        return kResultFailed;
    }
    QString fileName = QFileInfo(path).fileName();
    // The comparison ignores case, so "radio.ITM" stays as typed. Otherwise "radio.txt" becomes
    // "radio.txt.itm", and both "radio" and "radio." become "radio.itm". The path and the bare
    // name are changed in step, since one is written to and the other is shown and remembered.
    if (QFileInfo(fileName).suffix().compare(kExtension, Qt::CaseInsensitive) != 0) {
        // A name with another extension keeps it: ".itm" comes after it. A name that ends in a
        // full stop only needs the extension.
        if (!fileName.endsWith(QLatin1Char('.'))) {
            path += QLatin1Char('.');
            fileName += QLatin1Char('.');
        }
        path += kExtension;
        fileName += kExtension;
        // The dialog asked only about the name it answered.
        if (CDataFile::FileExists(path) && !CDataFile::ConfirmReplace(owner, fileName)) {
            // The path is emptied as after a cancelled dialog, so that no caller is left with a
            // name the user declined to replace.
            path.clear();
            return kResultFailed;
        }
    }
    chosenFileName_ = fileName;
    return kResultOk;
}

// Failing to open the file has a result of its own, kResultCannotCreate; a failure while writing
// or committing gives kResultFailed. In both cases errorText holds the reason.
int CExportData::WriteExportFile(const QString& path, QString& errorText) {
    CSafeSaveFile file(path);
    if (!file.Open()) {
        errorText = file.ErrorString();
        return kResultCannotCreate;
    }
    // The text is complete before the first byte is written, so the length to compare the write
    // against is known.
    const std::string text = BuildText();
    const qint64 written = file.Device().write(text.data(), static_cast<qint64>(text.size()));
    // A short write counts as a failure, and Commit is then not even tried. It runs only when the
    // number of bytes written equals the size of the text.
    if (written != static_cast<qint64>(text.size()) || !file.Commit()) {
        // The reason is taken before Cancel, so that it is the one for the failed write or commit.
        errorText = file.ErrorString();
        file.Cancel();
        return kResultFailed;
    }
    return kResultOk;
}

// The order of the calls is the order of the sections in the file. The conventional zones are gone
// through five times, once for each selector, so that zones of one kind stand together whatever
// their numbers.
std::string CExportData::BuildText() {
    std::string out;
    WriteHeader(out);
    for (const int selector : {kSelectNoSubtype, kSelectVoting, kSelectVotingSignalling,
                               kSelectSiteRoaming, kSelectSiteRoamingRan}) {
        WriteConvSection(out, selector);
    }
    WriteLtrSection(out);
    WriteRepeaterSection(out);
    WriteLuSection(out);
    WriteFrequencyTable(out);
    WriteNormalHuntTable(out);
    WriteSiteHuntTable(out);
    WriteSiteInformation(out);
    WriteUnitIdList(out);
    WriteGroupIdList(out);
    WriteStatusList(out);
    return out;
}

// ---- Sections

void CExportData::WriteHeader(std::string& out) {
    const CLanguage& language = CLanguage::Instance();
    out += Keys::kFirstLine;
    out += kLineEnd;
    out += "[Export Info]=";
    out += kProductName;
    out += ' ';
    out += language.GetText(kExportInfoText);
    out += kLineEnd;
    out += "[Radio Type]=";
    out += kRadioType;
    out += kLineEnd;
    out += Keys::kBandKeyword;
    out += '=';
    // A band outside the table gives an empty word, and the line then ends at the equals sign.
    out += BandWord(CRadioModel::Instance().GetBand());
    out += kLineEnd;
    out += Keys::kLanguageKeyword;
    out += '=';
    out += language.GetLanguageName();
    out += kLineEnd;
}

std::string CExportData::BandWord(int band) {
    // Both ends are checked before the cast, as a negative band would turn into a huge index.
    if (band < 0 || band >= static_cast<int>(std::size(kBandWords))) {
        return {};
    }
    return std::string(kBandWords[static_cast<std::size_t>(band)]);
}

// Writes the channels of the zones one selector takes. The columns listed here and the values
// given to Record below are matched by position alone, so a change to one needs the same change to
// the other.
void CExportData::WriteConvSection(std::string& out, int selector) {
    SectionWriter writer(
        out, ConvSectionTitle(selector), ConvSectionKey(selector),
        {Keys::kZn, Keys::kCh, Keys::kRxf, Keys::kTxf, Keys::kChType, Keys::kTxMode, Keys::kRxSig,
         Keys::kTxSig, Keys::kRxRan, Keys::kTxRan, Keys::kName, Keys::kChSpan, Keys::kChSpnx});
    for (int zone = 0; zone < CZoneManage::kMaxZones; ++zone) {
        if (!TakesConvZone(zone, selector)) {
            continue;
        }
        for (int channel = 0; channel < CZoneManage::kMaxConvChannels; ++channel) {
            if (!Zones().IsChannelPresent(zone, channel)) {
                continue;
            }
            // Opened before the receive frequency is looked at: a channel that is present but has
            // no frequency still brings out the title and key line, though no record of its own.
            writer.Open();
            const std::string rx = Quoted(ChannelText(zone, channel, kChannelRx));
            if (rx.empty()) {
                continue;
            }
            writer.Record({Number(zone + 1), Number(channel + 1), rx,
                           Quoted(ChannelText(zone, channel, kChannelTx)),
                           Quoted(ChannelText(zone, channel, kChannelType)),
                           Quoted(ChannelText(zone, channel, kChannelTxMode)),
                           Quoted(ChannelText(zone, channel, kChannelRxSignal)),
                           Quoted(ChannelText(zone, channel, kChannelTxSignal)),
                           Quoted(ChannelText(zone, channel, kChannelRxRan)),
                           Quoted(ChannelText(zone, channel, kChannelTxRan)),
                           Quoted(ChannelText(zone, channel, kChannelName)),
                           ChannelText(zone, channel, kChannelAnalogSpacing),
                           ChannelText(zone, channel, kChannelNxdnSpacing)});
        }
    }
}

// Writes the group IDs of the trunking zones. As with the conventional channels, a record that is
// present opens the section even if it is then skipped.
void CExportData::WriteLtrSection(std::string& out) {
    SectionWriter writer(out, "LTR Trunking System", Keys::kLtrData,
                         {Keys::kZn, Keys::kGid, Keys::kEncId, Keys::kDecId, Keys::kName});
    for (int zone = 0; zone < CZoneManage::kMaxZones; ++zone) {
        if (Zones().GetZoneKind(zone) != CZoneManage::kKindTrunk) {
            continue;
        }
        for (int gid = 0; gid < CZoneManage::kMaxTrunkRecords; ++gid) {
            if (!Zones().IsChannelPresent(zone, gid)) {
                continue;
            }
            writer.Open();
            std::string decode;
            Zones().GetGidFieldText(zone, gid, kGidDecode, decode);
            // The decode ID decides whether there is a record, although the encode ID stands
            // before it in the line. An empty encode ID or name is written as an empty field.
            if (decode.empty()) {
                continue;
            }
            std::string encode;
            std::string name;
            Zones().GetGidFieldText(zone, gid, kGidEncode, encode);
            Zones().GetGidFieldText(zone, gid, kGidName, name);
            writer.Record({Number(zone + 1), Number(gid + 1), encode, decode, Quoted(name)});
        }
    }
}

void CExportData::WriteRepeaterSection(std::string& out) {
    SectionWriter writer(
        out, "LTR Repeater Data", Keys::kRepData,
        {Keys::kZn, Keys::kNum, Keys::kRxf, Keys::kTxf, Keys::kTel, Keys::kArea, Keys::kHome});
    const auto field = [](int zone, int repeater, int which) {
        std::string text;
        // A result of -1 drops whatever text came with it, so that the field is treated as empty.
        if (Zones().GetRepeaterFieldText(zone, repeater, which, text) == -1) {
            text.clear();
        }
        return text;
    };
    for (int zone = 0; zone < CZoneManage::kMaxZones; ++zone) {
        if (Zones().GetZoneKind(zone) != CZoneManage::kKindTrunk) {
            continue;
        }
        for (int repeater = 0; repeater < CZoneManage::kMaxRepeaters; ++repeater) {
            const std::string rx = Quoted(field(zone, repeater, kRepeaterRx));
            // Repeaters have no presence test; the receive frequency alone tells whether one is in
            // use. The section is opened by Record only, so trunking zones without repeater
            // frequencies leave no title line here.
            if (rx.empty()) {
                continue;
            }
            writer.Record({Number(zone + 1), Number(repeater + 1), rx,
                           Quoted(field(zone, repeater, kRepeaterTx)),
                           field(zone, repeater, kRepeaterTelephone),
                           field(zone, repeater, kRepeaterArea),
                           field(zone, repeater, kRepeaterHome)});
        }
    }
}

// Writes the ID records of the zones that IsLuZone accepts. Only the name is quoted; the ID, mode
// and scan fields go out just as the zone manager gives them.
void CExportData::WriteLuSection(std::string& out) {
    SectionWriter writer(
        out, "NXDN Trunking System", Keys::kNxdnData,
        {Keys::kZn, Keys::kGid, Keys::kGrid, Keys::kIdMode, Keys::kName, Keys::kScanAdd});
    const auto field = [](int zone, int record, int which) {
        std::string text;
        Zones().GetIdFieldExportText(zone, record, which, text);
        return text;
    };
    for (int zone = 0; zone < CZoneManage::kMaxZones; ++zone) {
        if (!Zones().IsLuZone(zone)) {
            continue;
        }
        for (int record = 0; record < CZoneManage::kMaxTrunkRecords; ++record) {
            if (!Zones().IsChannelPresent(zone, record)) {
                continue;
            }
            // A present record opens the section before its ID is tested, so the key line can
            // stand without records.
            writer.Open();
            const std::string id = field(zone, record, CLuZoneManage::kIdFieldNumber);
            if (id.empty()) {
                continue;
            }
            writer.Record({Number(zone + 1), Number(record + 1), id,
                           field(zone, record, CLuZoneManage::kIdFieldMode),
                           Quoted(field(zone, record, CLuZoneManage::kIdFieldName)),
                           field(zone, record, CLuZoneManage::kIdFieldScanAdd)});
        }
    }
}

void CExportData::WriteFrequencyTable(std::string& out) {
    SectionWriter writer(out, "Frequency Table", Keys::kFreqTable,
                         {Keys::kNum, Keys::kRxf, Keys::kTxf, Keys::kChsp});
    using Table = CNetFreqTblViewRules;
    const auto column = [](int entry, int which) {
        std::string text;
        Table::GetExportText(entry, which, &text);
        return text;
    };
    // Goes through the table's full length, as entries may have gaps. An entry without a receive
    // frequency is skipped and the others keep their own numbers.
    for (int entry = 0; entry < Table::kEntryCount; ++entry) {
        const std::string receive = Quoted(column(entry, Table::kReceiveColumn));
        if (receive.empty()) {
            continue;
        }
        writer.Record({Number(entry + 1), receive, Quoted(column(entry, Table::kTransmitColumn)),
                       column(entry, Table::kSpacingColumn)});
    }
}

void CExportData::WriteNormalHuntTable(std::string& out) {
    SectionWriter writer(out, "Control Channel Hunt Table (Normal)", Keys::kNormalHuntTable,
                         {Keys::kNum, Keys::kFreqNum});
    const CNetworkManage& network = CNetworkManage::Instance();
    for (int entry = 0; entry < CNetworkManage::kNormalEntryCount; ++entry) {
        std::string number;
        network.GetNormalHuntFieldText(entry, kNormalHuntNumberField, number);
        // Unused entries are left out, and the entry number written with the rest keeps their
        // position in the hunt order.
        if (!number.empty()) {
            writer.Record({Number(entry + 1), number});
        }
    }
}

void CExportData::WriteSiteHuntTable(std::string& out) {
    SectionWriter writer(out, "Control Channel Hunt Table (Site)", Keys::kSiteHuntTable,
                         {Keys::kSite, Keys::kNum, Keys::kFreqNum});
    const CNetworkManage& network = CNetworkManage::Instance();
    for (int site = 0; site < CNetworkManage::kSiteCount; ++site) {
        // A site whose count is 0 is passed over whole. For the others the count is not used as
        // the end of the loop: all kSiteEntryCount entries are read and the empty ones dropped, so
        // an entry after a gap is still written.
        if (network.GetSiteHuntCount(site) == 0) {
            continue;
        }
        for (int entry = 0; entry < CNetworkManage::kSiteEntryCount; ++entry) {
            std::string number;
            network.GetSiteHuntFieldText(site, entry, kSiteHuntNumberField, number);
            if (!number.empty()) {
                writer.Record({Number(site + 1), Number(entry + 1), number});
            }
        }
    }
}

void CExportData::WriteSiteInformation(std::string& out) {
    SectionWriter writer(out, "Site Information", Keys::kSiteInfo, {Keys::kNum, Keys::kName});
    const CNetworkManage& network = CNetworkManage::Instance();
    for (int site = 0; site < CNetworkManage::kSiteCount; ++site) {
        // The check answers with a number, and anything but 0 means that the site has no name.
        if (network.IsSiteNameEmpty(site) != 0) {
            continue;
        }
        std::string name;
        network.GetSiteNameText(site, kSiteNameField, name);
        writer.Record({Number(site + 1), Quoted(name)});
    }
}

void CExportData::WriteUnitIdList(std::string& out) {
    WriteList(out, "NXDN Unit ID List", Keys::kNxdnUnit, Keys::kId, CDFCViewRules::kUnitList,
              &CDFCViewRules::GetUnitIdText);
}

void CExportData::WriteGroupIdList(std::string& out) {
    WriteList(out, "NXDN Group ID List", Keys::kNxdnGroup, Keys::kId, CDFCViewRules::kGroupList,
              &CDFCViewRules::GetGroupIdText);
}

void CExportData::WriteStatusList(std::string& out) {
    // The status list has kSts as the key of its ID column, where the unit and group lists have
    // kId.
    WriteList(out, "NXDN Status List", Keys::kNxdnStatus, Keys::kSts, CDFCViewRules::kStatusList,
              &CDFCViewRules::GetStatusText);
}

// Gives the number of rows that can be read from a list. The count comes from the list's field in
// the ID list directory, the rows from an area of their own. A list number other than the group or
// status list is taken as the unit list.
int CExportData::ListRowCount(int list) {
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    std::size_t countOffset = CMemory::kUnitListCountField;
    std::span<const std::uint8_t> area = sections.UnitIdList;
    if (list == CDFCViewRules::kGroupList) {
        countOffset = CMemory::kGroupListCountField;
        area = sections.GroupIdList;
    } else if (list == CDFCViewRules::kStatusList) {
        countOffset = CMemory::kStatusListCountField;
        area = sections.StatusList;
    }
    const std::span<const std::uint8_t> directory = sections.IdListDirectory;
    // The count takes two bytes, so a directory that ends before them gives no rows, and the list
    // then leaves no section in the file.
    if (directory.size() < countOffset + sizeof(std::uint16_t)) {
        return 0;
    }
    const std::size_t rows = byteorder::ReadLe16(directory, countOffset);
    // The stored count is held to the whole records the area has room for, so that no row past its
    // end is asked for: a count of 500 over an area of 200 records gives 200. The division drops
    // an incomplete record at the end.
    return static_cast<int>(std::min(rows, area.size() / CMemory::kIdListRecordSize));
}
