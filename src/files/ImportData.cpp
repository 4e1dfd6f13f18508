/*
 * Reads a ".itm" exchange file into the radio's zones, network tables and ID lists. The command
 * settles unsaved changes and the file name, then the lines pass a header check before a record
 * can change the image. A "$$" key line names the section and gives the positions in fields_ their
 * column keys; the "$" lines after it fill the texts of those same positions, so a key line has to
 * come before its records. The section then picks the importer, which checks the record's indexes
 * and stores its columns. Flags shared by the importers make old data give way once per import.
 */
#include "files/ImportData.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "core/FccFrequency.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "files/ExchangeFieldNumbers.h"
#include "files/ExportData.h"
#include "files/ExportKeyTable.h"
#include "files/RegularFileReader.h"
#include "model/LuZoneManage.h"
#include "model/NetworkManage.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "platform/FileDialogPresenter.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "rules/nxdn/NetFreqTblViewRules.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

using Keys = CExportKeyTable;

constexpr int kImportFilterText = 10007101;
constexpr int kHeaderWarningText = 10007103;
constexpr int kHeaderQuestionText = 10007104;
constexpr int kBandDiffersText = 10007105;
constexpr int kLanguageDiffersText = 10007106;
constexpr int kDamagedRecordsText = 10007107;
constexpr int kWrongFileText = text_number::kUnsupportedModel;
const QString kExtension = QStringLiteral(".itm");

using namespace exchange_fields;

// An FCC channel's transmit frequency lies 45 MHz below its receive frequency.
constexpr std::string_view kFccTransmitOffsetKhz = "-45000.0";

// These two are the highest valid zero-based indexes, not counts, so the importers compare them
// with ">".
constexpr int kMaxRepeaterIndex = CZoneManage::kMaxRepeaters - 1;
constexpr int kMaxFrequencyEntryIndex = CNetFreqTblViewRules::kEntryCount - 1;
// Both lengths count bytes, not characters: 14 bytes hold 14 single-byte or 7 double-byte
// characters.
constexpr std::size_t kIdNameLength = 14;
constexpr std::size_t kStatusTextLength = 16;
// More digits than an int holds safely are no number here.
constexpr std::size_t kMaxDigits = 9;

CLuZoneManage& Zones() {
    return CLuZoneManage::Instance();
}

bool IsZoneIndex(int zone) {
    return zone >= 0 && zone < CZoneManage::GetMaxZoneCount();
}

// The test for negative values matters as much as the limit: ColumnNumber gives -1 for a missing,
// zero or unreadable number, and such a record is refused here.
bool IsBelow(int value, int limit) {
    return value >= 0 && value < limit;
}

// A hunt entry names a frequency by its number in the frequency table; the number must be one
// the table uses.
bool IsFrequencyNumberInUse(const std::string& text) {
    // The column counts from 1 and the table from 0, so "5" asks about number 4. The range is
    // tested before the table is asked.
    const int number = CImportData::ColumnNumber(text);
    return IsBelow(number, CNetworkManage::kMaxFrequencyNumber) &&
           CNetFreqTblViewRules::IsNumberInUse(number);
}

// The subtypes are the numbers in the high byte of CExportData's selectors: 0x031 carries 0 and
// 0x331 carries 3. The NXCNVDATA section reaches the default and has no subtype.
int ConvSubtype(int section) {
    switch (section) {
        case Keys::kVtData:
            return 0;
        case Keys::kVtWsData:
            return 1;
        case Keys::kSrData:
            return 2;
        case Keys::kSrWrData:
            return 3;
        default:
            return CZoneManage::kNoSubtype;
    }
}

// The target zone of a conventional record: an existing conventional zone of the section's
// subtype, or an absent zone that the record's first value creates with that subtype.
bool PrepareConvZone(int zone, int subtype) {
    switch (Zones().GetZoneKind(zone)) {
        case CZoneManage::kKindConv:
            // Sections cannot mix in one zone: a zone made with subtype 0 refuses the records of a
            // section with subtype 2.
            return Zones().GetZoneSubtype(zone) == subtype;
        case CZoneManage::kKindNone:
            // Neither call is given the zone's index. They set what the next created zone becomes,
            // so the caller has to store the record's first value straight afterwards.
            Zones().SetCurrentZoneType(CZoneManage::kConvMarker);
            Zones().SetCurrentZoneSubtype(static_cast<std::uint8_t>(subtype),
                                          CZoneManage::kConvMarker);
            return true;
        default:
            return false;
    }
}

// Free of quotes, or wholly in quotes with every quote inside doubled.
bool IsWellFormedField(std::string_view raw) {
    if (raw.find('"') == std::string_view::npos) {
        return true;
    }
    // The size test refuses a lone quote, which would otherwise count as both the opening and the
    // closing one.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') {
        return false;
    }
    const std::string_view inner = raw.substr(1, raw.size() - 2);
    // Quotes inside must come in pairs, and the second of a pair is stepped over so that it does
    // not start another. With the outer quotes taken off, a""b passes, while a"b fails at its
    // single quote.
    for (std::size_t index = 0; index < inner.size(); ++index) {
        if (inner[index] == '"') {
            if (index + 1 == inner.size() || inner[index + 1] != '"') {
                return false;
            }
            ++index;
        }
    }
    return true;
}

