// Exporting a full data set to the ".itm" text and importing it back: zones of every kind that
// fill the zone heap nearly to its end, and full ID lists.
#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Frequency.h"
#include "files/ExportData.h"
#include "files/ImportData.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/signalling/DFCViewRules.h"
#include "support/BenchDataSet.h"

namespace {

// The conventional zones take the indexes 0 to 4, so the trunk zone at 5 and the LU zone at 6
// follow them directly; a larger kConvZones would run into both.
constexpr int kConvZones = 5;
constexpr int kChannelsPerZone = 35;
constexpr int kPlanEntries = 30;
constexpr int kTrunkZone = 5;
constexpr int kGids = 60;
constexpr int kRepeaters = 20;
constexpr int kLuZone = 6;
constexpr int kLuRecords = 20;
constexpr std::uint16_t kListRows = 8;
// In the order unit, group, status, which the field arrays in MakeLists share by index.
constexpr std::uint32_t kListOffsets[] = {0x7D00, 0x7E00, 0x7F00};

// Gives each of the three lists its offset and row count in the directory, then fills its rows
// through the rule setters.
void MakeLists() {
    CMemory& memory = CMemory::Instance();
    const auto directory = memory.Sections().IdListDirectory;
    const std::size_t offsetFields[] = {CMemory::kUnitListOffsetField,
                                        CMemory::kGroupListOffsetField,
                                        CMemory::kStatusListOffsetField};
    const std::size_t countFields[] = {CMemory::kUnitListCountField, CMemory::kGroupListCountField,
                                       CMemory::kStatusListCountField};
    for (std::size_t list = 0; list < 3; ++list) {
        byteorder::WriteLe32(directory, offsetFields[list], kListOffsets[list]);
        byteorder::WriteLe16(directory, countFields[list], kListRows);
    }
    // The pointers are set once all three directory entries are written, and before the first row
    // is.
    memory.SetIdListPointers();
    for (int row = 0; row < kListRows; ++row) {
        // Rows 0 to 7 get the unit IDs 100 to 107, the group IDs 200 to 207 and the status numbers
        // 1 to 8.
        std::string text = std::to_string(100 + row);
        CDFCViewRules::SetUnitIdText(text, row, CDFCViewRules::kIdColumn);
        text = std::to_string(200 + row);
        CDFCViewRules::SetGroupIdText(text, row, CDFCViewRules::kIdColumn);
        CDFCViewRules::SetStatusText(std::to_string(1 + row), row, CDFCViewRules::kIdColumn, nullptr);
    }
}

void FillDataSet() {
    CMemory::Instance().InitDefaults(true);
    CLuZoneManage& zones = CLuZoneManage::Instance();
    zones.ClearAllZones();
    for (int zone = 0; zone < kConvZones; ++zone) {
        for (int channel = 0; channel < kChannelsPerZone; ++channel) {
            zones.SetChannelFrequencyText(
                CFrequency::GetDigital351ChannelFrequencyText(channel % kPlanEntries), zone,
                channel, 2, false, nullptr);
        }
    }
    for (int gid = 0; gid < kGids; ++gid) {
        zones.SetGidIdText(std::to_string(gid + 1), kTrunkZone, gid, 2, false, nullptr);
    }
    for (int repeater = 0; repeater < kRepeaters; ++repeater) {
        zones.SetRepeaterFrequencyText("351.5", kTrunkZone, repeater, 3, false, nullptr);
    }
    for (int record = 0; record < kLuRecords; ++record) {
        std::string id = std::to_string(1000 + record);
        zones.SetIdNumberText(id, kLuZone, record, CLuZoneManage::kIdFieldNumber, false, nullptr);
    }
    MakeLists();
}

// Splits at CR LF and drops the separators: "a\r\nb\r\n" gives "a" and "b", with no empty line
// after the last separator, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // Without a further separator end is npos, and substr cuts the huge length down to what is
        // left of the text.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

void BM_ExportText(benchmark::State& state) {
    const BenchDataSet fixture(QStringLiteral("bench.itm"), FillDataSet);
    QString error;
    for (auto _ : state) {
        if (CExportData::Instance().WriteExportFile(fixture.Path(), error) !=
            CExportData::kResultOk) {
            state.SkipWithError("the export file could not be written");
            break;
        }
    }
    // The text is built once more here, outside the timed loop, just for its size.
    state.counters["bytes"] = static_cast<double>(CExportData::BuildText().size());
}

// The file is written once before the loop, so the time covers the import alone. Each pass reads
// the same file into the data set the pass before left.
void BM_ImportText(benchmark::State& state) {
    const BenchDataSet fixture(QStringLiteral("bench.itm"), FillDataSet);
    QString error;
    if (CExportData::Instance().WriteExportFile(fixture.Path(), error) != CExportData::kResultOk) {
        state.SkipWithError("the export file could not be written");
        return;
    }
    for (auto _ : state) {
        if (CImportData::Instance().ReadImportFile(fixture.Path()) != CImportData::kResultOk) {
            state.SkipWithError("the export file could not be imported");
            break;
        }
    }
    // Counted in a text exported anew from the data set as it stands after the last import, not in
    // the file.
    state.counters["lines"] = static_cast<double>(Lines(CExportData::BuildText()).size());
}

}  // namespace

BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);
