#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Frequency.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "files/ExportData.h"
#include "files/ImportData.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/signalling/DFCViewRules.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace files_test {

// A new data set with the shipped texts, and helpers that fill it with zones of every kind and
// with ID lists, and that run an import on the text of a file.
class TextExchangeTest : public ::testing::Test {
protected:
    using Z = CZoneManage;
    using L = CLuZoneManage;

    // Where the ID lists go in the main image, behind the zone heap.
    static constexpr std::uint32_t kUnitListAt = 0x7D00;
    static constexpr std::uint32_t kGroupListAt = 0x7E00;
    static constexpr std::uint32_t kStatusListAt = 0x7F00;
    static constexpr std::uint16_t kListRows = 8;

    CLuZoneManage& zones = CLuZoneManage::Instance();
    CMemory& memory = CMemory::Instance();

    void SetUp() override {
        test_objects::LoadShippedLanguage();
        memory.InitDefaults(true);
        MakeLists();
        CDataFile::Instance().TakeSnapshot();
        CDataFileNames::Instance().SetDataFolder(Folder());
    }

    static QString Folder() { return QDir(test_objects::TemporaryFolder()).path() + '/'; }

    static std::string Plan(int entry) {
        return CFrequency::GetDigital351ChannelFrequencyText(entry);
    }

    // Empty unit, group and status lists of kListRows rows each.
    void MakeLists() {
        const auto directory = memory.Sections().IdListDirectory;
        byteorder::WriteLe32(directory, CMemory::kUnitListOffsetField, kUnitListAt);
        byteorder::WriteLe16(directory, CMemory::kUnitListCountField, kListRows);
        byteorder::WriteLe32(directory, CMemory::kGroupListOffsetField, kGroupListAt);
        byteorder::WriteLe16(directory, CMemory::kGroupListCountField, kListRows);
        byteorder::WriteLe32(directory, CMemory::kStatusListOffsetField, kStatusListAt);
        byteorder::WriteLe16(directory, CMemory::kStatusListCountField, kListRows);
        memory.SetIdListPointers();
        for (const int list : {CDFCViewRules::kUnitList, CDFCViewRules::kGroupList, CDFCViewRules::kStatusList}) {
            CDFCViewRules::ClearList(list);
        }
    }

    // In place of the new data set's zones: conventional zones without a subtype (1) and of subtype
    // 2 (3), a trunking zone with group IDs and repeaters (5), a Lumarion zone (8), and a few rows
    // in each list.
    void FillDataSet() {
        zones.ClearAllZones();
        for (const int channel : {0, 1, 4}) {
            ASSERT_EQ(zones.SetChannelFrequencyText(Plan(channel), 0, channel, 2, false, nullptr),
                      1);
        }
        ASSERT_EQ(zones.SetChannelFieldText("Name,\"1\"", 0, 1, 13), 1);
        zones.SetCurrentZoneType(Z::kConvMarker);
        zones.SetCurrentZoneSubtype(2, Z::kConvMarker);
        ASSERT_EQ(zones.SetChannelFrequencyText(Plan(7), 2, 3, 2, false, nullptr), 1);
        zones.SetCurrentZoneSubtype(Z::kNoSubtype, Z::kConvMarker);
        ASSERT_EQ(zones.GetZoneSubtype(2), 2);

        ASSERT_EQ(zones.SetGidIdText("12", 4, 0, 2, false, nullptr), 1);
        ASSERT_EQ(zones.SetGidIdText("34", 4, 2, 2, false, nullptr), 1);
        ASSERT_EQ(zones.SetGidFieldText("Alpha", 4, 2, 4), 1);
        ASSERT_EQ(zones.SetRepeaterFrequencyText("351.5", 4, 0, 3, false, nullptr), 1);
        ASSERT_EQ(zones.SetRepeaterFrequencyText("352.0", 4, 3, 3, false, nullptr), 1);

        std::string id = "1001";
        ASSERT_EQ(zones.SetIdNumberText(id, 7, 0, L::kIdFieldNumber, false, nullptr), 1);
        id = "1002";
        ASSERT_EQ(zones.SetIdNumberText(id, 7, 1, L::kIdFieldNumber, false, nullptr), 1);

        std::string text = "501";
        CDFCViewRules::SetUnitIdText(text, 0, CDFCViewRules::kIdColumn);
        text = "Unit A";
        CDFCViewRules::SetUnitIdText(text, 0, CDFCViewRules::kNameColumn);
        text = "700";
        CDFCViewRules::SetGroupIdText(text, 2, CDFCViewRules::kIdColumn);
        ASSERT_EQ(CDFCViewRules::SetStatusText("9", 1, CDFCViewRules::kIdColumn, nullptr), 1);
        ASSERT_EQ(CDFCViewRules::SetStatusText("Busy", 1, CDFCViewRules::kNameColumn, nullptr), 1);
    }