// Splits the whole content at LF and drops one CR before it. Blank lines stay as empty strings, a
// last line without LF is still kept, and an LF at the very end adds no further line. LF cannot be
// the second byte of a CP932 character, so splitting by bytes cuts no character in two.
std::vector<std::string> ReadLines(QIODevice& file) {
    const QByteArray content = file.readAll();
    std::vector<std::string> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) {
            end = content.size();
        }
        qsizetype length = end - start;
        if (length > 0 && content[start + length - 1] == '\r') {
            --length;
        }
        lines.emplace_back(content.constData() + start, static_cast<std::size_t>(length));
        start = end + 1;
    }
    return lines;
}

}  // namespace

CImportData& CImportData::Instance() {
    return ProcessObjects::Current().Get<CImportData>();
}

// ---- The command

int CImportData::Import(QWidget* owner) {
    if (importFolder_.isEmpty()) {
        importFolder_ = CDataFile::Instance().Names().DataFolder();
    }
    ResetFirstRecordFlags();
    // Asked before a file is chosen, because the import writes over the data in memory. An answer
    // other than 0 ends the command with nothing changed.
    if (CDataFile::Instance().AskSaveChanges(owner) != 0) {
        return kResultCancelled;
    }
    QString path;
    if (AskImportFileName(path, owner) != kResultOk) {
        return kResultCancelled;
    }
    // The error, header and damage messages further down take their owner window from this member,
    // so it has to be set before the reading starts.
    owner_ = owner;
    const int result = ReadImportFile(path);
    if (result == kResultOk) {
        // The folder is remembered only after a successful import; a refused or unreadable file
        // leaves the next dialog starting where this one did.
        importFolder_ = path;
        CDataFile::TruncateToFolder(importFolder_);
    }
    return result;
}

int CImportData::AskImportFileName(QString& path, QWidget* owner) {
    const QString filter =
        CLanguage::Instance().GetUiText(kImportFilterText) + QStringLiteral(" (*.itm)");
    path = ProcessObjects::Current().FileDialogs().GetOpenFileName(owner, QString(), importFolder_,
                                                                   filter);
    if (path.isEmpty()) {
        return kResultCancelled;
    }
    chosenFileName_ = QFileInfo(path).fileName();
    // The dialog's filter need not bind what the user types, so the extension is tested here as
    // well. Another extension ends the command as a cancel does.
    return CDataFile::HasExtension(chosenFileName_, kExtension) ? kResultOk : kResultCancelled;
}

int CImportData::ReadImportFile(const QString& path) {
    // Only an ordinary file is read: a named pipe would hold the program until another program
    // writes into it.
    CRegularFileReader file(path);
    if (!file.Open()) {
        // The error text is Unicode, while the message takes its text as CP932 bytes.
        CMessage::Instance().ShowErrorText(owner_, Cp932::FromUnicode(file.ErrorString()),
                                           CMessage::kErrorCaption);
        return kResultCancelled;
    }
    return ImportLines(ReadLines(file.Device()));
}

int CImportData::ImportLines(const std::vector<std::string>& lines) {
    // Resetting here lets every call clear the old data afresh and count its damaged records from
    // zero, whichever way the lines came in.
    ResetFirstRecordFlags();
    std::size_t firstSection = 0;
    // The header is settled before a record is stored, so a refusal leaves the image as it was.
    if (CheckHeader(lines, firstSection) != kResultOk) {
        return kResultRefused;
    }
    const int result = ReadSections(lines, firstSection);
    ReportDamagedRecords();
    return result;
}

// While a flag is true, the old data it stands for has not been cleared yet. The clearing waits
// for a usable record: a file without unit rows, for example, leaves the present unit list alone.
void CImportData::ResetFirstRecordFlags() {
    zonesFirst_ = true;
    frequencyTableFirst_ = true;
    unitListFirst_ = true;
    groupListFirst_ = true;
    statusListFirst_ = true;
    damagedRecords_ = 0;
}

void CImportData::ReportDamagedRecords() {
    if (damagedRecords_ == 0) {
        return;
    }
    // One message gives the total, so a badly damaged file does not raise one for each record.
    const std::string text = CDataFile::FormatText(
        CLanguage::Instance().GetText(kDamagedRecordsText), {std::to_string(damagedRecords_)});
    CMessage::Instance().ShowWarningText(owner_, text, CMessage::kWarningCaption);
}

// ---- The header

