#pragma once

#include <array>
#include <string_view>

// The vocabulary of the ".itm" text exchange file: the section keys (ids 1-23) and column keys
// (ids 24-58) that the export writes on its "$$" lines and the import reads back. Id 0 is the
// empty field and id 59 closes the table; neither names a column. Keys compare byte for byte.
class CExportKeyTable {
public:
    static constexpr int kEmpty = 0;
    // Section keys.
    static constexpr int kCnvData = 1;
    static constexpr int kNxCnvData = 2;
    static constexpr int kVtData = 3;
    static constexpr int kVtWsData = 4;
    static constexpr int kSrData = 5;
    static constexpr int kSrWrData = 6;
    static constexpr int kFccData = 7;
    static constexpr int kNxdnData = 8;
    static constexpr int kLtrData = 9;
    static constexpr int kRepData = 10;
    static constexpr int kFccRepData = 11;
    static constexpr int kFreqTable = 16;
    static constexpr int kNormalHuntTable = 17;
    static constexpr int kSiteHuntTable = 18;
    static constexpr int kSiteInfo = 19;
    static constexpr int kNxdnUnit = 21;
    static constexpr int kNxdnGroup = 22;
    static constexpr int kNxdnStatus = 23;
    static constexpr int kLastSection = 23;
    // Column keys.
    static constexpr int kZn = 24;
    static constexpr int kCh = 25;
    static constexpr int kGrp = 26;
    static constexpr int kGid = 27;
    static constexpr int kRxf = 28;
    static constexpr int kTxf = 29;
    static constexpr int kFccCh = 30;
    static constexpr int kChType = 31;
    static constexpr int kTxMode = 32;
    static constexpr int kRxSig = 33;
    static constexpr int kTxSig = 34;
    static constexpr int kRxRan = 35;
    static constexpr int kTxRan = 36;
    static constexpr int kChSpan = 37;
    static constexpr int kChSpnx = 38;
    static constexpr int kGrid = 39;
    static constexpr int kIdMode = 40;
    static constexpr int kScanAdd = 41;
    static constexpr int kEncId = 42;
    static constexpr int kDecId = 43;
    static constexpr int kShift = 44;
    static constexpr int kTel = 45;
    static constexpr int kArea = 46;
    static constexpr int kHome = 47;
    static constexpr int kNum = 48;
    static constexpr int kId = 49;
    static constexpr int kSts = 50;
    static constexpr int kName = 51;
    static constexpr int kInh = 52;
    static constexpr int kCode = 53;
    static constexpr int kMsg = 54;
    static constexpr int kFleet = 55;
    static constexpr int kSite = 56;
    static constexpr int kFreqNum = 57;
    static constexpr int kChsp = 58;
    static constexpr int kEnd = 59;
    static constexpr int kSize = 60;

    // The first line of every file, the first fields of a key line and of a record line, and the
    // header keywords the import reads back (each followed by '=' and its value).
    static constexpr std::string_view kFirstLine = "VORLANE QPX";
    static constexpr std::string_view kKeyLineMark = "$$";
    static constexpr std::string_view kRecordMark = "$";
    static constexpr std::string_view kBandKeyword = "[Radio Band]";
    static constexpr std::string_view kLanguageKeyword = "[Language]";

    // The text of a key id; empty outside the table.
    static std::string_view Key(int id);
    // The first id 0-58 whose text equals the field; -1 when none does.
    static int Find(std::string_view field);
    static bool IsSection(int id) { return id >= kCnvData && id <= kLastSection; }

private:
    static const std::array<std::string_view, kSize> kKeys;
};