    // FillDataSet with the rest of what the file carries: conventional zones of every subtype,
    // receive-only channels whose transmit frequency is off, double-byte names, a channel in the
    // last zone, the zone-level repeater settings and Lumarion ID records of every mode.
    void FillEveryZoneKind() {
        FillDataSet();
        // "表示ソ": the second bytes of "表" and "ソ" are backslashes.
        const std::string japanese = "\x95\x5C\x8E\xA6\x83\x5C";
        for (const int subtype : {0, 1, 3}) {
            const int zone = 9 + subtype;
            zones.SetCurrentZoneType(Z::kConvMarker);
            zones.SetCurrentZoneSubtype(static_cast<std::uint8_t>(subtype), Z::kConvMarker);
            ASSERT_EQ(zones.SetChannelFrequencyText(Plan(subtype), zone, 0, 2, false, nullptr), 1);
            ASSERT_EQ(zones.SetChannelFieldText(japanese, zone, 0, 13), 1);
        }
        zones.SetCurrentZoneSubtype(Z::kNoSubtype, Z::kConvMarker);
        for (const int channel : {30, 34}) {
            ASSERT_EQ(zones.SetChannelFrequencyText(Plan(channel), 0, channel, 2, false, nullptr),
                      1);
            zones.SetChannelFrequencyText("", 0, channel, 3, false, nullptr);
            ASSERT_FALSE(zones.IsChannelFrequencySet(0, channel, 1));
        }
        ASSERT_EQ(zones.SetChannelFieldText(japanese, 0, 30, 13), 1);
        // A channel in the last zone whose receive and transmit RANs differ (the receive RAN is
        // stored first: it sets both).
        constexpr int kLastZone = Z::kMaxZones - 1;
        ASSERT_EQ(zones.SetChannelFrequencyText(Plan(5), kLastZone, 34, 2, false, nullptr), 1);
        ASSERT_EQ(zones.SetChannelFieldText("3", kLastZone, 34, 11), 1);
        ASSERT_EQ(zones.SetChannelFieldText("7", kLastZone, 34, 12), 1);

        ASSERT_EQ(zones.SetRepeaterZoneFieldText("4", 4, 1), 1);
        ASSERT_EQ(zones.SetRepeaterFrequencyText("353.0", 4, 7, 3, false, nullptr), 1);
        ASSERT_EQ(zones.SetRepeaterFrequencyText("358.5", 4, 7, 4, false, nullptr), 1);

        constexpr int kReceiveOnly = '1';
        constexpr int kNotInScanList = 1;
        ASSERT_EQ(zones.SetIdFieldValue(7, 1, L::kIdFieldMode, kReceiveOnly), 1);
        ASSERT_EQ(zones.SetIdFieldValue(7, 0, L::kIdFieldScanAdd, kNotInScanList), 1);
        std::string name = japanese;
        ASSERT_EQ(zones.SetIdFieldText(name, 7, 1, L::kIdFieldName), 1);
        std::string id = "0";
        ASSERT_EQ(zones.SetIdNumberText(id, 7, 2, L::kIdFieldNumber, false, nullptr), 1);
    }

    // The file's lines as the import reads them.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }

    static int Import(const std::string& text) {
        return CImportData::Instance().ImportLines(Lines(text));
    }

    CMemory::ImageAreas Image() const { return memory.Edit(); }
    // The areas the zones, their side tables and the lists live in are as expected.
    bool ImageIs(const CMemory::ImageAreas& expected) const {
        const CMemory::ImageAreas& now = memory.Edit();
        return now.main == expected.main && now.common == expected.common &&
               now.channelSide == expected.channelSide;
    }
};

}  // namespace files_test