int CImportData::CheckHeader(const std::vector<std::string>& lines, std::size_t& firstSection) {
    // Cleared first, so that a file without a band line does not inherit the band of the file
    // imported before it.
    fileBand_.clear();
    if (lines.empty() || lines.front() != Keys::kFirstLine) {
        CMessage::Instance().ShowErrorId(owner_, kWrongFileText);
        return kResultRefused;
    }
    // The sections are searched from the second line on, header lines included. Those do no harm
    // there: they start with neither mark, so ReadSections passes over them.
    firstSection = 1;
    const CLanguage& language = CLanguage::Instance();
    // Empty when the radio's band has no word of its own; the band comparison below is then left
    // out, but the file's band is still noted.
    const std::string modelBand = CExportData::BandWord(CRadioModel::Instance().GetBand());
    std::string bandLine;
    std::string languageLine;
    std::vector<std::string> fields;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        // The first key line ends the header, so a keyword that turns up inside a later record's
        // text is not taken for a header line.
        if (SplitLine(line, fields) != Split::kNone && fields.front() == Keys::kKeyLineMark) {
            break;
        }
        std::string value;
        if (line.find(Keys::kBandKeyword) != std::string::npos) {
            if (GetValueAfterEquals(line, value) < 0) {
                continue;
            }
            fileBand_ = value;
            if (!modelBand.empty() && value != modelBand) {
                bandLine = '"' + language.GetText(kBandDiffersText) + "\"\n";
            }
        } else if (line.find(Keys::kLanguageKeyword) != std::string::npos) {
            // The comparison is exact, and the value is everything after the equals sign, so a
            // space there counts as a difference. A line without an equals sign is ignored.
            if (GetValueAfterEquals(line, value) >= 0 && value != language.GetLanguageName()) {
                languageLine =
                    '"' + language.GetText(kLanguageDiffersText) + " : " + value + "\"\n";
            }
        }
    }
    if (bandLine.empty() && languageLine.empty()) {
        return kResultOk;
    }
    const std::string text = language.GetText(kHeaderWarningText) + "\n\n" + bandLine +
                             languageLine + "\n" + language.GetText(kHeaderQuestionText);
    // Both differences are put in one question, and its second button, Cancel, is the default, so
    // pressing Enter by habit does not start the import.
    const int answer =
        CMessage::Instance().ShowWarningText(owner_, text, CMessage::kWarningQuestionCaption,
                                             msgbox::kOkCancel | msgbox::kDefaultButton2);
    return answer == msgbox::kIdOk ? kResultOk : kResultRefused;
}

// ---- Lines and fields

CImportData::Split CImportData::SplitLine(std::string_view line, std::vector<std::string>& fields) {
    // Splits a line such as $,1,"a,b" into the fields $ and 1 and a,b. kNone means there is no
    // usable first field, kWhole that the full line was split, and kCut that a damaged field
    // stopped the work; the fields before the damage are then still in the vector, so callers that
    // need complete data must test for kWhole.
    fields.clear();
    if (line.empty()) {
        return Split::kNone;
    }
    const std::size_t firstComma = line.find(',');
    const std::string_view first = line.substr(0, firstComma);
    // The first field holds the line's mark and is never quoted. A quote before the first comma
    // therefore makes the line neither a key line nor a record.
    if (firstComma != std::string_view::npos && first.find('"') != std::string_view::npos) {
        return Split::kNone;
    }
    fields.emplace_back(first);
    if (firstComma == std::string_view::npos) {
        return Split::kWhole;
    }
    // A comma inside quotes belongs to the text. Neither the quote nor the comma can be the
    // second byte of a double-byte character, so counting bytes is safe. A quote still open at
    // the end of the line leaves the rest of the line as one last field, which is damaged.
    const std::string_view rest = line.substr(firstComma + 1);
    const auto take = [&fields](std::string_view raw) {
        if (!IsWellFormedField(raw)) {
            return false;
        }
        fields.push_back(UnquoteRecordField(raw));
        return true;
    };
    // Each quote flips the state, so a doubled quote flips it twice and leaves it as it was: in
    // "a"",b" the comma is still inside the quotes, and the field becomes a",b.
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t index = 0; index < rest.size(); ++index) {
        if (rest[index] == '"') {
            quoted = !quoted;
        } else if (rest[index] == ',' && !quoted) {
            if (!take(rest.substr(start, index - start))) {
                return Split::kCut;
            }
            start = index + 1;
        }
    }
    // No comma follows the last field, so it is taken here. A comma at the very end of the line
    // gives an empty last field: $,1, has three fields.
    return take(rest.substr(start)) ? Split::kWhole : Split::kCut;
}

// Takes off the outer quotes, then writes one quote for each doubled one, so "a""b" becomes a"b.
// SplitLine tests the field's form first, which is why a stray quote needs no handling here.
std::string CImportData::UnquoteRecordField(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        result += text[index];
        if (text[index] == '"' && index + 1 < text.size() && text[index + 1] == '"') {
            ++index;
        }
    }
    return result;
}

int CImportData::GetValueAfterEquals(std::string_view line, std::string& text) {
    // The line is split at its first equals sign, so the value may contain more of them. The
    // result is that sign's position, 10 for "[Language]=", or -1 with an empty text when there is
    // none.
    const std::size_t equals = line.find('=');
    if (line.empty() || equals == std::string_view::npos) {
        text.clear();
        return -1;
    }
    text = std::string(line.substr(equals + 1));
    // The position is limited before the cast, so a huge line cannot turn it negative and look
    // like a failure.
    return static_cast<int>(std::min<std::size_t>(equals, INT32_MAX));
}

// Turns the file's numbers, which count from 1, into indexes from 0: "12" gives 11 and "+3ch"
// gives 2, as text after the digits is ignored. An empty text, "0", a minus sign and more than
// nine digits all give -1, which the index checks refuse.
int CImportData::ColumnNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t digits = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; }) -
        text.begin());
    if (digits == 0 || digits > kMaxDigits || negative) {
        return -1;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + digits, value);
    return value - 1;
}

std::string CImportData::CutText(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        // A lead byte counts as a pair only when a valid trail byte follows; otherwise it is taken
        // as a single byte. With a limit of 14, a double-byte character that starts after 13 bytes
        // would end at 15, so it is left out whole and the result has 13 bytes.
        const bool pair = end + 1 < text.size() &&
                          Cp932::IsLeadByte(static_cast<std::uint8_t>(text[end])) &&
                          Cp932::IsTrailByte(static_cast<std::uint8_t>(text[end + 1]));
        const std::size_t width = pair ? 2 : 1;
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return std::string(text.substr(0, end));
}

int CImportData::ParseKeyLine(std::string_view line) {
    // The keys of the previous section go first, or a shorter key line would leave some of them in
    // force.
    for (Field& field : fields_) {
        field = Field{};
    }
    fieldCount_ = 0;
    int section = 0;
    std::vector<std::string> texts;
    if (SplitLine(line, texts) == Split::kNone) {
        return section;
    }
    // Fields past the buffer are dropped here and in SplitRecord alike, so keys and texts stay
    // aligned.
    fieldCount_ = std::min<std::size_t>(texts.size(), kMaxFields);
    for (std::size_t index = 0; index < fieldCount_; ++index) {
        // A field's place in the key line ties it to the record fields below. With $$,CNVDATA,ZN
        // the key ZN sits at index 2, so a record's third field is its zone; the mark and the
        // section key use up a place but get no column key. An unknown or empty key leaves its
        // position without one, and the importers ignore the values there.
        const int id = Keys::Find(texts[index]);
        if (Keys::IsSection(id)) {
            section = id;
        } else if (id > 0) {
            fields_[index].key = id;
        }
    }
    // Stays 0 when the line names no section, and DispatchRecord then stores nothing from the
    // records below it.
    return section;
}

bool CImportData::SplitRecord(std::string_view line) {
    // Only the texts are cleared; the keys belong to the key line and serve all its records. A
    // record with fewer fields leaves the remaining columns empty instead of showing the previous
    // record's values.
    for (Field& field : fields_) {
        field.text.clear();
    }
    std::vector<std::string> texts;
    const bool whole = SplitLine(line, texts) == Split::kWhole;
    const std::size_t count = std::min<std::size_t>(texts.size(), kMaxFields);
    for (std::size_t index = 0; index < count; ++index) {
        fields_[index].text = std::move(texts[index]);
    }
    return whole;
}

// When a key line repeats a key, the first such column answers. The pointer leads into fields_, so
// it shows the next record's text once that is split.
const std::string* CImportData::FindColumn(int key) const {
    for (const Field& column : Columns()) {
        if (column.key == key) {
            return &column.text;
        }
    }
    return nullptr;
}

std::size_t CImportData::ColumnLength(int key) const {
    const std::string* text = FindColumn(key);
    // A missing column and an empty one both count as length 0, so the importers' tests for a
    // required value cover the two cases at once.
    return text == nullptr ? 0 : text->size();
}

int CImportData::ColumnValue(int key) const {
    const std::string* text = FindColumn(key);
    return text == nullptr ? -1 : ColumnNumber(*text);
}

// Puts the columns whose values create the record ahead of the others, since the rest can only be
// stored once it exists. Within both groups the file's order stays: NAME, TXF, RXF with RXF as the
// creating key becomes RXF, NAME, TXF. The entries refer to fields_ and are not copies.
std::vector<std::reference_wrapper<const CImportData::Field>> CImportData::ColumnOrder(
    std::initializer_list<int> creatingKeys) const {
    std::vector<std::reference_wrapper<const Field>> order;
    const auto creates = [&creatingKeys](int key) {
        return std::find(creatingKeys.begin(), creatingKeys.end(), key) != creatingKeys.end();
    };
    for (const bool first : {true, false}) {
        for (const Field& column : Columns()) {
            if (creates(column.key) == first) {
                order.emplace_back(column);
            }
        }
    }
    return order;
}

// ---- Sections

int CImportData::ReadSections(const std::vector<std::string>& lines, std::size_t firstSection) {
    // The section holds from one key line to the next; records before the first key line meet
    // section 0 and store nothing.
    int section = 0;
    std::vector<std::string> fields;
    for (std::size_t index = firstSection; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        // This split only finds the line's mark; ParseKeyLine and SplitRecord split the line again
        // for their own use. A line damaged after its first field still passes, so that it can be
        // counted below.
        if (SplitLine(line, fields) == Split::kNone) {
            continue;
        }
        if (fields.front() == Keys::kKeyLineMark) {
            section = ParseKeyLine(line);
        } else if (fields.front() == Keys::kRecordMark) {
            // A record cut short at a damaged field is passed over whole: its values cannot be
            // trusted, and storing the ones before the damage could replace good channels with
            // fragments.
            if (SplitRecord(line)) {
                DispatchRecord(section);
            } else {
                ++damagedRecords_;
            }
        }
    }
    // Damaged records do not change the result; they are only reported once the sections have been
    // read.
    return kResultOk;
}

// Chooses the importer by section and leaves out the sections this radio model has no place for.
// Records left out here are not damaged, so they do not appear in the count shown to the user.
void CImportData::DispatchRecord(int section) {
    const CRadioModel& model = CRadioModel::Instance();
    switch (section) {
        case Keys::kCnvData:
            ImportCnvRecord();
            break;
        case Keys::kNxCnvData:
        case Keys::kVtData:
        case Keys::kVtWsData:
        case Keys::kSrData:
        case Keys::kSrWrData:
            ImportConvRecord(section);
            break;
        case Keys::kFccData:
            if (model.HasFccChannels() && IsFile800M()) {
                ImportFccRecord();
            }
            break;
        case Keys::kNxdnData:
            ImportLuRecord();
            break;
        case Keys::kLtrData:
            if (model.HasLtrTrunking()) {
                ImportLtrRecord();
            }
            break;
        case Keys::kRepData:
            if (model.HasLtrRepeaters()) {
                ImportRepeaterRecord();
            }
            break;
        case Keys::kFccRepData:
            // These records need both abilities: they name FCC channels, and they fill the
            // repeaters of a trunking zone.
            if (model.HasFccChannels() && model.HasLtrTrunking() && IsFile800M()) {
                ImportFccRepeaterRecord();
            }
            break;
        case Keys::kFreqTable:
            ImportFrequencyTableRecord();
            break;
        case Keys::kNormalHuntTable:
            ImportNormalHuntRecord();
            break;
        case Keys::kSiteHuntTable:
            ImportSiteHuntRecord();
            break;
        case Keys::kSiteInfo:
            ImportSiteNameRecord();
            break;
        case Keys::kNxdnUnit:
            ImportUnitIdRecord();
            break;
        case Keys::kNxdnGroup:
            ImportGroupIdRecord();
            break;
        case Keys::kNxdnStatus:
            ImportStatusRecord();
            break;
        default:
            // The other known sections carry nothing this radio keeps.
            break;
    }
}

void CImportData::ClearZonesOnce() {
    // The importers that can create zones share this flag. The first of them with a usable record
    // empties the zones, and later sections add to what has been imported instead of wiping it.
    if (zonesFirst_) {
        Zones().ClearAllZones();
        zonesFirst_ = false;
    }
}

// ---- Zone records

void CImportData::ImportConvRecord(int section) {
    const int zone = ColumnValue(Keys::kZn);
    const int channel = ColumnValue(Keys::kCh);
    // These checks come before the clearing, so a record without a valid zone, channel and receive
    // frequency cannot cost the user the existing zones.
    if (!IsZoneIndex(zone) || !IsBelow(channel, Zones().GetRecordLimit(CZoneManage::kKindConv)) ||
        ColumnLength(Keys::kRxf) == 0) {
        return;
    }
    ClearZonesOnce();
    // Has to follow the clearing: asked earlier, it would judge the zone by the kind it had in the
    // old data.
    if (!PrepareConvZone(zone, ConvSubtype(section))) {
        return;
    }
    const bool hasTx = ColumnLength(Keys::kTxf) != 0;
    const auto store = [&](const std::string& text, int field) {
        return Zones().ImportChannelFieldText(text, zone, channel, field);
    };
    // The receive frequency creates the channel, so it is stored first wherever its column stands.
    for (const Field& column : ColumnOrder({Keys::kRxf})) {
        switch (column.key) {
            case Keys::kRxf:
                // A result of 0 means the frequency was refused; without it there is no channel
                // for the other columns.
                if (store(column.text, kChannelRx) == 0) {
                    return;
                }
                break;
            case Keys::kTxf:
                store(column.text, kChannelTx);
                break;
            case Keys::kChType:
                store(column.text, kChannelType);
                break;
            case Keys::kTxMode:
                store(column.text, kChannelTxMode);
                break;
            case Keys::kRxSig:
                store(column.text, kChannelRxSignal);
                break;
            case Keys::kTxSig:
                // A channel that does not transmit has no use for transmit signalling, so an empty
                // text is stored in place of the column's; the same goes for the transmit RAN
                // below.
                store(hasTx ? column.text : std::string(), kChannelTxSignal);
                break;
            case Keys::kRxRan:
                store(column.text, kChannelRxRan);
                break;
            case Keys::kTxRan:
                store(hasTx ? column.text : std::string(), kChannelTxRan);
                break;
            case Keys::kChSpan:
                store(column.text, kChannelAnalogSpacing);
                break;
            case Keys::kChSpnx:
                store(column.text, kChannelNxdnSpacing);
                break;
            case Keys::kName:
                store(column.text, kChannelName);
                break;
            default:
                break;
        }
    }
}

// ---- FCC records: read as the records they stand for, with the buffer as it was afterwards.

bool CImportData::RewriteFccColumns(std::span<Field> columns, bool fccRecord) {
    const CFccFrequency fcc;
    // A shift counts as an offset only when it starts with a digit or a minus sign. The cast is
    // needed because isdigit must not be given the negative values that double-byte text can have
    // as plain char.
    const auto startsOffset = [](const std::string& text) {
        return !text.empty() &&
               (std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '-');
    };
    // The columns are changed in place from left to right, and the order matters: FCCCH has to
    // become RXF before the SHIFT column after it looks back for one.
    for (std::size_t index = 0; index < columns.size(); ++index) {
        Field& column = columns[index];
        Field* next = index + 1 < columns.size() ? &columns[index + 1] : nullptr;
        // An FCC record gives its channel number under GRP. Repeater records are left as they are,
        // since they are not numbered by channel.
        if (column.key == Keys::kGrp && fccRecord) {
            column.key = Keys::kCh;
        } else if (column.key == Keys::kFccCh) {
            int valid = 0;
            const int channel = fcc.ParseChannelNumber(column.text, valid);
            // Without a valid channel number there is no frequency, so the record is given up.
            // Columns changed so far stay changed, and the caller puts them back.
            if (column.text.empty() || valid == 0) {
                return false;
            }
            std::string frequency;
            fcc.ChannelToFrequencyText(channel, frequency);
            // The shift is added to the receive frequency here, while its column still has its own
            // key; the next turn of the loop makes that column the transmit frequency.
            if (next != nullptr && next->key == Keys::kShift && startsOffset(next->text)) {
                const std::string unshifted = frequency;
                fcc.AddOffsetText(unshifted, next->text, frequency);
            }
            column = {Keys::kRxf, frequency};
        } else if (column.key == Keys::kShift && index > 0 &&
                   columns[index - 1].key == Keys::kRxf) {
            // The column to the left already holds the final receive frequency, shift included, so
            // both frequencies move together: 851.0125 MHz gives 806.0125 MHz. A SHIFT column with
            // no RXF directly before it keeps its key, and the importers ignore it.
            std::string transmit;
            fcc.AddOffsetText(columns[index - 1].text, std::string(kFccTransmitOffsetKhz),
                              transmit);
            column = {Keys::kTxf, transmit};
        }
    }
    if (fccRecord) {
        // An FCC file may give the transmit tone first; the receive tone is stored first.
        const auto find = [&columns](int key) {
            return std::find_if(columns.begin(), columns.end(),
                                [key](const Field& field) { return field.key == key; });
        };
        const auto receive = find(Keys::kRxSig);
        const auto transmit = find(Keys::kTxSig);
        if (receive != columns.end() && transmit != columns.end() && transmit < receive) {
            // Key and text move together, so both tones keep their meaning and just the order of
            // storing changes.
            std::swap(*receive, *transmit);
        }
    }
    return true;
}

void CImportData::ImportFccRecord() {
    ImportRewrittenFccRecord(true, &CImportData::ImportCnvRecord);
}

void CImportData::ImportFccRepeaterRecord() {
    ImportRewrittenFccRecord(false, &CImportData::ImportRepeaterRecord);
}

void CImportData::ImportRewrittenFccRecord(bool fccRecord, void (CImportData::*importer)()) {
    // The rewrite changes keys as well as texts, and the next record under the same key line needs
    // the original ones. Without the copy, its FCCCH column would already be called RXF, and the
    // channel number would be stored as a frequency.
    const std::array<Field, kMaxFields> saved = fields_;
    // The importer reads the rewritten columns out of fields_ itself, which is why they are
    // changed there and not in a separate buffer.
    if (RewriteFccColumns(std::span(fields_).first(fieldCount_), fccRecord)) {
        (this->*importer)();
    }
    fields_ = saved;
}

void CImportData::ImportCnvRecord() {
    const int zone = ColumnValue(Keys::kZn);
    const int channel = ColumnValue(Keys::kCh);
    if (!IsZoneIndex(zone) || !IsBelow(channel, Zones().GetRecordLimit(CZoneManage::kKindConv)) ||
        ColumnLength(Keys::kRxf) == 0) {
        return;
    }
    ClearZonesOnce();
    const int kind = Zones().GetZoneKind(zone);
    // Plain conventional records go only into an absent zone or a conventional zone without a
    // subtype. PrepareConvZone comes last because it sets the type for a new zone, which should
    // not happen for a record that is refused.
    if (kind == CZoneManage::kKindTrunk || kind == CZoneManage::kKindLu ||
        (kind == CZoneManage::kKindConv && Zones().HasConvZoneSubtype(zone)) ||
        !PrepareConvZone(zone, CZoneManage::kNoSubtype)) {
        return;
    }
    // The analog channel of another radio of the family is stored through the same rules as the
    // other conventional sections: its type only where the channel type list offers analog (a
    // radio with NXDN channels only keeps the channel NXDN, as for an "AN" in a CHTYPE column),
    // and its tones only where the type has them. Stored past those rules, it would export as a
    // channel the next import reads as another.
    const bool hasTx = ColumnLength(Keys::kTxf) != 0;
    const auto store = [&](const std::string& text, int field) {
        return Zones().ImportChannelFieldText(text, zone, channel, field);
    };
    for (const Field& column : ColumnOrder({Keys::kRxf})) {
        switch (column.key) {
            case Keys::kRxf:
                if (store(column.text, kChannelRx) == 0) {
                    return;
                }
                break;
            case Keys::kTxf:
                if (store(column.text, kChannelTx) == 0) {
                    return;
                }
                // The type is set along with the transmit frequency, so a section without a TXF
                // column leaves the type as the receive frequency made it.
                store(CZoneManage::kAnalogTypeWord, kChannelType);
                break;
            case Keys::kRxSig:
                store(column.text, kChannelRxSignal);
                break;
            case Keys::kTxSig:
                store(hasTx ? column.text : std::string(), kChannelTxSignal);
                break;
            case Keys::kName:
                store(column.text, kChannelName);
                break;
            default:
                break;
        }
    }
}

void CImportData::ImportLuRecord() {
    const int zone = ColumnValue(Keys::kZn);
    const int record = ColumnValue(Keys::kGid);
    if (!IsZoneIndex(zone) || !IsBelow(record, Zones().GetRecordLimit(CZoneManage::kKindLu)) ||
        ColumnLength(Keys::kGrid) == 0) {
        return;
    }
    ClearZonesOnce();
    const int kind = Zones().GetZoneKind(zone);
    // An absent zone is accepted as well as one of the right kind; there the group number, stored
    // first, has to succeed before the other columns are tried.
    if (kind != CZoneManage::kKindNone && kind != CZoneManage::kKindLu) {
        return;
    }
    for (const Field& column : ColumnOrder({Keys::kGrid})) {
        // Stays -1 for columns the shared call below must not store: GRID, which is stored in its
        // own case because its failure ends the record, and keys this section does not use.
        int field = -1;
        switch (column.key) {
            case Keys::kGrid:
                if (Zones().ImportIdFieldText(column.text, zone, record,
                                              CLuZoneManage::kIdFieldNumber) == 0) {
                    return;
                }
                break;
            case Keys::kIdMode:
                field = CLuZoneManage::kIdFieldMode;
                break;
            case Keys::kScanAdd:
                field = CLuZoneManage::kIdFieldScanAdd;
                break;
            case Keys::kName:
                field = CLuZoneManage::kIdFieldName;
                break;
            default:
                break;
        }
        if (field >= 0) {
            Zones().ImportIdFieldText(column.text, zone, record, field);
        }
    }
}

void CImportData::ImportLtrRecord() {
    const int zone = ColumnValue(Keys::kZn);
    const int gid = ColumnValue(Keys::kGid);
    if (!IsZoneIndex(zone) || !IsBelow(gid, Zones().GetRecordLimit(CZoneManage::kKindTrunk)) ||
        ColumnLength(Keys::kDecId) == 0) {
        return;
    }
    // Group IDs of zones of other kinds are refused: the first ID typed makes a trunking zone.
    const auto takesIds = [zone] {
        const int kind = Zones().GetZoneKind(zone);
        return kind != CZoneManage::kKindConv && kind != CZoneManage::kKindLu;
    };
    // Both IDs come before the name, in the file's order between themselves, since the name is
    // accepted only in a zone that is already trunking.
    for (const Field& column : ColumnOrder({Keys::kEncId, Keys::kDecId})) {
        switch (column.key) {
            case Keys::kEncId:
                ClearZonesOnce();
                if (takesIds()) {
                    Zones().SetGidIdText(column.text, zone, gid, kGidEncode, false, nullptr);
                }
                break;
            case Keys::kDecId:
                ClearZonesOnce();
                // A refused decode ID ends the record, while a refused encode ID does not: the
                // decode ID is the one value the record cannot do without.
                if (!takesIds() || Zones().SetGidIdText(column.text, zone, gid, kGidDecode, false,
                                                        nullptr) != CZoneManage::kDone) {
                    return;
                }
                break;
            case Keys::kName:
                if (Zones().GetZoneKind(zone) == CZoneManage::kKindTrunk) {
                    Zones().SetGidFieldText(column.text, zone, gid, kGidName);
                }
                break;
            default:
                break;
        }
    }
}

void CImportData::ImportRepeaterRecord() {
    const int zone = ColumnValue(Keys::kZn);
    const int repeater = ColumnValue(Keys::kNum);
    // The zone must already be a trunking one, so in a file the LTR section has to come before its
    // repeaters. This importer neither creates nor clears zones.
    if (!IsZoneIndex(zone) || repeater < 0 || repeater > kMaxRepeaterIndex ||
        ColumnLength(Keys::kRxf) == 0 || ColumnLength(Keys::kTxf) == 0 ||
        Zones().GetZoneKind(zone) != CZoneManage::kKindTrunk) {
        return;
    }
    for (const Field& column : ColumnOrder({Keys::kRxf})) {
        switch (column.key) {
            case Keys::kRxf:
            case Keys::kTxf: {
                const int field = column.key == Keys::kRxf ? kRepeaterRx : kRepeaterTx;
                // Either frequency being refused ends the record, and the columns still to come
                // are not stored.
                if (Zones().ImportRepeaterFieldText(column.text, zone, repeater, field) !=
                    CZoneManage::kDone) {
                    return;
                }
                break;
            }
            case Keys::kTel:
                Zones().ImportRepeaterFieldText(column.text, zone, repeater, kRepeaterTelephone);
                break;
            case Keys::kArea:
                Zones().ImportRepeaterFieldText(column.text, zone, repeater, kRepeaterArea);
                break;
            case Keys::kHome:
                Zones().ImportRepeaterFieldText(column.text, zone, repeater, kRepeaterHome);
                break;
            default:
                break;
        }
    }
}

// ---- Network tables

void CImportData::ImportFrequencyTableRecord() {
    const int entry = ColumnValue(Keys::kNum);
    if (entry < 0 || entry > kMaxFrequencyEntryIndex || ColumnLength(Keys::kRxf) == 0 ||
        ColumnLength(Keys::kTxf) == 0) {
        return;
    }
    // The clearing runs once, ahead of the first accepted entry; doing it for later entries too
    // would undo what the import has already stored.
    if (frequencyTableFirst_) {
        Zones().ClearFrequencyRefsAll();
        frequencyTableFirst_ = false;
    }
    for (const Field& column : Columns()) {
        switch (column.key) {
            case Keys::kRxf:
                CNetFreqTblViewRules::SetImportText(column.text, entry,
                                                    CNetFreqTblViewRules::kReceiveColumn);
                break;
            case Keys::kTxf:
                CNetFreqTblViewRules::SetImportText(column.text, entry,
                                                    CNetFreqTblViewRules::kTransmitColumn);
                break;
            case Keys::kChsp:
                CNetFreqTblViewRules::SetImportText(column.text, entry,
                                                    CNetFreqTblViewRules::kSpacingColumn);
                break;
            default:
                break;
        }
    }
}

void CImportData::ImportNormalHuntRecord() {
    // The frequency number is stored under the entry read before it, so NUM has to stand to the
    // left of FREQNUM in the key line.
    int entry = 0;
    for (const Field& column : Columns()) {
        if (column.key == Keys::kNum) {
            entry = ColumnNumber(column.text);
            if (!IsBelow(entry, CNetworkManage::kNormalEntryCount)) {
                return;
            }
        } else if (column.key == Keys::kFreqNum) {
            // The frequency table decides which numbers are in use, so its section has to come
            // before the hunt tables that refer to it.
            if (!IsFrequencyNumberInUse(column.text)) {
                return;
            }
            // The setter gets a copy, so the column's own text stays unchanged whatever is done
            // with it.
            std::string text = column.text;
            CNetworkManage::Instance().SetNormalHuntFieldText(text, entry, kNormalHuntNumberField,
                                                              false, nullptr);
        }
    }
}

void CImportData::ImportSiteHuntRecord() {
    // Both indexes have to be read before FREQNUM, so NUM and SITE stand to its left. NUM 3, SITE
    // 2 and FREQNUM 10 put the text "10" into entry 2 of site 1, counted from 0.
    int entry = 0;
    int site = 0;
    for (const Field& column : Columns()) {
        if (column.key == Keys::kNum) {
            entry = ColumnNumber(column.text);
            if (!IsBelow(entry, CNetworkManage::kSiteEntryCount)) {
                return;
            }
        } else if (column.key == Keys::kSite) {
            site = ColumnNumber(column.text);
            if (!IsBelow(site, CNetworkManage::kSiteCount)) {
                return;
            }
        } else if (column.key == Keys::kFreqNum) {
            if (!IsFrequencyNumberInUse(column.text)) {
                return;
            }
            std::string text = column.text;
            CNetworkManage::Instance().SetSiteHuntFieldText(text, site, entry, kSiteHuntNumberField,
                                                            false, nullptr);
        }
    }
}

void CImportData::ImportSiteNameRecord() {
    // Starting at -1 makes a name that comes before its number be skipped instead of landing on
    // site 0.
    int site = -1;
    for (const Field& column : Columns()) {
        if (column.key == Keys::kNum) {
            site = ColumnNumber(column.text);
            if (!IsBelow(site, CNetworkManage::kSiteCount)) {
                return;
            }
        } else if (column.key == Keys::kName && site >= 0) {
            std::string text = column.text;
            CNetworkManage::Instance().SetSiteNameText(text, site, kSiteNameField);
        }
    }
}

// ---- ID lists

void CImportData::ImportUnitIdRecord() {
    // The list number, its flag and its setter belong together; a flag from another list would
    // clear the wrong rows or none.
    ImportIdListRecord(CDFCViewRules::kUnitList, unitListFirst_, &CDFCViewRules::SetUnitIdText);
}

void CImportData::ImportGroupIdRecord() {
    ImportIdListRecord(CDFCViewRules::kGroupList, groupListFirst_, &CDFCViewRules::SetGroupIdText);
}

// The unit and group lists read alike: the first row of a file replaces the whole list.
void CImportData::ImportIdListRecord(int list, bool& firstRow, IdTextSetter setText) {
    // A row without an ID is passed over before the list is cleared, so a file with nothing but
    // such rows leaves the list as it was.
    if (ColumnLength(Keys::kId) == 0) {
        return;
    }
    int row = 0;
    for (const Field& column : Columns()) {
        std::string text = CutText(column.text, kIdNameLength);
        switch (column.key) {
            case Keys::kNum:
                // The number is read from the uncut text. It sets the row for the columns after it
                // and triggers the clearing, so NUM has to stand first among the columns stored
                // here.
                row = ColumnNumber(column.text);
                // The limit is the number of rows the list has in this image, so a longer file
                // loses its surplus rows, and a row out of range clears nothing.
                if (!IsBelow(row, CExportData::ListRowCount(list))) {
                    return;
                }
                if (firstRow) {
                    CDFCViewRules::ClearList(list);
                    firstRow = false;
                }
                break;
            case Keys::kId:
                setText(text, row, CDFCViewRules::kIdColumn);
                break;
            case Keys::kName:
                setText(text, row, CDFCViewRules::kNameColumn);
                break;
            case Keys::kInh:
                setText(text, row, CDFCViewRules::kInhibitColumn);
                break;
            default:
                break;
        }
    }
}

void CImportData::ImportStatusRecord() {
    if (ColumnLength(Keys::kSts) == 0) {
        return;
    }
    int row = 0;
    for (const Field& column : Columns()) {
        // Status texts may have 16 bytes, two more than the names in the unit and group lists.
        const std::string text = CutText(column.text, kStatusTextLength);
        switch (column.key) {
            case Keys::kNum:
                row = ColumnNumber(column.text);
                if (!IsBelow(row, CExportData::ListRowCount(CDFCViewRules::kStatusList))) {
                    return;
                }
                // As in the other ID lists, the old rows go only when a row within the limit
                // arrives, and once per import.
                if (statusListFirst_) {
                    CDFCViewRules::ClearList(CDFCViewRules::kStatusList);
                    statusListFirst_ = false;
                }
                break;
            case Keys::kSts:
                // Unlike a unit or group ID, a refused status number ends the row, so the columns
                // after it do not attach a name to a status that was not stored.
                if (CDFCViewRules::SetStatusText(text, row, CDFCViewRules::kIdColumn, nullptr) == 0) {
                    return;
                }
                break;
            case Keys::kName:
                CDFCViewRules::SetStatusText(text, row, CDFCViewRules::kNameColumn, nullptr);
                break;
            case Keys::kInh:
                CDFCViewRules::SetStatusText(text, row, CDFCViewRules::kInhibitColumn, nullptr);
                break;
            default:
                break;
        }
    }
}
